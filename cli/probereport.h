#pragma once
// What quorvex-report --probe prints: for each media file the row it would make, as text or as
// JSON. The JSON keys are a promise to scripts: add keys, never rename them.

#include "engine/mediarow.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace report {

struct ProbedFile {
    std::string file; // as it was given
    MediaRow row;
};

// A heading with the disc and standard, then one block per file: name, duration, video type,
// audio tracks, subpictures and the notes.
std::string probeText(const std::vector<ProbedFile>& files, const MediaRowTarget& target);

// An array with one object per file (written with jsonText): "file", "name", "seconds",
// "videoTypeIndex", "audio" (the audio format entries in track order), "subpictures", "aspect"
// (the video's display aspect, "16:9" or "4:3", null when unknown) and "notes".
nlohmann::ordered_json probeJson(const std::vector<ProbedFile>& files);

} // namespace report
