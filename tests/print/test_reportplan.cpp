/*
 * Checks the layout buildReportPlan produces by reading back each page's draw operations rather
 * than pixels. Plans are built with a fixed date and a font that counts bytes, so every width and
 * position can be worked out by hand; expected positions are offsets from x0. blocks[0] is the
 * header and blocks[1] the summary; the rest are asset blocks. Each block is made of 12-unit rows
 * whose texts sit 2 above the row's bottom line D, with separators running from D − 12 to D.
 * Projects are calculated with berechneContent before planning, and tests that switch
 * SprachModul's language set it back to default.
 */
#include "common/version.h"
#include "engine/calculation.h"
#include "engine/discsettings.h"
#include "engine/projectmodel.h"
#include "engine/testutil.h"
#include "print/reportplan.h"
#include "texts/sprachmodul.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

using namespace report;

namespace {

// 842 − 2 × 36 = 770.
constexpr int kA4Height = 770; // A4 less 36 units at top and bottom
// Every expected x below is an offset from the report's left edge.
constexpr double x0 = kLeft;

// A deterministic font: 5 units per byte, 6 in bold.
double measure(const std::string& text, bool bold) {
    // Counts bytes, not letters: "Page 1" is 30 units, and a two-byte letter such as Ü is 10.
    return static_cast<double>(text.size()) * (bold ? 6 : 5);
}

ReportPlan plan(const ProjectModel& m, int height = kA4Height, char decimalSeparator = '.') {
    // The fixed date lets the header's right-aligned date be measured exactly; the decimal
    // separator defaults to '.'.
    return buildReportPlan(m, height, "12/13/26 - 18:00:00", measure, decimalSeparator);
}

std::vector<TextOp> texts(const ReportPage& page) {
    // Texts come in the order they are drawn, so the first match of a search is the earliest
    // drawn.
    std::vector<TextOp> out;
    for (const DrawOp& op : page.ops)
        if (const auto* t = std::get_if<TextOp>(&op)) out.push_back(*t);
    return out;
}

std::optional<TextOp> findTextOpt(const ReportPage& page, const std::string& text) {
    for (const TextOp& t : texts(page))
        if (t.text == text) return t;
    return std::nullopt;
}

// The text on a baseline placed at an anchor (x0 + n).
std::optional<TextOp> textAtOpt(const ReportPage& page, double baseline, double n) {
    // Matches the anchor, not x, so right-aligned values are found by the column they end at. Both
    // coordinates are compared exactly.
    for (const TextOp& t : texts(page))
        if (t.baseline == baseline && t.anchor == x0 + n) return t;
    return std::nullopt;
}

// The same for texts that must be there: a missing one fails the test and reads as "<missing>".
TextOp required(std::optional<TextOp> t, const std::string& what) {
    if (t) return *t;
    ADD_FAILURE() << "no text " << what;
    // Far-off coordinates and a visible text make every later check on it fail instead of crashing
    // on an empty optional.
    return TextOp{-1000, -1000, "<missing>", false, kBlack, Align::Left, -1000};
}
TextOp findText(const ReportPage& page, const std::string& text) {
    return required(findTextOpt(page, text), text);
}
TextOp textAt(const ReportPage& page, double baseline, double n) {
    return required(textAtOpt(page, baseline, n),
                    "on baseline " + std::to_string(baseline) + " at " + std::to_string(n));
}

// Only vertical lines exactly one row high with their bottom at D count. They come back as offsets
// from x0, sorted so draw order does not matter.
std::vector<double> separatorsOfRow(const ReportPage& page, double D) {
    std::vector<double> out;
    for (const DrawOp& op : page.ops)
        if (const auto* l = std::get_if<LineOp>(&op))
            if (l->x1 == l->x2 && l->y1 == D - 12 && l->y2 == D) out.push_back(l->x1 - x0);
    std::sort(out.begin(), out.end());
    return out;
}

std::vector<FrameOp> frames(const ReportPage& page) {
    std::vector<FrameOp> out;
    for (const DrawOp& op : page.ops)
        if (const auto* f = std::get_if<FrameOp>(&op)) out.push_back(*f);
    return out;
}

// Rows without a block, such as rows with no megabits, give nullptr.
const BlockExtent* assetBlock(const ReportPlan& p, int row) {
    for (const BlockExtent& b : p.blocks)
        if (b.kind == BlockExtent::Kind::Asset && b.row == row) return &b;
    return nullptr;
}

// Valid only for texts at full size; the large-value test scales this by the text's size.
double endOf(const TextOp& t) {
    return t.x + measure(t.text, t.bold);
}

ProjectModel projectWith(std::initializer_list<RowRecipe> rows) {
    ProjectModel m = testutil::newProject();
    int i = 0;
    for (const RowRecipe& s : rows) buildRow(m, i++, s);
    // Calculating first gives the rows the totals the report reads; a row left at zero gets no
    // block.
    berechneContent(m);
    return m;
}

// Audio index 11 by default, the same index the feature-film fixture notes as AC-3 448.
RowRecipe video(int seconds, int audio1 = 11) {
    RowRecipe s;
    s.seconds = seconds;
    s.audio[0] = audio1;
    return s;
}

// --- Header and summary -------------------------------------------------------------------------

TEST(ReportPlan, HeaderAndSummaryCoordinates) {
    struct Case {
        const char* name;
        int seconds;
        double summaryHeight;
    };
    // The overfull case's summary is one row taller: 132 − 120 = 12, the row of the Disc is full
    // note.
    for (const Case c : {Case{"fits", 600, 120}, Case{"overfull", 4000, 132}}) {
        SCOPED_TRACE(c.name);
        ProjectModel m = projectWith({video(c.seconds)});
        m.NameEFProjet = "Feature";
        m.NameEFAuthor = "J. Doe";
        const ReportPlan p = plan(m);
        const ReportPage& page = p.pages.at(0);

        ASSERT_GE(p.blocks.size(), 2u);
        EXPECT_EQ(p.blocks[0].top, 0);
        EXPECT_EQ(p.blocks[0].height, 24);
        // 24 + 17 = 41: the same 17-unit gap the first asset block keeps below the summary.
        EXPECT_EQ(p.blocks[1].top, 41); // K after the header
        EXPECT_EQ(p.blocks[1].height, c.summaryHeight);
        const std::vector<FrameOp> f = frames(page);
        ASSERT_GE(f.size(), 2u);
        // The header frame starts at the left edge and is 502 wide, the same width the excluded
        // fill uses.
        EXPECT_EQ(f[0].x, x0);
        EXPECT_EQ(f[0].w, 502);
        // A frame is one unit taller than its block: 24 + 1 = 25.
        EXPECT_EQ(f[0].h, 25);
        EXPECT_EQ(f[1].y, 41);
        EXPECT_EQ(f[1].h, c.summaryHeight + 1);
        EXPECT_EQ(f[1].colour, kBlack);
        // The first asset block follows at K = 41 + F + 17.
        EXPECT_EQ(assetBlock(p, 0)->top, 41 + c.summaryHeight + 17);

        // Header rows: labels at 3, values at 50, the date ending exactly at 497.
        const TextOp project = findText(page, "Project");
        EXPECT_EQ(project.x, x0 + 3);
        EXPECT_EQ(project.baseline, 10);
        EXPECT_EQ(project.colour, kGrey);
        const TextOp name = findText(page, "Feature");
        EXPECT_EQ(name.x, x0 + 50);
        EXPECT_TRUE(name.bold);
        EXPECT_EQ(name.colour, kBlack);
        EXPECT_EQ(endOf(findText(page, "12/13/26 - 18:00:00")), x0 + 497);
        EXPECT_EQ(findText(page, "J. Doe").baseline, 22);
        EXPECT_FALSE(findTextOpt(page, "J. Doe")->bold);
        // The header's only separator stands at 45, between the labels at 3 and the values at 50.
        EXPECT_EQ(separatorsOfRow(page, 12), std::vector<double>{45});

        // Summary rows: bottom lines from D = 53 on, baselines 2 above.
        const char* labels[] = {"Disc-Type",     "Videostandard", nullptr,  "Disc-Space",
                                "Headroom/Side", "ROM-DATA",      "Usable", "Content",
                                "Used",          "Free"};
        // Rows 0 and 1 have a single separator at 70. Row 2 has no label checked. Rows 2 to 9
        // share the four value columns.
        for (int row = 0; row < 10; ++row) {
            // Row 0 ends at 41 + 12 = 53, the summary's top plus one row.
            const double D = 53 + 12 * row;
            if (labels[row]) {
                SCOPED_TRACE(labels[row]);
                const TextOp label = findText(page, labels[row]);
                EXPECT_EQ(label.baseline, D - 2);
                EXPECT_EQ(label.x, x0 + 3);
            }
            const std::vector<double> seps = separatorsOfRow(page, D);
            if (row < 2)
                EXPECT_EQ(seps, std::vector<double>{70});
            else
                EXPECT_EQ(seps, (std::vector<double>{70, 177, 286, 393}));
            // Summary values end exactly at their anchors.
            if (row >= 3)
                for (double n : {144.0, 246.0, 360.0, 470.0}) {
                    const auto v = textAtOpt(page, D - 2, n);
                    ASSERT_TRUE(v) << "row " << row << " column " << n;
                    EXPECT_EQ(endOf(*v), x0 + n);
                }
        }
        // The disc line starts at 75, just past the separator at 70.
        EXPECT_EQ(findText(page, "DVD-5      ss/sl      12cm").x, x0 + 75);
        EXPECT_TRUE(findTextOpt(page, "PAL")->bold);
        const TextOp percentHead = findText(page, "Percent");
        // "Percent" is 7 bytes, so 35 units wide, centred on 123.
        EXPECT_EQ(percentHead.x, static_cast<int>(x0 + 123 - 35 / 2.0)); // fraction dropped
        EXPECT_EQ(percentHead.colour, kGrey);
        // Baseline 87 = 53 + 3 × 12 − 2 is the Disc-Space row. 4700 MB × 8 = 37600 MBit, and 4.38
        // GB matches 4 700 000 000 bytes in units of 2^30.
        EXPECT_EQ(textAt(page, 87, 144).text, "100.00 %");
        EXPECT_EQ(textAt(page, 87, 470).text, "37600.00 MBit");
        EXPECT_EQ(textAt(page, 87, 246).text, "4.38 GB");
        EXPECT_EQ(textAt(page, 87, 360).text, "4700.00 MB");
    }
}

TEST(ReportPlan, HeadroomIsShownTwiceOnDiscsWithTwoHeadroomSides) {
    struct Case {
        int disc;
        const char* headroomMbit; // the MBit column of Headroom/Side
        const char* usable;       // counts the headroom once
    };
    const Case cases[] = {
        {8, "10931.20 MBit", "131174.40 MBit"},  // DVD-18
        {6, "6016.00 MBit", "72192.00 MBit"},    // DVD-10
        {7, "8473.60 MBit", "101683.20 MBit"},   // DVD-14
        {10, "19200.00 MBit", "230400.00 MBit"}, // HD-30
        {5, "2732.80 MBit", "65587.20 MBit"},    // DVD-9: once
        {9, "4800.00 MBit", "115200.00 MBit"},   // HD-15: once
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.disc);
        ProjectModel m = testutil::newProject();
        testutil::chooseDisc(m, c.disc);
        const ReportPlan p = plan(m);
        const ReportPage& page = p.pages.at(0);
        // Baseline 99 = 53 + 4 × 12 − 2 is the Headroom/Side row; Usable, Used and Free sit two,
        // four and five rows below it.
        const double headroomBaseline = 53 + 4 * 12 - 2;
        // The headroom's MBit value differs by disc, but its percentage stays 4.00 % in every
        // case.
        EXPECT_EQ(textAt(page, headroomBaseline, 470).text, c.headroomMbit);
        EXPECT_EQ(textAt(page, headroomBaseline, 144).text, "4.00 %");
        EXPECT_EQ(textAt(page, headroomBaseline + 24, 470).text, c.usable);
        // Used counts the headroom once as well, taken down to whole megabits as the window
        // shows it; Free is what that leaves.
        const double used = std::trunc(m.DiscHeadroomValue);
        char usedText[32], freeText[32];
        std::snprintf(usedText, sizeof usedText, "%.2f MBit", used);
        std::snprintf(freeText, sizeof freeText, "%.2f MBit", m.maxDiscSpaceMbit - used);
        EXPECT_EQ(textAt(page, headroomBaseline + 48, 470).text, usedText);
        EXPECT_EQ(textAt(page, headroomBaseline + 60, 470).text, freeText);
    }
}

TEST(ReportPlan, AllZeroProjectPrintsHeaderSummaryAndFootOnly) {
    ProjectModel m = testutil::newProject();
    const ReportPlan p = plan(m);
    // Nothing but the header, the summary and the foot: one page, two blocks, two frames.
    ASSERT_EQ(p.pages.size(), 1u);
    ASSERT_EQ(p.blocks.size(), 2u);
    EXPECT_EQ(frames(p.pages[0]).size(), 2u);
    const TextOp pageNo = findText(p.pages[0], "Page 1");
    // The page number ends at 499, 3 above the page's bottom; the version line starts at the left
    // edge, 1 above it.
    EXPECT_EQ(pageNo.baseline, kA4Height - 3);
    EXPECT_EQ(endOf(pageNo), x0 + 499);
    EXPECT_EQ(pageNo.colour, kBlack);
    EXPECT_FALSE(pageNo.bold);
    const TextOp version = findText(p.pages[0], "calculate with Quorvex vers. 0.5.2 BETA");
    EXPECT_EQ(version.x, x0);
    EXPECT_EQ(version.baseline, kA4Height - 1);
    // No asset head or row name appears, because with all totals zero no row gets a block.
    EXPECT_FALSE(findTextOpt(p.pages[0], "Video"));
    EXPECT_FALSE(findTextOpt(p.pages[0], "Name 1"));
}

TEST(ReportPlan, OverfullDiscPrintsDiscIsFullAndNegativeFree) {
    ProjectModel m = projectWith({video(4000)});
    const ReportPlan p = plan(m);
    const ReportPage& page = p.pages.at(0);
    const TextOp full =
        findText(page, "Disc is full. The assets don't fit to the selected Disc-Format");
    EXPECT_EQ(full.colour, kRed);
    EXPECT_TRUE(full.bold);
    EXPECT_EQ(full.x, x0 + 14);
    // The note takes row 10, the extra row of an overfull summary, and that row has no separators.
    EXPECT_EQ(full.baseline, 53 + 10 * 12 - 2);
    EXPECT_TRUE(separatorsOfRow(page, 53 + 10 * 12).empty());
    const auto sign = std::find_if(page.ops.begin(), page.ops.end(), [](const DrawOp& op) {
        const auto* pic = std::get_if<PictureOp>(&op);
        return pic && pic->name == "Achtung_01";
    });
    ASSERT_NE(sign, page.ops.end());
    const PictureOp& pic = std::get<PictureOp>(*sign);
    EXPECT_EQ(pic.x, x0 + 3);
    // The 7-unit sign spans from 9 to 2 above the row's bottom line.
    EXPECT_EQ(pic.y, 53 + 10 * 12 - 9);
    EXPECT_EQ(pic.w, 7);
    EXPECT_EQ(pic.h, 7);

    const double usedBaseline = 53 + 8 * 12 - 2, freeBaseline = usedBaseline + 12;
    for (double n : {144.0, 246.0, 360.0, 470.0}) {
        // In an overfull summary, all four values of Used and Free turn red; Used is bold and Free
        // is negative.
        EXPECT_EQ(textAt(page, usedBaseline, n).colour, kRed);
        EXPECT_TRUE(textAtOpt(page, usedBaseline, n)->bold);
        EXPECT_EQ(textAt(page, freeBaseline, n).colour, kRed);
        EXPECT_EQ(textAt(page, freeBaseline, n).text.front(), '-');
    }
    // 4000 s at 9.8 MBit/s of video and audio together, the headroom of 1504: 40704 used.
    EXPECT_EQ(textAt(page, freeBaseline, 470).text, "-3104.00 MBit");
    // 37600 − 40704 = −3104, and 3104 / 37600 ≈ 8.26 %, so Free's percentage is of the whole disc
    // space.
    EXPECT_EQ(textAt(page, freeBaseline, 144).text, "-8.26 %");
}

TEST(ReportPlan, ColoursOfTheSummaryFollowTheirLimits) {
    // 600 s fits the DVD-5, so every summary value stays black and no note appears.
    ProjectModel m = projectWith({video(600)});
    const ReportPlan p = plan(m);
    const ReportPage& page = p.pages.at(0);
    for (int row = 3; row < 10; ++row)
        for (double n : {144.0, 470.0})
            EXPECT_EQ(textAt(page, 53 + 12 * row - 2, n).colour, kBlack) << row;
    EXPECT_FALSE(
        findTextOpt(page, "Disc is full. The assets don't fit to the selected Disc-Format"));
    // Used is bold even on a disc that fits; Content is not.
    EXPECT_TRUE(textAtOpt(page, 53 + 8 * 12 - 2, 470)->bold);  // Used
    EXPECT_FALSE(textAtOpt(page, 53 + 7 * 12 - 2, 470)->bold); // Content
}

// --- Asset blocks -------------------------------------------------------------------------------

// Track values of 10^9 MBit and more keep every digit in their column, set smaller as the
// window's number labels are.
TEST(ReportPlan, LargeTrackValuesAreSetSmallerInTheirColumns) {
    RowRecipe huge = video(36000); // 10 h at the maximum of 9.352 with AC-3 448
    huge.count = 3000;
    const ProjectModel m = projectWith({huge});
    // The premise of the test: the row's total really reaches 10^9.
    ASSERT_GE(m.row(0).myContentMBitTotal, 1e9);
    const ReportPlan p = plan(m);
    const BlockExtent& b = *assetBlock(p, 0);
    // The block's page number starts at 1, hence the − 1 when indexing pages.
    const ReportPage& page = p.pages.at(static_cast<std::size_t>(b.page - 1));
    // Each value column: the anchor its values end 3 before, and the separator before it.
    const std::pair<double, double> columns[] = {{128, 70}, {186, 128}, {442, 384}, {500, 442}};
    int values = 0, smaller = 0;
    for (const TextOp& t : texts(page)) {
        // Only texts whose baseline lies within the block are considered.
        if (t.baseline < b.top || t.baseline > b.top + b.height) continue;
        for (const auto& [anchor, separator] : columns) {
            if (t.anchor != x0 + anchor) continue;
            SCOPED_TRACE(t.text);
            ++values;
            // measure gives the full-size width; a smaller text is narrower in proportion to its
            // size.
            const double width = measure(t.text, t.bold) * t.size / kFontSize;
            // Each value ends 3 before its anchor and starts at least 2 after the separator on its
            // left.
            EXPECT_DOUBLE_EQ(t.x + width, x0 + anchor - 3);
            EXPECT_GE(t.x, x0 + separator + 2);
            EXPECT_GE(t.size, kSmallestFontSize);
            EXPECT_EQ(t.text.find("\u2026"), std::string::npos); // every digit is there
            if (t.size < kFontSize) ++smaller;
        }
    }
    // More than six values are checked and at least one is shrunk, so the test really met
    // oversized numbers.
    EXPECT_GT(values, 6);
    EXPECT_GT(smaller, 0);
    EXPECT_TRUE(findTextOpt(page, "1010016000.00")); // 9.352 x 3000 x 36000
    EXPECT_TRUE(findTextOpt(page, "1058400000.00")); // with 48384000 of audio
    // Values that fit keep the report's size.
    const ReportPlan small = plan(projectWith({video(600)}));
    for (const TextOp& t : texts(small.pages.at(0))) EXPECT_EQ(t.size, kFontSize) << t.text;
}

TEST(ReportPlan, ThreeAnglesTwoAudioTracks) {
    RowRecipe s = video(3600);
    s.angles = 3;
    s.audio[1] = 4; // AC-3 128
    ProjectModel m = projectWith({s});
    m.row(0).ContentName = "Main";
    const ReportPlan p = plan(m);
    const ReportPage& page = p.pages.at(0);
    const BlockExtent& b = *assetBlock(p, 0);
    EXPECT_EQ(b.height, 12 * 12); // 11 + tracks 2 and 3, less one

    // K is the block's top; its rows end at K + 12, K + 24 and so on.
    const double K = b.top;
    // Head, Format, Rate, Quantity, Track head, then the tracks.
    const double track1 = K + 6 * 12, track2 = track1 + 12, track3 = track2 + 12;
    // V1 to V3 pair with A1 to A3, one line per track, each with the same nine separators.
    for (const auto& [D, v, a] : {std::tuple{track1, "V1", "A1"}, std::tuple{track2, "V2", "A2"},
                                  std::tuple{track3, "V3", "A3"}}) {
        SCOPED_TRACE(v);
        EXPECT_EQ(textAt(page, D - 2, 3).text, v);
        EXPECT_EQ(textAt(page, D - 2, 220).text, a);
        EXPECT_EQ(textAt(page, D - 2, 220).colour, kGrey);
        EXPECT_EQ(separatorsOfRow(page, D),
                  (std::vector<double>{18, 70, 128, 186, 217, 234, 284, 384, 442}));
        // Every track has its V-part: angles 2 and 3 share the angle megabits.
        EXPECT_EQ(textAt(page, D - 2, 44).text, "01:00:00");
        const TextOp total = textAt(page, D - 2, 186);
        // 26726.40 / 3600 s = 7.424 MBit/s, printed below as 7.42.
        EXPECT_EQ(total.text, "26726.40");
        EXPECT_TRUE(total.bold);
        EXPECT_EQ(endOf(total), x0 + 186 - 3);
        EXPECT_EQ(endOf(textAt(page, D - 2, 128)), x0 + 128 - 3);
    }
    // A1 and A2 carry their A-parts; A3 has none.
    EXPECT_EQ(textAt(page, track1 - 2, 442).text, "1612.80");
    EXPECT_EQ(textAt(page, track2 - 2, 442).text, "460.80");
    EXPECT_EQ(textAt(page, track2 - 2, 334).text, m.row(0).audio(2).Bez);
    EXPECT_EQ(endOf(textAt(page, track2 - 2, 500)), x0 + 497);
    // The third audio track is empty, so nothing stands at any of its audio anchors.
    for (double n : {259.0, 334.0, 442.0, 500.0}) EXPECT_FALSE(textAtOpt(page, track3 - 2, n)) << n;
    EXPECT_FALSE(findTextOpt(page, "V4"));

    // The quantity row names the track type; the head names the kind.
    EXPECT_EQ(findText(page, "Track-Type:").x, x0 + 220);
    EXPECT_EQ(findText(page, "Multi-Angle").x, x0 + 325);
    EXPECT_TRUE(findTextOpt(page, "Main")->bold);
    // The kind ends at 497, like the header's date.
    EXPECT_EQ(endOf(findText(page, "Video")), x0 + 497);
    const TextOp rate = findText(page, "\u00D8 Video-Datarate");
    EXPECT_EQ(rate.colour, kGrey);
    // The average rate is bold at 103 and repeated at 325.
    EXPECT_EQ(textAt(page, rate.baseline, 103).text, "7.42 MBit/s");
    EXPECT_TRUE(textAtOpt(page, rate.baseline, 103)->bold);
    EXPECT_EQ(textAt(page, rate.baseline, 325).text, "7.42 MBit/s");
}

TEST(ReportPlan, ExcludedRowIsGreyWithItsNoteAndLeftOutOfContent) {
    ProjectModel m = projectWith({video(600), video(1200)});
    // Excluding needs a recalculation to reach the totals, as in the fixture.
    ContentAusschliessen(m, 1);
    berechneContent(m);
    ASSERT_FALSE(m.row(1).ContentBerechne);
    // The excluded row still has its own megabits; only Content leaves them out.
    ASSERT_GT(m.row(1).myContentMBitTotal, 0);
    const ReportPlan p = plan(m);
    const ReportPage& page = p.pages.at(0);

    const char* contentText = nullptr;
    // Baseline 53 + 7 × 12 − 2 is the Content row, which must equal row 0's total alone.
    const double contentBaseline = 53 + 7 * 12 - 2;
    char expected[32];
    std::snprintf(expected, sizeof expected, "%.2f MBit", m.row(0).myContentMBitTotal);
    contentText = expected;
    EXPECT_EQ(textAt(page, contentBaseline, 470).text, contentText);

    const BlockExtent& b = *assetBlock(p, 1);
    // Ten rows plus one for the exclusion note: 11 × 12.
    EXPECT_EQ(b.height, 11 * 12);
    // The background comes first, under the block's whole area.
    const auto fill = std::find_if(page.ops.begin(), page.ops.end(), [](const DrawOp& op) {
        return std::holds_alternative<FillOp>(op);
    });
    ASSERT_NE(fill, page.ops.end());
    const FillOp& f = std::get<FillOp>(*fill);
    EXPECT_EQ(f.colour, kExcludedGrey);
    EXPECT_EQ(f.x, x0);
    EXPECT_EQ(f.y, b.top);
    EXPECT_EQ(f.w, 502);
    EXPECT_EQ(f.h, b.height + 1);
    const auto name = std::find_if(page.ops.begin(), page.ops.end(), [](const DrawOp& op) {
        const auto* t = std::get_if<TextOp>(&op);
        return t && t->text == "Name 2";
    });
    // The fill is drawn before the row's name, so the text lies on top of it.
    EXPECT_LT(fill, name);

    const TextOp note = findText(page, "This asset is excluded from the calculation!");
    EXPECT_EQ(note.baseline, b.top + 24 - 2); // right below the head
    EXPECT_EQ(note.colour, kRed);
    EXPECT_TRUE(note.bold);
    EXPECT_EQ(note.x, x0 + 14);
    // The included row has no background.
    EXPECT_EQ(std::count_if(page.ops.begin(), page.ops.end(),
                            [](const DrawOp& op) { return std::holds_alternative<FillOp>(op); }),
              1);
}

TEST(ReportPlan, BlockThatDoesNotFitStartsPageTwoWithItsFootAfterIt) {
    ProjectModel m = projectWith({video(600), video(600)});
    // 400 units: the summary ends at D = 173 and the first block (F = 120) fits below it; the
    // second no longer does.
    const ReportPlan p = plan(m, 400);
    ASSERT_EQ(p.pages.size(), 2u);
    EXPECT_EQ(assetBlock(p, 0)->page, 1);
    // 178 = 41 + 120 + 17. That block ends at 298, and the second block after its 17-unit gap
    // would end at 435, past the 400-unit page.
    EXPECT_EQ(assetBlock(p, 0)->top, 178);
    EXPECT_EQ(assetBlock(p, 1)->page, 2);
    EXPECT_EQ(assetBlock(p, 1)->top, 0);

    const ReportPage& second = p.pages[1];
    EXPECT_EQ(textAt(second, 10, 3).text, "Name 2"); // first row at D = 12
    const auto frameAt = std::find_if(second.ops.begin(), second.ops.end(), [](const DrawOp& op) {
        return std::holds_alternative<FrameOp>(op);
    });
    const auto footAt = std::find_if(second.ops.begin(), second.ops.end(), [](const DrawOp& op) {
        const auto* t = std::get_if<TextOp>(&op);
        return t && t->text == "Page 2";
    });
    ASSERT_NE(footAt, second.ops.end());
    // Page 2's frame comes before its foot in draw order.
    EXPECT_LT(frameAt, footAt);
    EXPECT_EQ(std::get<TextOp>(*footAt).baseline, 400 - 3);
    EXPECT_EQ(findText(second, "calculate with Quorvex vers. 0.5.2 BETA").baseline, 400 - 3);
    // Page 1 has exactly one foot, after the summary.
    EXPECT_TRUE(findTextOpt(p.pages[0], "Page 1"));
    EXPECT_FALSE(findTextOpt(p.pages[0], "Page 2"));
    EXPECT_FALSE(findTextOpt(second, "Page 1"));
}

TEST(ReportPlan, BlockTallerThanAPageRunsPastItsFoot) {
    RowRecipe s = video(600);
    s.angles = 9;
    ProjectModel m = projectWith({s, video(600)});
    // Nine angles make 18 rows, or 216 units, more than the 150-unit page. The block still moves
    // whole to page 2, with V9 there too, and the next row goes to page 3.
    const ReportPlan p = plan(m, 150);
    ASSERT_EQ(p.pages.size(), 3u);
    EXPECT_EQ(assetBlock(p, 0)->page, 2);
    EXPECT_EQ(assetBlock(p, 0)->height, 18 * 12);
    EXPECT_EQ(assetBlock(p, 1)->page, 3);
    EXPECT_TRUE(findTextOpt(p.pages[1], "Page 2"));
    EXPECT_TRUE(findTextOpt(p.pages[2], "Page 3"));
    EXPECT_TRUE(findTextOpt(p.pages[1], "V9"));
}

TEST(ReportPlan, LastRowInUseIsPrinted) {
    // Row 4 is the only row built, and it still gets its block and its name.
    ProjectModel m = testutil::newProject(4);
    buildRow(m, 4, video(60));
    berechneContent(m);
    const ReportPlan p = plan(m);
    ASSERT_TRUE(assetBlock(p, 4));
    EXPECT_TRUE(findTextOpt(p.pages[0], "Name 5"));
}

TEST(ReportPlan, BlockHeightsForEveryKind) {
    struct Case {
        const char* name;
        RowRecipe setup;
        int rows;
        void (*tweak)(Row&);
    };
    // Each case gives the rows per block; tweak changes the calculated row before planning, as a
    // loaded file could.
    auto noTweak = [](Row&) {};
    RowRecipe slideshow;
    slideshow.contentType = 3;
    slideshow.count = 10;
    slideshow.seconds = 5;
    RowRecipe still;
    still.contentType = 2;
    RowRecipe motion = video(60);
    motion.contentType = 1;
    RowRecipe transition = video(5);
    transition.contentType = 4;
    RowRecipe threeAngles = video(600);
    threeAngles.angles = 3;
    RowRecipe nineAngles = video(600);
    nineAngles.angles = 9;
    RowRecipe audioOnlyTracks = video(600);
    audioOnlyTracks.audio[4] = 4; // track 5 only: one extra row
    RowRecipe wideStill = still;
    wideStill.wide = true;

    // A 16:9 still ignores a 4:3 warning (10 rows), a lone audio track 5 adds one row, and the
    // unrecognised kind loses its head row.
    const Case cases[] = {
        {"video", video(600), 10, noTweak},
        {"slideshow", slideshow, 9, noTweak},
        {"still menu", still, 10, noTweak},
        {"motion menu", motion, 10, noTweak},
        {"transition", transition, 10, noTweak},
        {"three angles", threeAngles, 12, noTweak},
        {"nine angles", nineAngles, 18, noTweak},
        {"audio track 5", audioOnlyTracks, 11, noTweak},
        {"excluded", video(600), 11, [](Row& r) { r.ContentBerechne = false; }},
        {"rate warning", video(600), 11, [](Row& r) { r.AchtungMinDataRate = "too low"; }},
        {"4:3 menu warning", still, 11, [](Row& r) { r.Achtung4zu3Menu = "4:3 over"; }},
        {"4:3 warning on a 16:9 menu", wideStill, 10, [](Row& r) { r.Achtung4zu3Menu = "4:3"; }},
        {"16:9 menu warning", wideStill, 11, [](Row& r) { r.Achtung16zu9Menu = "16:9 over"; }},
        // Rows a file may carry although the window never builds them: the frame still closes
        // under every line drawn.
        {"motion menu with a second audio track", motion, 11,
         [](Row& r) { r.audio(2).MBit = 192; }},
        {"unrecognised kind (no head)", video(600), 9,
         [](Row& r) { r.ContentTypeIndex = catalog::kContentTypeCount; }},
        {"every warning", video(600), 13,
         [](Row& r) {
             r.ContentBerechne = false;
             r.AchtungMinDataRate = "too low";
             r.Achtung4zu3Menu = "4:3 over";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProjectModel m = projectWith({c.setup});
        c.tweak(m.row(0));
        // Each case's row must have megabits, or it would get no block to measure.
        ASSERT_GT(m.row(0).myContentMBitTotal, 0);
        // assetBlockHeight must agree with the height the plan lays out.
        EXPECT_EQ(assetBlockHeight(m, 0), c.rows * 12);
        const ReportPlan p = plan(m);
        const BlockExtent& b = *assetBlock(p, 0);
        EXPECT_EQ(b.height, c.rows * 12);
        // The frame closes exactly under the last row drawn.
        const ReportPage& page = p.pages.at(static_cast<std::size_t>(b.page - 1));
        // The lowest end of any line on the page must be the block's bottom, with nothing drawn
        // below it.
        double lowest = 0;
        for (const DrawOp& op : page.ops)
            if (const auto* l = std::get_if<LineOp>(&op)) lowest = std::max(lowest, l->y2);
        EXPECT_EQ(lowest, b.top + b.height);
    }
}

TEST(ReportPlan, WarningRowsCarryTheirSignAndText) {
    struct Case {
        const char* name;
        bool wide;
        void (*tweak)(Row&);
        const char* picture;
        const char* text;
    };
    const Case cases[] = {
        {"rate", false, [](Row& r) { r.AchtungMinDataRate = "Rate too low"; }, "Achtung_01",
         "Rate too low"},
        {"4:3", false, [](Row& r) { r.Achtung4zu3Menu = "4:3 limit"; }, "STOP_01", "4:3 limit"},
        {"16:9", true, [](Row& r) { r.Achtung16zu9Menu = "16:9 limit"; }, "STOP_01", "16:9 limit"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RowRecipe s;
        s.contentType = 2;
        s.wide = c.wide;
        ProjectModel m = projectWith({s});
        c.tweak(m.row(0));
        const ReportPlan p = plan(m);
        const ReportPage& page = p.pages[0];
        const BlockExtent& b = *assetBlock(p, 0);
        const TextOp t = findText(page, c.text);
        EXPECT_EQ(t.baseline, b.top + b.height - 2); // the last row
        EXPECT_EQ(t.colour, kRed);
        EXPECT_TRUE(t.bold);
        EXPECT_EQ(t.x, x0 + 14);
        bool found = false;
        // The sign sits 9 above the block's bottom, as in the summary's full-disc row.
        for (const DrawOp& op : page.ops)
            if (const auto* pic = std::get_if<PictureOp>(&op))
                found |= pic->name == c.picture && pic->y == b.top + b.height - 9;
        EXPECT_TRUE(found);
    }
}

TEST(ReportPlan, NotesAt75) {
    struct Case {
        const char* name;
        RowRecipe setup;
        const char* videoNote;
        const char* subsNote;
    };
    RowRecipe still;
    still.contentType = 2;
    RowRecipe wideStill = still;
    wideStill.videoType = 8;
    wideStill.wide = true;
    wideStill.letterbox = true;
    RowRecipe motion = video(60);
    motion.contentType = 1;
    RowRecipe slideshow;
    slideshow.contentType = 3;
    slideshow.count = 10;
    RowRecipe subsVideo = video(600);
    subsVideo.subpictures = 2;
    RowRecipe subsVideoWide = subsVideo;
    subsVideoWide.wide = true;
    RowRecipe subsMpeg1 = subsVideo;
    subsMpeg1.videoType = 0;
    RowRecipe transition = video(5);
    transition.contentType = 4;
    transition.subpictures = 1;
    transition.videoType = 7;
    // Blu-ray rows take the rates of their class: 1080 for BD H.264, 720p for its 720p type.
    RowRecipe bluRayStill = still;
    bluRayStill.videoType = 11;
    RowRecipe bluRay720p = subsVideo;
    bluRay720p.videoType = 13;

    const Case cases[] = {
        {"still menu", still, "1 Menu-Picture @ 2.3400 MBit", "1 Subpicturestream(s) @ 0.01 MBit"},
        {"1080i still menu", wideStill, "1 Menu-Picture @ 11.7200 MBit",
         "2 Subpicturestream(s) @ 0.05 MBit"},
        {"motion menu", motion, nullptr, "1 Subpicturestream(s) @ 0.01 MBit/s"},
        {"slideshow", slideshow, "0 Slideshow-Picture @ 1.5600 MBit", nullptr},
        {"video", subsVideo, nullptr, "2 Subpicturestream(s) @ .0100 MBit/s"},
        // The rate the sub-picture total was calculated with, whatever the 16:9 box says.
        {"16:9 video", subsVideoWide, nullptr, "2 Subpicturestream(s) @ .0100 MBit/s"},
        {"MPEG-1 video", subsMpeg1, nullptr, "2 Subpicturestream(s) @ .0025 MBit/s"},
        {"transition", transition, nullptr, "1 Subpicturestream(s) @ .0400 MBit/s"},
        {"video without subpictures", video(600), nullptr, nullptr},
        {"Blu-ray still menu", bluRayStill, "1 Menu-Picture @ 11.7200 MBit",
         "1 Subpicturestream(s) @ 0.05 MBit"},
        {"Blu-ray 720p video", bluRay720p, nullptr, "2 Subpicturestream(s) @ .0200 MBit/s"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProjectModel m = projectWith({c.setup});
        ASSERT_GT(m.row(0).myContentMBitTotal, 0);
        const ReportPlan p = plan(m);
        const ReportPage& page = p.pages[0];
        const BlockExtent& b = *assetBlock(p, 0);
        std::vector<TextOp> notes;
        // Notes are the texts anchored at 75 inside the block; the video note, when there is one,
        // comes first.
        for (const TextOp& t : texts(page))
            if (t.anchor == x0 + 75 && t.baseline > b.top) notes.push_back(t);
        std::vector<std::string> expected;
        if (c.videoNote) expected.push_back(c.videoNote);
        if (c.subsNote) expected.push_back(c.subsNote);
        std::vector<std::string> got;
        for (const TextOp& t : notes) got.push_back(t.text);
        EXPECT_EQ(got, expected);
        // No separator is struck through a note or its label (this font's "Sub-Pic. total"
        // reaches past 70); those beyond them stay.
        for (const TextOp& t : notes) {
            // The note's row bottom is its baseline + 2.
            const std::vector<double> seps = separatorsOfRow(page, t.baseline + 2);
            const TextOp label = textAt(page, t.baseline, 3);
            std::vector<double> kept;
            // A separator stays only if it lies more than 2 right of the label's end and is either
            // left of 75 or more than 2 right of the note's end.
            for (double sep : {70.0, 234.0, 284.0, 384.0, 442.0})
                if (x0 + sep > endOf(label) + 2 && (sep < 75 || x0 + sep > endOf(t) + 2))
                    kept.push_back(sep);
            EXPECT_EQ(seps, kept);
            // The separator at 442 always survives.
            EXPECT_EQ(seps.back(), 442);
        }
        if (c.videoNote) {
            EXPECT_EQ(textAt(page, notes.front().baseline, 3).text, "Video total");
        }
        if (c.subsNote) {
            EXPECT_EQ(textAt(page, notes.back().baseline, 3).text, "Sub-Pic. total");
        }
    }
}

TEST(ReportPlan, FormatRowAspectTexts) {
    struct Case {
        bool wide, letterbox, panScan;
        const char* text;
    };
    const Case cases[] = {{false, false, false, "4:3"},
                          {true, false, false, "16:9"},
                          {true, true, false, "16:9 & Letterbox"},
                          {true, false, true, "16:9 & Pan/Scan"},
                          {true, true, true, "16:9 & Letterbox & Pan/Scan"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        RowRecipe s = video(600);
        s.wide = c.wide;
        s.letterbox = c.letterbox;
        s.panScan = c.panScan;
        ProjectModel m = projectWith({s});
        const ReportPlan p = plan(m);
        // The Format row is the block's second row, with its bottom at top + 24.
        const double formatBaseline = assetBlock(p, 0)->top + 24 - 2;
        EXPECT_EQ(textAt(p.pages[0], formatBaseline, 325).text, c.text);
        EXPECT_EQ(textAt(p.pages[0], formatBaseline, 103).text, "SD MPEG-2 720 x 576");
        EXPECT_EQ(separatorsOfRow(p.pages[0], formatBaseline + 2),
                  (std::vector<double>{98, 217, 320}));
    }
}

} // namespace

namespace {

// The labels follow the user's language; a transition row made in German is recognised by its
// German name.
TEST(ReportPlan, GermanTexts) {
    // Set before building, so the transition row gets its German name and is still recognised as a
    // transition: its block keeps 10 rows.
    SprachModul::setLanguage("de");
    RowRecipe transition = video(5);
    transition.contentType = 4;
    ProjectModel m = projectWith({transition});
    const ReportPlan p = plan(m);
    // Restored right after planning, before any check, so the language never stays German for the
    // tests that follow.
    SprachModul::setLanguage("default");
    const ReportPage& page = p.pages.at(0);
    EXPECT_TRUE(findTextOpt(page, "Seite 1"));
    EXPECT_TRUE(findTextOpt(page, "berechnet mit Quorvex Vers. 0.5.2 BETA"));
    EXPECT_EQ(assetBlock(p, 0)->height, 10 * 12);
    // The kind is right-aligned to 497, like Video in English.
    EXPECT_EQ(endOf(findText(page, "\xC3\x9C"
                                   "bergang")),
              x0 + 497);
}

} // namespace

namespace {

// The number a text of the report shows: the whole text less its unit, or the rate after the
// "@" of a note; empty for texts that are no number.
std::string numberIn(const std::string& text) {
    // For example, "2 Subpicturestream(s) @ .0100 MBit/s" gives ".0100" and "100.00 %" gives
    // "100.00", while "01:00:00" gives nothing because ':' is not a number character.
    std::string t = text;
    if (const auto at = t.find("@ "); at != std::string::npos) {
        t = t.substr(at + 2);
        t = t.substr(0, t.find(' '));
    } else {
        for (const char* unit : {" MBit/s", " MBit", " MB", " GB", " %"})
            if (t.ends_with(unit)) {
                t.resize(t.size() - std::string(unit).size());
                break;
            }
    }
    // Only digits, signs and both separators, with at least one digit, so "-" or "..." alone are
    // not numbers.
    const bool numeric = !t.empty() && t.find_first_not_of("-0123456789.,") == std::string::npos &&
                         t.find_first_of("0123456789") != std::string::npos;
    return numeric ? t : std::string();
}

// Every number of the report, in the summary, the asset blocks and their notes, carries the
// report's decimal separator: the user's locale's, from the window and the report tool alike.
TEST(ReportPlan, EveryNumberCarriesTheDecimalSeparator) {
    RowRecipe still;
    still.contentType = 2;
    RowRecipe motion = video(60);
    motion.contentType = 1;
    RowRecipe slideshow;
    slideshow.contentType = 3;
    slideshow.count = 10;
    RowRecipe subs = video(600);
    subs.subpictures = 2;
    // Both separators are checked on the same project, built anew each time.
    for (const char sep : {'.', ','}) {
        SCOPED_TRACE(std::string("separator ") + sep);
        ProjectModel m = projectWith({still, motion, slideshow, subs});
        // The other separator must never appear in a number, whichever one the plan was given.
        const char other = sep == '.' ? ',' : '.';
        int withFraction = 0;
        // The date text holds '/' and ':', so numberIn skips it.
        for (const ReportPage& page : plan(m, kA4Height, sep).pages)
            for (const TextOp& t : texts(page)) {
                const std::string n = numberIn(t.text);
                EXPECT_EQ(n.find(other), std::string::npos) << t.text;
                withFraction += n.find(sep) != std::string::npos;
            }
        // More than 60 numbers with a fraction show the check covered the whole report, not just a
        // few texts.
        EXPECT_GT(withFraction, 60);
        EXPECT_TRUE(
            findTextOpt(plan(m, kA4Height, sep).pages[0], std::string("100") + sep + "00 %"));
    }
}

} // namespace

namespace {

// Widths near those of Arial at 9 points, so that the value columns fit as on paper.
double arialLike(const std::string& text, bool bold) {
    double w = 0;
    for (unsigned char c : text) {
        // The lead byte of a multi-byte letter counts 5; its continuation bytes add nothing.
        if ((c & 0xC0) == 0x80) continue; // the rest of a letter of several bytes
        w += c >= '0' && c <= '9'               ? 5
             : c == ' ' || c == '.' || c == ',' ? 2.5
             : c >= 'A' && c <= 'Z'             ? 6.5
             : c >= 'a' && c <= 'z'             ? 4.5
                                                : 5;
    }
    // Bold is 10 % wider.
    return bold ? w * 1.1 : w;
}

// Checks that every text of a page keeps to its place: within the frame, across no separator of
// its row, and clear of the other texts on its baseline.
void expectTextsKeepApart(const ReportPage& page) {
    const std::vector<TextOp> all = texts(page);
    // This endOf uses arialLike, not measure, matching how these plans were built.
    auto endOf = [](const TextOp& t) { return t.x + arialLike(t.text, t.bold); };
    for (const TextOp& t : all) {
        SCOPED_TRACE(t.text);
        EXPECT_LE(endOf(t), x0 + 500);
        for (const DrawOp& op : page.ops)
            if (const auto* l = std::get_if<LineOp>(&op);
                l && l->x1 == l->x2 && l->y1 < t.baseline && l->y2 > t.baseline) {
                // A vertical line that spans the baseline must not lie strictly between a text's
                // start and its end.
                EXPECT_FALSE(l->x1 > t.x && l->x1 < endOf(t)) << "separator at " << l->x1 - x0;
            }
        // Each pair on one baseline is checked from the left text; texts starting at the same x
        // are checked both ways.
        for (const TextOp& o : all)
            if (&o != &t && o.baseline == t.baseline && o.x >= t.x) {
                EXPECT_LE(endOf(t), o.x) << "runs into " << o.text;
            }
    }
}

} // namespace

// Every text fits its column or is cut to it with "…": a project name of 128 characters before
// the date, a long row name before the row's kind, German labels before their notes.
// A Blu-ray format too wide for the Format column keeps its number and loses its unit; the
// names that fit are printed as the pop-up shows them.
TEST(ReportPlan, BluRayFormatsKeepTheirRates) {
    RowRecipe bd = video(600, 53); // DTS-HD MA 24500
    bd.videoType = 11;
    bd.audio[1] = 45; // TrueHD 18000
    bd.audio[2] = 11; // AC-3 448
    bd.audio[3] = 40; // PCM 27648
    ProjectModel m = projectWith({bd});
    // Uses arialLike instead of measure, with the plan's default decimal separator.
    const ReportPlan p = buildReportPlan(m, kA4Height, "12/13/26 - 18:00:00", arialLike);
    const ReportPage& page = p.pages.at(0);
    std::vector<std::string> formats;
    // The Format column's values, without its head.
    for (const TextOp& t : texts(page))
        if (t.anchor == x0 + 334 && t.text != "Format") formats.push_back(t.text);
    // The column holds 96 units; in this font "TrueHD  18000 kBit/s" takes 95, the DTS-HD MA
    // entry 115.
    EXPECT_EQ(formats, (std::vector<std::string>{"DTS-HD MA  24500", "TrueHD  18000 kBit/s",
                                                 "AC-3  448 kBit/s", "PCM  27648 kBit/s"}));
    expectTextsKeepApart(page);
    // The video format stands at anchor 103.
    EXPECT_EQ(findText(page, "BD H.264    1920 x 1080").anchor, x0 + 103);
}

TEST(ReportPlan, EveryTextFitsItsColumn) {
    // 128 W at 6.5 units make 832 units, wider than any column.
    const std::string longName(128, 'W');
    RowRecipe still;
    still.contentType = 2;
    RowRecipe subs = video(600);
    subs.subpictures = 2;
    subs.angles = 2;
    subs.mixedAngle = true;
    RowRecipe transition = video(5);
    transition.contentType = 4;
    for (const char* language : {"default", "de"}) {
        SCOPED_TRACE(language);
        SprachModul::setLanguage(language);
        // Built after the language is set, so row kinds take that language's names.
        ProjectModel m = projectWith({subs, still, transition});
        m.NameEFProjet = longName;
        m.NameEFAuthor = longName;
        m.row(0).ContentName = longName;
        m.row(1).ContentName = "Hauptmen\xC3\xBC mit \xC3\xBC" + longName; // cut between letters
        berechneContent(m);
        const ReportPlan p = buildReportPlan(m, kA4Height, "12/13/26 - 18:00:00", arialLike);
        // Restored before the checks, so the next language run and later tests start from default.
        SprachModul::setLanguage("default");
        // Every page, not only the first, must keep its texts apart.
        for (const ReportPage& page : p.pages) expectTextsKeepApart(page);

        const ReportPage& page = p.pages.at(0);
        const TextOp date = findText(page, "12/13/26 - 18:00:00");
        std::vector<TextOp> cut;
        // Cut texts end with the last W kept, followed by the ellipsis.
        for (const TextOp& t : texts(page))
            if (t.text.ends_with("W\u2026")) cut.push_back(t);
        ASSERT_EQ(cut.size(), 4u); // the project name, the author and the two row names
        EXPECT_EQ(cut[0].baseline, date.baseline);
        const double nameEnd = cut[0].x + arialLike(cut[0].text, true);
        EXPECT_LE(nameEnd, date.x - 2);
        // Ending within 10 units of the date's room, less than two bold W of 7.15 each, shows the
        // name was cut no shorter than needed.
        EXPECT_GT(nameEnd, date.x - 12); // as much of the name as fits
        // No lead byte 0xC3 stands right before the ellipsis, so no two-byte letter was cut in
        // half.
        for (const TextOp& t : cut) EXPECT_EQ(t.text.find("\xC3\u2026"), std::string::npos);
    }
}

// A landscape page is filled to its width; a portrait page, or one narrower than the report,
// keeps the report as laid out.
TEST(ReportPlan, PageZoomFillsALandscapePage) {
    struct Case {
        double width, height, zoom;
    };
    // Per these cases, a page wider than tall and wider than 594 is zoomed to width / 594, e.g.
    // 842 / 594 ≈ 1.42; every other page keeps zoom 1.
    for (const Case c : {Case{595, 842, 1},           // A4 portrait, no margins
                         Case{559, 770, 1},           // A4 portrait less a printer's margins
                         Case{842, 595, 842.0 / 594}, // A4 landscape
                         Case{770, 559, 770.0 / 594}, // ... less the margins
                         Case{1190, 842, 1190.0 / 594}, Case{500, 400, 1}, Case{594, 500, 1}})
        EXPECT_DOUBLE_EQ(pageZoom(c.width, c.height), c.zoom) << c.width << " x " << c.height;
}
