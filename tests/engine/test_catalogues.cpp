/*
 * Checks the catalogue lookups against literal expected tables: disc types, video types, audio
 * formats, content types and the unit conversions. Each test walks the integer indices, compares
 * every field the accessors return, and probes the range predicates just past each end. The tests
 * share no state and need no setup.
 */
#include "engine/catalogues.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

using namespace catalog;

namespace {

// Row i of the table is disc id i. Because the array is sized kDiscTypeCount, a table with more
// rows than the catalogue fails to compile. The spaces inside each name are part of the expected
// text.
TEST(Catalogues, DiscTypes) {
    using LB = LayerBreakChoice;
    struct Expected {
        const char* name;
        int capacity, layers, sides;
        bool secondRomSide, dvdPlusR;
        LB layerBreak;
    };
    const Expected table[kDiscTypeCount] = {
        {"DVD-1      ss/sl       8cm", 11680, 1, 1, false, false, LB::None},
        {"DVD-2      ss/dl       8cm", 21280, 2, 1, false, false, LB::Choosable},
        {"DVD-3      ds/sl       8cm", 23360, 2, 2, true, false, LB::Choosable},
        {"DVD-4      ds/dl       8cm", 42560, 4, 2, true, false, LB::Choosable},
        {"DVD-5      ss/sl      12cm", 37600, 1, 1, false, true, LB::None},
        {"DVD-9      ss/dl      12cm", 68320, 2, 1, false, true, LB::Choosable},
        {"DVD-10    ds/sl      12cm", 75200, 2, 2, true, false, LB::Choosable},
        {"DVD-14    ds/dl/sl  12cm", 105920, 3, 2, true, false, LB::NotAnalysed},
        {"DVD-18    ds/dl      12cm", 136640, 4, 2, true, false, LB::Choosable},
        {"HD-15      ss/sl       12cm", 120000, 1, 1, false, false, LB::None},
        {"HD-30      ss/dl       12cm", 240000, 2, 1, false, false, LB::Choosable},
        {"BD-25      ss/sl      12cm", 200202, 1, 1, false, false, LB::None},
        {"BD-50      ss/dl      12cm", 400404, 2, 1, false, false, LB::Choosable},
        {"BD-100    ss/tl      12cm", 800826, 3, 1, false, false, LB::None},
    };
    for (int i = 0; i < kDiscTypeCount; ++i) {
        const Expected& e = table[i];
        const DiscTypeInfo& d = discType(i);
        EXPECT_EQ(d.name, e.name) << i;
        EXPECT_EQ(d.capacityMbit, e.capacity) << i;
        EXPECT_EQ(d.layers, e.layers) << i;
        EXPECT_EQ(d.sides, e.sides) << i;
        EXPECT_EQ(d.secondRomSide, e.secondRomSide) << i;
        EXPECT_EQ(d.dvdPlusR, e.dvdPlusR) << i;
        EXPECT_EQ(d.layerBreak, e.layerBreak) << i;
    }
    // Ids 14 and -1 lie one past each end, so isDiscTypeID accepts exactly 0 to 13.
    EXPECT_FALSE(isDiscTypeID(14));
    EXPECT_FALSE(isDiscTypeID(-1));
    // The name list joins names with commas in catalogue order. The second search also needs a
    // comma after BD-25, so adjacent names must follow each other in the list.
    EXPECT_NE(discTypeNameList().find("DVD-1      ss/sl       8cm,DVD-2"), std::string::npos);
    EXPECT_NE(discTypeNameList().find("HD-30      ss/dl       12cm,BD-25      ss/sl      12cm,"),
              std::string::npos);
}

// A Blu-ray layer: 12,219,392 sectors of 2048 bytes, whole megabits; BD-100's 100,103,356,416
// bytes over three layers.
TEST(Catalogues, BluRayCapacitiesAreWholeMegabitsPerLayer) {
    // 12,219,392 × 2048 × 8 / 1e6 = 200,202.518528, which truncates to 200202, BD-25's capacity.
    // Two layers give 400404.
    const double layerMbit = 12219392.0 * 2048 * 8 / 1e6;
    EXPECT_EQ(discType(11).capacityMbit, static_cast<int>(layerMbit));
    EXPECT_EQ(discType(12).capacityMbit, 2 * static_cast<int>(layerMbit));
    // 100,103,356,416 × 8 / 1e6 = 800,826.85. A third of that truncates to 266942, and three of
    // those give 800826, so the capacity is a multiple of 3.
    const double bdxlMbit = 100103356416.0 * 8 / 1e6;
    EXPECT_EQ(discType(13).capacityMbit % 3, 0);
    EXPECT_EQ(discType(13).capacityMbit, 3 * static_cast<int>(bdxlMbit / 3));
}

// Row i is video index i. Indices 2 and 9 are "-" separators with zero rates and
// FormatClass::None, and isVideoTypeIndex rejects them.
TEST(Catalogues, VideoTypes) {
    using F = FormatClass;
    struct Expected {
        const char *pal, *ntsc;
        double min, max1;
        F cls;
        bool only16zu9, bluRay;
    };
    const Expected table[kVideoTypeCount] = {
        {"SD MPEG-1 320 x 240", "SD MPEG-1 352 x 480", 0.5, 1.85, F::F288i, false, false},
        {"SD MPEG-2 720 x 576", "SD MPEG-2 720 x 480", 2.0, 9.8, F::F576i, false, false},
        {"-", "-", 0, 0, F::None, false, false},
        {"HD H.264    720 x 576p", "HD H.264    720 x 480p", 1.5, 29.4, F::F576p16zu9, true, false},
        {"HD H.264    1280 x 720p", "HD H.264    1280 x 720p", 1.5, 29.4, F::F720p16zu9, true,
         false},
        {"HD MPEG-2 720 x 576p", "HD MPEG-2 720 x 480p", 2.0, 29.4, F::F576p16zu9, true, false},
        {"HD MPEG-2 1280 x 720p", "HD MPEG-2 1280 x 720p", 2.0, 29.4, F::F720p16zu9, true, false},
        {"HD MPEG-2 1440 x 1080i", "HD MPEG-2 1440 x 1080i", 2.0, 29.4, F::F1080i4zu3, false,
         false},
        {"HD MPEG-2 1920 x 1080i", "HD MPEG-2 1920 x 1080i", 2.0, 29.4, F::F1080i16zu9, true,
         false},
        {"-", "-", 0, 0, F::None, false, false},
        {"BD MPEG-2 1920 x 1080", "BD MPEG-2 1920 x 1080", 2.0, 40, F::F1080i16zu9, true, true},
        {"BD H.264    1920 x 1080", "BD H.264    1920 x 1080", 1.5, 40, F::F1080i16zu9, true, true},
        {"BD VC-1      1920 x 1080", "BD VC-1      1920 x 1080", 1.5, 40, F::F1080i16zu9, true,
         true},
        {"BD H.264    1280 x 720p", "BD H.264    1280 x 720p", 1.5, 40, F::F720p16zu9, true, true},
    };
    for (int i = 0; i < kVideoTypeCount; ++i) {
        const Expected& e = table[i];
        const VideoTypeInfo& v = videoType(i);
        EXPECT_EQ(videoTypeText(i, true), e.pal) << i;
        EXPECT_EQ(videoTypeText(i, false), e.ntsc) << i;
        EXPECT_DOUBLE_EQ(v.minRate, e.min) << i;
        EXPECT_DOUBLE_EQ(v.maxRate1, e.max1) << i;
        EXPECT_EQ(v.formatClass, e.cls) << i;
        EXPECT_EQ(v.only16zu9, e.only16zu9) << i;
        EXPECT_EQ(isBluRayVideoType(i), e.bluRay) << i;
        EXPECT_EQ(isVideoTypeIndex(i), i != 2 && i != 9) << i;
    }
    EXPECT_FALSE(isVideoTypeIndex(14));
    // The PAL list keeps the "-" separator in its place, so a position in the list matches the
    // video index.
    EXPECT_NE(videoTypeList(true).find("HD MPEG-2 1920 x 1080i,-,BD MPEG-2 1920 x 1080,"),
              std::string::npos);
}

// The cases show that more angles lower the cap on type 1: 9.8 for one angle, 8.0 for two to five,
// 7.5 for six to eight and 7.0 for nine. Types 4 and 8 drop from 29.4 to 24.0 at two and nine
// angles. Types 10 to 13 stay at 40 for any count. Type 0 stays at 1.85 even with nine angles.
TEST(Catalogues, MaximumRateByAngles) {
    struct Case {
        int type, angles;
        double max;
    };
    const Case cases[] = {{0, 9, 1.85},  {1, 1, 9.8},   {1, 2, 8.0},   {1, 5, 8.0},  {1, 6, 7.5},
                          {1, 8, 7.5},   {1, 9, 7.0},   {3, 1, 29.4},  {8, 2, 24.0}, {4, 9, 24.0},
                          {10, 1, 40.0}, {11, 2, 40.0}, {12, 6, 40.0}, {13, 9, 40.0}};
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(maxDataRate(c.type, c.angles), c.max) << c.type << "/" << c.angles;
    // The separator indices have no rate at all.
    EXPECT_DOUBLE_EQ(maxDataRate(2, 1), 0.0);
    EXPECT_DOUBLE_EQ(maxDataRate(9, 1), 0.0);
}

// Index 0 has an empty display text. Every other display text is the name, two spaces, the kbit
// value and " kBit/s".
TEST(Catalogues, AudioFormats) {
    EXPECT_EQ(audioDisplayText(0), "");
    EXPECT_EQ(audioDisplayText(11), "AC-3  448 kBit/s");
    EXPECT_EQ(audioFormat(26).kbit, 6144);
    EXPECT_EQ(audioFormat(28).name, "DTS");
    for (int i = 0; i < kFirstBluRayAudioFormat; ++i) EXPECT_FALSE(audioFormat(i).bluRayOnly) << i;

    struct Group {
        const char* name;
        std::vector<int> kbit;
    };
    const Group bluRay[] = {
        {"AC-3", {512, 576, 640}},
        {"DD+", {768, 1024, 1280, 1536}},
        {"PCM", {6912, 9216, 13824, 18432, 27648}},
        {"TrueHD", {3000, 4500, 6000, 9000, 18000}},
        {"DTS-HD HR", {2046, 3840, 5760}},
        {"DTS-HD MA", {3000, 4500, 6000, 9000, 24500}},
    };
    // The six groups hold 3 + 4 + 5 + 5 + 3 + 5 = 25 entries, walked in catalogue order. Index 53
    // is the last of them (DTS-HD MA 24500), so kFirstMpegAudioFormat is 54 and the Blu-ray block
    // starts at 29, just after DTS at 28.
    int entry = kFirstBluRayAudioFormat;
    for (const Group& g : bluRay)
        for (int kbit : g.kbit) {
            EXPECT_EQ(audioFormat(entry).name, g.name) << entry;
            EXPECT_EQ(audioFormat(entry).kbit, kbit) << entry;
            EXPECT_TRUE(audioFormat(entry).bluRayOnly) << entry;
            EXPECT_EQ(audioDisplayText(entry),
                      std::string(g.name) + "  " + std::to_string(kbit) + " kBit/s");
            ++entry;
        }
    EXPECT_EQ(entry, kFirstMpegAudioFormat);
    EXPECT_EQ(audioDisplayText(53), "DTS-HD MA  24500 kBit/s");
    // MPEG-1 Layer II above 64 kBit/s follows, on every row.
    for (int kbit : {128, 160, 192, 224, 256, 320, 384}) {
        EXPECT_EQ(audioFormat(entry).name, "MPEG-1") << entry;
        EXPECT_EQ(audioFormat(entry).kbit, kbit) << entry;
        EXPECT_FALSE(audioFormat(entry).bluRayOnly) << entry;
        ++entry;
    }
    // 54 plus the seven MPEG-1 rates gives 61, which is the whole catalogue.
    EXPECT_EQ(entry, 61);
    EXPECT_EQ(kAudioFormatCount, 61);
    EXPECT_EQ(audioDisplayText(60), "MPEG-1  384 kBit/s");
    EXPECT_FALSE(isAudioFormatIndex(61));
}

// Blu-ray-only audio is allowed only with video types 10 to 13. Every other format is allowed with
// every video index, the separators included. Indices outside the audio range are refused.
TEST(Catalogues, BluRayAudioOnlyOnBluRayVideoTypes) {
    for (int video = 0; video < kVideoTypeCount; ++video)
        for (int audio = 0; audio < kAudioFormatCount; ++audio)
            EXPECT_EQ(audioFormatAllowed(audio, video), audio < kFirstBluRayAudioFormat ||
                                                            audio >= kFirstMpegAudioFormat ||
                                                            (video >= 10 && video <= 13))
                << video << "/" << audio;
    EXPECT_FALSE(audioFormatAllowed(61, 11));
    EXPECT_FALSE(audioFormatAllowed(-1, 11));
}

// Index 5 is past the content names and gives an empty name, and rowKind maps it to Unknown.
TEST(Catalogues, ContentTypesAndUnits) {
    EXPECT_EQ(contentTypeName(2), "Still-Menu");
    EXPECT_EQ(contentTypeName(4), "Transition");
    EXPECT_EQ(contentTypeName(5), "");
    EXPECT_EQ(rowKind(kStillMenu), RowKind::StillMenu);
    EXPECT_EQ(rowKind(kTransition), RowKind::Transition);
    EXPECT_EQ(rowKind(5), RowKind::Unknown);
    // 37600 Mbit / 8 = 4700 MB. The expected 4.377 equals 4,700,000,000 bytes divided by 2^30.
    EXPECT_DOUBLE_EQ(megabytes(37600), 4700);
    EXPECT_NEAR(gigabytes(37600), 4.377, 0.0005);
}

// The loop runs from -1 to kDiscTypeCount, one past each end. The && stops discType from being
// called with an invalid id.
TEST(Catalogues, TheBluRayDiscsAreTheLastThree) {
    for (int id = -1; id <= catalog::kDiscTypeCount; ++id)
        EXPECT_EQ(catalog::isBluRayDisc(id),
                  catalog::isDiscTypeID(id) &&
                      std::string_view(catalog::discType(id).name).starts_with("BD-"))
            << id;
}

} // namespace
