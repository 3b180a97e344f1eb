#pragma once
// Where the calculation window puts what its forms cannot carry: the content's sizes, the panels'
// places, the row area that follows the window's height, the anchors to the right and bottom
// edges, and the floating pop-ups. The fixed groups, the row template and their controls are in
// the Designer forms of ui/panels/. Coordinates are the content area's (the window below its menu
// bar), at the design size unless said otherwise.

#include <QPoint>
#include <QRect>
#include <QSize>

#include <algorithm>
#include <optional>

namespace windowlayout {

// --- The content area ---------------------------------------------------------------------------
inline constexpr QSize kDesignSize{1142, 750};
inline constexpr QSize kMinSize{720, 550};
inline constexpr QSize kMaxSize{1142, 850};
// A screen narrower or lower than these gets a window this much smaller than its free area.
inline constexpr QSize kRoomyScreen{1302, 816};
inline constexpr QSize kScreenMargin{80, 100};

// --- The row area
// --------------------------------------------------------------------------------- The row area
// starts with the column headings; the rows stand below them in slots one row pitch apart. Scroll
// value v puts row v - 1 at the top of the slots.
inline constexpr int kRowAreaTop = 203;
inline constexpr int kRowsTop = 220;
inline constexpr int kRowPitch = 100;
inline constexpr int kRowLeft = 20;
inline constexpr QRect kHeadings{19, 203, 1104, 20};
// The headings' left edges.
struct Heading {
    const char* name;
    const char* text;
    int left;
};
inline constexpr Heading kHeadingTexts[] = {
    {"nameHeading", "Name", 50},          {"durationHeading", "hh:mm:ss", 279},
    {"rateHeading", "MBit/s Video", 369}, {"anglesHeading", "Angles", 469},
    {"audioHeading", "Audio", 561},       {"subtitlesHeading", "Subtitles", 859},
    {"aspectHeading", "16:9", 932},       {"trackHeading", "Track", 979},
};
// The frame over the rows' overflow: the covers at both sides, the edge lines, the bottom line
// and the scroll bars, as the design has them before the height is applied.
inline constexpr QRect kLeftCover{-5, 203, 25, 340};
inline constexpr QRect kRightCover{1106, 203, 38, 319};
inline constexpr QRect kLeftEdgeLine{19, 220, 1, 300};
inline constexpr QRect kRightEdgeLine{1107, 220, 1, 300};
inline constexpr QRect kBottomLine{19, 521, 1088, 1};
inline constexpr QRect kRowScrollBar{1107, 220, 16, 300};
inline constexpr QRect kSidewaysScrollBar{19, 521, 1060, 16};
inline constexpr int kSidewaysScrollStep = 2;

// The row area for a content height: the whole rows in view, the covers', the scroll bar's and
// the edge lines' heights, the bottom line's and the sideways scroll bar's tops. The area follows
// the height pixel by pixel, so that the totals below it never leave a band between; a row cut by
// the bottom line shows its upper part. Below the lowest height there is none: the row area stays
// as it was; above the highest it stays at the highest's.
struct RowAreaFit {
    int rows, cover, scrollBar, edgeLine, bottomLine, sidewaysScrollBar;
};
inline constexpr int kRowAreaMinHeight = 550;
inline constexpr int kRowAreaMaxHeight = 850;
inline std::optional<RowAreaFit> rowAreaForHeight(int height) {
    if (height < kRowAreaMinHeight) return std::nullopt;
    // At the design height 750 the slots hold three rows, 300 pixels; each pixel more or less
    // moves the bottom of the area with it.
    const int extra = std::min(height, kRowAreaMaxHeight) - kDesignSize.height();
    const int slotHeight = 300 + extra;
    return RowAreaFit{
        slotHeight / kRowPitch, 318 + extra, 301 + extra, 317 + extra, 520 + extra, 521 + extra};
}

// Anchored to the right edge at content width W: the right cover at W - 36, the row scroll bar
// and the right edge line at W - 35. The scroll bars along the bottom are W - 54 (the rows') and
// W - 40 (the groups') wide; both are shown only below the design width.
inline constexpr int kRightCoverFromRight = 36;
inline constexpr int kRowScrollBarFromRight = 35;
inline constexpr int kSidewaysScrollBarShorter = 54;
inline constexpr int kGroupsScrollBarShorter = 40;

// --- The floating pop-ups
// ------------------------------------------------------------------------- Parked out of sight;
// laid over a label a little left of its text.
inline constexpr QPoint kPopupParked{-180, 0};
inline constexpr int kPopupOverLabel = -7;
inline constexpr int kPopupHeight = 16;
// The content-type menu has the design's width; the video-type and audio menus are a little wider
// than the design's 173 and 120, so that the longest video types and the Blu-ray audio entries
// keep their texts whole (parked they still lie wholly out of view).
inline constexpr int kContentPopupWidth = 120;
inline constexpr int kVideoPopupWidth = 180;
inline constexpr int kAudioPopupWidth = 132;

// --- The bottom of the window
// --------------------------------------------------------------------- The tab buttons and the
// totals or layer-break group below them keep their distance from the bottom edge: at content
// height H the buttons' top is H - 203 and the group's one below it.
inline constexpr int kResultsFromBottom = 203;
inline constexpr QRect kTotalsTab{479, 0, 60, 16};     // "Total", in the bottom part
inline constexpr QRect kLayerBreakTab{538, 0, 60, 16}; // "Layerbreak"
inline constexpr QPoint kResultGroup{20, 1};
// The scroll bar that moves the settings bands and the bottom part sideways.
inline constexpr int kGroupsScrollBarLeft = 19;
inline constexpr int kGroupsScrollBarFromBottom = 15;
inline constexpr int kGroupsScrollStep = 200;

} // namespace windowlayout
