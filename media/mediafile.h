#pragma once
// A media file opened for reading under the read policy (media/readpolicy.h), for every kind of
// read the media helper does: the named file through the program's own descriptor (a regular
// file only, opened without waiting), its format recognised among all of FFmpeg's readers but
// read only with a reader of the streams an author brings, and no other file or address opened,
// save the .sub of a VobSub index beside it.

#include "engine/mediainfo.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>

struct AVFormatContext;
struct AVIOContext;
struct AVStream;

namespace media {

class MediaFile {
  public:
    // Reads at most `probeBytes` to recognise the format, and later `readBytes` at a time.
    static std::variant<std::unique_ptr<MediaFile>, std::string>
    open(const std::string& path, std::int64_t probeBytes, int readBytes = 64 * 1024);
    ~MediaFile();
    MediaFile(const MediaFile&) = delete;
    MediaFile& operator=(const MediaFile&) = delete;

    AVFormatContext* format() { return format_; }
    std::int64_t size() const { return size_; }
    // The file itself, for a read of its own (with pread: the library keeps its position).
    int descriptor() const { return fd_; }

    // Lets the library find the streams and their parameters in the first `analyzeMicroseconds`
    // of the file (and the probe bytes of open). Only the decoders of sound and subtitles are
    // open to it: without a video decoder it takes a picture's size from the stream's headers
    // instead of decoding several pictures. The reason when it fails.
    std::optional<std::string> findStreams(std::int64_t analyzeMicroseconds);

  private:
    MediaFile() = default;

    int fd_ = -1;
    std::int64_t size_ = 0;
    AVIOContext* io_ = nullptr;
    AVFormatContext* format_ = nullptr;
};

// The kind of a stream as the library reads it.
StreamKind streamKind(const AVStream& stream);

// FFmpeg's words for one of its error codes.
std::string libraryError(int code);

} // namespace media
