#pragma once
// The report of a project as a PDF file on A4, without a window: for scripts and the
// command-line report.

#include <string>

struct ProjectModel;

namespace report {

struct PdfResult {
    bool ok = false;
    int pages = 0;
    std::string error; // a sentence for the user when !ok
};

// Writes the report of `m` (as its last calculation left it) to `path` through the program's one
// output path (fileio::writeFileAtomically): a target that is not a regular file or is
// write-protected is refused before anything is drawn, and the file is replaced only once the
// whole document is written. Starts a windowless Qt application when none is running;
// `dateText` empty means now, in the user's locale.
PdfResult writeReportPdf(const ProjectModel& m, const std::string& path,
                         const std::string& dateText = {});

} // namespace report
