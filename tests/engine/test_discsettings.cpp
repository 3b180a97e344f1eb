/*
 * Tests the disc-settings handlers on a ProjectModel. Each handler reads a text field or slider
 * value from m.controls, clamps it, stores the number in the model, and rewrites the text in its
 * display format. Every case starts from testutil::newProject, a DVD-5 of 37600 Mbit with 4 %
 * headroom. Headroom percent and headroom megabits are two views of one value. The headroom is a
 * share of the whole disc, subtracted from each side's limit, and it bounds the ROM data on each
 * side. Changing the disc re-clamps the side-2 ROM data against the new disc.
 */
#include "engine/catalogues.h"
#include "engine/discsettings.h"
#include "engine/edit.h"
#include "engine/projectmodel.h"
#include "testutil.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// 4 % of 37600 is 1504 Mbit of headroom, leaving 36096 Mbit usable. That is 4512 MB at 8 bits
// each, and 36,096,000,000 bits / 8 / 2^30 ≈ 4.20 GB.
TEST(DiscSettings, DvdFiveDefaults) {
    ProjectModel m = testutil::newProject();
    EXPECT_EQ(m.controls.STMaxMbit, "max: 37600 MBit");
    EXPECT_EQ(m.controls.STMaxGigabyte, "max: 4.377 GB");
    EXPECT_EQ(m.controls.STnutzbarMbit, "36096.00 MBit");
    EXPECT_EQ(m.controls.STnutzbarMB, "4512.00 MB");
    EXPECT_EQ(m.controls.STNutzbarGB, "4.20 GB");
    EXPECT_EQ(m.controls.DiscHeadroomProzent, "4.00");
    EXPECT_EQ(m.controls.DiscHeadroomMbit, "1504.00");
    EXPECT_TRUE(dvdPlusRAvailable(m));
    EXPECT_FALSE(secondRomSideAvailable(m));
}

TEST(DiscSettings, FieldRanges) {
    struct Case {
        const char* what;
        const char* typed;
        double expected;
        const char* shown;
    };
    // Percent is clamped to 0 to 99.99 and accepts a comma as the decimal point. Megabits are
    // capped one below the 37600 capacity. The rate is capped at 27.9. Zero is shown as ".00". ROM
    // data is typed in MB and stored in Mbit, so 100 becomes 800. 5000 MB is 40000 Mbit, which
    // exceeds 36096 and is cut to it, shown as 4512.00.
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
            // Example: 12.5 % of 37600 = 4700 Mbit.
            EXPECT_DOUBLE_EQ(m.DiscHeadroomValue, 37600 * c.expected / 100);
        } else if (w == "mbit") {
            m.controls.DiscHeadroomMbit = c.typed;
            HeadroomGlobalDiscFieldChange(m);
            EXPECT_DOUBLE_EQ(m.DiscHeadroomValue, c.expected) << c.typed;
            EXPECT_EQ(m.controls.DiscHeadroomMbit, c.shown);
            // Example: 37599 / 37600 × 100 ≈ 99.997 %.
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

// The calls build on one model, so order matters. The ROM slider's 50 % reads the 3760 Mbit
// headroom set by the 10 % call, giving (37600 − 3760) / 2 = 16920. The data-rate slider's 50 % is
// half of the 27.9 cap.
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
}

// DVD-18 is 136640 Mbit over two sides, so each side holds 68320. 1000 MB is stored as 8000 Mbit.
TEST(DiscSettings, SideTwoRomAcrossDiscTypes) {
    ProjectModel m = testutil::newProject();
    testutil::chooseDisc(m, 8); // DVD-18
    EXPECT_TRUE(secondRomSideAvailable(m));
    EXPECT_DOUBLE_EQ(m.myROMMaxMBit, 68320);
    m.controls.RomDataValue2 = "1000";
    ROMFieldChange2(m);
    EXPECT_DOUBLE_EQ(m.myROMMBit2, 8000);

    // DVD-10's headroom is 4 % of its whole 75200, which is 3008 Mbit.
    testutil::chooseDisc(m, 6); // DVD-10: 37600 per side less 3008 headroom keeps 8000
    EXPECT_DOUBLE_EQ(m.myROMMBit2, 8000);
    m.controls.RomDataValue2 = "9000";
    ROMFieldChange2(m);
    // The 9000 MB typed here is 72000 Mbit, already cut on DVD-10. DVD-3 is 23360 over two sides,
    // and 4 % of 23360 is 934.4, leaving 10745.6 per side.
    testutil::chooseDisc(m, 2); // DVD-3: per side 11680: cut to the limit
    // The limit is the new disc's own: 11680 less DVD-3's headroom of 934.4.
    EXPECT_DOUBLE_EQ(m.myROMMBit2, 11680 - 934.4);

    // A single-sided disc clears side 2. Its text shows "0", not ".00", and its knob goes to zero.
    testutil::chooseDisc(m, 5); // DVD-9: single-sided
    EXPECT_EQ(m.myROMMBit2, 0);
    EXPECT_EQ(m.controls.RomDataValue2, "0");
    EXPECT_FALSE(secondRomSideAvailable(m));
    EXPECT_EQ(m.controls.KnobRomData2, 0);
}

// DVD+R is offered only where the disc type's dvdPlusR flag is set. HD-15 lacks it, so the flag
// and checkbox are cleared and each row's DVD+R rate falls back to its plain maximum.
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
    EXPECT_FALSE(dvdPlusRAvailable(m));
    for (int i = 0; i <= m.maxIndex; ++i)
        EXPECT_DOUBLE_EQ(m.row(i).MaxDataRateDVDPlusR, m.row(i).MaxDataRate);
    EXPECT_DOUBLE_EQ(m.row(0).MaxAvarageDataRate, 9.8);
}

// 60 % of DVD-18's 136640 is 81984 Mbit, which is more than the 68320 one side holds. The ROM data
// is therefore clamped to zero rather than going negative.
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

// A headroom that grows cuts the ROM data of both sides back to the per-side limit less the
// headroom, whichever way it is set; ROM data that still fit stay as typed.
TEST(DiscSettings, GrowingHeadroomCutsRomDataOfBothSides) {
    // Expected values for DVD-5: 4512 MB is 36096 Mbit, exactly the usable space. 10 % leaves
    // 37600 − 3760 = 33840 (4230 MB), 37599 Mbit leaves 1, slider 50 leaves 18800, and 1 % leaves
    // 37224, so 32000 still fits. For DVD-18, 20 % of 136640 is 27328, leaving 40992 per side
    // (5124 MB). 30000 Mbit leaves 38320, which cuts side 2 but keeps side 1's 8000.
    enum class Change { Percent, Megabits, Slider };
    struct Case {
        int disc;
        const char* rom1;
        const char* rom2; // none on a single-sided disc
        Change change;
        const char* typed; // the percent or megabits typed, or the slider's p
        double expected1;
        double expected2;
        const char* shown1;
        const char* shown2;
    };
    const Case cases[] = {
        {4, "4512", nullptr, Change::Percent, "10", 33840, 0, "4230.00", "0"},
        {4, "4512", nullptr, Change::Megabits, "37599", 1, 0, nullptr, "0"},
        {4, "4512", nullptr, Change::Slider, "50", 18800, 0, "2350.00", "0"},
        {4, "4000", nullptr, Change::Percent, "1", 32000, 0, "4000.00", "0"},
        {8, "7000", "7000", Change::Percent, "20", 40992, 40992, "5124.00", "5124.00"},
        {8, "1000", "7000", Change::Megabits, "30000", 8000, 38320, "1000.00", "4790.00"},
    };
    for (const Case& c : cases) {
        ProjectModel m = testutil::newProject();
        testutil::chooseDisc(m, c.disc);
        m.controls.RomDataValue = c.rom1;
        ROMFieldChange(m);
        if (c.rom2 != nullptr) {
            m.controls.RomDataValue2 = c.rom2;
            ROMFieldChange2(m);
        }
        switch (c.change) {
        case Change::Percent:
            m.controls.DiscHeadroomProzent = c.typed;
            HeadroomGlobalDiscProzentChange(m);
            break;
        case Change::Megabits:
            m.controls.DiscHeadroomMbit = c.typed;
            HeadroomGlobalDiscFieldChange(m);
            break;
        case Change::Slider:
            HeadroomGlobalDiscSliderChange(m, std::stod(c.typed));
            break;
        }
        EXPECT_DOUBLE_EQ(m.myROMMBit1, c.expected1) << c.rom1 << " " << c.typed;
        EXPECT_DOUBLE_EQ(m.myROMMBit2, c.expected2) << c.typed;
        if (c.shown1 != nullptr) {
            EXPECT_EQ(m.controls.RomDataValue, c.shown1);
        }
        EXPECT_EQ(m.controls.RomDataValue2, c.shown2);
        // Whatever the case, the used total must not exceed the disc after the cut.
        EXPECT_LE(m.summary.used, m.maxDiscSpaceMbit) << "headroom and ROM data overfill the disc";
    }
}

// Changing between double-sided discs cuts the side-2 ROM data against the new disc's per-side
// limit less the new disc's own headroom (4 %), not the old one's.
TEST(DiscSettings, SideTwoRomIsCutAgainstTheNewDiscsHeadroom) {
    struct Case {
        int from;
        const char* rom2;
        int to;
        double expected;
        const char* shown;
    };
    // Row three: 4324 MB is 34592 Mbit, more than DVD-3's 10745.6, so it is cut to 1343.20 MB. Row
    // four: DVD-14 has 105920 over two sides, 52960 per side less 4236.8 of headroom, so 8000
    // fits.
    const Case cases[] = {
        {8, "5000", 6, 37600 - 3008, "4324.00"},  // DVD-18 to DVD-10: cut
        {8, "1000", 6, 8000, "1000.00"},          // fits: kept
        {6, "4324", 2, 11680 - 934.4, "1343.20"}, // DVD-10 to DVD-3
        {2, "1000", 7, 8000, "1000.00"},          // DVD-3 to DVD-14: room grows, value kept
    };
    for (const Case& c : cases) {
        ProjectModel m = testutil::newProject();
        testutil::chooseDisc(m, c.from);
        m.controls.RomDataValue2 = c.rom2;
        ROMFieldChange2(m);
        testutil::chooseDisc(m, c.to);
        EXPECT_DOUBLE_EQ(m.myROMMBit2, c.expected) << c.from << " to " << c.to;
        EXPECT_EQ(m.controls.RomDataValue2, c.shown) << c.from << " to " << c.to;
    }
}

// A file's settings go through the field rules without a calculation: the reader calculates once
// the rows are read.
TEST(DiscSettings, ReadSettingsAreNotCalculated) {
    // applyReadDiscSettings turns the read 10 % into text and 3760 Mbit, but the summary still
    // holds the old 4 % headroom of 1504. Only the disc change recalculates, and it keeps the 10
    // %: 10 % of DVD-9's 68320 is 6832.
    ProjectModel m = testutil::newProject();
    m.myGBLDiscHeadroomProzent = 10;
    applyReadDiscSettings(m);
    EXPECT_EQ(m.controls.DiscHeadroomProzent, "10.00");
    EXPECT_DOUBLE_EQ(m.DiscHeadroomValue, 3760);
    EXPECT_DOUBLE_EQ(m.summary.used, 1504); // the summary was not recomputed
    DiscTypePopUpChanged(m, 5);
    EXPECT_DOUBLE_EQ(m.summary.used, 6832);
}

} // namespace
