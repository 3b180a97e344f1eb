#include "engine/discsettings.h"
#include "engine/projectmodel.h"
#include "testutil.h"

#include <gtest/gtest.h>

namespace {

TEST(DiscSettings, DvdFiveDefaults) {
    ProjectModel m = testutil::newProject();
    EXPECT_EQ(m.controls.STMaxMbit, "max: 37600 MBit");
    EXPECT_EQ(m.controls.STMaxGigabyte, "max: 4.377 GB");
    EXPECT_EQ(m.controls.STnutzbarMbit, "36096.00 MBit");
    EXPECT_EQ(m.controls.STnutzbarMB, "4512.00 MB");
    EXPECT_EQ(m.controls.STNutzbarGB, "4.20 GB");
    EXPECT_EQ(m.controls.DiscHeadroomProzent, "4.00");
    EXPECT_EQ(m.controls.DiscHeadroomMbit, "1504.00");
    EXPECT_TRUE(m.controls.ChbDVDPlusREnabled);
    EXPECT_FALSE(m.controls.GroupBoxROMData2Enabled);
}

TEST(DiscSettings, FieldRanges) {
    struct Case {
        const char* what;
        const char* typed;
        double expected;
        const char* shown;
    };
    const Case cases[] = {
        {"percent", "100", 99.99, "99.99"},
        {"percent", "-4", 0, ".00"},
        {"percent", "12,5", 12.5, "12.50"},
        {"mbit", "37600", 37599, "37599.00"},
        {"mbit", "x", 0, ".00"},
        {"rate", "30", 27.9, "27.90"},
        {"rate", "-1", 0, ".00"},
        {"rom", "5000", 36096, "4512.00"},
        {"rom", "100", 800, "100.00"},
    };
    for (const Case& c : cases) {
        ProjectModel m = testutil::newProject();
        const std::string w = c.what;
        if (w == "percent") {
            m.controls.DiscHeadroomProzent = c.typed;
            HeadroomGlobalDiscProzentChange(m);
            EXPECT_DOUBLE_EQ(m.myGBLDiscHeadroomProzent, c.expected) << c.typed;
            EXPECT_EQ(m.controls.DiscHeadroomProzent, c.shown);
            EXPECT_DOUBLE_EQ(m.DiscHeadroomValue, 37600 * c.expected / 100);
        } else if (w == "mbit") {
            m.controls.DiscHeadroomMbit = c.typed;
            HeadroomGlobalDiscFieldChange(m);
            EXPECT_DOUBLE_EQ(m.DiscHeadroomValue, c.expected) << c.typed;
            EXPECT_EQ(m.controls.DiscHeadroomMbit, c.shown);
            EXPECT_DOUBLE_EQ(m.myGBLDiscHeadroomProzent, c.expected / 37600 * 100);
        } else if (w == "rate") {
            m.controls.HeadroomDataRateMbit = c.typed;
            HeadroomGlobalFieldChange(m);
            EXPECT_DOUBLE_EQ(m.myGlobalHeadroomValue, c.expected) << c.typed;
            EXPECT_EQ(m.controls.HeadroomDataRateMbit, c.shown);
        } else {
            m.controls.RomDataValue = c.typed;
            ROMFieldChange(m);
            EXPECT_DOUBLE_EQ(m.myROMMBit1, c.expected) << c.typed;
            EXPECT_EQ(m.controls.RomDataValue, c.shown);
        }
    }
}

TEST(DiscSettings, SlidersAndKnobs) {
    ProjectModel m = testutil::newProject();
    HeadroomGlobalDiscSliderChange(m, 100);
    EXPECT_DOUBLE_EQ(m.myGBLDiscHeadroomProzent, 99.99);
    HeadroomGlobalDiscSliderChange(m, 10);
    EXPECT_DOUBLE_EQ(m.DiscHeadroomValue, 3760);
    HeadroomGlobalSliderChange(m, 50);
    EXPECT_DOUBLE_EQ(m.myGlobalHeadroomValue, 13.95);
    ROMSliderChange(m, 50);
    EXPECT_DOUBLE_EQ(m.myROMMBit1, (37600 - 3760) / 2.0);

    EXPECT_EQ(knobLeftForPercent(36, 0), 36);
    EXPECT_EQ(knobLeftForPercent(36, 100), 186);
    EXPECT_EQ(knobLeftForPercent(36, 4), 42); // 150 / 100 * 4 = 6
    EXPECT_DOUBLE_EQ(percentForKnobLeft(111, 36), 50);
    EXPECT_EQ(knobLeftForPointer(0, 36), 36);
    EXPECT_EQ(knobLeftForPointer(500, 36), 186);
    EXPECT_EQ(knobLeftForPointer(100, 36), 95);
}

// A knob dragged onto any pixel of its track stands there again once the value is shown.
TEST(DiscSettings, KnobComesBackToTheDraggedPixel) {
    for (int left = 36; left <= 186; ++left)
        EXPECT_EQ(knobLeftForPercent(36, percentForKnobLeft(left, 36)), left) << left;
}

TEST(DiscSettings, SideTwoRomAcrossDiscTypes) {
    ProjectModel m = testutil::newProject();
    testutil::chooseDisc(m, 8); // DVD-18
    EXPECT_TRUE(m.controls.GroupBoxROMData2Enabled);
    EXPECT_DOUBLE_EQ(m.myROMMaxMBit, 68320);
    m.controls.RomDataValue2 = "1000";
    ROMFieldChange2(m);
    EXPECT_DOUBLE_EQ(m.myROMMBit2, 8000);

    testutil::chooseDisc(m, 6); // DVD-10: 37600 per side less 3008 headroom keeps 8000
    EXPECT_DOUBLE_EQ(m.myROMMBit2, 8000);
    m.controls.RomDataValue2 = "9000";
    ROMFieldChange2(m);
    testutil::chooseDisc(m, 2); // DVD-3: per side 11680: cut to the limit
    // The limit is taken before the headroom follows the new disc: 11680 less DVD-10's 3008.
    EXPECT_DOUBLE_EQ(m.myROMMBit2, 11680 - 3008);

    testutil::chooseDisc(m, 5); // DVD-9: single-sided
    EXPECT_EQ(m.myROMMBit2, 0);
    EXPECT_EQ(m.controls.RomDataValue2, "0");
    EXPECT_FALSE(m.controls.GroupBoxROMData2Enabled);
    EXPECT_EQ(m.controls.KnobRomData2, 0);
}

TEST(DiscSettings, DvdPlusRFollowsTheDiscType) {
    ProjectModel m = testutil::newProject();
    ChbDVDPlusRChanged(m, true);
    EXPECT_TRUE(m.myDVDplusR);
    EXPECT_NEAR(m.row(0).MaxDataRateDVDPlusR, 7.99974, 1e-12);
    EXPECT_EQ(m.row(0).display.STMaxDataRate, "7.99974");
    testutil::chooseDisc(m, 5); // DVD-9 keeps it
    EXPECT_TRUE(m.myDVDplusR);
    testutil::chooseDisc(m, 9); // HD-15 clears it
    EXPECT_FALSE(m.myDVDplusR);
    EXPECT_FALSE(m.controls.ChbDVDPlusRChecked);
    EXPECT_FALSE(m.controls.ChbDVDPlusREnabled);
    for (int i = 0; i <= m.maxIndex; ++i)
        EXPECT_DOUBLE_EQ(m.row(i).MaxDataRateDVDPlusR, m.row(i).MaxDataRate);
    EXPECT_DOUBLE_EQ(m.row(0).MaxAvarageDataRate, 9.8);
}

TEST(DiscSettings, HeadroomOverHalfTheDiscKeepsRomAtZero) {
    ProjectModel m = testutil::newProject();
    testutil::chooseDisc(m, 8);
    m.controls.DiscHeadroomProzent = "60";
    HeadroomGlobalDiscProzentChange(m);
    m.controls.RomDataValue = "100";
    ROMFieldChange(m);
    EXPECT_EQ(m.myROMMBit1, 0); // the per-side limit is below the headroom: no room at all
    EXPECT_EQ(m.controls.KnobRomData, 0);
}

TEST(DiscSettings, ResetSilencesRecalculation) {
    ProjectModel m = testutil::newProject();
    m.myReset = true;
    m.controls.DiscHeadroomProzent = "10";
    HeadroomGlobalDiscProzentChange(m);
    EXPECT_DOUBLE_EQ(m.summary.used, 1504); // the summary was not recomputed
    m.myReset = false;
    DiscTypePopUpChanged(m, 5);
    EXPECT_DOUBLE_EQ(m.summary.used, 6832);
}

} // namespace
