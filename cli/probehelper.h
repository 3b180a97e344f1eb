#pragma once
// Media files are read with FFmpeg, which quorvex-report itself does not load: its reports start
// faster without it. `--probe` hands over to the helper program quorvex-report-probe, which lies
// beside quorvex-report, reads the files and prints the rows they would make.

#include "cli/options.h"

#include <optional>
#include <string>
#include <vector>

namespace report {

inline constexpr const char* kProbeHelperName = "quorvex-report-probe";

struct ProbeRequest {
    std::vector<std::string> files;
    int discTypeID = catalog::kDefaultDiscTypeID;
    bool pal = true;
    bool json = false;
    bool operator==(const ProbeRequest&) const = default;
};

ProbeRequest probeRequestOf(const Options& options);

// The helper's arguments for a request, and the request they stand for (nothing when they are
// not such arguments).
std::vector<std::string> probeHelperArgs(const ProbeRequest& request);
std::optional<ProbeRequest> parseProbeHelperArgs(const std::vector<std::string>& args);

// Replaces this program by the helper, which then prints, tells and ends as quorvex-report would.
// Returns only when the helper cannot be run, with the message for the user.
std::string execProbeHelper(const ProbeRequest& request);

} // namespace report
