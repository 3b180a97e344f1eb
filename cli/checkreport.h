#pragma once
// What quorvex-report --check prints: the rows' planned and actual megabits with their status,
// the disc as planned and as encoded, and the files measured, as text or as JSON. The JSON keys
// are a promise to scripts: add keys, never rename them.

#include "engine/encodecheck.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

struct ProjectModel;

namespace report {

// A table of the rows (row, name, planned and actual megabits of the kinds the files hold, the
// difference in percent, the status and what is missing), the disc's totals, then the files
// with their sizes and streams and those that match no row. `title` names the project file.
std::string checkText(const ProjectModel& m, const EncodeCheck& check, const std::string& title);

// {"project": {"name", "author", "file"}, "disc": {"type", "capacityMbit", "usableMbit",
// "plannedUsedMbit", "checkedUsedMbit", "checkedUsedWithOverheadMbit", "freeMbit", "fits"},
// "rows": [{"row", "name", "files", "plannedVideoMbit", "actualVideoMbit", "plannedAudioMbit",
// "actualAudioMbit", "plannedSubpictureMbit", "actualSubpictureMbit", "ratio", "status",
// "missing"}], "files": [{"file", "row", "bytes", "payloadBytes", "overheadBytes", "streams":
// [{"kind", "codec", "bytes", "seconds"}]}], "unmatched": [...], "unreadable": [{"file",
// "reason"}]}. An actual value, a ratio or seconds the files do not give is null.
nlohmann::ordered_json checkJson(const ProjectModel& m, const EncodeCheck& check,
                                 const std::string& projectFile,
                                 const std::vector<media::ProbeError>& unreadable);

} // namespace report
