// How rows look, where the sliders' knobs stand and how the usage bar is laid out.

#include "engine/testutil.h"
#include "presentation/rowpresentation.h"
#include "presentation/sliderknob.h"
#include "presentation/usagebar.h"
#include "texts/sprachmodul.h"

#include <gtest/gtest.h>

namespace {

TEST(RowPresentation, Backdrops) {
    ProjectModel m = testutil::newProject();
    Row& r = m.row(0);
    EXPECT_EQ(rowBackdropName(r, 0, "default"), "BackDunkelAllAktivEN");
    EXPECT_EQ(rowBackdropName(r, 1, "de"), "BackHellAllAktiv");
    EXPECT_EQ(rowBackdropName(r, 1, ""), "BackHellAllAktivEN");
    r.ContentTypeIndex = catalog::kSlideshow;
    EXPECT_EQ(rowBackdropName(r, 2, "de"), "BackMenuDunkelAllAktiv");
    r.ContentOpen = false;
    EXPECT_EQ(rowBackdropName(r, 3, "de"), "BackHellAllInAktiv");
    r.ContentOpen = true;
    r.VideoTypeBez = "No Video";
    EXPECT_EQ(rowBackdropName(r, 0, "xx"), "BackDunkelAllInAktivEN");
    r.VideoTypeBez = "x";
    r.ContentTypeIndex = catalog::kContentTypeCount; // names no type
    EXPECT_EQ(rowBackdropName(r, 0, "de", "Kept"), "Kept");
    EXPECT_EQ(inactiveBackdropName("de"), "BackDunkelAllInAktiv");
}

TEST(RowPresentation, HelpTexts) {
    ProjectModel m = testutil::newProject();
    Row& r = m.row(0);
    EXPECT_EQ(countFieldHelp(r), "Number of Video");
    EXPECT_EQ(timeFieldHelp(r),
              "Time Video-Stream V1\nTime Audio-Stream A1 - A8\nTime Subtitle-Stream S1 - S32");
    EXPECT_EQ(mixedAngleFieldHelp(r, "old"), "Time Video-Streams V2 - V8");
    r.ContentTypeIndex = catalog::kStillMenu;
    EXPECT_EQ(countFieldHelp(r), "Quantity Still-Menus");
    EXPECT_EQ(timeFieldHelp(r), "TimeAudio-Stream A1 pro Menü");
    EXPECT_EQ(mixedAngleFieldHelp(r, "old"), "old");
    r.ContentTypeIndex = catalog::kTransition;
    EXPECT_EQ(countFieldHelp(r), "Quantity Transitions");
}

// A locked row whose kept rate lies above its maximum says so in the average field's help.
TEST(RowPresentation, AverageHelpOfARowHeldAtItsMaximum) {
    ProjectModel m = testutil::newProject();
    Row& r = m.row(0);
    EXPECT_EQ(averageFieldHelp(r, '.'), SprachModul::WinEditFieldAvarage());
    r.AvarageDataRate = 9.0;
    r.display.averageHeldAtMaximum = true;
    const std::string help = averageFieldHelp(r, ',');
    EXPECT_EQ(help.rfind(SprachModul::WinEditFieldAvarage(), 0), 0u);
    EXPECT_NE(help.find("Locked at 9,00 MBit/s"), std::string::npos) << help;
}

TEST(SliderKnob, PlacesAndReadsKnobs) {
    EXPECT_EQ(knobLeftForPercent(36, 0), 36);
    EXPECT_EQ(knobLeftForPercent(36, 100), 186);
    EXPECT_EQ(knobLeftForPercent(36, 4), 42); // 150 / 100 * 4 = 6
    EXPECT_DOUBLE_EQ(percentForKnobLeft(111, 36), 50);
    EXPECT_EQ(knobLeftForPointer(0, 36), 36);
    EXPECT_EQ(knobLeftForPointer(500, 36), 186);
    EXPECT_EQ(knobLeftForPointer(100, 36), 95);
}

// A knob dragged onto any pixel of its track stands there again once the value is shown.
TEST(SliderKnob, KnobComesBackToTheDraggedPixel) {
    for (int left = 36; left <= 186; ++left)
        EXPECT_EQ(knobLeftForPercent(36, percentForKnobLeft(left, 36)), left) << left;
}

// An empty DVD-5: the 4 % headroom alone, every other segment empty where the headroom ends.
TEST(UsageBar, EmptyDiscShowsTheHeadroomOnly) {
    const UsageBar bar = layOutUsageBar(testutil::newProject());
    const UsageBarSegment& head = bar.segment(SummaryCategory::Headroom);
    EXPECT_EQ(head.left, 40);
    EXPECT_EQ(head.width, 35); // 880 / 100 * 4 = 35.2
    EXPECT_EQ(head.lineRight, 75);
    for (int c = 1; c < kSummaryCategoryCount; ++c) {
        EXPECT_EQ(bar.segments[c].width, 0);
        EXPECT_EQ(bar.segments[c].left, 75);
    }
    EXPECT_EQ(bar.usedEndLine, 74);
}

// 40000 megabits on a DVD-5 without headroom: video p = 104.26 %, 917 px from 40, the cut at
// 1040 is not reached; ROM follows at 957 and the end line stays on the disc canvas.
TEST(UsageBar, OverfullDiscEndsOnTheCanvas) {
    const UsageBar bar = layOutUsageBar(testutil::overfullDvd5());
    EXPECT_EQ(bar.segment(SummaryCategory::Video).left, 40);
    EXPECT_EQ(bar.segment(SummaryCategory::Video).width, 917);
    EXPECT_EQ(bar.segment(SummaryCategory::Rom).left, 957);
    EXPECT_EQ(bar.segment(SummaryCategory::Rom).width, 19);
    EXPECT_EQ(bar.usedEndLine, 919); // its right edge less one
}

TEST(UsageBar, SegmentsAreCutAtTheOverflowEndButLinesStay) {
    ProjectModel m = testutil::newProject();
    RowRecipe s;
    s.seconds = 7200;
    s.count = 2;
    buildRow(m, 0, s);
    berechneContent(m);
    const UsageBar bar = layOutUsageBar(m);
    const UsageBarSegment& video = bar.segment(SummaryCategory::Video);
    EXPECT_EQ(video.left, 75);
    EXPECT_EQ(video.width, 1040 - 75);
    EXPECT_GT(video.lineRight, 1040);
    EXPECT_EQ(bar.segment(SummaryCategory::Audio).left, 1040);
}

// One megabit of ROM data on a full disc still shows as one pixel.
TEST(UsageBar, SmallCategoriesShowOnePixel) {
    ProjectModel m = testutil::newProject();
    m.controls.DiscHeadroomMbit = "37599";
    HeadroomGlobalDiscFieldChange(m);
    m.controls.RomDataValue = "1";
    ROMFieldChange(m);
    EXPECT_EQ(layOutUsageBar(m).segment(SummaryCategory::Rom).width, 1);
}

} // namespace
