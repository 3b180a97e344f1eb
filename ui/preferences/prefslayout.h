#pragma once
// Where the preferences window puts things: its size, the page panel, the button bar, the parts
// of the general, disc and audio pages, and for each of the thirty rates its page, group, line
// and column. Coordinates are the page's.

#include "engine/formatrates.h"

#include <QRect>

#include <array>

namespace prefslayout {

inline constexpr int kWidth = 600;
inline constexpr int kHeight = 432; // below the toolbar
inline constexpr QRect kPages{0, 0, kWidth, 388};
inline constexpr int kPageCount = 7;
inline constexpr int kOpeningPage = 3;
// Below the visible height: the document as the file holds it.
inline constexpr QRect kFileText{0, 512, kWidth, 120};

// The buttons along the bottom.
inline constexpr int kButtonY = 398, kButtonHeight = 26;
inline constexpr QRect kRestoreDefaultsButton{20, kButtonY, 116, kButtonHeight};
inline constexpr QRect kSaveAsDefaultButton{142, kButtonY, 180, kButtonHeight};
inline constexpr QRect kCancelButton{412, kButtonY, 86, kButtonHeight};
inline constexpr QRect kApplyButton{504, kButtonY, 76, kButtonHeight};
// A button's caption keeps this much room inside it.
inline constexpr int kButtonPadding = 12;

// The two groups of a page: SD at y 14 (120 high), HD at y 160 (180 high), both 560 wide.
inline constexpr int kGroupX = 20, kGroupWidth = 560;
inline constexpr QRect kSdGroup{kGroupX, 14, kGroupWidth, 120};
inline constexpr QRect kHdGroup{kGroupX, 160, kGroupWidth, 180};
inline constexpr int kLineHeight = 22;

// The general page: the row count of new calculations, and the disc to start with (planned).
inline constexpr QRect kRowCountQuestion{36, 30, 528, 36};
inline constexpr QRect kRowCountCaption{36, 82, 128, kLineHeight};
inline constexpr int kRowCountLine = 82;
inline constexpr QRect kRowCountUnit{236, 82, 90, kLineHeight};
inline constexpr QRect kStartDiscGroup{kGroupX, 160, kGroupWidth, 80};
inline constexpr QRect kStartDiscQuestion{36, 176, 528, 20};
inline constexpr QRect kStartDiscPlanned{56, 204, 200, 20};

// The disc page: the headroom's explanation, and the DVD+R video rate.
inline constexpr QRect kHeadroomText{36, 28, 528, 52};
inline constexpr QRect kHeadroomNote{36, 84, 528, 20};
inline constexpr QRect kHeadroomPlanned{56, 106, 200, 20};
inline constexpr QRect kDvdPlusRGroup{kGroupX, 160, kGroupWidth, 120};
inline constexpr QRect kDvdPlusRText{36, 174, 528, 52};
inline constexpr QRect kDvdPlusRCaption{36, 238, 128, kLineHeight};
inline constexpr int kDvdPlusRLine = 238;
inline constexpr QRect kDvdPlusRUnit{236, 238, 190, kLineHeight};

// A live setting on its line: the value and its "Default" button.
inline constexpr int kLiveValueX = 170, kLiveValueWidth = 60;
inline constexpr int kLiveDefaultX = 440, kLiveDefaultWidth = 80;
// The button stands out a pixel above and below its line.
inline constexpr int kLiveDefaultRise = 1;
inline constexpr int kLiveDefaultHeight = kLineHeight + 2 * kLiveDefaultRise;

// The audio page: the list of the audio formats and its planned buttons.
inline constexpr QRect kAudioHeading{kGroupX, 14, 400, 20};
inline constexpr QRect kAudioList{kGroupX, 40, 210, 269};
inline constexpr QRect kAudioPlanned{kGroupX + 222, 40, 120, 20};
inline constexpr int kAudioButtonY = 40 + 269 + 8, kAudioButtonHeight = 24;
inline constexpr QRect kAudioDefaultsButton{kGroupX, kAudioButtonY, 110, kAudioButtonHeight};
inline constexpr QRect kAudioRemoveButton{kGroupX + 150, kAudioButtonY, 28, kAudioButtonHeight};
inline constexpr QRect kAudioAddButton{kGroupX + 182, kAudioButtonY, 28, kAudioButtonHeight};

// The rate pages. The tops of the lines: 288i and 576i in the SD group; 576p, 720p, 1080i 4:3 and
// 1080i 16:9 in the HD group.
inline constexpr std::array<int, 6> kLineY = {69, 99, 214, 244, 274, 304};
inline constexpr int kHeadingOffset = 27; // a column's heading above the group's first line
inline constexpr int kHeadingHeight = 20;
inline constexpr int kRowLabelX = 36, kRowLabelWidth = 176;
inline constexpr int kFieldWidth = 50;
inline constexpr int kUnitGap = 4, kUnitWidth = 40;
inline constexpr int kDefaultButtonSize = 22;
// The picture column (still menus and slideshows) with its derived size in kilobytes.
inline constexpr int kPictureFieldX = 216, kPictureDefaultX = 300, kSizeLabelX = 330;
inline constexpr int kSizeLabelWidth = 44, kSizeUnitWidth = 24;
inline constexpr int kPictureHeadingWidth = 110;
inline constexpr int kSizeHeadingX = kSizeLabelX + 10, kSizeHeadingWidth = 96;
// The subpicture column; its heading ends over the field's "X".
inline constexpr int kSubpictureFieldX = 458, kSubpictureDefaultX = 554;
inline constexpr int kSubpictureHeadingX = kSubpictureFieldX - 38, kSubpictureHeadingWidth = 156;

enum class Column { Picture, Subpicture };

struct RateFieldPlace {
    int page;
    Column column;
};

// One per rate, in the order of formatRateFields(); the line of rate k is k % 6.
const std::array<RateFieldPlace, kFormatRateCount>& rateFieldPlaces();

inline bool isPicture(const RateFieldPlace& p) {
    return p.column == Column::Picture;
}

} // namespace prefslayout
