#include "engine/catalogues.h"
#include "engine/discstreams.h"
#include "targetfixtures.h"

#include <gtest/gtest.h>

using namespace targetfixtures;

// What each video type is on its disc, in either standard: DVD frames whatever the type's name
// says, closed GOPs of 15 or 18 frames; HD and Blu-ray 1080 lines interlaced, 720 lines at 50 or
// 59.94 frames, at most a second between keyframes; H.264 under the Blu-ray rules.
TEST(DiscStreams, EachVideoTypeInEachStandard) {
    const struct {
        int type;
        bool pal;
        FrameSize frame;
        FrameRate rate;
        bool interlaced;
        int keyframes;
        bool closed;
        long long buffer;
        int peakLimit, slices;
    } cases[] = {
        {kSdMpeg1, true, {352, 288}, {25, 1}, false, 15, true, 327'680, 0, 0},
        {kSdMpeg1, false, {352, 240}, {30000, 1001}, false, 18, true, 327'680, 0, 0},
        {kSdMpeg2, true, {720, 576}, {25, 1}, false, 15, true, 1'835'000, 0, 0},
        {kSdMpeg2, false, {720, 480}, {30000, 1001}, false, 18, true, 1'835'000, 0, 0},
        {kHdH264Sd, true, {720, 576}, {25, 1}, false, 25, false, 30'000'000, 40'000, 0},
        {kHdH264At720, true, {1280, 720}, {50, 1}, false, 50, false, 30'000'000, 40'000, 0},
        {kHdH264At720, false, {1280, 720}, {60000, 1001}, false, 59, false, 30'000'000, 40'000, 0},
        {kHdMpeg2Sd, false, {720, 480}, {30000, 1001}, false, 29, false, 7'340'032, 0, 0},
        {kHdMpeg2At720, true, {1280, 720}, {50, 1}, false, 50, false, 7'340'032, 0, 0},
        {kHdMpeg2At1440, true, {1440, 1080}, {25, 1}, true, 25, false, 7'340'032, 0, 0},
        {kHdMpeg2At1920, false, {1920, 1080}, {30000, 1001}, true, 29, false, 9'781'248, 0, 0},
        {kBdMpeg2, true, {1920, 1080}, {25, 1}, true, 25, false, 9'781'248, 0, 0},
        {kBdH264, true, {1920, 1080}, {25, 1}, true, 25, false, 30'000'000, 40'000, 4},
        {kBdH264, false, {1920, 1080}, {30000, 1001}, true, 29, false, 30'000'000, 40'000, 4},
        {kBdH264At720, false, {1280, 720}, {60000, 1001}, false, 59, false, 30'000'000, 40'000, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "type " << c.type << (c.pal ? " PAL" : " NTSC"));
        const auto r = videoStreamRules(c.type, c.pal, true, false);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->codec, codecFamily(c.type));
        EXPECT_EQ(r->frame, c.frame);
        EXPECT_EQ(r->rate, c.rate);
        EXPECT_EQ(r->interlaced, c.interlaced);
        EXPECT_EQ(r->keyframeDistance, c.keyframes);
        EXPECT_EQ(r->closedGops, c.closed);
        EXPECT_EQ(r->bufferBits, c.buffer);
        EXPECT_EQ(r->peakLimitKbps, c.peakLimit);
        EXPECT_EQ(r->slices, c.slices);
        EXPECT_EQ(r->bluRay, r->codec == CodecFamily::H264);
        // At most one second between keyframes.
        EXPECT_LE(c.keyframes * r->rate.den, r->rate.num);

        // Film: 23.976 progressive on HD and Blu-ray rows; DVD rows keep their standard.
        const auto film = videoStreamRules(c.type, c.pal, true, true);
        ASSERT_TRUE(film);
        const bool dvd = c.type == kSdMpeg1 || c.type == kSdMpeg2;
        EXPECT_EQ(film->rate, dvd ? c.rate : (FrameRate{24000, 1001}));
        EXPECT_FALSE(film->interlaced);
        EXPECT_EQ(film->keyframeDistance, dvd ? c.keyframes : 23);
        EXPECT_EQ(film->frame, c.frame);
    }
    // The 16:9 box gives the display aspect; DVD MPEG-1 is 4:3 only.
    EXPECT_FALSE(videoStreamRules(kSdMpeg2, true, false, false)->wide);
    EXPECT_TRUE(videoStreamRules(kSdMpeg2, true, true, false)->wide);
    EXPECT_FALSE(videoStreamRules(kSdMpeg1, true, true, false)->wide);
    EXPECT_FALSE(videoStreamRules(kBdVc1, true, true, false));
    EXPECT_FALSE(videoStreamRules(catalog::kVideoSeparatorIndex, true, true, false));
    EXPECT_FALSE(videoStreamRules(-1, true, true, false));
}

// Each PCM rate of the catalogue has the layout a disc records it in, and stands for exactly it.
TEST(DiscStreams, EachPcmRateHasItsLayout) {
    int rates = 0;
    for (int i = 0; i < catalog::kAudioFormatCount; ++i) {
        const catalog::AudioFormat& f = catalog::audioFormat(i);
        if (f.name != "PCM") continue;
        ++rates;
        const auto layout = pcmLayout(f.kbit);
        ASSERT_TRUE(layout) << f.kbit;
        EXPECT_EQ(static_cast<long long>(layout->sampleRate) * layout->bits * layout->channels,
                  f.kbit * 1000LL);
        EXPECT_TRUE(layout->bits == 16 || layout->bits == 20 || layout->bits == 24);
        EXPECT_TRUE(layout->channels >= 1 && layout->channels <= 8);
        // 192 kHz only on a Blu-ray.
        EXPECT_TRUE(layout->sampleRate <= 96000 || f.bluRayOnly) << f.kbit;
    }
    EXPECT_EQ(rates, 20);
    EXPECT_EQ(pcmLayout(1536)->channels, 2);
    EXPECT_EQ(pcmLayout(6912)->channels, 6);
    EXPECT_FALSE(pcmLayout(1000));
}
