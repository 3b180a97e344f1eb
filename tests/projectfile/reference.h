#pragma once
// The reference project of the file tests and helpers to read fixtures.

#include "engine/calculation.h"
#include "engine/discsettings.h"
#include "engine/projectmodel.h"
#include "engine/rowoperations.h"
#include "engine/rowrecipe.h"

#include "testfiles.h"

#include <string>

namespace fixture {

inline std::string dataPath(const std::string& name) {
    return std::string(QUORVEX_TEST_DATA) + "/" + name;
}

using testfiles::readFile;

// Replaces the first occurrence of `from` (which must be there) by `to`.
inline std::string replaced(std::string text, const std::string& from, const std::string& to) {
    const auto at = text.find(from);
    if (at == std::string::npos) return "(fixture text not found: " + from + ")";
    return text.replace(at, from.size(), to);
}

// Row i's block of a formatted text, as [begin, end) offsets.
inline std::pair<std::size_t, std::size_t> rowBlock(const std::string& text, int i) {
    const std::string start = "<ProjectContent ID=\"" + std::to_string(i) + "\">";
    const auto b = text.find(start);
    const auto e = text.find("</ProjectContent>", b) + std::string("</ProjectContent>").size();
    return {b, e};
}

// The same, replacing `from` by `to` inside row i only.
inline std::string replacedInRow(std::string text, int i, const std::string& from,
                                 const std::string& to) {
    const auto [b, e] = rowBlock(text, i);
    const auto at = text.find(from, b);
    if (at == std::string::npos || at >= e) return "(fixture text not found in row)";
    return text.replace(at, from.size(), to);
}

struct RowSpec {
    int contentType = 0;
    int videoType = 1;
    int count = 1;
    const char* duration = "0";
    int angles = 1;
    const char* mixedAngle = nullptr;
    int subpictures = 0;
    bool wide = false, letterbox = false, panScan = false;
    int audio[8] = {0, 0, 0, 0, 0, 0, 0, 0};
    const char* average = nullptr;
};

inline void setRow(ProjectModel& m, int i, const char* name, const RowSpec& s) {
    RowRecipe r;
    r.name = name;
    r.contentType = s.contentType;
    r.videoType = s.videoType;
    r.count = s.count;
    r.duration = s.duration;
    r.angles = s.angles;
    r.mixedAngle = s.mixedAngle != nullptr;
    if (s.mixedAngle) r.mixedAngleDuration = s.mixedAngle;
    r.subpictures = s.subpictures;
    r.wide = s.wide;
    r.letterbox = s.letterbox;
    r.panScan = s.panScan;
    for (int k = 0; k < 8; ++k) r.audio[static_cast<std::size_t>(k)] = s.audio[k];
    if (s.average) r.average = s.average;
    buildRow(m, i, r);
}

// Six rows on a DVD-9 with DVD+R: a video with three audio tracks (track 2 unused), mixed angles
// and subpictures, a motion menu, a still menu, a slideshow, a locked transition and an excluded
// video. The project name needs escaping and the author is empty.
inline ProjectModel referenceProject() {
    ProjectModel m = makeNewProject(5);
    m.NameEFProjet = "Tom & Jerry <Director's Cut>";
    m.NameEFAuthor = "";
    m.NameEFBeschreibung = "Reference project";
    DiscTypePopUpChanged(m, 5);
    ChbDVDPlusRChanged(m, true);
    m.controls.HeadroomDataRateMbit = "0.3";
    HeadroomGlobalFieldChange(m);
    m.controls.RomDataValue = "12.5";
    ROMFieldChange(m);

    RowSpec feature;
    feature.duration = "13000";
    feature.angles = 3;
    feature.mixedAngle = "1000";
    feature.subpictures = 3;
    feature.wide = feature.letterbox = true;
    feature.audio[0] = 11;
    feature.audio[2] = 6;
    feature.audio[3] = 28;
    feature.average = "5.5";
    setRow(m, 0, "Feature 100%3C", feature);

    RowSpec motion;
    motion.contentType = 1;
    motion.duration = "45";
    motion.count = 2;
    motion.wide = true;
    motion.audio[0] = 6;
    motion.average = "6";
    setRow(m, 1, "Main Menu", motion);

    RowSpec still;
    still.contentType = 2;
    still.count = 4;
    setRow(m, 2, "Setup", still);

    RowSpec slides;
    slides.contentType = 3;
    slides.count = 30;
    slides.duration = "5";
    slides.audio[0] = 1;
    setRow(m, 3, "Gallery", slides);

    RowSpec transition;
    transition.contentType = 4;
    transition.count = 3;
    transition.duration = "4";
    transition.average = "7";
    setRow(m, 4, "Wipe", transition);

    RowSpec extra;
    extra.duration = "500";
    extra.average = "4";
    extra.audio[0] = 2;
    setRow(m, 5, "Extra", extra);
    m.row(5).ContentBerechne = false;

    berechneContent(m);
    LockUnlock(m, 4);
    berechneContent(m);
    m.myModified = false;
    return m;
}

} // namespace fixture
