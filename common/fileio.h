#pragma once
// Writing a file so that a failure never damages the previous one: the text goes to a temporary
// file beside the target, is flushed to disk, and is then renamed over the target.

#include <optional>
#include <string>
#include <string_view>

namespace fileio {

// Returns a description of the failure, or nothing when the file was written.
std::optional<std::string> writeFileAtomically(const std::string& path, std::string_view text);

// Reads a whole file; nothing when it cannot be read or is larger than `maxBytes`
// (`tooLarge` tells which).
std::optional<std::string> readWholeFile(const std::string& path, std::size_t maxBytes,
                                         bool* tooLarge = nullptr);

} // namespace fileio
