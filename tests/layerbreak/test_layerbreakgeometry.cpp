/*
 * Checks the pixel geometry drawn from a layer-break analysis: megabitsToPixels scales megabits to
 * the disc bar, layerBreakGeometry turns an analysis and its model into bars for headroom, rows,
 * ROM data, lines and break ranges, keepInsideFrame clips them to the window frame, and
 * stripLayout places layer strips and labels. Help texts giving a range or a layer's data in
 * megabits and 2048-byte sectors are tested as well, and so are row tooltips. Geometry cases put
 * the bar at left 40, top 820, width 880, so a position is 40 plus the megabits' share of 880: 10
 * 000 of 68 320 is 129 px.
 */
#include "engine/edit.h"
#include "engine/newproject.h"
#include "layerbreak/layerbreakgeometry.h"
#include "layerbreak/layerbreakhelp.h"
#include "layerbreaktestutil.h"
#include "texts/sprachmodul.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace lbtest;

namespace {

// The disc bar at its design place.
constexpr int L = 40, T = 820, W = 880;

// Analyses with the show flag first; the geometry reads both the analysis and the model.
LayerBreakGeometry geometryOf(const ProjectRecipe& recipe, bool show = true) {
    const ProjectModel m = buildProject(recipe);
    return layerBreakGeometry(CheckForLayerBreak(m, show), m, L, T, W);
}

// Each bar checked this way must be visible and lie on the bar's top line; zero widths pass, as
// for an excluded row or absent ROM data.
void expectBar(const Bar& bar, int left, int width, const char* what) {
    EXPECT_TRUE(bar.visible) << what;
    EXPECT_EQ(bar.left, left) << what;
    EXPECT_EQ(bar.width, width) << what;
    EXPECT_EQ(bar.top, T) << what;
}

// Rounds to the nearest pixel, does not clamp at the bar's width (twice the disc gives 1760), and
// yields 0 when the disc size is 0.
TEST(MegabitsToPixels, RoundsAgainstTheWholeDisc) {
    EXPECT_EQ(megabitsToPixels(10000, 68320, 880), 129); // 128.81
    EXPECT_EQ(megabitsToPixels(1, 240000, 880), 0);
    EXPECT_EQ(megabitsToPixels(68320, 68320, 880), 880);
    EXPECT_EQ(megabitsToPixels(136640, 68320, 880), 1760);
    EXPECT_EQ(megabitsToPixels(500, 0, 880), 0);
}

// H = 2000 on DVD-9: each layer's headroom is 1.46 % of the bar, 13 px.
TEST(LayerBreakGeometry, DVD9DataFitLayer0) {
    const LayerBreakGeometry g = geometryOf({kDVD9, 4, 2000.0, 0, 0, {10000, 5, 20000}, {1}});
    // 1000 of 68 320 on 880 px is 12.9, so 13 px; layer 1's headroom ends the bar at 920 − 13 =
    // 907.
    expectBar(g.headroom[0], 40, 13, "headroom 0");
    expectBar(g.headroom[1], 907, 13, "headroom 1");
    EXPECT_EQ(g.headroom[2].width, 0);
    EXPECT_EQ(g.headroom[3].width, 0);
    // The lines mark the headroom edges: 40 and 53 around layer 0's, 907 and 919 around layer 1's.
    EXPECT_EQ(g.LinieLB5.left, 40);
    EXPECT_EQ(g.LinieLB6.left, 53);
    EXPECT_EQ(g.LinieLB7.left, 907);
    EXPECT_EQ(g.LinieLB8.left, 919);
    EXPECT_FALSE(g.LinieLB9.visible || g.LinieLB11.visible || g.LinieLB12.visible);

    // The excluded row 1 still yields a visible bar, at 0 with width 0, and does not move row 2,
    // which starts at 53 + 129 = 182.
    expectBar(g.assetBars[0], 53, 129, "10 000 Mbit");
    expectBar(g.assetBars[1], 0, 0, "excluded row");
    expectBar(g.assetBars[2], 182, 258, "20 000 Mbit");
    // The last line marks the end of the data, 182 + 258 = 440; with no ROM data the ROM bar sits
    // there with width 0.
    EXPECT_EQ(g.LinieLBLastLinie1.left, 440);
    expectBar(g.rom1, 440, 0, "no ROM data");
    // P = 16 001 is 206 px in; the range reaches the end of the data.
    expectBar(g.CanvasLayerBreak0, 246, 194, "range");
    EXPECT_FALSE(g.CanvasLayerBreak2.visible);
}

TEST(LayerBreakGeometry, DVD9DataPassLayer0RangeEndsAtTheStrip) {
    const LayerBreakGeometry g = geometryOf({kDVD9, 4, 2000.0, 0, 0, {20000, 30000}, {}});
    expectBar(g.assetBars[1], 311, 386, "30 000 Mbit");
    EXPECT_EQ(g.LinieLBLastLinie1.left, 697);
    // 50 000 of data pass layer 0's 34 160, so the range runs from P = 26 001 (334.9 → 335 px,
    // left 375) to 480, the end of layer 0's strip, not to the data line at 697.
    expectBar(g.CanvasLayerBreak0, 375, 480 - 375, "range to the end of layer 0");

    // With show off the range is hidden and the box reported unchecked, yet it stays enabled on a
    // two-layer disc.
    const LayerBreakGeometry off = geometryOf({kDVD9, 4, 2000.0, 0, 0, {20000, 30000}, {}}, false);
    EXPECT_FALSE(off.CanvasLayerBreak0.visible);
    EXPECT_FALSE(off.ChbShowLayerbreakChecked);
    EXPECT_TRUE(off.ChbShowLayerbreakEnabled);
}

// More data than the disc holds put the minimum point past the end of layer 0: no place for the
// break, so no marker, while the bars run on over the overflow zone.
TEST(LayerBreakGeometry, RangePastItsFarEndIsNotDrawn) {
    const LayerBreakGeometry g = geometryOf({kDVD9, 4, 2000.0, 0, 0, {40000, 40000}, {}});
    // P = 80 000 / 2 + 1000 + 1 = 41 001 lies past layer 0's 34 160.
    EXPECT_FALSE(g.CanvasLayerBreak0.visible);
    EXPECT_GT(g.assetBars[1].left + g.assetBars[1].width, L + W);
    // Nothing on the disc at all: the point lies one megabit past the headroom it would end at.
    EXPECT_FALSE(geometryOf({kDVD9, 4, 2000.0, 0, 0, {0}, {}}).CanvasLayerBreak0.visible);
    const LayerBreakGeometry dvd18 =
        geometryOf({kDVD18, 4, std::nullopt, 0, 0, {30000, 30000, 80000, 80000}, {}});
    // Rows 2 and 3 go to side 2, whose 160 000 put its P past 34 160, so only side 1's range is
    // drawn.
    EXPECT_TRUE(dvd18.CanvasLayerBreak0.visible);
    EXPECT_FALSE(dvd18.CanvasLayerBreak2.visible);
}

TEST(LayerBreakHelp, RangeInMegabitsAndWholeSectors) {
    // 16 001 Mbit is 976 623.5 sectors of 16 384 bits: the break needs at least 976 624 of them;
    // 31 000 Mbit holds 1 892 089.8, so at most 1 892 089 end by it.
    EXPECT_EQ(sectorsReaching(16001), 976624);
    EXPECT_EQ(sectorsEndingBy(31000), 1892089);
    EXPECT_EQ(sectorsReaching(0.016384), 1);
    EXPECT_EQ(sectorsEndingBy(0.016384), 1);
    // breakRangeHelp rounds the start up and the end down to whole sectors and writes megabits
    // with two decimals and the separator given.
    EXPECT_EQ(breakRangeHelp({16001, 31000, true}, ','),
              "Layer break from 16001,00 to 31000,00 MBit\nafter 976624 to 1892089 sectors of "
              "2048 bytes from the start of the layer");
    EXPECT_EQ(headroomBarHelp(1366.4, '.'), "Headroom: 1366.40 MBit");
}

// BD-50's range of its worked example: 143 009.08 MBit is 8 728 581.54 sectors, 200 202 MBit
// (the end of layer 0) 12 219 360.35.
TEST(LayerBreakHelp, BD50RangeInSectors) {
    const LayerBreakAnalysis a = CheckForLayerBreak(
        buildProject({kBD50, 4, std::nullopt, 0, 0, {150000, 120000}, {}}), true);
    ASSERT_TRUE(a.range0);
    // 8 728 581.54 rounds up to 8 728 582 and 12 219 360.35 down to 12 219 360, as for any range.
    EXPECT_EQ(breakRangeHelp(*a.range0, '.'),
              "Layer break from 143009.08 to 200202.00 MBit\nafter 8728582 to 12219360 sectors "
              "of 2048 bytes from the start of the layer");
}

// BD-100's strips tell where each layer's data lie: layer 0 after its 8008.26 of headroom,
// 488 785.4 sectors in, up to its end (16 292 846.7); layer 2 from its start to 152 132.52
// (9 285 432.1 sectors).
TEST(LayerBreakHelp, BD100LayerDataInMegabitsAndSectors) {
    const ProjectModel m =
        buildProject({kBD100, 3, std::nullopt, 20000, 0, {300000, 250000, 100000}, {}});
    const LayerBreakAnalysis a = CheckForLayerBreak(m, false);
    const StripLayout s = stripLayout(m, L, W);
    // layerDataHelp prefixes the strip label and rounds the other way from a range, the start down
    // (488 785.4 → 488 785) and the end up (16 292 846.7 → 16 292 847).
    EXPECT_EQ(layerDataHelp(s.labels[0].text, a.layerData[0], '.'),
              "Layer 0, Side 1: data from 8008.26 to 266942.00 MBit\nfrom 488785 to 16292847 "
              "sectors of 2048 bytes from the start of the layer");
    EXPECT_EQ(layerDataHelp(s.labels[2].text, a.layerData[2], ','),
              "Layer 2, Side 1: data from 0,00 to 152132,52 MBit\nfrom 0 to 9285433 sectors of "
              "2048 bytes from the start of the layer");
    const LayerBreakAnalysis little =
        CheckForLayerBreak(buildProject({kBD100, 3, std::nullopt, 0, 0, {1000}, {}}), false);
    // 1000 Mbit stay on layer 0, so layer 1 has no data; the label comes from the earlier layout
    // of the same disc type.
    EXPECT_EQ(layerDataHelp(s.labels[1].text, little.layerData[1], '.'),
              "Layer 1, Side 1: no data");
}

// BD-50 follows DVD-9: 4 % of 400 404 splits into 8008.08 per layer, 2 % of the bar, 18 px. The
// range runs from P = 143 009.08 (314 px in) to the end of layer 0.
TEST(LayerBreakGeometry, BD50AsDVD9) {
    const LayerBreakGeometry g = geometryOf({kBD50, 4, std::nullopt, 0, 0, {150000, 120000}, {}});
    expectBar(g.headroom[0], 40, 18, "headroom 0");
    expectBar(g.headroom[1], 902, 18, "headroom 1");
    // Rows start after layer 0's 18 px: 150 000 is 329.7 → 330 px, so row 1 begins at 58 + 330 =
    // 388.
    expectBar(g.assetBars[0], 58, 330, "150 000 Mbit");
    expectBar(g.assetBars[1], 388, 264, "120 000 Mbit");
    expectBar(g.CanvasLayerBreak0, 354, 480 - 354, "range to the end of layer 0");
    EXPECT_TRUE(g.ChbShowLayerbreakEnabled);
}

// BD-100 with 3 % headroom: 1 % of the bar, 9 px, per layer. Layer 1's headroom ends strip 1 at
// 626, layer 2's closes the bar. The row that reaches layer 1's headroom spans it (the headroom
// bar lies over it); the rows after it begin past it.
TEST(LayerBreakGeometry, BD100ThreeLayersAndTheRunPassingLayer1sHeadroom) {
    const LayerBreakGeometry g =
        geometryOf({kBD100, 3, std::nullopt, 20000, 0, {300000, 250000, 7, 100000}, {2}});
    expectBar(g.headroom[0], 40, 9, "headroom 0");
    // 617 = 626 − 9, one pixel left of where the gap's 525 875.74 Mbit alone would put it (577.86
    // → 578, left 618).
    expectBar(g.headroom[1], 617, 9, "headroom 1");
    expectBar(g.headroom[2], 911, 9, "headroom 2");
    EXPECT_EQ(g.headroom[3].width, 0);
    const std::vector<std::pair<const Bar*, int>> lines = {{&g.LinieLB5, 40},
                                                           {&g.LinieLB6, 49},
                                                           {&g.LinieLB7, 617},
                                                           {&g.LinieLB8, 625},
                                                           {&g.LinieLB9, 911}};
    for (const auto& [line, left] : lines) {
        EXPECT_TRUE(line->visible);
        EXPECT_EQ(line->left, left);
    }
    EXPECT_FALSE(g.LinieLB11.visible || g.LinieLB12.visible);

    expectBar(g.assetBars[0], 49, 330, "300 000 Mbit");
    // 250 000 is 274.7 → 275 px, and the 9 px of headroom inside it are added to its width; row 3
    // then starts at 379 + 284 = 663.
    expectBar(g.assetBars[1], 379, 275 + 9, "250 000 Mbit across layer 1's headroom");
    expectBar(g.assetBars[2], 0, 0, "excluded");
    expectBar(g.assetBars[3], 663, 110, "100 000 Mbit on layer 2");
    // 20 000 of ROM data is 22 px, so the data end at 773 + 22 = 795.
    expectBar(g.rom1, 773, 22, "ROM data");
    EXPECT_EQ(g.LinieLBLastLinie1.left, 795);
    EXPECT_FALSE(g.CanvasLayerBreak0.visible || g.CanvasLayerBreak2.visible);
    EXPECT_FALSE(g.ChbShowLayerbreakEnabled || g.ChbShowLayerbreakChecked);

    // ROM data reaching the headroom span it; a row beginning there begins after it.
    const LayerBreakGeometry rom = geometryOf({kBD100, 3, std::nullopt, 30000, 0, {500000}, {}});
    // 500 000 is 549.4 → 549 px; the ROM data start at 598, reach the gap and take its 9 px into
    // their width, ending at 640.
    expectBar(rom.assetBars[0], 49, 549, "500 000 Mbit");
    expectBar(rom.rom1, 598, 33 + 9, "ROM data across layer 1's headroom");
    EXPECT_EQ(rom.LinieLBLastLinie1.left, 640);
    const LayerBreakAnalysis a =
        CheckForLayerBreak(buildProject({kBD100, 3, std::nullopt, 0, 0, {}, {}}), false);
    // An empty project still yields the gap; taking off layer 0's headroom gives the megabits of
    // rows that end exactly at it.
    const double toGap = a.runGap->start - a.myHeadroomLayer[0]; // 517 867.48 into the run
    EXPECT_NEAR(toGap, 517867.48, 1e-6);
    const LayerBreakGeometry after = geometryOf({kBD100, 3, std::nullopt, 0, 0, {toGap, 1000}, {}});
    // A row of exactly that size ends at the headroom without spanning it (517 867.48 → 569.06 →
    // 569 px), and the next, 1000 Mbit → 1 px, starts past the headroom at 627.
    expectBar(after.assetBars[0], 49, 569, "up to the headroom");
    expectBar(after.assetBars[1], 49 + 569 + 9, 1, "after it");
}

TEST(LayerBreakGeometry, TinyAssetsDoNotMoveTheRun) {
    const LayerBreakGeometry g = geometryOf({kHD30, 4, std::nullopt, 0, 0, {1, 1, 1}, {}});
    // HD-30's 9600 of 240 000 is 35 px; each 1-Mbit row rounds to 0 px, and all three, like the
    // data end, stay at 75.
    expectBar(g.headroom[0], 40, 35, "headroom 0");
    for (int i = 0; i < 3; ++i) expectBar(g.assetBars[i], 75, 0, "1 Mbit");
    EXPECT_EQ(g.LinieLBLastLinie1.left, 75);
}

TEST(LayerBreakGeometry, OverfullDiscRunsPastTheEnd) {
    const LayerBreakGeometry g = geometryOf({kDVD5, 4, std::nullopt, 2000, 0, {30000, 30000}, {}});
    // DVD-5's 1504 of 37 600 is 35 px and each 30 000 is 702 px, so the second row starts at 777
    // and the ROM data, 2000 → 47 px, end at 1526, past the bar's right edge at 920.
    expectBar(g.assetBars[0], 75, 702, "first");
    expectBar(g.assetBars[1], 777, 702, "second");
    expectBar(g.rom1, 1479, 47, "ROM data");
    EXPECT_EQ(g.LinieLBLastLinie1.left, 1526);
    EXPECT_GT(g.LinieLBLastLinie1.left, L + W);
}

// The window draws in a frame 1000 px wide from the disc bar's left: what runs past its end is
// cut there, and what starts past it is hidden; the rest stays where it was.
TEST(LayerBreakGeometry, OverfullDiscKeptInsideTheFrame) {
    LayerBreakGeometry g = geometryOf({kDVD5, 4, std::nullopt, 2000, 0, {30000, 30000}, {}});
    // The copy from before clipping shows that bars inside the frame keep their place.
    const LayerBreakGeometry before = g;
    const int frameRight = L + 1000;
    keepInsideFrame(g, frameRight);
    expectBar(g.assetBars[0], 75, 702, "first, inside");
    // frameRight is 1040, so the second row is cut to 263 px, while the ROM bar at 1479 and its
    // line both start past 1040 and are hidden.
    expectBar(g.assetBars[1], 777, frameRight - 777, "second, cut at the frame");
    EXPECT_FALSE(g.rom1.visible);
    EXPECT_FALSE(g.LinieLBLastLinie1.visible);
    expectBar(g.headroom[0], before.headroom[0].left, before.headroom[0].width, "headroom");
    EXPECT_EQ(g.LinieLB6.left, before.LinieLB6.left);

    // Two-sided: side 2's data and the ROM bar crossing the end.
    LayerBreakGeometry t = geometryOf({kDVD18, 4, std::nullopt, 0, 3000, {100, 70000, 60000}, {}});
    keepInsideFrame(t, frameRight);
    for (const Bar* b : {&t.assetBars[0], &t.assetBars[1], &t.assetBars[2], &t.rom2,
                         &t.LinieLBLastLinie2, &t.headroom[3]})
        if (b->visible) {
            EXPECT_LE(b->left + b->width, frameRight);
        }
}

TEST(LayerBreakGeometry, SingleLayerParksTheOtherHeadroomBars) {
    // On DVD-5 only layer 0's headroom is drawn: the others get width 0, side 2's data line rests
    // at 75 with side 1's, and the second-layer lines are hidden.
    const LayerBreakGeometry g = geometryOf({kDVD5, 4, std::nullopt, 0, 0, {1000}, {}});
    expectBar(g.headroom[0], 40, 35, "headroom 0");
    for (int k = 1; k < 4; ++k) EXPECT_EQ(g.headroom[k].width, 0) << k;
    EXPECT_EQ(g.LinieLB5.left, 40);
    EXPECT_EQ(g.LinieLB6.left, 75);
    EXPECT_EQ(g.LinieLBLastLinie2.left, 75);
    EXPECT_FALSE(g.LinieLB7.visible || g.LinieLB8.visible);
    EXPECT_FALSE(g.CanvasLayerBreak0.visible || g.CanvasLayerBreak2.visible);
    EXPECT_FALSE(g.ChbShowLayerbreakEnabled || g.ChbShowLayerbreakChecked);
}

// h = 4 on DVD-18: 2 % of each 440 px side, 9 px per layer.
TEST(LayerBreakGeometry, DVD18TwoSides) {
    const LayerBreakGeometry g =
        geometryOf({kDVD18, 4, std::nullopt, 0, 0, {30000, 30000, 10000, 1}, {}});
    // 1366.4 of the 68 320 on a 440 px side is 8.8, so 9 px per layer.
    expectBar(g.headroom[0], 40, 9, "headroom 0");
    expectBar(g.headroom[1], 471, 10, "headroom 1, one pixel wider");
    expectBar(g.headroom[2], 480, 9, "headroom 2");
    expectBar(g.headroom[3], 911, 9, "headroom 3");
    // LB8 and LB9 both sit at 480, where side 2 begins.
    const std::vector<std::pair<const Bar*, int>> lines = {
        {&g.LinieLB5, 40},  {&g.LinieLB6, 49},   {&g.LinieLB7, 471},  {&g.LinieLB8, 480},
        {&g.LinieLB9, 480}, {&g.LinieLB11, 911}, {&g.LinieLB12, 919},
    };
    for (const auto& [line, left] : lines) {
        EXPECT_TRUE(line->visible);
        EXPECT_EQ(line->left, left);
    }

    // 30 000 of 68 320 on 440 px is 193 px, so side 1's data end at 49 + 193 + 193 = 435.
    expectBar(g.assetBars[0], 49, 193, "side 1");
    expectBar(g.assetBars[1], 242, 193, "side 1");
    // Row 2 starts after side 2's headroom at 480 + 9 = 489; row 3, 1 Mbit, rounds to 0 px at its
    // end, 553.
    expectBar(g.assetBars[2], 489, 64, "taken back to side 2");
    expectBar(g.assetBars[3], 553, 0, "side 2 after closing side 1");
    EXPECT_EQ(g.LinieLBLastLinie1.left, 435);
    EXPECT_EQ(g.LinieLBLastLinie2.left, 553);
    // Side 1's P = 31 367.4 is 202 px in (242) and the range ends at layer 0's strip end 260; side
    // 2's P = 6367.9 is 41 px in (521) and the range ends at its data, 553.
    expectBar(g.CanvasLayerBreak0, 242, 260 - 242, "side 1 range to the end of layer 0");
    expectBar(g.CanvasLayerBreak2, 521, 553 - 521, "side 2 range to the end of its data");
}

TEST(LayerBreakGeometry, DVD18RomBarsFollowEachSide) {
    const LayerBreakGeometry g =
        geometryOf({kDVD18, 4, std::nullopt, 1000, 2000, {70000, 100}, {}});
    EXPECT_EQ(g.assetBars[0].left, 489); // side 1 stays empty
    expectBar(g.rom1, 49, 6, "ROM side 1");
    EXPECT_EQ(g.LinieLBLastLinie1.left, 55);
    // 489 + 451 + 1: the 70 000 row is 451 px and the 100 row 1 px.
    expectBar(g.rom2, 489 + 451 + 1, 13, "ROM side 2");
    EXPECT_EQ(g.LinieLBLastLinie2.left, 954);
}

TEST(LayerBreakGeometry, DVD14HidesEveryBar) {
    // DVD-14 hides every bar and line listed plus each row bar but keeps the strips visible; the
    // box is disabled while show stays checked.
    const LayerBreakGeometry g = geometryOf({kDVD14, 4, std::nullopt, 100, 0, {1000, 2000}, {}});
    EXPECT_TRUE(g.STSorryDVD14Visible);
    EXPECT_FALSE(g.ChbShowLayerbreakEnabled);
    EXPECT_TRUE(g.ChbShowLayerbreakChecked);
    std::vector<const Bar*> bars = {&g.rom1,
                                    &g.rom2,
                                    &g.LinieLBLastLinie1,
                                    &g.LinieLBLastLinie2,
                                    &g.CanvasLayerBreak0,
                                    &g.CanvasLayerBreak2,
                                    &g.LinieLB5,
                                    &g.LinieLB12};
    for (const Bar& b : g.headroom) bars.push_back(&b);
    for (int i = 0; i < g.rowCount; ++i) bars.push_back(&g.assetBars[i]);
    EXPECT_EQ(g.rowCount, 2);
    for (const Bar* b : bars) EXPECT_FALSE(b->visible);
    for (const LayerStrip& s : g.layout.strips) EXPECT_TRUE(s.visible);
}

// One disc type at one bar width; lefts, widths, labelLefts and labels hold an entry per strip
// expected visible, and the strips past them must be hidden.
struct StripCase {
    int disc;
    int W;
    std::vector<int> lefts, widths, labelLefts;
    std::vector<std::string> labels;
};

TEST(StripLayout, StripsAndCentredLabelsByLayerCount) {
    // Strips split W by integer division (883 / 2 = 441, 880 / 3 = 293) and follow one another
    // from 40; each label's left is 60 px before its strip's centre, 40 + 440 / 2 − 60 = 200.
    // DVD-14 shows a fourth strip labelled unused.
    const std::vector<StripCase> cases = {
        {kDVD5, 880, {40}, {880}, {420}, {"Layer 0, Side 1"}},
        {kHD15, 880, {40}, {880}, {420}, {"Layer 0, Side 1"}},
        {kDVD9, 880, {40, 480}, {440, 440}, {200, 640}, {"Layer 0, Side 1", "Layer 1, Side 1"}},
        {kDVD9, 883, {40, 481}, {441, 441}, {200, 641}, {"Layer 0, Side 1", "Layer 1, Side 1"}},
        {kDVD10, 880, {40, 480}, {440, 440}, {200, 640}, {"Layer 0, Side 1", "Layer 0, Side 2"}},
        {kDVD3, 880, {40, 480}, {440, 440}, {200, 640}, {"Layer 0, Side 1", "Layer 0, Side 2"}},
        {kDVD18,
         880,
         {40, 260, 480, 700},
         {220, 220, 220, 220},
         {90, 310, 530, 750},
         {"Layer 0, Side 1", "Layer 1, Side 1", "Layer 0, Side 2", "Layer 1, Side 2"}},
        {kDVD14,
         883,
         {40, 260, 480, 700},
         {220, 220, 220, 220},
         {90, 310, 530, 750},
         {"Layer 0, Side 1", "Layer 1, Side 1", "Layer 0, Side 2", "unused"}},
        {kBD25, 880, {40}, {880}, {420}, {"Layer 0, Side 1"}},
        {kBD50, 880, {40, 480}, {440, 440}, {200, 640}, {"Layer 0, Side 1", "Layer 1, Side 1"}},
        // Three strips of 293 px, one per layer of the one side.
        {kBD100,
         880,
         {40, 333, 626},
         {293, 293, 293},
         {126, 419, 712},
         {"Layer 0, Side 1", "Layer 1, Side 1", "Layer 2, Side 1"}},
    };
    for (const StripCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "disc " << c.disc << " W " << c.W);
        const ProjectModel m = buildProject({c.disc, 4, std::nullopt, 0, 0, {0}, {}});
        const StripLayout s = stripLayout(m, L, c.W);
        for (std::size_t k = 0; k < 4; ++k) {
            const bool shown = k < c.lefts.size();
            EXPECT_EQ(s.strips[k].visible, shown) << k;
            EXPECT_EQ(s.labels[k].visible, shown) << k;
            if (!shown) continue;
            EXPECT_EQ(s.strips[k].left, c.lefts[k]) << k;
            EXPECT_EQ(s.strips[k].width, c.widths[k]) << k;
            EXPECT_EQ(s.labels[k].left, c.labelLefts[k]) << k;
            EXPECT_EQ(s.labels[k].text, c.labels[k]) << k;
        }
    }
}

TEST(AssetBarToolTip, PrefixByContentType) {
    ProjectModel m = makeNewProject(5);
    // Row 0 of a fresh project is reused for each type; the prefix follows the type and the text
    // ContentName, and an index at kContentTypeCount, past the last type, gives no tooltip.
    const std::pair<int, std::optional<std::string>> cases[] = {
        {catalog::kVideo, "Video: Intro"},
        {catalog::kMotionMenu, "Motion-Menu: Intro"},
        {catalog::kStillMenu, "Still-Menu: Intro"},
        {catalog::kSlideshow, "Slideshow: Intro"},
        {catalog::kTransition, "Transition: Intro"},
        {catalog::kContentTypeCount, std::nullopt}, // names no type
    };
    for (const auto& [type, want] : cases) {
        Row& r = m.row(0);
        r.ContentTypeIndex = type;
        r.ContentName = "Intro";
        EXPECT_EQ(assetBarToolTip(r), want) << type;
    }
}

TEST(AssetBarToolTip, TransitionUsesTheLocalizedText) {
    // The language changes to German before the geometry is built and back to default before any
    // check, so the copied tips hold German text and later tests run in the default language.
    SprachModul::setLanguage("de");
    ProjectModel m = makeNewProject(1);
    // applyEdit sets row 1's content type as an edit would; row 0 keeps the video type of a new
    // project.
    applyEdit(m, Edit::choice(EditKind::ContentType, 1, catalog::kTransition));
    m.row(1).ContentName = "Blende";
    const LayerBreakGeometry g = layerBreakGeometry(CheckForLayerBreak(m, true), m, L, T, W);
    const std::optional<std::string> tip = g.toolTips[1];
    const std::optional<std::string> video = g.toolTips[0];
    SprachModul::setLanguage("default");
    // Only the transition's prefix is translated; the video prefix stays Video under German.
    EXPECT_EQ(tip, "Übergang: Blende");
    EXPECT_EQ(video, "Video: " + m.row(0).ContentName);
}

} // namespace
