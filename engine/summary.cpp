#include "engine/summary.h"

#include "engine/catalogues.h"
#include "engine/numberformat.h"
#include "engine/projectmodel.h"

#include <cmath>

using namespace catalog;

namespace {

constexpr const char* kPattern = "########.00";

// Formats a label unless it already shows exactly this number.
struct LabelWriter {
    UsageSummary& s;
    char sep;
    int slot = 0;

    void number(std::string& text, double value, const char* unit) {
        const auto i = static_cast<std::size_t>(slot++);
        if (s.formatted[i] && s.formattedFrom[i] == value) return;
        numfmt::formatInto(text, value, kPattern, sep);
        text += unit;
        s.formattedFrom[i] = value;
        s.formatted[i] = true;
    }
    void labels(SummaryLabels& l, double mbit) {
        number(l.mbit, mbit, " MBit");
        number(l.mb, megabytes(mbit), " MB");
        number(l.gb, gigabytes(mbit), " GB");
    }
};

int roundPixels(double x) { return static_cast<int>(std::lround(x)); }

} // namespace

void computeUsageSummary(const ProjectModel& m, const SummaryGeometry& g, UsageSummary& s,
                         const RowKind* rowKinds) {
    const char sep = m.decimalSeparator;
    if (s.formattedSeparator != sep) {
        s.formatted.fill(false);
        s.formattedSeparator = sep;
    }
    LabelWriter write{s, sep};
    const double capacity = m.maxDiscSpaceMbit;

    // Category totals over the included rows, locked or not.
    auto& t = s.total;
    t.fill(0.0);
    t[static_cast<int>(SummaryCategory::Headroom)] = m.DiscHeadroomValue;
    const int last = clampMaxIndex(m.maxIndex);
    for (int i = 0; i <= last; ++i) {
        const Row& r = m.row(i);
        if (!r.ContentBerechne) continue;
        const RowKind kind = rowKinds ? rowKinds[i] : rowKindFromName(r.ContentTypeBez);
        switch (kind) {
        case RowKind::StillMenu: t[static_cast<int>(SummaryCategory::Menus)] += r.myContentMBitVideo; break;
        case RowKind::MotionMenu: t[static_cast<int>(SummaryCategory::MotionMenus)] += r.myContentMBitVideo; break;
        case RowKind::Transition: t[static_cast<int>(SummaryCategory::Transitions)] += r.myContentMBitVideo; break;
        case RowKind::Video: t[static_cast<int>(SummaryCategory::Video)] += r.myContentMBitVideo; break;
        case RowKind::Slideshow: t[static_cast<int>(SummaryCategory::Slideshows)] += r.myContentMBitVideo; break;
        case RowKind::Unknown: break;
        }
        t[static_cast<int>(SummaryCategory::Audio)] += r.myContentMBitAudio;
        t[static_cast<int>(SummaryCategory::Subpictures)] += r.myContentMBitSubs;
    }
    t[static_cast<int>(SummaryCategory::Rom)] = m.myROMMBit1 + m.myROMMBit2;

    // The headroom segment is laid by its percentage and never cut.
    SummarySegment& head = s.segments[0];
    head.left = g.discLeft;
    head.width = roundPixels(g.discWidth / 100.0 * m.myGBLDiscHeadroomProzent);
    head.lineLeft = head.left;
    head.lineRight = head.left + head.width;
    write.labels(s.labels[0], m.DiscHeadroomValue);

    int right = head.left + head.width;
    for (int c = 1; c < kSummaryCategoryCount; ++c) {
        write.labels(s.labels[c], t[c]);
        const double p = capacity > 0 ? t[c] / capacity * 100 : 0.0;
        SummarySegment& seg = s.segments[c];
        seg.left = right;
        seg.width = roundPixels(g.discWidth / 100.0 * p);
        seg.lineLeft = seg.left;
        seg.lineRight = seg.left + seg.width;
        // Cut at the end of the over-100 % area; a segment never gets a negative width.
        if (seg.left + seg.width > g.over100Right) seg.width = std::max(0, g.over100Right - seg.left);
        if (p > 0 && seg.width < 1) seg.width = 1;
        right = seg.left + seg.width;
    }

    s.linieLast = right - 1;
    if (s.linieLast > g.discLeft + g.discWidth) s.linieLast = g.discLeft + g.discWidth - 1;

    s.used = usedMegabits(t);
    s.free = capacity - s.used;
    s.fits = fitsOnDisc(s.used, capacity);
    s.utilisation = capacity > 0 ? s.used / capacity * 100 : 0.0;
    write.labels(s.usedLabels, s.used);
    write.labels(s.freeLabels, s.free);
    write.number(s.utilisationText, s.utilisation, " % ");
}

double usedMegabits(const std::array<double, kSummaryCategoryCount>& totals) {
    double used = 0;
    for (double v : totals) used += v;
    return std::trunc(used);
}

UsageSummary computeUsageSummary(const ProjectModel& m, const SummaryGeometry& g) {
    UsageSummary s;
    computeUsageSummary(m, g, s);
    return s;
}

void UpdateGraphicAssets(ProjectModel& m, const RowKind* rowKinds) {
    m.myROMMBit = m.myROMMBit1 + m.myROMMBit2;
    computeUsageSummary(m, m.summaryGeometry, m.summary, rowKinds);
}
