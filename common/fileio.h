#pragma once
// The one place where the program's files are read and written.
//
// Reading opens without blocking and without taking a controlling terminal and checks the opened
// descriptor, so a FIFO, a device or a folder is refused at once instead of hanging the program.
//
// Writing (projects, the PDF report, the preferences, recovery copies) never damages the previous
// file: the text goes to a temporary file in the target's folder, is flushed to disk, and is
// renamed over the target. Where the file system allows it the temporary file has no name until
// it is complete (O_TMPFILE), so a crash while writing leaves nothing behind; a temporary file
// that a crash did leave (".qvx-…" beside the target) is removed by the next save of the same
// target.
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

// How a file's path is taken.
enum class PathUse {
    // Symbolic links are followed to the file they name.
    FollowLinks,
    // The path is taken as it is, for files the program keeps for itself (recovery copies): a
    // symbolic link is refused rather than followed, and so is a file that another user owns.
    OwnFileOnly,
};

// The reasons given for a link and another user's file that OwnFileOnly refuses.
inline constexpr const char* kSymbolicLink = "a symbolic link";
inline constexpr const char* kOtherOwner = "the file belongs to another user";

// Reads a whole regular file of at most `maxBytes` bytes.
ReadResult readRegularFile(const std::string& path, std::size_t maxBytes,
                           PathUse use = PathUse::FollowLinks);

// The reason given for a file larger than `maxBytes`: "the file is larger than 16 MB".
std::string tooLargeReason(std::size_t maxBytes);

struct WriteOptions {
    // Flush the text to disk before the rename. A recovery copy, which guards against a crash of
    // the program rather than of the machine, is written without.
    bool sync = true;
    // An unnamed temporary file where the file system has them. Without, the temporary file is
    // named from the start, as on a file system without O_TMPFILE (the tests cover that path so).
    bool unnamedTemporary = true;
    // A program (a shell script): the run bit wherever the file has the read bit, so a new file
    // is 0777 less the umask and a replaced one keeps its permissions plus those run bits.
    bool executable = false;
    PathUse pathUse = PathUse::FollowLinks;
};

// Writes `text` to `path`. A symbolic link is followed to the file it names (a link that points
// nowhere creates that file) and stays a link; with PathUse::OwnFileOnly it is refused. A target
// that is not a regular file is refused at once, and so is a write-protected one (no write
// permission, or no write bit at all, which guards it even from the superuser). A replaced file
// keeps its permissions and its owner; where the owner cannot be kept (someone else's file) the
// write is refused. Returns the reason of a failure, or nothing when the file was written.
std::optional<std::string> writeFileAtomically(const std::string& path, std::string_view text,
                                               const WriteOptions& options = {});

// What writeFileAtomically would refuse before writing anything (the kind of file, its write
// protection, a folder that is not there), so that a caller can refuse an output at once.
std::optional<std::string> checkWritableTarget(const std::string& path);

// The file that `path` finally names once every symbolic link is followed (a relative link
// against the link's folder); the path of a link that points nowhere is the missing file's.
// Nothing when the links cannot be followed (`reason` then tells why).
std::optional<std::string> resolveLinks(const std::string& path, std::string* reason = nullptr);

// Whether two paths name the same file once links are followed: the same file where both exist,
// otherwise the same place in the same folder.
bool sameFile(const std::string& a, const std::string& b);

// The start of the names of the temporary files written for `target` (after its links are
// followed): ".qvx-" and a hash of the file name, in the target's folder.
std::string temporaryPrefixFor(const std::string& target);

} // namespace fileio
