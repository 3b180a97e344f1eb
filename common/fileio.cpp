#include "common/fileio.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace fileio {
namespace {

std::string folderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string systemReason(int err) {
    return std::strerror(err);
}

// Why a file of this kind cannot be read or replaced; empty for a regular file.
std::string kindReason(mode_t mode) {
    if (S_ISREG(mode)) return {};
    if (S_ISDIR(mode)) return systemReason(EISDIR);
    return kNotARegularFile;
}

class Descriptor {
  public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    // Closes now; false (with errno set) when the system reports a failure.
    bool close() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

  private:
    int fd_;
};

bool writeAll(int fd, std::string_view text) {
    const char* p = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

mode_t currentUmask() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

// Why an existing file may not be replaced (0 when it may): the system refuses this user writing
// it, or it carries no write bit at all, which the superuser's access check would pass over.
// Replacing needs only the folder's permission, so the file's own is checked here.
int writeRefusal(const std::string& path, const struct stat& st) {
    if ((st.st_mode & 0222) == 0) return EACCES;
    if (::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0) return errno;
    return 0;
}

} // namespace

std::string tooLargeReason(std::size_t maxBytes) {
    constexpr std::size_t kMB = 1024u * 1024u;
    if (maxBytes % kMB == 0)
        return "the file is larger than " + std::to_string(maxBytes / kMB) + " MB";
    return "the file is larger than " + std::to_string(maxBytes) + " bytes";
}

ReadResult readRegularFile(const std::string& path, std::size_t maxBytes) {
    ReadResult r;
    Descriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.get() < 0) {
        r.missing = errno == ENOENT;
        r.reason = systemReason(errno);
        return r;
    }
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) {
        r.reason = systemReason(errno);
        return r;
    }
    if (r.reason = kindReason(st.st_mode); !r.reason.empty()) return r;
    if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
        r.reason = tooLargeReason(maxBytes);
        return r;
    }
    std::string text;
    text.resize(static_cast<std::size_t>(st.st_size));
    std::size_t have = 0;
    // Read until the end, even past the size seen: the file may grow meanwhile, within the bound.
    while (true) {
        if (have == text.size()) {
            if (text.size() > maxBytes) {
                r.reason = tooLargeReason(maxBytes);
                return r;
            }
            text.resize(std::min(maxBytes + 1, std::max<std::size_t>(text.size() * 2, 4096)));
        }
        const ssize_t n = ::read(fd.get(), text.data() + have, text.size() - have);
        if (n < 0) {
            if (errno == EINTR) continue;
            r.reason = systemReason(errno);
            return r;
        }
        if (n == 0) break;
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
        if (n < 0 || static_cast<std::size_t>(n) >= target.size()) {
            if (reason) *reason = systemReason(n < 0 ? errno : ENAMETOOLONG);
            return std::nullopt;
        }
        target.resize(static_cast<std::size_t>(n));
        current = target.front() == '/' ? target : folderOf(current) + "/" + target;
    }
    if (reason) *reason = systemReason(ELOOP);
    return std::nullopt;
}

std::optional<std::string> writeFileAtomically(const std::string& path, std::string_view text) {
    if (path.empty()) return systemReason(ENOENT);
    std::string reason;
    const std::optional<std::string> target = resolveLinks(path, &reason);
    if (!target) return reason;

    // Keep the permissions of a file that is replaced; new files get the usual 0666 & ~umask.
    mode_t mode = 0666 & ~currentUmask();
    struct stat st {};
    const bool existed = ::stat(target->c_str(), &st) == 0;
    if (!existed && errno != ENOENT) return systemReason(errno);
    if (existed) {
        if (reason = kindReason(st.st_mode); !reason.empty()) return reason;
        if (const int err = writeRefusal(*target, st)) return systemReason(err);
        mode = st.st_mode & 07777;
    }

    // A short temporary name, so that a target name near the system's limit still fits.
    const std::string folder = folderOf(*target);
    std::string temp = folder + "/.qvx-XXXXXX";
    Descriptor fd(::mkostemp(temp.data(), O_CLOEXEC));
    if (fd.get() < 0) return systemReason(errno);

    auto fail = [&](int err) {
        ::unlink(temp.c_str());
        return std::optional<std::string>(systemReason(err));
    };
    if (!writeAll(fd.get(), text)) return fail(errno);
    // Only a user allowed to give files away keeps the owner; for the others the file is theirs.
    if (existed && ::fchown(fd.get(), st.st_uid, st.st_gid) != 0) {
    }
    if (::fchmod(fd.get(), mode) != 0) return fail(errno);
    if (::fsync(fd.get()) != 0) return fail(errno);
    if (!fd.close()) return fail(errno);
    if (::rename(temp.c_str(), target->c_str()) != 0) return fail(errno);
    // Make the rename itself durable.
    Descriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() >= 0) ::fsync(dir.get());
    return std::nullopt;
}

} // namespace fileio
