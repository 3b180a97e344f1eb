#pragma once
// What the disc usage summary holds: the totals per kind of data, their labels, used and free
// space and the green/red decision. The model carries the summary of its last calculation;
// engine/summary.h computes it (the bar the window draws from it: presentation/usagebar.h).

#include <array>
#include <string>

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

    double used = 0; // truncated to whole megabits
    double free = 0;
    double utilisation = 0; // percent
    bool fits = true;       // used < capacity: the six used/free labels green, else red
    SummaryLabels usedLabels;
    SummaryLabels freeLabels;
    std::string utilisationText; // "########.00 % " (with the trailing blank)

    double categoryTotal(SummaryCategory c) const { return total[static_cast<int>(c)]; }
};

// Colours of the used and free labels.
struct Rgb {
    int r, g, b;
};
inline constexpr Rgb kSummaryGreen{0, 110, 20};
inline constexpr Rgb kSummaryRed{211, 0, 20};
