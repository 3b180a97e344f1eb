/*
 * Builds the report's plan without a toolkit: one ReportWriter is given the plan, the text measure
 * and the printable height. It then writes the header, the disc summary and one asset block for
 * each row with content, in that order. Each block draws its rows through the writer's row frames
 * and placed texts, and ends with closeBlock, which is given its kind, its row and its height.
 * pageZoom stands apart from this: the renderer uses it to scale the report and to shrink the
 * height on which the plan breaks its pages.
 */
#include "print/reportplan.h"

#include "common/version.h"
#include "engine/numberformat.h"
#include "engine/projectmodel.h"
#include "print/reportwriter.h"
#include "texts/sprachmodul.h"

#include <initializer_list>

namespace report {
namespace {

using namespace SprachModul;

// Disc types whose headroom is reserved on both sides: the summary shows it twice.
bool headroomOnBothSides(int discTypePopUp) {
    // Only these four values of the disc-type popup count; any other value shows the headroom
    // once.
    return discTypePopUp == 6 || discTypePopUp == 7 || discTypePopUp == 8 || discTypePopUp == 10;
}

void drawHeader(ReportWriter& w, const ProjectModel& m, const std::string& dateText) {
    w.D = 12;
    w.K = 0;
    const std::initializer_list<double> seps{45};

    // The date keeps its place at the right; the name takes the room before it.
    w.rowFrame(seps, prntTxtProject());
    // The date is first shortened to fit the whole row from 50 to 497, then right-aligned at 497.
    // The project name starts at 50 and gets what is left before the date, less two gaps. For
    // example, a date 100 units wide starts at 397 and leaves the name 347 - 2 * kGap.
    const std::string date = w.fitted(dateText, false, 497 - 50);
    const double dateStart = 497 - w.width(date, false);
    w.left(50, m.NameEFProjet, kBlack, true, dateStart - 50 - 2 * ReportWriter::kGap);
    w.right(497, date, kBlack, false, 0);
    w.nextRow();

    w.rowFrame(seps, prntTxtAuthor());
    w.left(50, m.NameEFAuthor, kBlack, false, 497 - 50);
    w.nextRow();

    // Two rows of 12 give the header a height of 24.
    w.closeBlock(BlockExtent::Kind::Header, -1, 2 * kRowHeight);
}

void drawSummary(ReportWriter& w, const ProjectModel& m) {
    const char sep = w.decimalSeparator;
    const double C = m.maxDiscSpaceMbit;
    const double H = m.DiscHeadroomValue;
    const double R = m.myROMMBit;
    double S = 0;
    // Goes over the rows up to the clamped maxIndex. Only rows marked for calculation add to S,
    // whereas the asset blocks print every row with content.
    const int last = clampMaxIndex(m.maxIndex);
    for (int i = 0; i <= last; ++i)
        if (m.row(i).ContentBerechne) S += m.row(i).myContentMBitTotal;
    // Used and Free are the window's: the used megabits taken down to a whole number.
    const double U = m.summary.used;
    // The disc counts as full only when the used megabits exceed the capacity; an equal amount is
    // not full.
    const bool full = C < U;
    // A capacity of zero gives 0 % everywhere instead of a division by zero.
    auto percent = [C](double mbit) { return C != 0 ? mbit / C * 100 : 0.0; };

    const std::initializer_list<double> narrow{70};
    const std::initializer_list<double> wide{70, 177, 286, 393};

    // One line of the four value columns: percent, gigabytes, megabytes, megabits.
    struct Patterns {
        const char* percent;
        const char* gb;
        const char* mb;
    };
    auto valueRow = [&](const std::string& label, const std::string& percentText, double mbitShown,
                        Patterns p, Colour colour, bool bold) {
        w.rowFrame(wide, label);
        w.right(144, percentText + " %", colour, bold, 0);
        // One megabit value is shown four ways: divided by 8589.934592 for gigabytes and by 8 for
        // megabytes. The megabit column reuses the megabyte pattern.
        w.right(246, numfmt::format(mbitShown / 8589.934592, p.gb, sep) + " GB", colour, bold, 0);
        w.right(360, numfmt::format(mbitShown / 8, p.mb, sep) + " MB", colour, bold, 0);
        w.right(470, numfmt::format(mbitShown, p.mb, sep) + " MBit", colour, bold, 0);
        w.nextRow();
    };
    auto pct = [&](double value, const char* pattern) {
        return numfmt::format(value, pattern, sep);
    };

    w.D = w.K + 12;
    w.rowFrame(narrow, prntTxtDiscType());
    w.left(75, m.DiscType, kBlack, true, 497 - 75);
    w.nextRow();

    w.rowFrame(narrow, prntTxtVideostandard());
    w.left(75, m.PAL ? "PAL" : "NTSC", kBlack, true);
    w.nextRow();

    // A row with no label holds the grey column heads, centred over the four value columns.
    w.rowFrame(wide, "");
    w.centred(123, prntTxtPercent(), kGrey, false);
    w.centred(231, "GigaByte", kGrey, false);
    w.centred(339, "MegaByte", kGrey, false);
    w.centred(446, "MegaBit", kGrey, false);
    w.nextRow();

    const Patterns plain{"###.00", "########.00", "########.00"};
    const Patterns signedSmall{"-###.00", "-######.00", "-########.00"};
    const Patterns signedWide{"-###.00", "-########.00", "-########.00"};

    // The disc space is always shown as 100 % of itself.
    valueRow(prntTxtDiscSpace(), pct(100, "###.00"), C, plain, kBlack, true);

    // The doubled amount appears only in the size columns; the percent stays the model's own
    // value.
    const double headroomShown = headroomOnBothSides(m.controls.DiscTypePopUp) ? 2 * H : H;
    valueRow(prntTxtHeadroomSide(), pct(m.myGBLDiscHeadroomProzent, signedSmall.percent),
             headroomShown, signedSmall, kBlack, false);

    const double romPercent = percent(R);
    valueRow(prntTxtROMDATA(), pct(romPercent, "-###.00"), R, signedWide,
             romPercent > 100 ? kRed : kBlack, false);

    // Usable subtracts the headroom once, even where the summary shows it doubled.
    const double usable = C - H - R;
    valueRow(prntTxtUsable(), pct(percent(usable), "###.00"), usable, plain,
             percent(usable) > 100 ? kRed : kBlack, false);

    valueRow(prntTxtContent(), pct(percent(S), "###.00"), S, plain,
             percent(S) > 100 ? kRed : kBlack, false);

    valueRow(prntTxtUsed(), pct(percent(U), "###.00"), U, plain, percent(U) > 100 ? kRed : kBlack,
             true);

    // Free turns red at 0 % or below. That includes a zero capacity, where every percent is 0.
    const double freePercent = percent(m.summary.free);
    valueRow(prntTxtFree(), pct(freePercent, "-###.00"), m.summary.free, signedWide,
             freePercent <= 0 ? kRed : kBlack, true);

    // Disc type, video standard, the column heads and seven value rows make 10 rows. The warning
    // row makes 11, a height of 132.
    int rows = 10;
    if (full) {
        w.rowFrame({}, "");
        w.picture("Achtung_01");
        w.left(14, prntTxtDiscIsFull(), kRed, true, 497 - 14);
        w.nextRow();
        ++rows;
    }
    w.closeBlock(BlockExtent::Kind::Summary, -1, rows * kRowHeight);
}

} // namespace

double pageZoom(double printableWidth, double printableHeight) {
    constexpr double kReportWidth = kLeft + kFrameWidth + kLeft;
    // The report is 46 + 502 + 46 = 594 units wide, and a portrait page, or any page no wider than
    // that, keeps scale 1. A landscape A4 with the PDF's margins measures 842 by 523 and gets 842
    // / 594, about 1.42. The renderer then breaks pages every 523 / 1.42, about 369 units.
    if (printableWidth <= printableHeight || printableWidth <= kReportWidth) return 1;
    return printableWidth / kReportWidth;
}

ReportPlan buildReportPlan(const ProjectModel& m, int printableHeight, const std::string& dateText,
                           const TextMeasure& measure, char decimalSeparator) {
    ReportPlan plan;
    ReportWriter w(plan, measure, printableHeight);
    w.decimalSeparator = decimalSeparator;
    drawHeader(w, m, dateText);
    drawSummary(w, m);
    w.pageFoot(Globals::myVersion);

    const int last = clampMaxIndex(m.maxIndex);
    // Rows with no content are left out whatever their calculation flag; assetBlockHeight still
    // gives them a height.
    for (int i = 0; i <= last; ++i)
        if (m.row(i).myContentMBitTotal > 0) drawAssetBlock(w, m, i, Globals::myVersion);
    return plan;
}

} // namespace report
