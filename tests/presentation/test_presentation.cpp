// How rows look and where the sliders' knobs stand.

#include "engine/testutil.h"
#include "presentation/rowpresentation.h"
#include "presentation/sliderknob.h"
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

} // namespace
