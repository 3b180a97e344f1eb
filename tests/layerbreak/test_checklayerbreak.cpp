/*
 * Checks CheckForLayerBreak against projects built by buildProject with set row totals, ROM data
 * and headroom, so every expected number can be worked by hand. A table of cases drives one
 * parameterised test: it compares the chosen routine, per-layer capacities and headroom, per-side
 * sums, row sides, data ends and break ranges. Smaller tests cover the show box per disc type,
 * DVD-14, the pop-up selection, the reset of stale values, row offsets, three-layer BD-100 and
 * layerBreakReport. In the cases, a range starts at half of a side's data plus ROM data, past its
 * first layer's headroom, plus one megabit: 30 000 / 2 + 1000 + 1 = 16 001.
 */
#include "layerbreak/checklayerbreak.h"
#include "layerbreak/layerbreakreport.h"
#include "layerbreaktestutil.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using namespace lbtest;

namespace {

// A side value per row as written in the cases: 0 none, 1 side 1, 2 side 2.
std::vector<int> sidesOf(const LayerBreakAnalysis& a) {
    // The analysis keeps a side enum per row; casting each to int, in row order up to rowCount,
    // lets whole rows be compared with the plain vectors written in the cases.
    std::vector<int> sides;
    for (int i = 0; i < a.rowCount; ++i) sides.push_back(static_cast<int>(a.side[i]));
    return sides;
}

// toDataEnd is true where the range stops at the end of the side's data (31 000 in
// DVD9DataFitLayer0) and false where the data pass layer 0 and the range stops at its capacity (34
// 160 in DVD9DataPassLayer0).
struct ExpectedRange {
    double start, end;
    bool toDataEnd;
};

// The project and show flag fed in, then every value the analysis should hold: layer0 and layer2
// are the data sums of side 1 and side 2, dataEnd is where each side's data end counted from that
// side's start, and an empty range0 or range2 means no range is expected.
struct AnalysisCase {
    const char* name;
    ProjectRecipe project;
    bool show;
    const char* routine;
    std::array<int, 4> maxLayer;
    std::array<double, 4> headroomLayer;
    double layer0, layer2;
    bool side1Full;
    std::vector<int> sides;
    std::array<double, 2> dataEnd;
    std::optional<ExpectedRange> range0, range2;
};

// Lets gtest print a failing parameter by its case name instead of its raw bytes.
void PrintTo(const AnalysisCase& c, std::ostream* os) {
    *os << c.name;
}

// In the DVD-9 cases the 2000 Mbit of headroom split into 1000 per layer, and dataEnd[0] is that
// 1000 plus included rows and ROM data: 1000 + 30 000 = 31 000. Excluded rows add nothing and get
// side 0; with every row excluded only ROM data count, so P = 3000 / 2 + 1000 + 1 = 2501. DVD-2,
// DVD-3 and DVD-4 run the DVD-9, DVD-10 and DVD-18 routines with their own capacities.
const std::vector<AnalysisCase> kAnalysisCases = {
    {"DVD9DataFitLayer0",
     {kDVD9, 4, 2000.0, 0, 0, {10000, 20000}, {}},
     true,
     "LayerBreakDVD9",
     {34160, 34160, 0, 0},
     {1000, 1000, 0, 0},
     30000,
     0,
     false,
     {1, 1},
     {31000, 0},
     ExpectedRange{16001, 31000, true},
     std::nullopt},
    {"DVD9DataPassLayer0",
     {kDVD9, 4, 2000.0, 0, 0, {20000, 30000}, {}},
     true,
     "LayerBreakDVD9",
     {34160, 34160, 0, 0},
     {1000, 1000, 0, 0},
     50000,
     0,
     false,
     {1, 1},
     {51000, 0},
     ExpectedRange{26001, 34160, false},
     std::nullopt},
    {"DVD9ExcludedRowSkipped",
     {kDVD9, 4, 2000.0, 0, 0, {10000, 99999, 20000}, {1}},
     true,
     "LayerBreakDVD9",
     {34160, 34160, 0, 0},
     {1000, 1000, 0, 0},
     30000,
     0,
     false,
     {1, 0, 1},
     {31000, 0},
     ExpectedRange{16001, 31000, true},
     std::nullopt},
    {"DVD9NoIncludedRowWithRom",
     {kDVD9, 4, 2000.0, 3000, 0, {5000}, {0}},
     true,
     "LayerBreakDVD9",
     {34160, 34160, 0, 0},
     {1000, 1000, 0, 0},
     0,
     0,
     false,
     {0},
     {4000, 0},
     ExpectedRange{2501, 4000, true},
     std::nullopt},
    {"DVD9ShowOff",
     {kDVD9, 4, 2000.0, 0, 0, {10000, 20000}, {}},
     false,
     "LayerBreakDVD9",
     {34160, 34160, 0, 0},
     {1000, 1000, 0, 0},
     30000,
     0,
     false,
     {1, 1},
     {31000, 0},
     std::nullopt,
     std::nullopt},
    // HD-30 reserves the whole headroom on each layer: 4 % of 240 000 twice.
    {"HD30WholeHeadroomPerLayer",
     {kHD30, 4, std::nullopt, 0, 0, {1000}, {}},
     true,
     "LayerBreakHDDVD30",
     {120000, 120000, 0, 0},
     {9600, 9600, 0, 0},
     1000,
     0,
     false,
     {1},
     {10600, 0},
     ExpectedRange{500 + 9600 + 1, 10600, true},
     std::nullopt},
    // DVD-10 runs over both sides as one sequence, its side-2 ROM data included.
    {"DVD10OneRunWithBothRoms",
     {kDVD10, 4, std::nullopt, 100, 300, {40000}, {}},
     true,
     "LayerBreakDVD10",
     {37600, 37600, 0, 0},
     {1504, 1504, 0, 0},
     40000,
     0,
     false,
     {1},
     {1504 + 40000 + 400, 0},
     ExpectedRange{20200 + 1504 + 1, 37600, false},
     std::nullopt},
    // 60 000 + 2 732.8 < 68 320 keeps two rows on side 1; the third closes it, and a later row
    // small enough for side 1 still goes to side 2.
    {"DVD18ThirdRowClosesSide1",
     {kDVD18, 4, std::nullopt, 0, 0, {30000, 30000, 10000, 1}, {}},
     true,
     "LayerBreakDVD18",
     {34160, 34160, 34160, 34160},
     {1366.4, 1366.4, 1366.4, 1366.4},
     60000,
     10001,
     true,
     {1, 1, 2, 2},
     {61366.4, 11367.4},
     ExpectedRange{31367.4, 34160, false},
     ExpectedRange{5000.5 + 1366.4 + 1, 11367.4, true}},
    {"DVD18FirstRowExceedsSide1",
     {kDVD18, 4, std::nullopt, 500, 0, {70000, 100}, {}},
     true,
     "LayerBreakDVD18",
     {34160, 34160, 34160, 34160},
     {1366.4, 1366.4, 1366.4, 1366.4},
     0,
     70100,
     true,
     {2, 2},
     {1866.4, 71466.4},
     ExpectedRange{250 + 1366.4 + 1, 1866.4, true},
     ExpectedRange{35050 + 1366.4 + 1, 34160, false}},
    {"DVD18AllOnSide1",
     {kDVD18, 4, std::nullopt, 0, 0, {1000, 2000}, {}},
     false,
     "LayerBreakDVD18",
     {34160, 34160, 34160, 34160},
     {1366.4, 1366.4, 1366.4, 1366.4},
     3000,
     0,
     false,
     {1, 1},
     {4366.4, 1366.4},
     std::nullopt,
     std::nullopt},
    {"DVD4UsesTheDVD18Rules",
     {kDVD4, 0, std::nullopt, 0, 0, {22000}, {}},
     true,
     "LayerBreakDVD18",
     {10640, 10640, 10640, 10640},
     {0, 0, 0, 0},
     0,
     22000,
     true,
     {2},
     {0, 22000},
     ExpectedRange{1, 0, true},
     ExpectedRange{11001, 10640, false}},
    {"DVD5SingleLayer",
     {kDVD5, 4, std::nullopt, 700, 0, {1000, 2000}, {}},
     true,
     "LayerBreakDVD5",
     {37600, 0, 0, 0},
     {1504, 0, 0, 0},
     3000,
     0,
     false,
     {1, 1},
     {5204, 0},
     std::nullopt,
     std::nullopt},
    {"DVD1SingleLayer",
     {kDVD1, 0, std::nullopt, 0, 0, {1000}, {}},
     true,
     "LayerBreakDVD5",
     {11680, 0, 0, 0},
     {0, 0, 0, 0},
     1000,
     0,
     false,
     {1},
     {1000, 0},
     std::nullopt,
     std::nullopt},
    {"HD15SingleLayer",
     {kHD15, 4, std::nullopt, 0, 0, {1000}, {0}},
     true,
     "LayerBreakHDDVD15",
     {120000, 0, 0, 0},
     {4800, 0, 0, 0},
     0,
     0,
     false,
     {0},
     {4800, 0},
     std::nullopt,
     std::nullopt},
    {"DVD2SingleSequence",
     {kDVD2, 0, std::nullopt, 0, 0, {4000}, {}},
     true,
     "LayerBreakDVD9",
     {10640, 10640, 0, 0},
     {0, 0, 0, 0},
     4000,
     0,
     false,
     {1},
     {4000, 0},
     ExpectedRange{2001, 4000, true},
     std::nullopt},
    {"DVD3SingleSequence",
     {kDVD3, 0, std::nullopt, 0, 0, {4000}, {}},
     false,
     "LayerBreakDVD10",
     {11680, 11680, 0, 0},
     {0, 0, 0, 0},
     4000,
     0,
     false,
     {1},
     {4000, 0},
     std::nullopt,
     std::nullopt},
    {"BD25SingleLayer",
     {kBD25, 4, std::nullopt, 500, 0, {150000, 20000}, {}},
     true,
     "LayerBreakBD25",
     {200202, 0, 0, 0},
     {8008.08, 0, 0, 0},
     170000,
     0,
     false,
     {1, 1},
     {178508.08, 0},
     std::nullopt,
     std::nullopt},
    // H = 4 % of 400 404, split over the layers as on DVD-9: P = 135 000 + 8008.08 + 1; the
    // 278 008.08 of data and headroom pass the 200 202 of layer 0.
    {"BD50DataPassLayer0",
     {kBD50, 4, std::nullopt, 0, 0, {150000, 120000}, {}},
     true,
     "LayerBreakBD50",
     {200202, 200202, 0, 0},
     {8008.08, 8008.08, 0, 0},
     270000,
     0,
     false,
     {1, 1},
     {278008.08, 0},
     ExpectedRange{143009.08, 200202, false},
     std::nullopt},
    // P = (150 000 + 1000) / 2 + 8008.08 + 1; 159 008.08 fits layer 0.
    {"BD50DataFitLayer0WithRom",
     {kBD50, 4, std::nullopt, 1000, 0, {100000, 50000}, {}},
     true,
     "LayerBreakBD50",
     {200202, 200202, 0, 0},
     {8008.08, 8008.08, 0, 0},
     150000,
     0,
     false,
     {1, 1},
     {159008.08, 0},
     ExpectedRange{83509.08, 159008.08, true},
     std::nullopt},
};

// Adds nothing to TestWithParam; it only gives TEST_P a fixture to take the table's cases.
class AnalysisTable : public ::testing::TestWithParam<AnalysisCase> {};

// A mismatch in whether a range exists ends this helper only; the test goes on with its other
// checks.
void expectRange(const std::optional<BreakRange>& actual, const std::optional<ExpectedRange>& want,
                 const char* which) {
    SCOPED_TRACE(which);
    ASSERT_EQ(actual.has_value(), want.has_value());
    if (!want) return;
    // The tolerance absorbs floating sums such as 5000.5 + 1366.4 + 1.
    EXPECT_NEAR(actual->start, want->start, 1e-6);
    EXPECT_NEAR(actual->end, want->end, 1e-6);
    EXPECT_EQ(actual->toDataEnd, want->toDataEnd);
}

TEST_P(AnalysisTable, PlacesRowsAndRange) {
    const AnalysisCase& c = GetParam();
    const ProjectModel m = buildProject(c.project);
    const LayerBreakAnalysis a = CheckForLayerBreak(m, c.show);

    EXPECT_EQ(a.routine, c.routine);
    EXPECT_EQ(a.myMaxLayer, c.maxLayer);
    for (int k = 0; k < 4; ++k) EXPECT_NEAR(a.myHeadroomLayer[k], c.headroomLayer[k], 1e-6) << k;
    EXPECT_NEAR(a.myLayer[0], c.layer0, 1e-6);
    EXPECT_NEAR(a.myLayer[2], c.layer2, 1e-6);
    // Layer sums live in indices 0 and 2, one per side; the indices of each side's second layer
    // stay 0 in every case here.
    EXPECT_EQ(a.myLayer[1], 0);
    EXPECT_EQ(a.myLayer[3], 0);
    // Both layers of side 1 are flagged full together, only in the cases run by the DVD-18 rules
    // where a row had to go to side 2; side 2's flags stay off.
    EXPECT_EQ(a.LayerIstVoll[0], c.side1Full);
    EXPECT_EQ(a.LayerIstVoll[1], c.side1Full);
    EXPECT_FALSE(a.LayerIstVoll[2] || a.LayerIstVoll[3]);
    EXPECT_EQ(sidesOf(a), c.sides);
    EXPECT_NEAR(a.dataEnd[0], c.dataEnd[0], 1e-6);
    EXPECT_NEAR(a.dataEnd[1], c.dataEnd[1], 1e-6);
    expectRange(a.range0, c.range0, "range0");
    expectRange(a.range2, c.range2, "range2");
    // Each side's minimum break point is the start of its range, and 0 where no range is expected,
    // so turning show off clears it as well.
    EXPECT_NEAR(a.myMinPointMBitForLBLayer[0], c.range0 ? c.range0->start : 0, 1e-6);
    EXPECT_NEAR(a.myMinPointMBitForLBLayer[2], c.range2 ? c.range2->start : 0, 1e-6);
    EXPECT_EQ(a.myMinPointMBitForLBLayer[1], 0);
    // The maximum points stay zero in every case; the far end of a range is carried only in the
    // range itself.
    EXPECT_EQ(a.myMaxPointMBitForLBLayer, (std::array<double, 3>{}));
    EXPECT_TRUE(a.barsVisible);
    EXPECT_FALSE(a.STSorryDVD14Visible);
}

// Case names become test names, so each must be unique and made only of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(LayerBreak, AnalysisTable, ::testing::ValuesIn(kAnalysisCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The show-layer-break box by disc type: cleared and disabled on single-layer discs, disabled
// with its state kept on DVD-14, left to the user elsewhere.
struct BoxCase {
    // checkedBefore is the show flag passed in, checkedAfter the box state the analysis reports,
    // and note whether the DVD-14 notice shows.
    int disc;
    bool checkedBefore;
    bool enabled, checkedAfter, note;
};

TEST(CheckForLayerBreak, ShowBoxAndNoteByDiscType) {
    const BoxCase cases[] = {
        {kDVD1, true, false, false, false},  {kDVD5, true, false, false, false},
        {kHD15, true, false, false, false},  {kDVD2, true, true, true, false},
        {kDVD9, false, true, false, false},  {kDVD10, true, true, true, false},
        {kDVD18, true, true, true, false},   {kHD30, true, true, true, false},
        {kDVD14, true, false, true, true},   {kDVD14, false, false, false, true},
        {kBD25, true, false, false, false},  {kBD50, true, true, true, false},
        {kBD100, true, false, false, false},
    };
    for (const BoxCase& c : cases) {
        SCOPED_TRACE(c.disc);
        const ProjectModel m = buildProject({c.disc, 4, std::nullopt, 0, 0, {1000}, {}});
        const LayerBreakAnalysis a = CheckForLayerBreak(m, c.checkedBefore);
        EXPECT_EQ(a.ChbShowLayerbreakEnabled, c.enabled);
        EXPECT_EQ(a.ChbShowLayerbreakChecked, c.checkedAfter);
        EXPECT_EQ(a.STSorryDVD14Visible, c.note);
        // The bars are shown exactly when the DVD-14 notice is not.
        EXPECT_EQ(a.barsVisible, !c.note);
    }
}

// Even with show on, no range or minimum point appears for the discs listed, BD-100's three layers
// among them.
TEST(CheckForLayerBreak, SingleLayerShowsNoRangeEvenWhenAsked) {
    for (int disc : {kDVD1, kDVD5, kHD15, kBD25, kBD100}) {
        const LayerBreakAnalysis a =
            CheckForLayerBreak(buildProject({disc, 4, std::nullopt, 0, 0, {1000}, {}}), true);
        EXPECT_FALSE(a.range0 || a.range2) << disc;
        EXPECT_EQ(a.myMinPointMBitForLBLayer[0], 0) << disc;
    }
}

// DVD-14 gets the routine name DVD-14 and family None; every row stays at side 0 and no capacity
// or range is set.
TEST(CheckForLayerBreak, DVD14RunsNoRoutine) {
    const ProjectModel m = buildProject({kDVD14, 4, std::nullopt, 0, 0, {1000, 2000}, {}});
    const LayerBreakAnalysis a = CheckForLayerBreak(m, true);
    EXPECT_EQ(a.routine, "DVD-14");
    EXPECT_EQ(a.family, LayerBreakFamily::None);
    EXPECT_EQ(sidesOf(a), (std::vector<int>{0, 0}));
    EXPECT_EQ(a.myMaxLayer, (std::array<int, 4>{}));
    EXPECT_FALSE(a.range0 || a.range2);
}

// The routine follows controls.DiscTypePopUp rather than the disc type the project was built with.
TEST(CheckForLayerBreak, FollowsThePopUpSelection) {
    ProjectModel m = buildProject({kDVD5, 4, std::nullopt, 0, 0, {1000}, {}});
    m.controls.DiscTypePopUp = kDVD9; // selected, model not yet updated
    EXPECT_EQ(CheckForLayerBreak(m, true).routine, "LayerBreakDVD9");
}

// A routine run on values left by another disc family keeps nothing of them.
TEST(LayerBreakRoutines, ResetTheWorkingValuesFirst) {
    const ProjectModel dvd18 = buildProject({kDVD18, 4, std::nullopt, 0, 0, {70000, 10}, {}});
    LayerBreakAnalysis a = CheckForLayerBreak(dvd18, true);
    // Makes sure the DVD-18 run left a full side 1 and a side-2 range behind, so the checks below
    // show they were cleared rather than never set.
    ASSERT_TRUE(a.LayerIstVoll[0] && a.range2);

    const ProjectModel dvd5 = buildProject({kDVD5, 4, std::nullopt, 0, 0, {10, 20}, {}});
    // The DVD-5 routine runs directly on the same analysis: routine name, capacities, side-2 sum,
    // full flags, minimum point and ranges must all be its own, and both rows land on side 1.
    LayerBreakDVD5(dvd5, a);
    EXPECT_EQ(a.routine, "LayerBreakDVD5");
    EXPECT_EQ(a.myMaxLayer, (std::array<int, 4>{37600, 0, 0, 0}));
    EXPECT_EQ(a.myLayer[2], 0);
    EXPECT_FALSE(a.LayerIstVoll[0] || a.LayerIstVoll[1]);
    EXPECT_EQ(a.myMinPointMBitForLBLayer[2], 0);
    EXPECT_FALSE(a.range0 || a.range2);
    EXPECT_EQ(sidesOf(a), (std::vector<int>{1, 1}));
}

// Rows are laid one after another from the end of their side's headroom.
TEST(LayerBreakRoutines, RowStartsAccumulatePerSide) {
    // Offsets count within each side: rows 0 and 1 start at 1366.4 and 1366.4 + 30 000, rows 2 and
    // 3 again at 1366.4 and 1366.4 + 10 000. Each side's ROM data follow its last row, 1366.4 + 10
    // 000 + 7 = 11 373.4 on side 2, and side 2 begins at 2 × 34 160 = 68 320.
    const ProjectModel m =
        buildProject({kDVD18, 4, std::nullopt, 250, 40, {30000, 30000, 10000, 7}, {}});
    const LayerBreakAnalysis a = CheckForLayerBreak(m, true);
    EXPECT_NEAR(a.rowStart[0], 1366.4, 1e-9);
    EXPECT_NEAR(a.rowStart[1], 31366.4, 1e-9);
    EXPECT_NEAR(a.rowStart[2], 1366.4, 1e-9);
    EXPECT_NEAR(a.rowStart[3], 11366.4, 1e-9);
    EXPECT_NEAR(a.rom[0].start, 61366.4, 1e-9);
    EXPECT_NEAR(a.rom[0].length, 250, 1e-9);
    EXPECT_NEAR(a.rom[1].start, 11373.4, 1e-9);
    EXPECT_NEAR(a.rom[1].length, 40, 1e-9);
    EXPECT_EQ(a.sideStart, (std::array<double, 2>{0, 68320}));
}

// BD-100 with 3 % headroom: 24 024.78 MBit, 8008.26 on each layer of 266 942. Layer 0 keeps it
// at its start, layers 1 and 2 at their end; the run passes over layer 1's at 525 875.74.
struct ThreeLayerExpectation {
    // rowStart is where each row begins in the run, 0 for an excluded one; romStart and dataEnd
    // count layer 1's headroom once the run has passed it.
    std::vector<double> rowStart;
    double romStart, dataEnd;
    std::array<std::array<double, 2>, 3> layerData; // start and end from each layer's start
};

// Checks what every BD-100 case shares, namely 266 942 on each of three layers, 8008.26 and 1 % of
// headroom on each, the gap at 2 × 266 942 − 8008.26 = 525 875.74, no range and a disabled,
// unchecked box; then the case's own row starts, ROM start, data end and per-layer spans.
void expectThreeLayers(const LayerBreakAnalysis& a, const ThreeLayerExpectation& e) {
    const double h = 24024.78 / 3;
    EXPECT_EQ(a.routine, "LayerBreakBD100");
    EXPECT_EQ(a.family, LayerBreakFamily::ThreeLayer);
    EXPECT_EQ(a.myMaxLayer, (std::array<int, 4>{266942, 266942, 266942, 0}));
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(a.myHeadroomLayer[k], h, 1e-6) << k;
    EXPECT_EQ(a.myHeadroomLayer[3], 0);
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(a.myHeadroomProzentLayer[k], 1, 1e-9) << k;
    // ASSERT, because the gap is dereferenced below.
    ASSERT_TRUE(a.runGap);
    EXPECT_NEAR(a.runGap->start, 525875.74, 1e-6);
    EXPECT_NEAR(a.runGap->length, h, 1e-6);
    for (std::size_t i = 0; i < e.rowStart.size(); ++i)
        EXPECT_NEAR(a.rowStart[i], e.rowStart[i], 1e-6) << i;
    EXPECT_NEAR(a.rom[0].start, e.romStart, 1e-6);
    EXPECT_NEAR(a.dataEnd[0], e.dataEnd, 1e-6);
    for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(a.layerData[k].start, e.layerData[k][0], 1e-6) << k;
        EXPECT_NEAR(a.layerData[k].end(), e.layerData[k][1], 1e-6) << k;
    }
    EXPECT_FALSE(a.range0 || a.range2);
    EXPECT_FALSE(a.ChbShowLayerbreakEnabled || a.ChbShowLayerbreakChecked);
}

TEST(LayerBreakBD100, RowReachingLayer1sHeadroomContinuesAfterIt) {
    // 300 000 ends on layer 1; 250 000 reaches the headroom at 517 867.48 into the run and goes
    // on after it; the 20 000 of ROM data close the run.
    const LayerBreakAnalysis a = CheckForLayerBreak(
        buildProject({kBD100, 3, std::nullopt, 20000, 0, {300000, 250000, 7, 100000}, {2}}), true);
    EXPECT_EQ(sidesOf(a), (std::vector<int>{1, 1, 0, 1}));
    // myLayer[0] sums the included rows, 300 000 + 250 000 + 100 000; row 3 starts past the gap at
    // 8008.26 + 550 000 + 8008.26 = 566 016.52.
    EXPECT_NEAR(a.myLayer[0], 650000, 1e-9);
    // 670 000 of data: 258 933.74 on each of layers 0 and 1, 152 132.52 on layer 2.
    expectThreeLayers(a, {{8008.26, 308008.26, 0, 566016.52},
                          666016.52,
                          686016.52,
                          {{{8008.26, 266942}, {0, 258933.74}, {0, 152132.52}}}});
}

// With 500 000 of rows the ROM data start at 508 008.26 and cross the gap, so the data end at
// 8008.26 + 530 000 + 8008.26 and layer 2 holds 530 000 − 2 × 258 933.74 = 12 132.52. In the empty
// case nothing reaches the gap, so it is not added and the run stops at 8008.26.
TEST(LayerBreakBD100, RomDataReachingTheHeadroomAndAnEmptyDisc) {
    // 500 000 of assets, then 30 000 of ROM data across the headroom.
    expectThreeLayers(
        CheckForLayerBreak(buildProject({kBD100, 3, std::nullopt, 30000, 0, {500000}, {}}), true),
        {{8008.26}, 508008.26, 546016.52, {{{8008.26, 266942}, {0, 258933.74}, {0, 12132.52}}}});
    // Nothing at all: the data end at layer 0's headroom, no layer holds data.
    expectThreeLayers(
        CheckForLayerBreak(buildProject({kBD100, 3, std::nullopt, 0, 0, {5}, {0}}), false),
        {{0}, 8008.26, 8008.26, {{{8008.26, 8008.26}, {0, 0}, {0, 0}}}});
}

TEST(LayerBreakBD100, DataPastTheDiscStayOnTheLastLayer) {
    const LayerBreakAnalysis a =
        CheckForLayerBreak(buildProject({kBD100, 3, std::nullopt, 0, 0, {900000}, {}}), true);
    // Layers 0 and 1 take 258 933.74 each and layer 2 the remaining 382 132.52, more than it
    // holds; the data end then lies past the disc's 800 826.
    EXPECT_NEAR(a.layerData[2].length, 900000 - 2 * 258933.74, 1e-6);
    EXPECT_NEAR(a.dataEnd[0], 8008.26 + 900000 + 8008.26, 1e-6);
    EXPECT_GT(a.dataEnd[0], 800826);
}

TEST(LayerBreakReport, CarriesTheAnalysisWithTheRangeOn) {
    const ProjectModel m =
        buildProject({kDVD18, 4, std::nullopt, 0, 0, {30000, 30000, 10000}, {1}});
    // layerBreakReport takes only the model, yet its ranges are present, as in an analysis with
    // show on.
    const LayerBreakReport r = layerBreakReport(m);
    EXPECT_EQ(r.routine, "LayerBreakDVD18");
    EXPECT_EQ(r.myMaxLayer, (std::array<int, 4>{34160, 34160, 34160, 34160}));
    // Row 1 is excluded, so side 1 holds 40 000 and is not full; the range starts at 40 000 / 2 +
    // 1366.4 + 1 and ends at layer 0's 34 160, since the data end at 41 366.4.
    EXPECT_NEAR(r.myLayer0, 40000, 1e-9);
    EXPECT_FALSE(r.Layer0IstVoll);
    ASSERT_TRUE(r.range0 && r.range2);
    EXPECT_NEAR(r.range0->start, 20000 + 1366.4 + 1, 1e-9);
    EXPECT_NEAR(r.range0->end, 34160, 1e-9);
    // Side 2 is empty, so its minimum point is its headroom plus one megabit.
    EXPECT_NEAR(r.myMinPointMBitForLBLayer2, 1366.4 + 1, 1e-9);
    ASSERT_EQ(r.side.size(), 3u);
    EXPECT_EQ(r.side[0], 1);
    // Where the analysis gives side 0 the report gives no side at all, as the DVD-14 report below
    // shows too.
    EXPECT_EQ(r.side[1], std::nullopt);
    EXPECT_EQ(r.side[2], 1);

    const LayerBreakReport dvd14 = layerBreakReport(buildProject({kDVD14, 4, {}, 0, 0, {5}, {}}));
    EXPECT_EQ(dvd14.routine, "DVD-14");
    EXPECT_FALSE(dvd14.range0 || dvd14.range2);
    EXPECT_EQ(dvd14.side, (std::vector<std::optional<int>>{std::nullopt}));
}

} // namespace
