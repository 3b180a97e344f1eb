#pragma once
// The usage bar of the totals: one segment per category, laid out left to right in plain pixel
// numbers that the window copies onto its canvases. The headroom segment comes first at its
// percentage and is never cut; every other category takes its share of the capacity, is cut at
// the right end of the over-100 % area and shows at least one pixel when it holds anything.

#include "engine/usagesummary.h"

#include <array>

struct ProjectModel;

// Where the bar lies: the disc canvas and the right edge of the over-100 % area, in the
// coordinates the segments are given in.
struct UsageBarGeometry {
    int discLeft = 40;
    int discWidth = 880;
    int over100Right = 1040;
};

struct UsageBarSegment {
    bool operator==(const UsageBarSegment&) const = default;
    int left = 0;
    int width = 0;
    int lineLeft = 0;  // the segment's left edge line
    int lineRight = 0; // where the uncut segment would end
};

struct UsageBar {
    bool operator==(const UsageBar&) const = default;
    std::array<UsageBarSegment, kSummaryCategoryCount> segments{};
    int usedEndLine = 0; // the line after the last segment, kept on the disc canvas

    const UsageBarSegment& segment(SummaryCategory c) const {
        return segments[static_cast<int>(c)];
    }
};

// The bar for the project's last calculation (its summary, headroom percentage and capacity).
UsageBar layOutUsageBar(const ProjectModel& m, const UsageBarGeometry& g = {});
