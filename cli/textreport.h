#pragma once
// The readable text report of a calculated project: one function per section, so that a new
// section is one more function and one more line in textReport.

#include <string>
#include <vector>

struct DiscComparison;
struct FitResult;
struct ProjectModel;

namespace report {

std::string discSection(const ProjectModel& m);
std::string totalsSection(const ProjectModel& m);
std::string rowsSection(const ProjectModel& m);
// Where the layer break may lie; empty for single-layer discs.
std::string layerbreakSection(const ProjectModel& m);

// The whole report; `title` is shown in its first line (usually the file name).
std::string textReport(const ProjectModel& m, const std::string& title);

// What a fit did: its outcome in the user's language, then per row the rate before and after it
// and what holds the row.
std::string fitSection(const ProjectModel& m, const FitResult& fit);

// The project on every disc type, the current one marked with "*".
std::string discsReport(const ProjectModel& m, const std::vector<DiscComparison>& discs,
                        const std::string& title);

// The texts of a row's warnings, in the order the row shows its signs.
std::string rowWarnings(const ProjectModel& m, int row);

} // namespace report
