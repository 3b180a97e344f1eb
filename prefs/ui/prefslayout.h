#pragma once
// Where the preferences window puts things: its size, the page panel, the button bar, and for
// each of the thirty rates its page, group, line and column and the names of its controls.
// Coordinates are the page's.

#include "engine/formatrates.h"

#include <array>

namespace prefslayout {

inline constexpr int kWidth = 600;
inline constexpr int kHeight = 432; // below the toolbar
inline constexpr int kPanelHeight = 388;
inline constexpr int kButtonY = 398;
inline constexpr int kPageCount = 7;
inline constexpr int kOpeningPage = 3;

// The two groups of a page: SD at y 14 (120 high), HD at y 160 (180 high), both 560 wide.
inline constexpr int kGroupX = 20, kGroupWidth = 560;
inline constexpr int kSdGroupY = 14, kSdGroupHeight = 120;
inline constexpr int kHdGroupY = 160, kHdGroupHeight = 180;
// The tops of the lines: 288i and 576i in the SD group; 576p, 720p, 1080i 4:3 and 1080i 16:9
// in the HD group.
inline constexpr std::array<int, 6> kLineY = {69, 99, 214, 244, 274, 304};
inline constexpr int kHeadingOffset = 27; // a column's heading above the group's first line

inline constexpr int kLineHeight = 22;
inline constexpr int kRowLabelX = 36, kRowLabelWidth = 176;
inline constexpr int kFieldWidth = 50;
inline constexpr int kDefaultButtonSize = 22;
// The picture column (still menus and slideshows) with its derived size in kilobytes.
inline constexpr int kPictureFieldX = 216, kPictureDefaultX = 300, kSizeLabelX = 330;
inline constexpr int kSizeLabelWidth = 44;
// The subpicture column.
inline constexpr int kSubpictureFieldX = 458, kSubpictureDefaultX = 554;

enum class Column { Picture, Subpicture };

struct RateFieldPlace {
    int page;
    Column column;
    const char* field;         // the edit field
    const char* defaultButton; // its "X"
    const char* sizeLabel;     // the derived kilobytes, pictures only
};

// One per rate, in the order of formatRateFields(); the line of rate k is k % 6.
const std::array<RateFieldPlace, kFormatRateCount>& rateFieldPlaces();

inline bool isPicture(const RateFieldPlace& p) {
    return p.column == Column::Picture;
}

} // namespace prefslayout
