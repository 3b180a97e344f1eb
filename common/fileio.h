#pragma once
// The one place where the program's files are read and written.
//
// Reading opens without blocking and without taking a controlling terminal and checks the opened
// descriptor, so a FIFO, a device or a folder is refused at once instead of hanging the program.
// Writing never damages the previous file: the text goes to a temporary file beside the real
// target, is flushed to disk, and is renamed over it.
//
// Failures come back as the reason to show the user: the system's own text ("Permission
// denied", "No space left on device") or one of the program's ("not a regular file", "the file
// is larger than 16 MB").

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace fileio {

inline constexpr const char* kNotARegularFile = "not a regular file";

struct ReadResult {
    std::optional<std::string> text; // the whole file, when it was read
    std::string reason;              // otherwise why not
    bool missing = false;            // nothing is at the path (or a link there points nowhere)
};

// Reads a whole regular file of at most `maxBytes` bytes.
ReadResult readRegularFile(const std::string& path, std::size_t maxBytes);

// The reason given for a file larger than `maxBytes`: "the file is larger than 16 MB".
std::string tooLargeReason(std::size_t maxBytes);

// Writes `text` to `path`. A symbolic link is followed to the file it names (a link that points
// nowhere creates that file) and stays a link. A target that is not a regular file, or that is
// write-protected (no write permission, or no write bit at all, which guards it even from the
// superuser), is refused. The target keeps its permissions and, where allowed, its owner.
// Returns the reason of a failure, or nothing when the file was written.
std::optional<std::string> writeFileAtomically(const std::string& path, std::string_view text);

// The file that `path` finally names once every symbolic link is followed (a relative link
// against the link's folder); the path of a link that points nowhere is the missing file's.
// Nothing when the links cannot be followed (`reason` then tells why).
std::optional<std::string> resolveLinks(const std::string& path, std::string* reason = nullptr);

} // namespace fileio
