#pragma once
// What the disc usage summary holds: the totals per kind of data, their labels, the usage bar
// laid out as plain pixel numbers, used and free space and the green/red decision. The model
// carries the summary of its last calculation; engine/summary.h computes it.

#include <array>
#include <string>

// Where the usage bar lies: the disc canvas (CanvGlobalDiscSpace) and the right edge of the
// over-100 % area (CanvMehrAls100), in the coordinates the window places the segments in.
struct SummaryGeometry {
    bool operator==(const SummaryGeometry&) const = default;
    int discLeft = 40;
    int discWidth = 880;
    int over100Right = 1040;
};

// The categories in the order of the bar, left to right.
enum class SummaryCategory {
    Headroom,
    Menus,
    MotionMenus,
    Transitions,
    Video,
    Audio,
    Subpictures,
    Slideshows,
    Rom,
};
inline constexpr int kSummaryCategoryCount = 9;

struct SummarySegment {
    bool operator==(const SummarySegment&) const = default;
    int left = 0;
    int width = 0;
    int lineLeft = 0;  // Linie(2k+1): the segment's left edge
    int lineRight = 0; // Linie(2k+2): where the uncut segment would end
};

struct SummaryLabels {
    bool operator==(const SummaryLabels&) const = default;
    std::string mbit; // "########.00 MBit"
    std::string mb;   // "########.00 MB"
    std::string gb;   // "########.00 GB"
};

struct UsageSummary {
    bool operator==(const UsageSummary&) const = default;
    std::array<double, kSummaryCategoryCount> total{}; // megabits per category
    std::array<SummaryLabels, kSummaryCategoryCount> labels{};
    std::array<SummarySegment, kSummaryCategoryCount> segments{};
    int linieLast = 0;

    double used = 0; // truncated to whole megabits
    double free = 0;
    double utilisation = 0; // percent
    bool fits = true;       // used < capacity: the six used/free labels green, else red
    SummaryLabels usedLabels;
    SummaryLabels freeLabels;
    std::string utilisationText; // "########.00 % " (with the trailing blank)

    double categoryTotal(SummaryCategory c) const { return total[static_cast<int>(c)]; }
    const SummarySegment& segment(SummaryCategory c) const { return segments[static_cast<int>(c)]; }
};

// Colours of the used and free labels.
struct Rgb {
    int r, g, b;
};
inline constexpr Rgb kSummaryGreen{0, 110, 20};
inline constexpr Rgb kSummaryRed{211, 0, 20};
