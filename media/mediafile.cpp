#include "media/mediafile.h"

#include "common/fileio.h"
#include "common/textutil.h"
#include "media/readpolicy.h"
#include "texts/sprachmodul.h"

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/error.h>
#include <libavutil/log.h>
#include <libavutil/mem.h>
}

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <mutex>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace media {
namespace {

constexpr int kReadBufferBytes = 64 * 1024;

// The library logs to standard error by itself; the program reports what matters.
void quietLibrary() {
    static std::once_flag once;
    std::call_once(once, [] { av_log_set_level(AV_LOG_QUIET); });
}

int readFile(void* opaque, std::uint8_t* buffer, int size) {
    const int fd = *static_cast<int*>(opaque);
    ssize_t n = 0;
    do n = ::read(fd, buffer, static_cast<std::size_t>(size));
    while (n < 0 && errno == EINTR);
    if (n < 0) return AVERROR(errno);
    return n == 0 ? AVERROR_EOF : static_cast<int>(n);
}

std::int64_t seekFile(void* opaque, std::int64_t offset, int whence) {
    const int fd = *static_cast<int*>(opaque);
    if (whence & AVSEEK_SIZE) {
        struct stat st = {};
        return ::fstat(fd, &st) == 0 ? st.st_size : AVERROR(errno);
    }
    const off_t at = ::lseek(fd, offset, whence & ~AVSEEK_FORCE);
    return at < 0 ? AVERROR(errno) : at;
}

// A reader that opens a file of its own asks here: none is opened. (The VobSub reader opens its
// .sub without asking; that one is checked before.)
int refuseNestedOpen(AVFormatContext*, AVIOContext**, const char*, int, AVDictionary**) {
    return AVERROR(EPERM);
}

// Opened without waiting (a FIFO cannot stall it) and checked to be a regular file; the
// descriptor, or the reason.
std::variant<int, std::string> openRegularFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return std::string(std::strerror(errno));
    struct stat st = {};
    std::string reason;
    if (::fstat(fd, &st) != 0)
        reason = std::strerror(errno);
    else if (S_ISDIR(st.st_mode))
        reason = std::strerror(EISDIR);
    else if (!S_ISREG(st.st_mode))
        reason = fileio::kNotARegularFile;
    if (reason.empty()) return fd;
    ::close(fd);
    return reason;
}

std::string refusal(FileKind kind, std::string_view demuxer) {
    switch (kind) {
    case FileKind::Description:
        return MediaTexts::kRefusedDescription();
    case FileKind::Picture:
        return MediaTexts::kRefusedPicture();
    default:
        return textutil::filled(MediaTexts::kRefusedFormat(), {demuxer});
    }
}

// The VobSub reader reads "NAME.sub" beside "NAME.idx" by itself, with the file protocol: it
// must be a regular file, or the reader would wait on a FIFO.
std::optional<std::string> checkVobSubData(const std::string& url) {
    const std::string sub = url.substr(0, url.rfind('.')) + ".sub";
    auto opened = openRegularFile(sub.substr(std::strlen(kOnlyProtocol) + 1));
    if (const auto* reason = std::get_if<std::string>(&opened))
        return textutil::filled(MediaTexts::kVobSubData(), {*reason});
    ::close(std::get<int>(opened));
    return std::nullopt;
}

} // namespace

std::string libraryError(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    if (av_strerror(code, text, sizeof text) < 0)
        return "error " + std::to_string(code) + " of the media library";
    return text;
}

MediaFile::~MediaFile() {
    avformat_close_input(&format_);
    if (io_) av_freep(&io_->buffer);
    avio_context_free(&io_);
    if (fd_ >= 0) ::close(fd_);
}

std::variant<std::unique_ptr<MediaFile>, std::string> MediaFile::open(const std::string& path,
                                                                      std::int64_t probeBytes) {
    quietLibrary();
    std::unique_ptr<MediaFile> file(new MediaFile);
    // "pipe:0", "data:..." and the like name no file here: FFmpeg would read an address.
    if (looksLikeAddress(path) && ::access(path.c_str(), F_OK) != 0)
        return MediaTexts::kRefusedDescription();
    auto opened = openRegularFile(path);
    if (auto* reason = std::get_if<std::string>(&opened)) return std::move(*reason);
    file->fd_ = std::get<int>(opened);
    struct stat st = {};
    if (::fstat(file->fd_, &st) == 0) file->size_ = st.st_size;

    auto* buffer = static_cast<std::uint8_t*>(av_malloc(kReadBufferBytes));
    if (buffer)
        file->io_ = avio_alloc_context(buffer, kReadBufferBytes, 0, &file->fd_, readFile, nullptr,
                                       seekFile);
    if (!file->io_) {
        av_free(buffer);
        return libraryError(AVERROR(ENOMEM));
    }
    file->format_ = avformat_alloc_context();
    if (!file->format_) return libraryError(AVERROR(ENOMEM));
    AVFormatContext* format = file->format_;
    format->pb = file->io_;
    // Ours to free, not the library's, whether it opens the file or not.
    format->flags |= AVFMT_FLAG_CUSTOM_IO;
    format->probesize = probeBytes;
    format->io_open = refuseNestedOpen;
    format->protocol_whitelist = av_strdup(kOnlyProtocol);
    format->format_whitelist = av_strdup(mediaReaders().c_str());
    if (!format->protocol_whitelist || !format->format_whitelist)
        return libraryError(AVERROR(ENOMEM));

    // The name is only for the guess by the file's ending, and for the VobSub reader's .sub: as
    // "file:" and an absolute path no part of it can read as a protocol.
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    const std::string url = std::string(kOnlyProtocol) + ":" + (error ? path : absolute.string());

    const AVInputFormat* reader = nullptr;
    const int score = av_probe_input_buffer2(file->io_, &reader, url.c_str(), nullptr, 0, 0);
    if (score < 0) return libraryError(score);
    if (!reader) return libraryError(AVERROR_INVALIDDATA);
    if (const FileKind kind = kindOfReader(reader->name); kind != FileKind::Media)
        return refusal(kind, reader->name);
    if (std::string_view(reader->name) == "vobsub")
        if (auto reason = checkVobSubData(url)) return std::move(*reason);

    // On failure the library frees the context.
    const int status = avformat_open_input(&file->format_, url.c_str(), reader, nullptr);
    if (status < 0) return libraryError(status);
    return file;
}

} // namespace media
