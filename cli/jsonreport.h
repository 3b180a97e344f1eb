#pragma once
// The report as JSON. The keys are a promise to scripts: add keys, never rename them.

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

struct DiscComparison;
struct FitResult;
struct ProjectModel;

namespace report {

nlohmann::ordered_json discJson(const ProjectModel& m); // the top-level disc keys
nlohmann::ordered_json totalsJson(const ProjectModel& m);
nlohmann::ordered_json menuTotalsJson(const ProjectModel& m);
// A row; besides "ContentTypeBez" (in the user's language) "kind" names its content type for
// scripts: "video", "motionMenu", "stillMenu", "slideshow" or "transition".
nlohmann::ordered_json rowJson(const ProjectModel& m, int row);
// The layer-break analysis with the show option on.
nlohmann::ordered_json layerbreakJson(const ProjectModel& m);

// The outcome of a fit: "outcome" ("fitted", "nothingToFit", "doesNotFit"), "commonRate"
// (MBit/s, null unless fitted), "allAtMaximum", "rowsChanged", "used", "free", "overMbit".
nlohmann::ordered_json fitJson(const FitResult& fit);
// What holds a row after a fit: "discSpace", "maximumRate" or "fixed".
const char* limitedByJson(const FitResult& fit, int row);

// The whole report: the disc keys, then "totals", "menuTotals", "rows" and "layerbreak". With a
// fit, every row also carries "limitedBy" and the report ends with "fit".
nlohmann::ordered_json jsonReport(const ProjectModel& m, const FitResult* fit = nullptr);

// The disc comparison: "DiscTypeID" (the current type) and "discs", one object per type with
// "DiscTypeID", "DiscType", "maxDiscSpaceMbit", "used", "free", "utilisation", "fits", "current"
// "fitRate" (MBit/s, null when a fit would fail) and "fitAllAtMaximum" (every fitted row would
// reach its own maximum, so fitRate is only the highest of them).
nlohmann::ordered_json discsJson(const ProjectModel& m, const std::vector<DiscComparison>& discs);

// The text printed for a report: indented by two, with the controls and invisible format
// characters of names as "\u" escapes, so that a terminal showing it cannot be misled.
std::string jsonText(const nlohmann::ordered_json& j);

} // namespace report
