// quorvex-report: prints the disc budget of a project file, as text or JSON, and optionally
// writes the recalculated project again and the printed report as PDF. It can fit the rates to
// the disc first (--fit), compare the disc types instead (--discs), print each row's encoder
// targets (--targets) or, with --probe, the rows media files would make. No window, no
// preferences file: everything the calculation needs comes from the project file.

#include "cli/jsonreport.h"
#include "cli/messages.h"
#include "cli/options.h"
#include "cli/outputpaths.h"
#include "cli/pdfhelper.h"
#include "cli/probehelper.h"
#include "cli/textreport.h"
#include "common/fileio.h"
#include "engine/fittodisc.h"
#include "engine/targetformats.h"
#include "projectfile/projectreader.h"
#include "projectfile/projectwriter.h"

#include <iostream>
#include <optional>
#include <string>
#include <variant>
#include <vector>

using report::complain;

namespace {

std::string baseName(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace

int main(int argc, char** argv) {
    report::Options options;
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (const auto error = report::parseOptions(args, options)) {
        complain("", report::withHelpHint(*error));
        return report::kExitUsage;
    }
    if (options.help || options.version) {
        std::cout << (options.help ? report::usageText() : report::versionText());
        return report::kExitOk;
    }
    if (options.probe) return report::runProbe(report::probeRequestOf(options));
    if (const auto error = report::checkOutputPaths(options)) {
        complain("", report::withHelpHint(*error));
        return report::kExitUsage;
    }

    // The text is kept: the PDF helper reads the same bytes.
    auto text = OpenSaveProject::readProjectFileText(options.file);
    OpenSaveProject::LoadResult loaded;
    if (auto* error = std::get_if<OpenSaveProject::LoadError>(&text))
        loaded.error = std::move(*error);
    else
        loaded = OpenSaveProject::readProjectText(std::get<std::string>(text));
    if (!loaded.ok()) {
        complain(options.file, loaded.error.oneLine());
        return report::kExitBadFile;
    }
    ProjectModel& m = *loaded.model;

    std::optional<FitResult> fit;
    if (options.fit) fit = fitToDisc(m);

    const std::string title = baseName(options.file);
    if (!options.targets.empty()) {
        // Rates that a fit did not reach are not the ones asked for: nothing is printed.
        if (!fit || fit->fitted()) std::cout << targetsText(m, *targetFormatNamed(options.targets));
    } else if (options.discs) {
        const std::vector<DiscComparison> discs = compareDiscs(m);
        if (options.json)
            std::cout << report::jsonText(report::discsJson(m, discs)) << "\n";
        else
            std::cout << report::discsReport(m, discs, title);
    } else if (options.json) {
        std::cout << report::jsonText(report::jsonReport(m, fit ? &*fit : nullptr)) << "\n";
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
        std::optional<std::string> error = report::checkSaveTarget(options.saveTo);
        if (!error)
            error = OpenSaveProject::saveProjectFile(m, options.saveTo,
                                                     OpenSaveProject::SaveKind::SaveAs,
                                                     OpenSaveProject::currentDateText());
        if (error) {
            complain(options.saveTo, report::oneLine(*error));
            status = report::kExitOutputFailed;
        }
    }
    if (!options.pdfTo.empty()) {
#ifdef QUORVEX_REPORT_PDF
        // Drawn by the helper program, the only one that loads Qt; what cannot be written is
        // refused before it starts.
        const report::PdfRequest request{options.pdfTo, options.fit, !options.saveTo.empty()};
        if (const auto reason = fileio::checkWritableTarget(options.pdfTo)) {
            complain(options.pdfTo, *reason);
            status = report::kExitOutputFailed;
        } else if (const auto failure =
                       report::runPdfHelper(request, std::get<std::string>(text))) {
            if (!failure->empty()) complain(options.pdfTo, *failure);
            status = report::kExitOutputFailed;
        }
#else
        complain(options.pdfTo, "this build has no PDF output (built without the GUI)");
        status = report::kExitOutputFailed;
#endif
    }
    return status;
}
