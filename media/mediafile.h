#pragma once
// A media file opened for reading under the read policy (media/readpolicy.h), for every kind of
// read the media helper does: the named file through the program's own descriptor (a regular
// file only, opened without waiting), its format recognised among all of FFmpeg's readers but
// read only with a reader of the streams an author brings, and no other file or address opened,
// save the .sub of a VobSub index beside it.

#include <cstdint>
#include <memory>
#include <string>
#include <variant>

struct AVFormatContext;
struct AVIOContext;

namespace media {

class MediaFile {
  public:
    // Reads at most `probeBytes` to recognise the format.
    static std::variant<std::unique_ptr<MediaFile>, std::string> open(const std::string& path,
                                                                      std::int64_t probeBytes);
    ~MediaFile();
    MediaFile(const MediaFile&) = delete;
    MediaFile& operator=(const MediaFile&) = delete;

    AVFormatContext* format() { return format_; }
    std::int64_t size() const { return size_; }

  private:
    MediaFile() = default;

    int fd_ = -1;
    std::int64_t size_ = 0;
    AVIOContext* io_ = nullptr;
    AVFormatContext* format_ = nullptr;
};

// FFmpeg's words for one of its error codes.
std::string libraryError(int code);

} // namespace media
