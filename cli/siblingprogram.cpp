/*
 * Builds a helper's path from the running program's own path in /proc/self/exe: everything up to
 * and including its last slash, then the given name.
 */
#include "cli/siblingprogram.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <unistd.h>

namespace report {

std::optional<std::string> siblingProgramPath(std::string_view name, std::string* reason) {
    char self[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self);
    // A result that fills the whole buffer may have been cut short, so it counts as too long;
    // errno is read only when readlink failed.
    if (n <= 0 || static_cast<std::size_t>(n) >= sizeof self) {
        if (reason) *reason = n < 0 ? std::strerror(errno) : "the path is too long";
        return std::nullopt;
    }
    const std::string_view path(self, static_cast<std::size_t>(n));
    return std::string(path.substr(0, path.rfind('/') + 1)).append(name);
}

} // namespace report
