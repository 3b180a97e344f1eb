#include "engine/summary.h"

#include "engine/catalogues.h"
#include "engine/numberformat.h"
#include "engine/projectmodel.h"

#include <cmath>

using namespace catalog;

namespace {

constexpr numfmt::Pattern kPattern{"########.00"};
// The free space of an overfull disc is shown with its minus sign, wherever it is shown.
constexpr numfmt::Pattern kSignedPattern{"-########.00"};

void writeLabels(SummaryLabels& l, double mbit, char sep,
                 const numfmt::Pattern& pattern = kPattern) {
    numfmt::formatInto(l.mbit, mbit, pattern, sep, " MBit");
    numfmt::formatInto(l.mb, megabytes(mbit), pattern, sep, " MB");
    numfmt::formatInto(l.gb, gigabytes(mbit), pattern, sep, " GB");
}

int roundPixels(double x) {
    return static_cast<int>(std::lround(x));
}

} // namespace

void addRowToCategoryTotals(CategoryTotals& t, const Row& r, RowKind kind) {
    if (!r.ContentBerechne) return;
    switch (kind) {
    case RowKind::StillMenu:
        t[static_cast<int>(SummaryCategory::Menus)] += r.myContentMBitVideo;
        break;
    case RowKind::MotionMenu:
        t[static_cast<int>(SummaryCategory::MotionMenus)] += r.myContentMBitVideo;
        break;
    case RowKind::Transition:
        t[static_cast<int>(SummaryCategory::Transitions)] += r.myContentMBitVideo;
        break;
    case RowKind::Video:
        t[static_cast<int>(SummaryCategory::Video)] += r.myContentMBitVideo;
        break;
    case RowKind::Slideshow:
        t[static_cast<int>(SummaryCategory::Slideshows)] += r.myContentMBitVideo;
        break;
    case RowKind::Unknown:
        break;
    }
    t[static_cast<int>(SummaryCategory::Audio)] += r.myContentMBitAudio;
    t[static_cast<int>(SummaryCategory::Subpictures)] += r.myContentMBitSubs;
}

void computeUsageSummary(const ProjectModel& m, const SummaryGeometry& g, UsageSummary& s,
                         const CategoryTotals* rowTotals) {
    const char sep = m.decimalSeparator;
    const double capacity = m.maxDiscSpaceMbit;

    auto& t = s.total;
    if (rowTotals != nullptr) {
        t = *rowTotals;
    } else {
        t.fill(0.0);
        const int last = clampMaxIndex(m.maxIndex);
        for (int i = 0; i <= last; ++i) addRowToCategoryTotals(t, m.row(i), m.row(i).kind());
    }
    t[static_cast<int>(SummaryCategory::Headroom)] = m.DiscHeadroomValue;
    t[static_cast<int>(SummaryCategory::Rom)] = m.myROMMBit1 + m.myROMMBit2;

    // The headroom segment is laid by its percentage and never cut.
    SummarySegment& head = s.segments[0];
    head.left = g.discLeft;
    head.width = roundPixels(g.discWidth / 100.0 * m.myGBLDiscHeadroomProzent);
    head.lineLeft = head.left;
    head.lineRight = head.left + head.width;
    writeLabels(s.labels[0], m.DiscHeadroomValue, sep);

    int right = head.left + head.width;
    for (int c = 1; c < kSummaryCategoryCount; ++c) {
        writeLabels(s.labels[c], t[c], sep);
        const double p = capacity > 0 ? t[c] / capacity * 100 : 0.0;
        SummarySegment& seg = s.segments[c];
        seg.left = right;
        seg.width = roundPixels(g.discWidth / 100.0 * p);
        seg.lineLeft = seg.left;
        seg.lineRight = seg.left + seg.width;
        // Cut at the end of the over-100 % area; a segment never gets a negative width.
        if (seg.left + seg.width > g.over100Right)
            seg.width = std::max(0, g.over100Right - seg.left);
        if (p > 0 && seg.width < 1) seg.width = 1;
        right = seg.left + seg.width;
    }

    s.linieLast = right - 1;
    if (s.linieLast > g.discLeft + g.discWidth) s.linieLast = g.discLeft + g.discWidth - 1;

    s.used = usedMegabits(t);
    s.free = capacity - s.used;
    s.fits = fitsOnDisc(s.used, capacity);
    s.utilisation = capacity > 0 ? s.used / capacity * 100 : 0.0;
    writeLabels(s.usedLabels, s.used, sep);
    writeLabels(s.freeLabels, s.free, sep, kSignedPattern);
    numfmt::formatInto(s.utilisationText, s.utilisation, kPattern, sep, " % ");
}

double usedMegabits(const CategoryTotals& totals) {
    double used = 0;
    for (double v : totals) used += v;
    return std::trunc(used);
}

UsageSummary computeUsageSummary(const ProjectModel& m, const SummaryGeometry& g) {
    UsageSummary s;
    computeUsageSummary(m, g, s);
    return s;
}

void UpdateGraphicAssets(ProjectModel& m, const CategoryTotals* rowTotals) {
    m.myROMMBit = m.myROMMBit1 + m.myROMMBit2;
    computeUsageSummary(m, m.summaryGeometry, m.summary, rowTotals);
}
