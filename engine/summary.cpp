/*
 * Turns the rows' computed megabits and the model's headroom and ROM figures into per-category
 * totals and disc usage figures, with labels in megabits, megabytes and gigabytes. Row totals come
 * either ready from the calculation or from a fresh pass over the rows. Either way, the headroom
 * and ROM categories are written from the model afterwards.
 */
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

void writeLabels(SummaryLabels& l, double mbit, const numfmt::Pattern& pattern = kPattern) {
    // Written with a point, as every text of the project; the window shows its own separator.
    const char sep = '.';
    numfmt::formatInto(l.mbit, mbit, pattern, sep, " MBit");
    numfmt::formatInto(l.mb, megabytes(mbit), pattern, sep, " MB");
    numfmt::formatInto(l.gb, gigabytes(mbit), pattern, sep, " GB");
}

} // namespace

void addRowToCategoryTotals(CategoryTotals& t, const Row& r, RowKind kind) {
    // An excluded row adds nothing, not even audio or subpictures.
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
    // An unknown kind skips the video share but still counts audio and subpictures below.
    case RowKind::Unknown:
        break;
    }
    t[static_cast<int>(SummaryCategory::Audio)] += r.myContentMBitAudio;
    t[static_cast<int>(SummaryCategory::Subpictures)] += r.myContentMBitSubs;
}

void computeUsageSummary(const ProjectModel& m, UsageSummary& s, const CategoryTotals* rowTotals) {
    const double capacity = m.maxDiscSpaceMbit;

    auto& t = s.total;
    if (rowTotals != nullptr) {
        t = *rowTotals;
    } else {
        t.fill(0.0);
        const int last = clampMaxIndex(m.maxIndex);
        for (int i = 0; i <= last; ++i) addRowToCategoryTotals(t, m.row(i), m.row(i).kind());
    }
    // These two come from the model each time, overwriting whatever the given totals held there.
    t[static_cast<int>(SummaryCategory::Headroom)] = m.DiscHeadroomValue;
    t[static_cast<int>(SummaryCategory::Rom)] = m.myROMMBit1 + m.myROMMBit2;

    for (int c = 0; c < kSummaryCategoryCount; ++c) writeLabels(s.labels[c], t[c]);

    s.used = usedMegabits(t);
    s.free = capacity - s.used;
    s.fits = fitsOnDisc(s.used, capacity);
    // A capacity of zero or below gives 0 % rather than a division by zero.
    s.utilisation = capacity > 0 ? s.used / capacity * 100 : 0.0;
    writeLabels(s.usedLabels, s.used);
    writeLabels(s.freeLabels, s.free, kSignedPattern);
    numfmt::formatInto(s.utilisationText, s.utilisation, kPattern, '.', " % ");
}

double usedMegabits(const CategoryTotals& totals) {
    double used = 0;
    for (double v : totals) used += v;
    // Example: 4699.8 gives 4699, which still fits a capacity of 4700.
    return std::trunc(used);
}

void UpdateGraphicAssets(ProjectModel& m, const CategoryTotals* rowTotals) {
    // The combined ROM figure is kept on the model as well as in the summary's Rom category.
    m.myROMMBit = m.myROMMBit1 + m.myROMMBit2;
    computeUsageSummary(m, m.summary, rowTotals);
}
