#include "media/mediaprobe.h"

#include "media/mediafile.h"
#include "texts/sprachmodul.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/avutil.h>
#include <libavutil/mem.h>
}

#include <algorithm>
#include <string_view>
#include <vector>

namespace media {
namespace {

// Packets read after the analysis to find a picture size the analysis left open and a complete
// picture.
constexpr int kMaxPictureCheckPackets = 256;
// A file holding less than this share of its header's duration is said to be cut short.
constexpr double kCutShortShare = 0.9;
constexpr std::int64_t kCutShortMicroseconds = 1'000'000;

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

// The display aspect of a picture whose size is known: its size by the shape of its pixels
// (square where the file does not say).
void fillAspect(AVFormatContext* format, AVStream& stream, MediaStream& s) {
    if (s.kind != StreamKind::Video || s.width <= 0 || s.height <= 0) return;
    AVRational pixel = av_guess_sample_aspect_ratio(format, &stream, nullptr);
    if (pixel.num <= 0 || pixel.den <= 0) pixel = {1, 1};
    av_reduce(&s.aspectNum, &s.aspectDen, std::int64_t{s.width} * pixel.num,
              std::int64_t{s.height} * pixel.den, 1 << 20);
}

// Reads the first packets of the video streams with the codec's parser: the picture size the
// analysis left open (H.264 in a transport stream gives its size only in its slices), and
// whether a complete picture is there. A parser hands on a picture only once the next one (or
// the stream's end code) begins, so a picture that the file's end cuts off is never handed on;
// a packet of a reader that stores whole pictures (MP4, Matroska, AVI) is one.
bool storesWholePictures(std::string_view demuxer) {
    return demuxer == "mov,mp4,m4a,3gp,3g2,mj2" || demuxer == "matroska,webm" || demuxer == "avi";
}

struct PictureCheck {
    bool completePicture = false;
    bool reachedEnd = false;
};

PictureCheck checkPictures(AVFormatContext* format, MediaInfo& info) {
    struct Open {
        unsigned index;
        AVCodecParserContext* parser;
        AVCodecContext* context;
    };
    PictureCheck check;
    std::vector<Open> open;
    bool video = false;
    for (unsigned i = 0; i < format->nb_streams; ++i) {
        const MediaStream& s = info.streams[i];
        if (s.kind != StreamKind::Video || s.attachedPicture) continue;
        video = true;
        AVCodecParserContext* parser = av_parser_init(format->streams[i]->codecpar->codec_id);
        AVCodecContext* context = parser ? avcodec_alloc_context3(nullptr) : nullptr;
        if (!context || avcodec_parameters_to_context(context, format->streams[i]->codecpar) < 0) {
            avcodec_free_context(&context);
            if (parser) av_parser_close(parser);
            continue;
        }
        open.push_back({i, parser, context});
    }
    if (!video) {
        check.completePicture = true;
        return check;
    }
    const auto sizeOpen = [&info](const Open& o) { return info.streams[o.index].height <= 0; };
    const bool wholePictures = storesWholePictures(format->iformat->name);
    AVPacket* packet = av_packet_alloc();
    for (int n = 0; packet && n < kMaxPictureCheckPackets; ++n) {
        if (check.completePicture && std::none_of(open.begin(), open.end(), sizeOpen)) break;
        const int status = av_read_frame(format, packet);
        if (status < 0) {
            check.reachedEnd = status == AVERROR_EOF;
            break;
        }
        const unsigned index = static_cast<unsigned>(packet->stream_index);
        const MediaStream* s = index < info.streams.size() ? &info.streams[index] : nullptr;
        const auto parsed = std::find_if(open.begin(), open.end(),
                                         [index](const Open& o) { return o.index == index; });
        // A whole picture as the reader stored it, or one of a stream no parser of ours reads.
        if (s && s->kind == StreamKind::Video && !s->attachedPicture && packet->size > 0 &&
            !(packet->flags & AV_PKT_FLAG_CORRUPT) && (wholePictures || parsed == open.end()))
            check.completePicture = true;
        if (parsed != open.end()) {
            Open& o = *parsed;
            const std::uint8_t* data = packet->data;
            int left = packet->size;
            while (left > 0) {
                std::uint8_t* out = nullptr;
                int outSize = 0;
                const int used = av_parser_parse2(o.parser, o.context, &out, &outSize, data, left,
                                                  packet->pts, packet->dts, packet->pos);
                if (outSize > 0) check.completePicture = true;
                if (used <= 0) break;
                data += used;
                left -= used;
            }
            MediaStream& stream = info.streams[o.index];
            if (stream.height <= 0 && o.parser->width > 0 && o.parser->height > 0) {
                stream.width = o.parser->width;
                stream.height = o.parser->height;
                fillAspect(format, *format->streams[o.index], stream);
            }
        }
        av_packet_unref(packet);
    }
    av_packet_free(&packet);
    for (Open& o : open) {
        av_parser_close(o.parser);
        avcodec_free_context(&o.context);
    }
    return check;
}

// Where the data of the streams ends, by the index a reader built from the file's header (that
// of MP4 and MOV lists every sample): a stream ends at its first sample past the file's end.
std::optional<std::int64_t> dataEnd(AVFormatContext* format, std::int64_t fileSize) {
    std::optional<std::int64_t> end;
    bool cut = false;
    for (unsigned i = 0; i < format->nb_streams; ++i) {
        AVStream* st = format->streams[i];
        const int count = avformat_index_get_entries_count(st);
        if (count <= 0) continue;
        const std::int64_t start = st->start_time != AV_NOPTS_VALUE ? st->start_time : 0;
        std::int64_t streamEnd = -1;
        for (int k = 0; k < count; ++k) {
            const AVIndexEntry* e = avformat_index_get_entry(st, k);
            if (e && e->pos + e->size > fileSize) {
                streamEnd = e->timestamp;
                cut = true;
                break;
            }
        }
        if (streamEnd < 0) {
            if (st->duration == AV_NOPTS_VALUE) continue;
            streamEnd = start + st->duration;
        }
        const std::int64_t us = av_rescale_q(streamEnd - start, st->time_base, AV_TIME_BASE_Q);
        end = std::max(end.value_or(0), us);
    }
    return cut ? end : std::nullopt;
}

} // namespace

ProbeResult probeFile(const std::string& path, const ProbeLimits& limits) {
    const auto fail = [&path](std::string reason) {
        return ProbeResult{ProbeError{path, std::move(reason)}};
    };
    auto opened = MediaFile::open(path, limits.probeBytes);
    if (auto* reason = std::get_if<std::string>(&opened)) return fail(std::move(*reason));
    MediaFile& file = *std::get<std::unique_ptr<MediaFile>>(opened);
    AVFormatContext* format = file.format();
    format->max_analyze_duration = limits.analyzeMicroseconds;
    format->codec_whitelist = av_strdup(nonVideoDecoders().c_str());
    if (!format->codec_whitelist) return fail(libraryError(AVERROR(ENOMEM)));
    if (const int status = avformat_find_stream_info(format, nullptr); status < 0)
        return fail(libraryError(status));

    MediaInfo info;
    info.path = path;
    info.container = format->iformat->name;
    if (format->duration != AV_NOPTS_VALUE && format->duration > 0)
        info.durationMicroseconds = format->duration;
    info.durationEstimated = format->duration_estimation_method == AVFMT_DURATION_FROM_BITRATE;
    bool media = false;
    for (unsigned i = 0; i < format->nb_streams; ++i) {
        info.streams.push_back(streamValue(*format->streams[i]));
        fillAspect(format, *format->streams[i], info.streams.back());
        media = media || info.streams.back().kind != StreamKind::Other;
    }
    if (!media) return fail(MediaTexts::kNoStreams());
    if (info.durationMicroseconds && !info.durationEstimated)
        if (const auto end = dataEnd(format, file.size());
            end && *end < *info.durationMicroseconds * kCutShortShare &&
            *info.durationMicroseconds - *end >= kCutShortMicroseconds)
            info.dataEndsMicroseconds = end;
    const PictureCheck pictures = checkPictures(format, info);
    // Only a file read to its end is known to hold none.
    if (!pictures.completePicture && pictures.reachedEnd) return fail(MediaTexts::kNoPicture());
    return info;
}

} // namespace media
