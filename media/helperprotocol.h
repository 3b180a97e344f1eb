#pragma once
// What the window and quorvex-report say to the media helper (quorvex-media-helper) and what it
// answers: one request line per file, naming the operation and the file, and one reply line for
// it. Fields are separated by a blank; each is escaped so that any byte of a path or of a
// library's text survives. A new kind of request is a new Operation with its own reply fields.
// No FFmpeg and no Qt: both parents and the helper share it.

#include "engine/mediainfo.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace media {

// The helper's file name; it lies beside the program that starts it.
inline constexpr const char* kHelperProgramName = "quorvex-media-helper";

enum class Operation {
    Probe, // the streams of the file and their parameters (MediaInfo)
};

struct Request {
    bool operator==(const Request&) const = default;
    Operation operation = Operation::Probe;
    std::string path; // as the system names it
};

// A request as one line, without its line end; nothing for a line that is no request.
std::string requestLine(const Request& request);
std::optional<Request> parseRequest(std::string_view line);

// The reply of a file the helper refused or could not read, whatever the operation.
std::string refusalLine(std::string_view reason);
// The reason of such a reply; nothing when the line is no refusal.
std::optional<std::string> refusalReason(std::string_view line);

// The reply to Operation::Probe, and its value again (a ProbeError with the reason for a
// refusal, or for a line that is no such reply). `path` is the file the request named.
std::string probeReplyLine(const ProbeResult& result);
ProbeResult parseProbeReply(std::string_view line, const std::string& path);

// Fields of a line: escaped and joined, and split and unescaped again (nothing for a line that
// is not made of escaped fields).
std::string joinFields(const std::vector<std::string>& fields);
std::optional<std::vector<std::string>> splitFields(std::string_view line);

} // namespace media
