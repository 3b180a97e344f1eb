/*
 * Runs quorvex-report --check: the project is read, every --assign row is checked against its last
 * row index, the files are measured by the media helper, and checkEncodes compares them with the
 * plan before the report is printed. A file that cannot be measured is named on standard error as
 * its result comes back, and it is also handed to the JSON report. The exit status puts a failed
 * write of the report first, then an unreadable file, then whether the disc fits.
 */
#include "cli/checkrun.h"

#include "cli/checkreport.h"
#include "cli/jsonreport.h"
#include "cli/messages.h"
#include "cli/siblingprogram.h"
#include "common/textutil.h"
#include "engine/encodecheck.h"
#include "engine/projectmodel.h"
#include "media/helperprocess.h"
#include "media/mediaendings.h"
#include "projectfile/projectreader.h"
#include "texts/sprachmodul.h"

#include <algorithm>
#include <filesystem>
#include <iostream>

namespace report {
namespace {

// Splits on '/' only: "projects/film.qvxproj" gives "film.qvxproj", and a path without a slash
// comes back whole.
std::string baseName(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The files to measure, each once: those given, a folder's media files in its place, then the
// files of --assign not given already.
std::vector<std::string> filesToMeasure(const Options& o) {
    std::vector<std::string> files;
    // A linear search keeps the first occurrence and the order given, so a file named twice, or
    // reached both through a folder and through --assign, is measured once.
    const auto add = [&files](const std::string& f) {
        if (std::find(files.begin(), files.end(), f) == files.end()) files.push_back(f);
    };
    for (const std::string& f : o.media) {
        // The error_code overload keeps is_directory from throwing; a path that cannot be examined
        // counts as not a folder and is passed on as a file.
        std::error_code error;
        if (std::filesystem::is_directory(f, error))
            for (const std::string& inFolder : media::mediaFilesInFolder(f)) add(inFolder);
        else
            add(f);
    }
    for (const Options::Assignment& a : o.assignments) add(a.file);
    return files;
}

} // namespace

int runCheck(const Options& options) {
    const OpenSaveProject::LoadResult loaded = OpenSaveProject::readProjectFile(options.file);
    if (!loaded.ok()) {
        complain(options.file, loaded.error.oneLine());
        return kExitBadFile;
    }
    const ProjectModel& m = *loaded.model;
    // Checked before anything is measured, so a wrong row costs no helper runs; valid rows run
    // from 0 to maxIndex.
    for (const Options::Assignment& a : options.assignments)
        if (a.row > m.maxIndex) {
            complain("", withHelpHint(textutil::filled(
                             CommandLineTexts::kAssignRowRange(),
                             {std::to_string(a.row), std::to_string(m.maxIndex)})));
            return kExitUsage;
        }

    media::HelperBatch batch(media::Operation::Measure, filesToMeasure(options));
    std::string reason;
    if (const auto helper = siblingProgramPath(media::kHelperProgramName, &reason))
        media::runBatch({{*helper}}, batch);
    else
        batch.helperUnavailable(reason);

    std::vector<media::MeasuredFile> measured;
    std::vector<media::ProbeError> unreadable;
    for (media::MeasureResult& r : media::measureResults(batch)) {
        if (auto* error = std::get_if<media::ProbeError>(&r)) {
            complain(error->path, error->reason);
            unreadable.push_back(std::move(*error));
        } else {
            measured.push_back(std::move(std::get<media::MeasuredFile>(r)));
        }
    }
    std::vector<FileAssignment> assignments;
    for (const Options::Assignment& a : options.assignments) assignments.push_back({a.row, a.file});
    const EncodeCheck check = checkEncodes(m, measured, assignments);

    if (options.json)
        std::cout << jsonText(checkJson(m, check, options.file, unreadable)) << "\n";
    else
        std::cout << checkText(m, check, baseName(options.file));
    std::cout.flush();
    // The flush comes first so that a failed write shows in the stream state.
    if (!std::cout) {
        complain("", "cannot write the report");
        return kExitOutputFailed;
    }
    // A file not read leaves the disc's answer open.
    if (!unreadable.empty()) return kExitBadFile;
    return check.disc.fits ? kExitOk : kExitDiscFull;
}

} // namespace report
