// Measuring files: every stream's payload is what ffprobe's packets sum to, in each container of
// the test media, and the transport-stream count follows the reader's rules on packets made up
// here: PES of a length and of none, stuffing, padding, M2TS, lost sync, pieces of any size.

#include "media/streamsizes.h"
#include "media/transportscan.h"
#include "testmedia.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <map>
#include <sys/wait.h>

namespace {

using media::TransportPayload;

std::string output(const std::string& command) {
    std::string out;
    FILE* p = ::popen(command.c_str(), "r");
    char buf[4096];
    std::size_t n;
    while (p && (n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    if (p) ::pclose(p);
    return out;
}

std::map<int, long long> ffprobeSums(const std::string& file) {
    const auto j = nlohmann::json::parse(
        output("ffprobe -v error -of json -show_entries packet=stream_index,size '" + file + "'"),
        nullptr, false);
    std::map<int, long long> sums;
    if (j.is_discarded()) return sums;
    for (const auto& p : j["packets"])
        sums[p["stream_index"]] += std::stoll(p["size"].get<std::string>());
    return sums;
}

TEST(MeasureFile, EachStreamIsWhatFfprobesPacketsSumTo) {
    if (::system("command -v ffprobe >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "ffprobe is not installed";
    for (const char* name : {"mpeg2-pal-ac3-subs.mpg", "h264-1080-eac3-pcm.m2ts", "mpeg1-mp2.mpg",
                             "h264-720-aac.mp4"}) {
        SCOPED_TRACE(name);
        const media::MeasureResult r = media::measureFile(testmedia::path(name));
        ASSERT_TRUE(std::holds_alternative<media::MeasuredFile>(r))
            << std::get<media::ProbeError>(r).reason;
        const media::MeasuredFile& f = std::get<media::MeasuredFile>(r);
        const std::map<int, long long> sums = ffprobeSums(testmedia::path(name));
        long long payload = 0;
        for (std::size_t i = 0; i < f.streams.size(); ++i) {
            const auto it = sums.find(int(i));
            EXPECT_EQ(f.streams[i].bytes, it == sums.end() ? 0 : it->second) << "stream " << i;
            payload += f.streams[i].bytes;
        }
        EXPECT_EQ(f.payloadBytes(), payload);
        EXPECT_GT(f.overheadBytes(), 0);
        EXPECT_EQ(f.fileBytes, f.payloadBytes() + f.overheadBytes());
    }
    const media::MeasureResult damaged = media::measureFile(testmedia::path(testmedia::kDamaged));
    EXPECT_TRUE(std::holds_alternative<media::ProbeError>(damaged));
}

// A PES packet: its start, length (0: none), header with a presentation time, payload.
std::string pes(int streamId, std::size_t payload, bool bounded, std::int64_t pts) {
    std::string p = {0, 0, 1, char(streamId)};
    const std::size_t length = bounded ? 3 + 5 + payload : 0;
    p += char(length >> 8);
    p += char(length & 0xff);
    p += {char(0x80), char(0x80), 5};
    p += char(0x21 | ((pts >> 29) & 0x0e));
    p += char(pts >> 22);
    p += char(0x01 | ((pts >> 14) & 0xfe));
    p += char(pts >> 7);
    p += char(0x01 | ((pts << 1) & 0xfe));
    for (std::size_t i = 0; i < payload; ++i) p += char('a' + i % 26);
    return p;
}

struct Muxer {
    int packetSize = 188;
    int counter = 0;

    // The bytes as TS packets of `pid`; the last one filled up with an adaptation field, or with
    // 0xFF bytes after the payload where `ffAfter`.
    std::string packets(int pid, const std::string& bytes, bool start = true,
                        bool ffAfter = false) {
        std::string out;
        for (std::size_t at = 0; at < bytes.size(); at += 184) {
            const std::string part = bytes.substr(at, 184);
            std::string ts(static_cast<std::size_t>(packetSize - 188), '\x11');
            ts += {char(0x47), char((start && at == 0 ? 0x40 : 0) | (pid >> 8)), char(pid & 0xff)};
            const std::size_t fill = 184 - part.size();
            if (fill > 0 && !ffAfter) {
                ts += char(0x30 | (counter++ & 0xf));
                ts += char(fill - 1);
                if (fill > 1) ts += char(0x00) + std::string(fill - 2, '\xff');
                ts += part;
            } else {
                ts += char(0x10 | (counter++ & 0xf));
                ts += part + std::string(fill, '\xff');
            }
            out += ts;
        }
        return out;
    }
};

constexpr int kVideo = 0x100, kAudio = 0x101;

std::vector<TransportPayload> count(const std::string& bytes, std::size_t buffer = 1 << 20) {
    return media::scanTransportBytes(bytes, {kVideo, kAudio}, buffer);
}

TEST(TransportScan, PayloadIsWhatTheReaderHandsOn) {
    for (const int packetSize : {188, 192}) {
        SCOPED_TRACE(packetSize);
        Muxer mux{packetSize};
        std::string ts;
        // What comes before a stream's first PES start is not counted.
        ts += mux.packets(kVideo, std::string(500, 'x'), false);
        std::int64_t pts = 0;
        for (int i = 0; i < 10; ++i, pts += 3600) {
            // Video PES of no length, one larger than the reader collects at once.
            ts += mux.packets(kVideo, pes(0xe0, i == 3 ? 300'000 : 9'000, false, pts));
            // Audio PES of a length, one short with 0xFF after it in its packet.
            ts += mux.packets(kAudio, pes(0xc0, i == 5 ? 20 : 768, true, pts), true, i == 5);
            // Padding and a PID that is no stream.
            ts += mux.packets(kAudio, pes(0xbe, 100, true, 0));
            ts += mux.packets(0x1ff, pes(0xe0, 1000, true, pts));
        }
        const std::vector<TransportPayload> r = count(ts);
        ASSERT_EQ(r.size(), 2u);
        EXPECT_EQ(r[0].bytes, 9 * 9'000 + 300'000);
        EXPECT_EQ(r[0].packets, 11); // the large PES in two
        EXPECT_EQ(r[1].bytes, 9 * 768 + 20);
        EXPECT_EQ(r[1].packets, 10);
        // Ten PES 40 ms apart last 400 ms.
        EXPECT_EQ(r[0].durationMicroseconds, 400'000);
        // The same read in pieces that cut packets anywhere.
        EXPECT_EQ(count(ts, 64 * 1024 + 7), r);
    }
}

TEST(TransportScan, SyncLostIsFoundAgainAndTimesCrossTheWrap) {
    Muxer mux;
    std::string ts;
    std::int64_t pts = (std::int64_t{1} << 33) - 7200;
    for (int i = 0; i < 4; ++i, pts = (pts + 3600) % (std::int64_t{1} << 33)) {
        ts += mux.packets(kAudio, pes(0xc0, 700, true, pts));
        if (i == 1) ts += "junk that is no packet";
    }
    const std::vector<TransportPayload> r = count(ts);
    EXPECT_EQ(r[1].bytes, 4 * 700);
    EXPECT_EQ(r[1].durationMicroseconds, 160'000);
    EXPECT_EQ(r[0], TransportPayload{});
}

} // namespace
