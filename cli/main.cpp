// quorvex-report: prints the disc budget of a project file, as text or JSON, and optionally
// writes the recalculated project again and the printed report as PDF. It can fit the rates to
// the disc first (--fit) or compare the disc types instead (--discs). No window, no preferences
// file: everything the calculation needs comes from the project file.

#include "cli/jsonreport.h"
#include "cli/options.h"
#include "cli/textreport.h"
#include "common/textutil.h"
#include "engine/fittodisc.h"
#include "projectfile/projectreader.h"
#include "projectfile/projectwriter.h"
#ifdef QUORVEX_REPORT_PDF
#include "print/pdfreport.h"
#endif

#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

namespace {

// Names and messages may carry bytes of a hostile file or path: shown, never sent as controls.
void complain(const std::string& subject, const std::string& message) {
    std::cerr << "quorvex-report: "
              << (subject.empty() ? "" : textutil::visibleControls(subject) + ": ")
              << textutil::visibleControls(message) << "\n";
}

// A message with the reason on its next line, on one line: "Error while saving File: reason".
std::string oneLine(std::string message) {
    const auto lineEnd = message.find('\n');
    if (lineEnd == std::string::npos) return message;
    std::string first = message.substr(0, lineEnd);
    if (!first.empty() && first.back() == '.') first.pop_back();
    return first + ": " + textutil::replaceAll(message.substr(lineEnd + 1), "\n", " ");
}

std::string baseName(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace

int main(int argc, char** argv) {
    report::Options options;
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (const auto error = report::parseOptions(args, options)) {
        complain("", *error);
        std::cerr << report::usageText();
        return report::kExitUsage;
    }
    if (options.help) {
        std::cout << report::usageText();
        return report::kExitOk;
    }

    const ProjectModel start;
    OpenSaveProject::LoadResult loaded = OpenSaveProject::readProjectFile(options.file, start);
    if (!loaded.ok()) {
        complain(options.file, loaded.error.oneLine());
        return report::kExitBadFile;
    }
    ProjectModel& m = *loaded.model;

    std::optional<FitResult> fit;
    if (options.fit) fit = fitToDisc(m);

    const std::string title = baseName(options.file);
    if (options.discs) {
        const std::vector<DiscComparison> discs = compareDiscs(m);
        if (options.json)
            std::cout << report::discsJson(m, discs).dump(2) << "\n";
        else
            std::cout << report::discsReport(m, discs, title);
    } else if (options.json) {
        std::cout << report::jsonReport(m, fit ? &*fit : nullptr).dump(2) << "\n";
    } else {
        std::cout << report::textReport(m, title);
        if (fit) std::cout << "\n" << report::fitSection(m, *fit);
    }
    std::cout.flush();
    if (!std::cout) {
        complain("", "cannot write the report");
        return report::kExitOutputFailed;
    }
    // Without a fitted calculation there is nothing the outputs were asked for.
    if (fit && !fit->fitted()) {
        complain(options.file, fitMessage(*fit, '.'));
        return report::kExitNotFitted;
    }

    int status = report::kExitOk;
    if (!options.saveTo.empty()) {
        // As the window's Save: the calculation takes what the file holds (default names ...).
        OpenSaveProject::prepareForSaving(m);
        if (const auto error = OpenSaveProject::saveProjectFile(
                m, options.saveTo, OpenSaveProject::SaveKind::SaveAs,
                OpenSaveProject::currentDateText())) {
            complain(options.saveTo, oneLine(*error));
            status = report::kExitOutputFailed;
        }
    }
    if (!options.pdfTo.empty()) {
#ifdef QUORVEX_REPORT_PDF
        // Only this path starts Qt; the text and JSON reports run without it.
        const report::PdfResult pdf = report::writeReportPdf(m, options.pdfTo);
        if (!pdf.ok) {
            complain(options.pdfTo, pdf.error);
            status = report::kExitOutputFailed;
        }
#else
        complain(options.pdfTo, "this build has no PDF output (built without the GUI)");
        status = report::kExitOutputFailed;
#endif
    }
    return status;
}
