#pragma once
// The report as JSON. The keys are a promise to scripts: add keys, never rename them.

#include <nlohmann/json.hpp>

struct ProjectModel;

namespace report {

nlohmann::ordered_json discJson(const ProjectModel& m); // the top-level disc keys
nlohmann::ordered_json totalsJson(const ProjectModel& m);
nlohmann::ordered_json menuTotalsJson(const ProjectModel& m);
nlohmann::ordered_json rowJson(const ProjectModel& m, int row);
// The layer-break analysis with the show option on.
nlohmann::ordered_json layerbreakJson(const ProjectModel& m);

// The whole report: the disc keys, then "totals", "menuTotals", "rows" and "layerbreak".
nlohmann::ordered_json jsonReport(const ProjectModel& m);

} // namespace report
