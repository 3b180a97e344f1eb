#pragma once
// quorvex-report --probe: the rows media files would make. The files are read by the media
// helper beside quorvex-report (media/helperprotocol.h), which alone loads FFmpeg, one file at a
// time under the deadline and memory limit of media/readpolicy.h; quorvex-report maps each to
// its row and prints the rows.

#include "cli/options.h"

#include <string>
#include <vector>

namespace report {

struct ProbeRequest {
    std::vector<std::string> files;
    int discTypeID = catalog::kDefaultDiscTypeID;
    bool pal = true;
    bool json = false;
    bool operator==(const ProbeRequest&) const = default;
};

ProbeRequest probeRequestOf(const Options& options);

// Reads the files, prints their rows on standard output as text or JSON and names each file that
// cannot be read on standard error with the reason. Returns the exit status: kExitBadFile when a
// file could not be read, kExitOutputFailed when the report could not be written.
int runProbe(const ProbeRequest& request);

} // namespace report
