#include "engine/catalogues.h"

#include <gtest/gtest.h>

using namespace catalog;

namespace {

TEST(Catalogues, DiscTypes) {
    EXPECT_EQ(discType(4).name, "DVD-5      ss/sl      12cm");
    EXPECT_EQ(discType(7).name, "DVD-14    ds/dl/sl  12cm");
    int total = 0;
    for (int i = 0; i < kDiscTypeCount; ++i) total += discType(i).capacityMbit;
    EXPECT_EQ(total, 11680 + 21280 + 23360 + 42560 + 37600 + 68320 + 75200 + 105920 + 136640 +
                         120000 + 240000);
    EXPECT_TRUE(discType(5).dvdPlusR);
    EXPECT_FALSE(discType(9).dvdPlusR);
    EXPECT_TRUE(discType(8).secondRomSide);
    EXPECT_EQ(discType(7).layers, 3);
    EXPECT_FALSE(isDiscTypeID(11));
    EXPECT_NE(discTypeNameList().find("DVD-1      ss/sl       8cm,DVD-2"), std::string::npos);
}

TEST(Catalogues, VideoTypesAndAngleMaximum) {
    EXPECT_EQ(videoTypeText(1, true), "SD MPEG-2 720 x 576");
    EXPECT_EQ(videoTypeText(1, false), "SD MPEG-2 720 x 480");
    EXPECT_FALSE(isVideoTypeIndex(2));
    EXPECT_TRUE(videoType(5).only16zu9);
    EXPECT_FALSE(videoType(7).only16zu9);
    struct Case {
        int type, angles;
        double max;
    };
    const Case cases[] = {{0, 9, 1.85}, {1, 1, 9.8}, {1, 2, 8.0},  {1, 5, 8.0},  {1, 6, 7.5},
                          {1, 8, 7.5},  {1, 9, 7.0}, {3, 1, 29.4}, {8, 2, 24.0}, {4, 9, 24.0}};
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(maxDataRate(c.type, c.angles), c.max) << c.type << "/" << c.angles;
}

TEST(Catalogues, AudioFormats) {
    EXPECT_EQ(audioDisplayText(0), "");
    EXPECT_EQ(audioDisplayText(11), "AC-3  448 kBit/s");
    EXPECT_EQ(audioFormat(26).kbit, 6144);
    EXPECT_EQ(audioFormat(28).name, "DTS");
    EXPECT_FALSE(isAudioFormatIndex(29));
}

TEST(Catalogues, ContentTypesAndUnits) {
    EXPECT_EQ(contentTypeName(2), "Still-Menu");
    EXPECT_EQ(contentTypeName(4), "Transition");
    EXPECT_EQ(contentTypeName(5), "");
    EXPECT_EQ(rowKind(kStillMenu), RowKind::StillMenu);
    EXPECT_EQ(rowKind(kTransition), RowKind::Transition);
    EXPECT_EQ(rowKind(5), RowKind::Unknown);
    EXPECT_DOUBLE_EQ(megabytes(37600), 4700);
    EXPECT_NEAR(gigabytes(37600), 4.377, 0.0005);
}

} // namespace
