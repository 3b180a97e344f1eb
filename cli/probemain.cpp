// quorvex-report-probe: the rows media files would make, for `quorvex-report --probe`, which
// hands over to it. It reads each file with the media probe, maps it to a row for the disc and
// standard asked for, and prints the rows as text or JSON. This is the only program of the
// command-line report that loads FFmpeg.

#include "cli/jsonreport.h"
#include "cli/messages.h"
#include "cli/options.h"
#include "cli/probehelper.h"
#include "cli/probereport.h"
#include "media/mediaprobe.h"

#include <iostream>
#include <string>
#include <variant>
#include <vector>

int main(int argc, char** argv) {
    const auto request =
        report::parseProbeHelperArgs(std::vector<std::string>(argv + 1, argv + argc));
    if (!request) {
        std::cerr << "usage: " << report::kProbeHelperName
                  << " [--json] [--ntsc] [--disc INDEX] -- MEDIA...\n"
                     "Prints the row each media file would make; quorvex-report --probe runs it.\n";
        return report::kExitUsage;
    }
    const MediaRowTarget target{request->discTypeID, request->pal};
    std::vector<report::ProbedFile> rows;
    int status = report::kExitOk;
    for (const std::string& file : request->files) {
        const media::ProbeResult probed = media::probeFile(file);
        if (const auto* error = std::get_if<media::ProbeError>(&probed)) {
            report::complain(file, error->reason);
            status = report::kExitBadFile;
            continue;
        }
        rows.push_back({file, mediaRow(std::get<media::MediaInfo>(probed), target)});
    }
    if (request->json)
        std::cout << report::jsonText(report::probeJson(rows)) << "\n";
    else
        std::cout << report::probeText(rows, target);
    std::cout.flush();
    if (!std::cout) {
        report::complain("", "cannot write the report");
        return report::kExitOutputFailed;
    }
    return status;
}
