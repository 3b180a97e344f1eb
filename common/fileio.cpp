/*
 * Reads a whole regular file within a size bound through one descriptor that is opened without
 * blocking and checked after opening, follows symbolic links one step at a time, and supplies the
 * path and reason helpers declared in fileio_internal.h. readRegularFile checks kind, owner and
 * size on the opened descriptor, so the checks and the read concern the same file. Failures come
 * back as reason texts, never as exceptions.
 */
#include "common/fileio.h"

#include "common/fileio_internal.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace fileio {
namespace detail {

// "a/b/c" gives "a/b", "/c" gives "/" and a bare "c" gives ".".
std::string folderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string baseNameOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string systemReason(int err) {
    return std::strerror(err);
}

std::string kindReason(mode_t mode) {
    if (S_ISREG(mode)) return {};
    if (S_ISDIR(mode)) return systemReason(EISDIR);
    return kNotARegularFile;
}

} // namespace detail

using namespace detail;

std::string tooLargeReason(std::size_t maxBytes) {
    constexpr std::size_t kMB = 1024u * 1024u;
    // 16777216 gives "16 MB"; 1000000 gives "1000000 bytes".
    if (maxBytes % kMB == 0)
        return "the file is larger than " + std::to_string(maxBytes / kMB) + " MB";
    return "the file is larger than " + std::to_string(maxBytes) + " bytes";
}

ReadResult readRegularFile(const std::string& path, std::size_t maxBytes, PathUse use) {
    ReadResult r;
    const bool own = use == PathUse::OwnFileOnly;
    // O_NONBLOCK keeps the open of a FIFO from hanging; with OwnFileOnly, O_NOFOLLOW makes a link
    // at the path fail with ELOOP, reported as kSymbolicLink.
    Descriptor fd(::open(path.c_str(),
                         O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (own ? O_NOFOLLOW : 0)));
    if (fd.get() < 0) {
        r.missing = errno == ENOENT;
        r.reason = own && errno == ELOOP ? kSymbolicLink : systemReason(errno);
        return r;
    }
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) {
        r.reason = systemReason(errno);
        return r;
    }
    if (r.reason = kindReason(st.st_mode); !r.reason.empty()) return r;
    if (own && st.st_uid != ::geteuid()) {
        r.reason = kOtherOwner;
        return r;
    }
    // The size is checked before any buffer is allocated for it.
    if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
        r.reason = tooLargeReason(maxBytes);
        return r;
    }
    std::string text;
    text.resize(static_cast<std::size_t>(st.st_size));
    std::size_t have = 0;
    // Read until the end, even past the size seen: the file may grow meanwhile, within the bound.
    // Once the size seen is read, the end is looked for with a small read first, so that a file
    // that did not grow costs no larger buffer.
    char probe[512];
    while (true) {
        const bool full = have == text.size();
        const ssize_t n = full ? ::read(fd.get(), probe, sizeof probe)
                               : ::read(fd.get(), text.data() + have, text.size() - have);
        if (n < 0) {
            if (errno == EINTR) continue;
            r.reason = systemReason(errno);
            return r;
        }
        if (n == 0) break;
        if (full) {
            if (have + static_cast<std::size_t>(n) > maxBytes) {
                r.reason = tooLargeReason(maxBytes);
                return r;
            }
            // The buffer doubles, to at least 4096 bytes, but never past maxBytes + 1. With a stat
            // size of 0, a 100-byte probe and a maxBytes of at least 4095 it becomes 4096 bytes. A
            // buffer filled up to maxBytes + 1 is refused after the loop.
            text.resize(std::min(maxBytes + 1, std::max<std::size_t>(text.size() * 2, 4096)));
            std::memcpy(text.data() + have, probe, static_cast<std::size_t>(n));
        }
        have += static_cast<std::size_t>(n);
    }
    if (have > maxBytes) {
        r.reason = tooLargeReason(maxBytes);
        return r;
    }
    text.resize(have);
    r.text = std::move(text);
    return r;
}

std::optional<std::string> resolveLinks(const std::string& path, std::string* reason) {
    std::string current = path;
    // The system's own limit of links in a row.
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st {};
        if (::lstat(current.c_str(), &st) != 0) {
            if (errno == ENOENT) return current; // a new file, or where a dangling link points
            if (reason) *reason = systemReason(errno);
            return std::nullopt;
        }
        if (!S_ISLNK(st.st_mode)) return current;
        std::string target(PATH_MAX, '\0');
        const ssize_t n = ::readlink(current.c_str(), target.data(), target.size());
        // A result that fills the whole buffer may be cut off, so it is taken as too long.
        if (n < 0 || static_cast<std::size_t>(n) >= target.size()) {
            if (reason) *reason = systemReason(n < 0 ? errno : ENAMETOOLONG);
            return std::nullopt;
        }
        target.resize(static_cast<std::size_t>(n));
        // An absolute target replaces the path; a relative one is joined to the folder of the link
        // itself.
        current = target.front() == '/' ? target : folderOf(current) + "/" + target;
    }
    if (reason) *reason = systemReason(ELOOP);
    return std::nullopt;
}

} // namespace fileio
