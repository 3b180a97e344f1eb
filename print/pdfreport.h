#pragma once
// The report of a project as a PDF file on A4, without a window: for scripts and the
// command-line report.

#include "print/reportrender.h"

#include <string>

class QPageLayout;
class QString;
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

// The PDF document of both the command line and the window's print to a PDF file: the report of
// `m` on `layout`, titled `title` and made by `creator`, drawn into memory and written to `path`
// through the one output path. The caller has refused a target that cannot be written
// (fileio::checkWritableTarget) and runs a Qt application. `ok` when pages were drawn and written;
// `error` says why a file could not be written (empty when nothing could be drawn).
PdfResult writeReportPdfFile(const std::string& path, const QPageLayout& layout,
                             const QString& title, const QString& creator, const ProjectModel& m,
                             const std::string& dateText,
                             const PictureSource& pictures = defaultPicture);

} // namespace report
