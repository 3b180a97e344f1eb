/*
 * Runs --probe through the media helper beside the program. runProbe reads all files in one batch,
 * or marks the batch as failed when no helper can be found. It then reports each unreadable file
 * with its reason and maps each readable one to a row for the requested disc and standard.
 */
#include "cli/probehelper.h"

#include "cli/jsonreport.h"
#include "cli/messages.h"
#include "cli/probereport.h"
#include "cli/siblingprogram.h"
#include "media/helperprocess.h"

#include <iostream>

namespace report {

ProbeRequest probeRequestOf(const Options& options) {
    // pal is true unless --ntsc was given.
    return {options.media, options.discTypeID, !options.ntsc, options.json};
}

int runProbe(const ProbeRequest& request) {
    media::HelperBatch batch(media::Operation::Probe, request.files);
    std::string reason;
    if (const auto helper = siblingProgramPath(media::kHelperProgramName, &reason))
        media::runBatch({{*helper}}, batch);
    else
        batch.helperUnavailable(reason);

    const MediaRowTarget target{request.discTypeID, request.pal};
    std::vector<ProbedFile> rows;
    int status = kExitOk;
    for (const media::ProbeResult& probed : media::probeResults(batch)) {
        if (const auto* error = std::get_if<media::ProbeError>(&probed)) {
            complain(error->path, error->reason);
            status = kExitBadFile;
            continue;
        }
        const auto& info = std::get<media::MediaInfo>(probed);
        rows.push_back({info.path, mediaRow(info, target)});
    }
    if (request.json)
        std::cout << jsonText(probeJson(rows)) << "\n";
    else
        std::cout << probeText(rows, target);
    std::cout.flush();
    // A failed write returns kExitOutputFailed even when a file error had already set
    // kExitBadFile.
    if (!std::cout) {
        complain("", "cannot write the report");
        return kExitOutputFailed;
    }
    return status;
}

} // namespace report
