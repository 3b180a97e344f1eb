#include "engine/discstreams.h"

#include "engine/catalogues.h"

#include <array>
#include <charconv>
#include <string_view>

using namespace catalog;

namespace {

constexpr FrameRate kPalRate{25, 1};
constexpr FrameRate kNtscRate{30000, 1001};
constexpr FrameRate kFilmRate{24000, 1001};
constexpr FrameRate kPal720Rate{50, 1};
constexpr FrameRate kNtsc720Rate{60000, 1001};

// DVD-Video: a group of pictures of at most 15 frames in PAL, 18 in NTSC.
constexpr int kDvdGopPal = 15;
constexpr int kDvdGopNtsc = 18;
// MPEG-1 on a DVD is 352 wide, and 4:3 only.
constexpr int kDvdMpeg1Width = 352;
constexpr int kDvdMpeg1HeightPal = 288;
constexpr int kDvdMpeg1HeightNtsc = 240;

// The decoder's video buffer the peaks must fit: DVD-Video's 224 KiB (written as 1835000 bits,
// a little below it), MPEG-1's 40 KiB, MPEG-2 Main Profile at High-1440 for frames up to 1440
// wide and at High Level for wider ones, and the 30000 kbit of H.264 at level 4.1 on a disc.
constexpr long long kDvdBufferBits = 1'835'000;
constexpr long long kMpeg1BufferBits = 327'680;
constexpr long long kMpeg2High1440BufferBits = 7'340'032;
constexpr long long kMpeg2HighLevelBufferBits = 9'781'248;
constexpr int kHigh1440Width = 1440;
constexpr long long kH264BufferBits = 30'000'000;
// A Blu-ray player reads H.264 video at no more than 40 MBit/s.
constexpr int kH264PeakKbps = 40'000;
// Blu-ray takes 1080-line H.264 in four slices or more.
constexpr int kH264SlicesAt1080 = 4;

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Each PCM rate of the catalogue, by the layout a disc records it in: mono and stereo at 48 and
// 96 kHz, the multichannel ones at 48 kHz on a DVD, and 5.1 and 7.1 in 24 bits on a Blu-ray.
struct PcmRate {
    int kbps;
    PcmLayout layout;
};
constexpr std::array<PcmRate, 20> kPcmRates{{
    {768, {48000, 16, 1}},   {960, {48000, 20, 1}},    {1152, {48000, 24, 1}},
    {1536, {48000, 16, 2}},  {1920, {48000, 20, 2}},   {2304, {48000, 24, 2}},
    {2880, {48000, 20, 3}},  {3072, {96000, 16, 2}},   {3456, {48000, 24, 3}},
    {3840, {96000, 20, 2}},  {4608, {96000, 24, 2}},   {4800, {48000, 20, 5}},
    {5376, {48000, 16, 7}},  {5760, {48000, 20, 6}},   {6144, {48000, 16, 8}},
    {6912, {48000, 24, 6}},  {9216, {48000, 24, 8}},   {13824, {96000, 24, 6}},
    {18432, {96000, 24, 8}}, {27648, {192000, 24, 6}},
}};

} // namespace

CodecFamily codecFamily(int videoTypeIndex) {
    if (!isVideoTypeIndex(videoTypeIndex)) return CodecFamily::Unknown;
    struct Named {
        std::string_view token;
        CodecFamily codec;
    };
    static constexpr std::array<Named, 4> kNamed{{{"MPEG-1", CodecFamily::Mpeg1},
                                                  {"MPEG-2", CodecFamily::Mpeg2},
                                                  {"H.264", CodecFamily::H264},
                                                  {"VC-1", CodecFamily::Vc1}}};
    const std::string_view text = videoType(videoTypeIndex).palText;
    for (const Named& n : kNamed)
        if (text.find(n.token) != std::string_view::npos) return n.codec;
    return CodecFamily::Unknown;
}

FrameSize frameSize(int videoTypeIndex, bool pal) {
    if (!isVideoTypeIndex(videoTypeIndex)) return {};
    const std::string_view text = videoTypeText(videoTypeIndex, pal);
    const auto x = text.find(" x ");
    if (x == std::string_view::npos) return {};
    std::size_t begin = x;
    while (begin > 0 && isDigit(text[begin - 1])) --begin;
    FrameSize f;
    const auto w = std::from_chars(text.data() + begin, text.data() + x, f.width);
    const auto h = std::from_chars(text.data() + x + 3, text.data() + text.size(), f.height);
    if (w.ec != std::errc{} || w.ptr != text.data() + x || h.ec != std::errc{}) return {};
    return f;
}

std::optional<VideoStreamRules> videoStreamRules(int videoTypeIndex, bool pal, bool wide,
                                                 bool film) {
    VideoStreamRules r;
    r.codec = codecFamily(videoTypeIndex);
    if (r.codec != CodecFamily::Mpeg1 && r.codec != CodecFamily::Mpeg2 &&
        r.codec != CodecFamily::H264)
        return std::nullopt;
    r.frame = frameSize(videoTypeIndex, pal);
    r.wide = wide;
    const FrameRate standard = pal ? kPalRate : kNtscRate;

    const FormatClass format = videoType(videoTypeIndex).formatClass;
    if (format == FormatClass::F288i || format == FormatClass::F576i) {
        r.rate = standard;
        r.keyframeDistance = pal ? kDvdGopPal : kDvdGopNtsc;
        r.closedGops = true;
        r.bufferBits = kDvdBufferBits;
        if (r.codec == CodecFamily::Mpeg1) {
            r.frame = {kDvdMpeg1Width, pal ? kDvdMpeg1HeightPal : kDvdMpeg1HeightNtsc};
            r.wide = false;
            r.bufferBits = kMpeg1BufferBits;
        }
        return r;
    }

    // HD DVD and Blu-ray: 1080 lines interlaced, 720 lines at 50 or 59.94 frames, the types of
    // SD size progressive at the standard's rate; film at 23.976 progressive in every size.
    if (film) {
        r.rate = kFilmRate;
    } else if (r.frame.height == 1080) {
        r.rate = standard;
        r.interlaced = true;
    } else if (r.frame.height == 720) {
        r.rate = pal ? kPal720Rate : kNtsc720Rate;
    } else {
        r.rate = standard;
    }
    r.keyframeDistance = r.rate.framesPerSecond();
    if (r.codec == CodecFamily::H264) {
        r.bufferBits = kH264BufferBits;
        r.peakLimitKbps = kH264PeakKbps;
        r.slices = r.frame.height == 1080 ? kH264SlicesAt1080 : 0;
        r.bluRay = true;
    } else {
        r.bufferBits =
            r.frame.width > kHigh1440Width ? kMpeg2HighLevelBufferBits : kMpeg2High1440BufferBits;
    }
    return r;
}

std::optional<PcmLayout> pcmLayout(int kbps) {
    for (const PcmRate& p : kPcmRates)
        if (p.kbps == kbps) return p.layout;
    return std::nullopt;
}
