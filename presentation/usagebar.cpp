/*
 * Lays out the usage bar from the project's headroom percentage and its per-category totals
 * measured against the disc capacity, placing segments left to right.
 */
#include "presentation/usagebar.h"

#include "engine/projectmodel.h"

#include <algorithm>
#include <cmath>

namespace {

int roundPixels(double x) {
    return static_cast<int>(std::lround(x));
}

} // namespace

UsageBar layOutUsageBar(const ProjectModel& m, const UsageBarGeometry& g) {
    UsageBar bar;
    const double capacity = m.maxDiscSpaceMbit;

    UsageBarSegment& head = bar.segments[0];
    head.left = g.discLeft;
    // Example: discWidth 880 and 10 % headroom give 88 px.
    head.width = roundPixels(g.discWidth / 100.0 * m.myGBLDiscHeadroomProzent);
    head.lineLeft = head.left;
    head.lineRight = head.left + head.width;

    int right = head.left + head.width;
    for (int c = 1; c < kSummaryCategoryCount; ++c) {
        // A zero or negative capacity gives every category 0 % and avoids dividing by it.
        const double p = capacity > 0 ? m.summary.total[c] / capacity * 100 : 0.0;
        UsageBarSegment& seg = bar.segments[c];
        seg.left = right;
        seg.width = roundPixels(g.discWidth / 100.0 * p);
        seg.lineLeft = seg.left;
        seg.lineRight = seg.left + seg.width;
        // Cut at the end of the over-100 % area; a segment never gets a negative width.
        if (seg.left + seg.width > g.over100Right)
            seg.width = std::max(0, g.over100Right - seg.left);
        // A category holding anything keeps at least 1 px, even when cut to nothing at the
        // over-100 % edge.
        if (p > 0 && seg.width < 1) seg.width = 1;
        right = seg.left + seg.width;
    }

    bar.usedEndLine = right - 1;
    // Past the disc's right edge, the line is pulled to its last pixel, e.g. 919 for left 40 and
    // width 880.
    if (bar.usedEndLine > g.discLeft + g.discWidth) bar.usedEndLine = g.discLeft + g.discWidth - 1;
    return bar;
}
