#include "cli/probehelper.h"

#include "cli/siblingprogram.h"

#include <cerrno>
#include <charconv>
#include <cstring>
#include <unistd.h>

namespace report {

ProbeRequest probeRequestOf(const Options& options) {
    return {options.media, options.discTypeID, !options.ntsc, options.json};
}

std::vector<std::string> probeHelperArgs(const ProbeRequest& request) {
    std::vector<std::string> args;
    if (request.json) args.emplace_back("--json");
    if (!request.pal) args.emplace_back("--ntsc");
    args.emplace_back("--disc");
    args.push_back(std::to_string(request.discTypeID));
    args.emplace_back("--");
    args.insert(args.end(), request.files.begin(), request.files.end());
    return args;
}

std::optional<ProbeRequest> parseProbeHelperArgs(const std::vector<std::string>& args) {
    ProbeRequest request;
    std::size_t i = 0;
    for (; i < args.size() && args[i] != "--"; ++i) {
        if (args[i] == "--json") {
            request.json = true;
        } else if (args[i] == "--ntsc") {
            request.pal = false;
        } else if (args[i] == "--disc" && i + 1 < args.size()) {
            const std::string& v = args[++i];
            const auto [end, error] =
                std::from_chars(v.data(), v.data() + v.size(), request.discTypeID);
            if (error != std::errc{} || end != v.data() + v.size() ||
                !catalog::isDiscTypeID(request.discTypeID))
                return std::nullopt;
        } else {
            return std::nullopt;
        }
    }
    if (i >= args.size() || i + 1 == args.size()) return std::nullopt;
    request.files.assign(args.begin() + static_cast<std::ptrdiff_t>(i + 1), args.end());
    return request;
}

std::string execProbeHelper(const ProbeRequest& request) {
    std::string reason;
    const auto helper = siblingProgramPath(kProbeHelperName, &reason);
    if (!helper) return std::string("cannot find ") + kProbeHelperName + ": " + reason;
    std::vector<std::string> args = probeHelperArgs(request);
    args.insert(args.begin(), *helper);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    ::execv(helper->c_str(), argv.data());
    return "cannot run " + *helper + ": " + std::strerror(errno);
}

} // namespace report
