#include "media/mediaprobe.h"

#include "common/fileio.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/avutil.h>
#include <libavutil/error.h>
#include <libavutil/log.h>
#include <libavutil/mem.h>
}

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace media {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kReadBufferBytes = 64 * 1024;
// Packets read after the analysis to find a picture size the analysis left open.
constexpr int kMaxSizePackets = 256;

// The library logs to standard error by itself; the program reports what matters.
void quietLibrary() {
    static std::once_flag once;
    std::call_once(once, [] { av_log_set_level(AV_LOG_QUIET); });
}

std::string libraryError(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    if (av_strerror(code, text, sizeof text) < 0)
        return "error " + std::to_string(code) + " of the media library";
    return text;
}

// The decoders the stream analysis may open: those of sound and subtitles. It would decode
// pictures with a video decoder (slowly: several frames of each HD stream); without one it takes
// a picture's size from the stream's headers, and what they leave open is read below.
const std::string& nonVideoDecoders() {
    static const std::string list = [] {
        std::string names;
        void* state = nullptr;
        while (const AVCodec* codec = av_codec_iterate(&state)) {
            if (!av_codec_is_decoder(codec) || codec->type == AVMEDIA_TYPE_VIDEO) continue;
            if (!names.empty()) names += ',';
            names += codec->name;
        }
        return names;
    }();
    return list;
}

// The file, read through our own descriptor: opened read-only and without waiting (a FIFO
// cannot stall the probe), checked to be a regular file, and cut off at the deadline.
struct Source {
    int fd = -1;
    std::int64_t size = 0;
    Clock::time_point deadline;
    bool late = false;
    ~Source() {
        if (fd >= 0) ::close(fd);
    }
    bool pastDeadline() {
        late = late || Clock::now() > deadline;
        return late;
    }
};

int readSource(void* opaque, std::uint8_t* buffer, int size) {
    auto* source = static_cast<Source*>(opaque);
    if (source->pastDeadline()) return AVERROR_EXIT;
    ssize_t n = 0;
    do n = ::read(source->fd, buffer, static_cast<std::size_t>(size));
    while (n < 0 && errno == EINTR);
    if (n < 0) return AVERROR(errno);
    return n == 0 ? AVERROR_EOF : static_cast<int>(n);
}

std::int64_t seekSource(void* opaque, std::int64_t offset, int whence) {
    auto* source = static_cast<Source*>(opaque);
    if (whence & AVSEEK_SIZE) return source->size;
    const off_t at = ::lseek(source->fd, offset, whence & ~AVSEEK_FORCE);
    return at < 0 ? AVERROR(errno) : at;
}

int interrupted(void* opaque) {
    return static_cast<Source*>(opaque)->pastDeadline() ? 1 : 0;
}

// A media file may name others (playlists, references of a QuickTime movie, numbered
// pictures): none is opened.
int refuseNestedOpen(AVFormatContext*, AVIOContext**, const char*, int, AVDictionary**) {
    return AVERROR(EPERM);
}

struct Probe {
    AVFormatContext* format = nullptr;
    AVIOContext* io = nullptr;
    ~Probe() {
        avformat_close_input(&format);
        if (io) av_freep(&io->buffer);
        avio_context_free(&io);
    }
};

StreamKind kindOf(const AVStream& stream) {
    switch (stream.codecpar->codec_type) {
    case AVMEDIA_TYPE_VIDEO:
        return StreamKind::Video;
    case AVMEDIA_TYPE_AUDIO:
        return StreamKind::Audio;
    case AVMEDIA_TYPE_SUBTITLE:
        return StreamKind::Subtitle;
    default:
        return StreamKind::Other;
    }
}

MediaStream streamValue(const AVStream& stream) {
    const AVCodecParameters& p = *stream.codecpar;
    MediaStream s;
    s.kind = kindOf(stream);
    s.codec = avcodec_get_name(p.codec_id);
    if (const char* profile = avcodec_profile_name(p.codec_id, p.profile)) s.profile = profile;
    s.width = p.width;
    s.height = p.height;
    const AVRational rate =
        stream.avg_frame_rate.num > 0 ? stream.avg_frame_rate : stream.r_frame_rate;
    if (rate.num > 0 && rate.den > 0) {
        s.frameRateNum = rate.num;
        s.frameRateDen = rate.den;
    }
    s.channels = p.ch_layout.nb_channels;
    s.sampleRate = p.sample_rate;
    // PCM names its bits by its codec; where a sample is wider than its bits (24 in 32), the
    // stream says so.
    const int codecBits = av_get_bits_per_sample(p.codec_id);
    s.bitsPerSample = p.bits_per_raw_sample > 0 ? p.bits_per_raw_sample
                      : codecBits > 0           ? codecBits
                                                : 0;
    s.bitRate = p.bit_rate;
    if (stream.duration != AV_NOPTS_VALUE && stream.duration > 0)
        s.durationMicroseconds = av_rescale_q(stream.duration, stream.time_base, AV_TIME_BASE_Q);
    s.attachedPicture = (stream.disposition & AV_DISPOSITION_ATTACHED_PIC) != 0;
    return s;
}

// Picture sizes the analysis left open (H.264 in a transport stream gives its size only in its
// slices) from the headers of the first packets, read with the codec's parser.
void fillPictureSizes(AVFormatContext* format, MediaInfo& info) {
    struct Open {
        unsigned index;
        AVCodecParserContext* parser;
        AVCodecContext* context;
    };
    std::vector<Open> open;
    for (unsigned i = 0; i < format->nb_streams; ++i) {
        const MediaStream& s = info.streams[i];
        if (s.kind != StreamKind::Video || s.attachedPicture || s.height > 0) continue;
        AVCodecParserContext* parser = av_parser_init(format->streams[i]->codecpar->codec_id);
        if (!parser) continue;
        parser->flags |= PARSER_FLAG_COMPLETE_FRAMES;
        AVCodecContext* context = avcodec_alloc_context3(nullptr);
        if (!context || avcodec_parameters_to_context(context, format->streams[i]->codecpar) < 0) {
            avcodec_free_context(&context);
            av_parser_close(parser);
            continue;
        }
        open.push_back({i, parser, context});
    }
    AVPacket* packet = open.empty() ? nullptr : av_packet_alloc();
    for (int n = 0; packet && !open.empty() && n < kMaxSizePackets; ++n) {
        if (av_read_frame(format, packet) < 0) break;
        for (auto it = open.begin(); it != open.end(); ++it) {
            if (static_cast<int>(it->index) != packet->stream_index) continue;
            std::uint8_t* out = nullptr;
            int outSize = 0;
            av_parser_parse2(it->parser, it->context, &out, &outSize, packet->data, packet->size,
                             packet->pts, packet->dts, packet->pos);
            if (it->parser->width > 0 && it->parser->height > 0) {
                info.streams[it->index].width = it->parser->width;
                info.streams[it->index].height = it->parser->height;
                av_parser_close(it->parser);
                avcodec_free_context(&it->context);
                open.erase(it);
            }
            break;
        }
        av_packet_unref(packet);
    }
    av_packet_free(&packet);
    for (Open& o : open) {
        av_parser_close(o.parser);
        avcodec_free_context(&o.context);
    }
}

} // namespace

ProbeResult probeFile(const std::string& path, const ProbeLimits& limits) {
    quietLibrary();
    const auto fail = [&path](std::string reason) {
        return ProbeResult{ProbeError{path, std::move(reason)}};
    };

    Source source;
    source.deadline = Clock::now() + std::chrono::milliseconds(limits.deadlineMilliseconds);
    source.fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (source.fd < 0) return fail(std::strerror(errno));
    struct stat st = {};
    if (::fstat(source.fd, &st) != 0) return fail(std::strerror(errno));
    if (S_ISDIR(st.st_mode)) return fail(std::strerror(EISDIR));
    if (!S_ISREG(st.st_mode)) return fail(fileio::kNotARegularFile);
    source.size = st.st_size;

    Probe probe;
    auto* buffer = static_cast<std::uint8_t*>(av_malloc(kReadBufferBytes));
    if (buffer)
        probe.io = avio_alloc_context(buffer, kReadBufferBytes, 0, &source, readSource, nullptr,
                                      seekSource);
    if (!probe.io) {
        av_free(buffer);
        return fail(libraryError(AVERROR(ENOMEM)));
    }
    probe.format = avformat_alloc_context();
    if (!probe.format) return fail(libraryError(AVERROR(ENOMEM)));
    probe.format->pb = probe.io;
    probe.format->probesize = limits.probeBytes;
    probe.format->max_analyze_duration = limits.analyzeMicroseconds;
    probe.format->interrupt_callback = {interrupted, &source};
    probe.format->io_open = refuseNestedOpen;
    probe.format->codec_whitelist = av_strdup(nonVideoDecoders().c_str());

    // The path names the file for the guess of its format by its ending; it is not opened again.
    int status = avformat_open_input(&probe.format, path.c_str(), nullptr, nullptr);
    if (status >= 0) status = avformat_find_stream_info(probe.format, nullptr);
    if (source.late)
        return fail("reading took longer than " + std::to_string(limits.deadlineMilliseconds) +
                    " ms");
    if (status < 0) return fail(libraryError(status));

    MediaInfo info;
    info.path = path;
    info.container = probe.format->iformat->name;
    if (probe.format->duration != AV_NOPTS_VALUE && probe.format->duration > 0)
        info.durationMicroseconds = probe.format->duration;
    info.durationEstimated =
        probe.format->duration_estimation_method == AVFMT_DURATION_FROM_BITRATE;
    bool media = false;
    for (unsigned i = 0; i < probe.format->nb_streams; ++i) {
        info.streams.push_back(streamValue(*probe.format->streams[i]));
        media = media || info.streams.back().kind != StreamKind::Other;
    }
    if (!media) return fail("the file holds no video, audio or subtitle stream");
    fillPictureSizes(probe.format, info);
    return info;
}

} // namespace media
