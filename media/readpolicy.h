#pragma once
// What reading a media file may cost, in one place for every kind of read the media helper does
// (media/helperprotocol.h): the readers (FFmpeg's demuxers) it may use, the one protocol, the time
// one file may take and the memory of the helper. A file from anywhere may name other files or
// network addresses, claim any size and never end: it is read by a helper process, with the
// named file as its only input, under these bounds. No FFmpeg here: the window and
// quorvex-report enforce the deadline and the memory limit without loading it.

#include <cstdint>
#include <string>
#include <string_view>

namespace media {

// One file, from the request to its reply. The parent ends the helper past it.
inline constexpr int kFileDeadlineMs = 10'000;
// The helper's address space. FFmpeg's readers need a few megabytes; this leaves room for large
// headers and stops a file that would take the machine's memory.
inline constexpr std::uint64_t kHelperAddressSpaceBytes = std::uint64_t{512} << 20;
// The only protocol, for the one nested open allowed (the .sub of a VobSub index).
inline constexpr const char* kOnlyProtocol = "file";

// What a file turned out to be, by the reader that recognises it.
enum class FileKind {
    Media,       // a reader of the streams an author brings
    Description, // a playlist or a stream description: it names other files or addresses
    Picture,     // a still picture or a numbered picture sequence
    Other,       // a media format no author brings to a disc
};

// The kind of FFmpeg's reader `demuxer` (its name, as "mov,mp4,m4a,3gp,3g2,mj2").
FileKind kindOfReader(std::string_view demuxer);
// The readers of FileKind::Media, comma-separated, as FFmpeg's format whitelist takes them.
const std::string& mediaReaders();
// Whether `path` is written as an address ("pipe:0", "data:...", "http://...") rather than
// a file's name: FFmpeg would read those through a protocol.
bool looksLikeAddress(std::string_view path);

// Sets the memory limit on the calling process: called in the helper's process between fork and
// exec, so only what is async-signal-safe. Builds with AddressSanitizer keep no limit: its
// shadow memory alone reserves terabytes of address space.
void limitHelperProcess();
// Whether limitHelperProcess sets a limit in this build.
bool helperMemoryLimited();

} // namespace media
