#pragma once
// The disc usage summary (UpdateGraphicAssets): totals per kind of data in megabits, megabytes and
// gigabytes, used and free space, utilisation, the green/red decision, and the usage bar laid out
// as plain pixel numbers that the window copies onto its canvases.

#include "engine/catalogues.h"

#include <array>
#include <string>

struct ProjectModel;
struct Row;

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

// The used space from the category totals: added in the order of the bar, fraction dropped.
double usedMegabits(const std::array<double, kSummaryCategoryCount>& totals);
// The rule for green totals: the used space stays strictly below the capacity.
inline bool fitsOnDisc(double used, double capacity) {
    return used < capacity;
}

// Megabits per category; the rows' part sums the included rows, locked or not, in row order.
using CategoryTotals = std::array<double, kSummaryCategoryCount>;
// Adds one row to totals gathered in row order; `kind` is the kind recognised from its name.
void addRowToCategoryTotals(CategoryTotals& totals, const Row& r, catalog::RowKind kind);

// Brings myROMMBit up to date and fills m.summary for m.summaryGeometry. `rowTotals`, when given,
// holds the rows' part as the calculation gathered it while going over the rows.
void UpdateGraphicAssets(ProjectModel& m, const CategoryTotals* rowTotals = nullptr);
// The same summary for another bar geometry (the model is not changed).
UsageSummary computeUsageSummary(const ProjectModel& m, const SummaryGeometry& geometry);
// The same, updating `s` in place (its label texts keep their storage).
void computeUsageSummary(const ProjectModel& m, const SummaryGeometry& geometry, UsageSummary& s,
                         const CategoryTotals* rowTotals = nullptr);
