#include "media/streamsizes.h"

#include "media/mediafile.h"
#include "media/mediaprobe.h"
#include "media/transportscan.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <algorithm>
#include <string_view>
#include <vector>

namespace media {
namespace {

// Read at a time by the library: a packet is handed on from its buffer, not copied again.
constexpr int kReadBytes = 1 << 20;

// What the packets of one stream came to, their times in the stream's time base.
struct Count {
    std::int64_t bytes = 0;
    std::int64_t packets = 0;
    std::int64_t first = 0;
    std::int64_t end = 0;
    bool timed = false;

    void add(const AVPacket& p) {
        bytes += p.size;
        ++packets;
        const std::int64_t at = p.pts != AV_NOPTS_VALUE ? p.pts : p.dts;
        if (at == AV_NOPTS_VALUE) return;
        const std::int64_t until = at + std::max<std::int64_t>(p.duration, 0);
        first = timed ? std::min(first, at) : at;
        end = timed ? std::max(end, until) : until;
        timed = true;
    }
};

std::optional<std::int64_t> microseconds(const AVStream& st, const Count& c) {
    if (c.timed && c.end > c.first)
        return av_rescale_q(c.end - c.first, st.time_base, AV_TIME_BASE_Q);
    if (st.duration != AV_NOPTS_VALUE && st.duration > 0)
        return av_rescale_q(st.duration, st.time_base, AV_TIME_BASE_Q);
    // An elementary H.264 stream gives no times: its parser hands on one picture a packet.
    const AVRational rate = st.avg_frame_rate.num > 0 ? st.avg_frame_rate : st.r_frame_rate;
    if (st.codecpar->codec_type == AVMEDIA_TYPE_VIDEO && c.packets > 0 && rate.num > 0 &&
        rate.den > 0)
        return av_rescale_q(c.packets, av_inv_q(rate), AV_TIME_BASE_Q);
    return std::nullopt;
}

MeasuredStream streamOf(const AVStream& st) {
    MeasuredStream s;
    // A cover picture stored as a video stream is no video of the disc.
    s.kind = (st.disposition & AV_DISPOSITION_ATTACHED_PIC) ? StreamKind::Other : streamKind(st);
    s.codec = avcodec_get_name(st.codecpar->codec_id);
    return s;
}

// Every packet through the library's reader, with the codecs' parsers as ffprobe uses them.
std::optional<std::string> readPackets(AVFormatContext* format, MeasuredFile& file) {
    std::vector<Count> counts;
    AVPacket* packet = av_packet_alloc();
    if (!packet) return libraryError(AVERROR(ENOMEM));
    int status = 0;
    while ((status = av_read_frame(format, packet)) >= 0) {
        // Streams may first appear in the middle of a programme stream.
        counts.resize(std::max<std::size_t>(counts.size(), format->nb_streams));
        if (packet->stream_index >= 0 && std::size_t(packet->stream_index) < counts.size())
            counts[std::size_t(packet->stream_index)].add(*packet);
        av_packet_unref(packet);
    }
    av_packet_free(&packet);
    // A file that cannot be read to its end has no size to report.
    if (status != AVERROR_EOF) return libraryError(status);
    counts.resize(format->nb_streams);
    for (unsigned i = 0; i < format->nb_streams; ++i) {
        const AVStream& st = *format->streams[i];
        MeasuredStream s = streamOf(st);
        s.bytes = counts[i].bytes;
        s.packets = counts[i].packets;
        s.durationMicroseconds = microseconds(st, counts[i]);
        file.streams.push_back(std::move(s));
    }
    return std::nullopt;
}

// A transport stream's packets counted by their PIDs, which the reader gives as stream ids.
std::optional<std::string> countTransportStream(AVFormatContext* format, int fd,
                                                MeasuredFile& file) {
    std::vector<int> pids;
    for (unsigned i = 0; i < format->nb_streams; ++i) pids.push_back(format->streams[i]->id);
    auto scanned = scanTransportStream(fd, pids);
    if (auto* reason = std::get_if<std::string>(&scanned)) return std::move(*reason);
    const auto& payload = std::get<std::vector<TransportPayload>>(scanned);
    for (unsigned i = 0; i < format->nb_streams; ++i) {
        MeasuredStream s = streamOf(*format->streams[i]);
        s.bytes = payload[i].bytes;
        s.packets = payload[i].packets;
        s.durationMicroseconds = payload[i].durationMicroseconds;
        file.streams.push_back(std::move(s));
    }
    return std::nullopt;
}

} // namespace

MeasureResult measureFile(const std::string& path) {
    const auto fail = [&path](std::string reason) {
        return MeasureResult{ProbeError{path, std::move(reason)}};
    };
    const ProbeLimits limits;
    auto opened = MediaFile::open(path, limits.probeBytes, kReadBytes);
    if (auto* reason = std::get_if<std::string>(&opened)) return fail(std::move(*reason));
    MediaFile& media = *std::get<std::unique_ptr<MediaFile>>(opened);
    if (auto reason = media.findStreams(limits.analyzeMicroseconds))
        return fail(std::move(*reason));
    AVFormatContext* format = media.format();

    MeasuredFile file;
    file.path = path;
    file.container = format->iformat->name;
    file.fileBytes = media.size();
    const auto error = std::string_view(format->iformat->name) == "mpegts"
                           ? countTransportStream(format, media.descriptor(), file)
                           : readPackets(format, file);
    if (error) return fail(*error);
    return file;
}

} // namespace media
