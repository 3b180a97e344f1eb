// Writing a file without ever damaging the one it replaces (see fileio.h).
#include "common/fileio.h"
#include "common/fileio_internal.h"

#include <cerrno>
#include <cstdint>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>
#include <variant>

namespace fileio {
namespace {

using namespace detail;

// Leftovers of the earlier naming (".qvx-" and six random characters) belong to no known target;
// they are removed once they are this old, which no save ever takes.
constexpr std::time_t kOldLeftoverAge = 10 * 60;
constexpr std::size_t kRandomLength = 6;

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

// The target of a write once its links are followed, and what is there now.
struct Target {
    std::string path;
    bool existed = false;
    struct stat st {};
};

std::variant<Target, std::string> examine(const std::string& path,
                                          PathUse use = PathUse::FollowLinks) {
    if (path.empty()) return systemReason(ENOENT);
    std::string reason;
    Target t;
    if (use == PathUse::OwnFileOnly) {
        t.path = path;
        t.existed = ::lstat(t.path.c_str(), &t.st) == 0;
        if (t.existed && S_ISLNK(t.st.st_mode)) return std::string(kSymbolicLink);
        if (t.existed && t.st.st_uid != ::geteuid()) return std::string(kOtherOwner);
    } else {
        const std::optional<std::string> resolved = resolveLinks(path, &reason);
        if (!resolved) return reason;
        t.path = *resolved;
        t.existed = ::stat(t.path.c_str(), &t.st) == 0;
    }
    if (!t.existed && errno != ENOENT) return systemReason(errno);
    if (t.existed) {
        if (reason = kindReason(t.st.st_mode); !reason.empty()) return reason;
        if (const int err = writeRefusal(t.path, t.st)) return systemReason(err);
    }
    return t;
}

std::uint64_t nameHash(std::string_view name) {
    std::uint64_t h = 14695981039346656037ull; // FNV-1a
    for (char c : name) {
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211ull;
    }
    return h;
}

std::string randomSuffix() {
    static constexpr char kChars[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    unsigned char bytes[kRandomLength];
    if (::getrandom(bytes, sizeof bytes, 0) != static_cast<ssize_t>(sizeof bytes)) {
        // Only uniqueness matters here, not secrecy.
        static std::uint64_t counter = 0;
        std::uint64_t v = nameHash(std::to_string(::getpid()) + "-" + std::to_string(++counter) +
                                   "-" + std::to_string(std::time(nullptr)));
        for (unsigned char& b : bytes) {
            b = static_cast<unsigned char>(v);
            v >>= 8;
        }
    }
    std::string s;
    for (unsigned char b : bytes) s += kChars[b % (sizeof kChars - 1)];
    return s;
}

bool sameInode(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Removes a temporary file that no save is writing any more: every save holds a lock on its
// temporary file until it has renamed it, so a file whose lock can be taken was left by a save
// that ended before renaming it.
void removeIfAbandoned(const std::string& path, bool oldNaming) {
    Descriptor fd(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (fd.get() < 0) return;
    struct stat opened {};
    if (::fstat(fd.get(), &opened) != 0 || !S_ISREG(opened.st_mode)) return;
    if (oldNaming && std::time(nullptr) - opened.st_mtime < kOldLeftoverAge) return;
    if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) return;
    // The name must still be that file: a save may have renamed it to its target meanwhile.
    struct stat named {};
    if (::lstat(path.c_str(), &named) != 0 || !sameInode(opened, named)) return;
    ::unlink(path.c_str());
}

bool isRandomPart(std::string_view s) {
    if (s.size() != kRandomLength) return false;
    for (char c : s)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')))
            return false;
    return true;
}

// Removes what crashed saves of this target left in its folder, and leftovers of the earlier
// naming, which named no target.
void removeLeftovers(const std::string& folder, const std::string& prefix) {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return;
    const std::string ownStart = baseNameOf(prefix) + "-";
    while (const dirent* e = ::readdir(dir)) {
        const std::string_view name(e->d_name);
        if (name.rfind(".qvx-", 0) != 0) continue;
        const bool own = name.size() == ownStart.size() + kRandomLength &&
                         name.rfind(ownStart, 0) == 0 && isRandomPart(name.substr(ownStart.size()));
        const bool old = name.size() == 5 + kRandomLength && isRandomPart(name.substr(5));
        if (own || old) removeIfAbandoned(folder + "/" + std::string(name), old);
    }
    ::closedir(dir);
}

// The file being written: unnamed until complete where the file system allows it, otherwise
// named from the start; in both cases locked, so that no other save takes it for a leftover.
class Temporary {
  public:
    enum class Kind { Unnamed, Named };
    // Why the file system cannot give an unnamed file, so that the caller falls back.
    static constexpr const char* kNoUnnamed = "";

    Temporary(std::string prefix, Kind kind) : prefix_(std::move(prefix)), kind_(kind) {}
    ~Temporary() {
        if (!name_.empty()) ::unlink(name_.c_str());
    }
    Temporary(const Temporary&) = delete;
    Temporary& operator=(const Temporary&) = delete;

    int fd() const { return fd_.get(); }

    std::optional<std::string> create(const std::string& folder) {
        if (kind_ == Kind::Unnamed) {
            fd_.reset(::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600));
            if (fd_.get() < 0) {
                if (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)
                    return std::string(kNoUnnamed);
                return systemReason(errno);
            }
            ::flock(fd_.get(), LOCK_EX | LOCK_NB);
            return std::nullopt;
        }
        for (int attempt = 0; attempt < 100; ++attempt) {
            std::string name = prefix_ + "-XXXXXX";
            fd_.reset(::mkostemp(name.data(), O_CLOEXEC));
            if (fd_.get() < 0) return systemReason(errno);
            name_ = name;
            // A save cleaning up may hold the lock for a moment; if it took the file for a
            // leftover, the file has lost its name and another is made.
            while (::flock(fd_.get(), LOCK_EX) != 0 && errno == EINTR) {
            }
            struct stat st {};
            if (::fstat(fd_.get(), &st) == 0 && st.st_nlink > 0) return std::nullopt;
            name_.clear();
        }
        return systemReason(EEXIST);
    }

    // Gives an unnamed file its name beside the target; the file is locked already, so no other
    // save removes it between this and the rename.
    std::optional<std::string> name() {
        if (kind_ == Kind::Named) return std::nullopt;
        const std::string self = "/proc/self/fd/" + std::to_string(fd_.get());
        for (int attempt = 0; attempt < 100; ++attempt) {
            std::string name = prefix_ + "-" + randomSuffix();
            if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0 ||
                ::linkat(fd_.get(), "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0) {
                name_ = std::move(name);
                return std::nullopt;
            }
            if (errno == EEXIST) continue;
            // Without /proc and without the right to link by descriptor, an unnamed file cannot
            // be given a name.
            if (errno == ENOENT || errno == EPERM) return std::string(kNoUnnamed);
            return systemReason(errno);
        }
        return systemReason(EEXIST);
    }

    std::optional<std::string> renameOver(const std::string& target) {
        if (::rename(name_.c_str(), target.c_str()) != 0) return systemReason(errno);
        name_.clear();
        return std::nullopt;
    }

  private:
    std::string prefix_;
    Kind kind_;
    Descriptor fd_;
    std::string name_; // while it has one and is not yet the target
};

std::optional<std::string> writeThrough(const Target& t, std::string_view text,
                                        const WriteOptions& options, Temporary::Kind kind) {
    const std::string folder = folderOf(t.path);
    Temporary temp(temporaryPrefixFor(t.path), kind);
    if (auto failure = temp.create(folder)) return failure;
    const int fd = temp.fd();
    // Blocks reserved before writing: a rename over the old file then makes ext4 flush nothing
    // (it otherwise writes out a file renamed over another at once, which a recovery copy written
    // while the user works would wait for). Where the file system cannot, nothing is lost.
    if (!text.empty()) ::fallocate(fd, 0, 0, static_cast<off_t>(text.size()));
    if (!writeAll(fd, text)) return systemReason(errno);

    // A replaced file keeps its owner, or is not replaced: given to this user it could become
    // unreadable to its owner.
    if (t.existed) {
        struct stat own {};
        if (::fstat(fd, &own) != 0) return systemReason(errno);
        if ((own.st_uid != t.st.st_uid || own.st_gid != t.st.st_gid) &&
            ::fchown(fd, t.st.st_uid, t.st.st_gid) != 0)
            return "the file's owner cannot be kept: " + systemReason(errno);
    }
    // Its permissions too; a new file gets the usual 0666 (a program 0777) less the umask.
    mode_t mode =
        t.existed ? (t.st.st_mode & 07777) : ((options.executable ? 0777 : 0666) & ~currentUmask());
    if (options.executable) mode |= (mode & 0444) >> 2;
    if (::fchmod(fd, mode) != 0) return systemReason(errno);
    if (options.sync && ::fsync(fd) != 0) return systemReason(errno);
    if (auto failure = temp.name()) return failure;
    if (auto failure = temp.renameOver(t.path)) return failure;
    if (options.sync) {
        // Make the rename itself durable.
        Descriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (dir.get() >= 0) ::fsync(dir.get());
    }
    return std::nullopt;
}

} // namespace

std::string temporaryPrefixFor(const std::string& target) {
    const std::string resolved = resolveLinks(target).value_or(target);
    static constexpr char kHex[] = "0123456789abcdef";
    std::uint64_t h = nameHash(baseNameOf(resolved));
    std::string hex(16, '0');
    for (int i = 15; i >= 0; --i, h >>= 4) hex[static_cast<std::size_t>(i)] = kHex[h & 0xF];
    // Short, so that a target name near the system's limit still fits.
    return folderOf(resolved) + "/.qvx-" + hex;
}

std::optional<std::string> checkWritableTarget(const std::string& path) {
    auto examined = examine(path);
    if (auto* reason = std::get_if<std::string>(&examined)) return *reason;
    const std::string folder = folderOf(std::get<Target>(examined).path);
    struct stat st {};
    if (::stat(folder.c_str(), &st) != 0) return systemReason(errno);
    if (!S_ISDIR(st.st_mode)) return systemReason(ENOTDIR);
    if (::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) != 0)
        return systemReason(errno);
    return std::nullopt;
}

std::optional<std::string> writeFileAtomically(const std::string& path, std::string_view text,
                                               const WriteOptions& options) {
    auto examined = examine(path, options.pathUse);
    if (auto* reason = std::get_if<std::string>(&examined)) return *reason;
    const Target& target = std::get<Target>(examined);
    auto failure = options.unnamedTemporary
                       ? writeThrough(target, text, options, Temporary::Kind::Unnamed)
                       : std::optional<std::string>(Temporary::kNoUnnamed);
    if (failure && failure->empty())
        failure = writeThrough(target, text, options, Temporary::Kind::Named);
    if (!failure) removeLeftovers(folderOf(target.path), temporaryPrefixFor(target.path));
    return failure;
}

bool sameFile(const std::string& a, const std::string& b) {
    const std::string ra = resolveLinks(a).value_or(a);
    const std::string rb = resolveLinks(b).value_or(b);
    struct stat sa {
    }, sb{};
    const bool hasA = ::stat(ra.c_str(), &sa) == 0;
    const bool hasB = ::stat(rb.c_str(), &sb) == 0;
    if (hasA && hasB) return sameInode(sa, sb);
    if (hasA || hasB) return false;
    // Neither is there yet: the same name in the same folder.
    if (baseNameOf(ra) != baseNameOf(rb)) return false;
    struct stat fa {
    }, fb{};
    if (::stat(folderOf(ra).c_str(), &fa) != 0 || ::stat(folderOf(rb).c_str(), &fb) != 0)
        return ra == rb;
    return sameInode(fa, fb);
}

} // namespace fileio
