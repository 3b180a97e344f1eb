// Writes a Matroska file of DVD subtitle streams (bitmaps made by FFmpeg's own encoder) for the
// test media: FFmpeg's command line cannot turn text into DVD subtitles, but it copies these into
// an MPEG program stream beside the video and sound it encodes.
//   make_test_subtitles OUT.mkv STREAMS

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/mem.h>
}

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// Milliseconds are both the encoder and the stream time base, so the packet times and durations
// below are written directly in them.
constexpr AVRational kMilliseconds{1, 1000};

// Prints the reason to stderr and returns 1, so each failure path can return its result straight
// from main.
int failed(const char* what) {
    std::fprintf(stderr, "make_test_subtitles: %s\n", what);
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) return failed("usage: make_test_subtitles OUT.mkv STREAMS");
    // atoi gives 0 for text that is not a number, and the range check below then refuses it.
    const int streams = std::atoi(argv[2]);
    if (streams < 1 || streams > 32) return failed("STREAMS is 1 to 32");
    const AVCodec* encoder = avcodec_find_encoder(AV_CODEC_ID_DVD_SUBTITLE);
    if (!encoder) return failed("this FFmpeg has no DVD subtitle encoder");

    AVFormatContext* out = nullptr;
    if (avformat_alloc_output_context2(&out, nullptr, "matroska", argv[1]) < 0)
        return failed("cannot make a Matroska file");
    std::vector<AVCodecContext*> contexts;
    // There is one encoder context per stream, kept in stream order, so index s picks both
    // contexts[s] and out->streams[s].
    for (int s = 0; s < streams; ++s) {
        AVCodecContext* c = avcodec_alloc_context3(encoder);
        c->width = 720;
        c->height = 576;
        c->time_base = kMilliseconds;
        AVStream* stream = avformat_new_stream(out, nullptr);
        if (avcodec_open2(c, encoder, nullptr) < 0 || !stream ||
            avcodec_parameters_from_context(stream->codecpar, c) < 0)
            return failed("cannot set up the encoder");
        // This is only the time base asked for: avformat_write_header may replace it, which is why
        // each packet is rescaled before writing.
        stream->time_base = kMilliseconds;
        contexts.push_back(c);
    }
    if (avio_open(&out->pb, argv[1], AVIO_FLAG_WRITE) < 0 ||
        avformat_write_header(out, nullptr) < 0)
        return failed("cannot write the file");

    // One caption a second in each stream: a bar of colour 1 on colour 0.
    std::vector<std::uint8_t> bitmap(64 * 16, 1);
    std::array<std::uint32_t, 4> palette{0x00000000, 0xffffffff, 0xff000000, 0xff808080};
    // Both seconds are written, and within each second every stream in turn, so times never go
    // back: 0 ms for streams 0 to n-1, then 1000 ms for each.
    for (int second = 0; second < 2; ++second)
        for (int s = 0; s < streams; ++s) {
            AVSubtitleRect rect = {};
            rect.x = 100;
            rect.y = 500;
            rect.w = 64;
            rect.h = 16;
            rect.nb_colors = 4;
            rect.type = SUBTITLE_BITMAP;
            rect.data[0] = bitmap.data();
            rect.linesize[0] = 64;
            rect.data[1] = reinterpret_cast<std::uint8_t*>(palette.data());
            AVSubtitleRect* rects[] = {&rect};
            AVSubtitle subtitle = {};
            subtitle.num_rects = 1;
            subtitle.rects = rects;
            // The caption shows for 900 ms, ending before the next one at 1000 ms; the packet
            // duration repeats this.
            subtitle.end_display_time = 900;
            // Subtitle pts is in AV_TIME_BASE units, so second 1 gives 1000000, the same instant
            // as the packet's 1000 ms.
            subtitle.pts = std::int64_t{second} * AV_TIME_BASE;
            std::array<std::uint8_t, 65536> encoded{};
            // The return value is the number of bytes the encoder wrote into the 65536-byte
            // buffer.
            const int size = avcodec_encode_subtitle(contexts[static_cast<std::size_t>(s)],
                                                     encoded.data(), encoded.size(), &subtitle);
            AVPacket* packet = av_packet_alloc();
            // A size of zero or less means the encoder produced nothing.
            if (size <= 0 || !packet || av_new_packet(packet, size) < 0)
                return failed("cannot encode a caption");
            std::memcpy(packet->data, encoded.data(), static_cast<std::size_t>(size));
            packet->stream_index = s;
            packet->pts = packet->dts = second * 1000;
            packet->duration = 900;
            // If the muxer kept 1/1000, a pts of 1000 stays 1000.
            av_packet_rescale_ts(packet, kMilliseconds, out->streams[s]->time_base);
            const int written = av_interleaved_write_frame(out, packet);
            // The packet is freed whatever the write returned, before that result is checked.
            av_packet_free(&packet);
            if (written < 0) return failed("cannot write a caption");
        }
    // The trailer result is kept so that closing and freeing run before the exit status is chosen.
    const bool ended = av_write_trailer(out) >= 0;
    avio_closep(&out->pb);
    avformat_free_context(out);
    for (AVCodecContext*& c : contexts) avcodec_free_context(&c);
    return ended ? 0 : failed("cannot finish the file");
}
