// quorvex-report-pdf: the printed report as PDF for `quorvex-report --pdf`, which runs it with the
// project text on standard input. It reads the text as quorvex-report did, repeats what was done
// to the project before the PDF (the fit, the preparation for saving) and writes the PDF. This is
// the only program of the command-line report that loads Qt.

#include "cli/messages.h"
#include "cli/options.h"
#include "cli/pdfhelper.h"
#include "engine/fittodisc.h"
#include "print/pdfreport.h"
#include "projectfile/projectreader.h"
#include "projectfile/projectwriter.h"

#include <cerrno>
#include <cstring>
#include <iostream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// The whole standard input, at most the size of a project file; nothing (and `reason`) when it
// cannot be read or is larger.
std::optional<std::string> readStandardInput(std::string& reason) {
    std::string text;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (n == 0) return text;
        if (n < 0) {
            if (errno == EINTR) continue;
            reason = std::strerror(errno);
            return std::nullopt;
        }
        text.append(buffer, static_cast<std::size_t>(n));
        if (text.size() > OpenSaveProject::kMaxProjectFileBytes) {
            reason = "the project text is too large";
            return std::nullopt;
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    const auto request =
        report::parsePdfHelperArgs(std::vector<std::string>(argv + 1, argv + argc));
    if (!request) {
        std::cerr << "usage: " << report::kPdfHelperName
                  << " [--fit] [--as-saved] -- OUT < PROJECT\n"
                     "Writes the printed report of the project text on standard input to OUT as "
                     "PDF;\nquorvex-report --pdf runs it.\n";
        return report::kExitUsage;
    }
    std::string reason;
    const auto text = readStandardInput(reason);
    if (!text) {
        report::complain("", "cannot read the project text: " + reason);
        return report::kExitBadFile;
    }
    OpenSaveProject::LoadResult loaded = OpenSaveProject::readProjectText(*text);
    if (!loaded.ok()) {
        report::complain("", loaded.error.oneLine());
        return report::kExitBadFile;
    }
    ProjectModel& m = *loaded.model;
    if (request->fit) fitToDisc(m);
    if (request->asSaved) OpenSaveProject::prepareForSaving(m);
    const report::PdfResult pdf = report::writeReportPdf(m, request->out);
    if (!pdf.ok) {
        report::complain(request->out, pdf.error);
        return report::kExitOutputFailed;
    }
    return report::kExitOk;
}
