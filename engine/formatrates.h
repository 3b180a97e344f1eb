#pragma once
// The thirty per-format settings of the preferences: picture sizes of still menus and slideshow
// pictures (megabits) and the rates of one subpicture stream (megabit per second; megabits per
// menu for still menus), each family with one member per format class.

#include "engine/catalogues.h"

#include <array>
#include <string_view>

struct FormatRates {
    bool operator==(const FormatRates&) const = default;
    double prfMenuBildMBit288i = 0.585;
    double prfMenuBildMBit = 2.34;
    double prfMenuBildMbit576p16zu9 = 2.34;
    double prfMenuBildMBit720p16zu9 = 5.16;
    double prfMenuBildMBit1080i4zu3 = 8.79;
    double prfMenuBildMBit1080i16zu9 = 11.72;

    double prfSubVideo288i = 0.0025;
    double prfSubVideo4zu3 = 0.01;
    double prfSubVideo576p16zu9 = 0.02;
    double prfSubVideo720p16zu9 = 0.02;
    double prfSubVideo1080i4zu3 = 0.04;
    double prfSubVideo1080i16zu9 = 0.05;

    double prfSubMenu288i = 0.0025;
    double prfSubMenu4zu3 = 0.01;
    double prfSubMenu576p16zu9 = 0.02;
    double prfSubMenu720p16zu9 = 0.02;
    double prfSubMenu1080i4zu3 = 0.04;
    double prfSubMenu1080i16zu9 = 0.05;

    double prfSubMM288i = 0.0025;
    double prfSubMM4zu3 = 0.01;
    double prfSubMM576p16zu9 = 0.02;
    double prfSubMM720p16zu9 = 0.02;
    double prfSubMM1080i4zu3 = 0.04;
    double prfSubMM1080i16zu9 = 0.05;

    double prfSlideBildMBit288i = 0.39;
    double prfSlideBildMBit = 1.56;
    double prfSlideBildMBit576p16zu9 = 1.56;
    double prfSlideBildMBit720p16zu9 = 3.44;
    double prfSlideBildMBit1080i4zu3 = 5.86;
    double prfSlideBildMBit1080i16zu9 = 7.81;

    // The member of each family that a format class selects (0 for FormatClass::None).
    double menuPicture(catalog::FormatClass c) const;
    double slidePicture(catalog::FormatClass c) const;
    double subVideo(catalog::FormatClass c) const;
    double subMotionMenu(catalog::FormatClass c) const;
    double subStillMenu(catalog::FormatClass c) const;
};

// One entry per setting, in the order the files carry them: the six menu pictures, the
// eighteen subpicture rates (video, still menu, motion menu), the six slideshow pictures.
struct FormatRateField {
    std::string_view fieldName;   // "prfMenuBildMBit288i"
    std::string_view elementName; // "PrefMenuPicMBit288i"
    std::string_view block;       // "PrefMenu", "PrefSubpicture" or "PrefSlideshow"
    double FormatRates::*member;
    double defaultValue;
};

inline constexpr int kFormatRateCount = 30;
const std::array<FormatRateField, kFormatRateCount>& formatRateFields();
