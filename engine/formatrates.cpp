/*
 * Maps each format class onto one of six per-format rate fields of FormatRates, and lists every
 * such field with its names, its group and a value, for code that walks them all. Each accessor
 * lays its six fields out in the fixed class order that byClass indexes, so a class picks the
 * field in the same slot of every group. FormatClass::None gives 0.0 from every accessor.
 * formatRateFields builds its table once, on the first call, and hands the same static array to
 * every caller. It reaches each field through a pointer to member rather than by name.
 */
#include "engine/formatrates.h"

using catalog::FormatClass;

namespace {

// Turns a class into a slot from 0 to 5 and returns what `pick` gives for that slot. The order is
// 288i, 576i, 576p 16:9, 720p 16:9, 1080i 4:3, 1080i 16:9, and every accessor's array must follow
// it.
template <typename Pick> double byClass(FormatClass c, Pick&& pick) {
    switch (c) {
    case FormatClass::F288i:
        return pick(0);
    case FormatClass::F576i:
        return pick(1);
    case FormatClass::F576p16zu9:
        return pick(2);
    case FormatClass::F720p16zu9:
        return pick(3);
    case FormatClass::F1080i4zu3:
        return pick(4);
    case FormatClass::F1080i16zu9:
        return pick(5);
    // None, like any value outside the listed classes, calls no pick and falls through to 0.0, so
    // no array is indexed for it.
    case FormatClass::None:
        break;
    }
    return 0.0;
}

} // namespace

double FormatRates::menuPicture(FormatClass c) const {
    // The 576i slot holds the field without a format suffix. For example, FormatClass::F720p16zu9
    // gives slot 3, which here is prfMenuBildMBit720p16zu9.
    const double v[] = {prfMenuBildMBit288i,      prfMenuBildMBit,
                        prfMenuBildMbit576p16zu9, prfMenuBildMBit720p16zu9,
                        prfMenuBildMBit1080i4zu3, prfMenuBildMBit1080i16zu9};
    return byClass(c, [&](int i) { return v[i]; });
}

double FormatRates::slidePicture(FormatClass c) const {
    const double v[] = {prfSlideBildMBit288i,      prfSlideBildMBit,
                        prfSlideBildMBit576p16zu9, prfSlideBildMBit720p16zu9,
                        prfSlideBildMBit1080i4zu3, prfSlideBildMBit1080i16zu9};
    return byClass(c, [&](int i) { return v[i]; });
}

double FormatRates::subVideo(FormatClass c) const {
    // Slot 1 here is the field named 4zu3, which the field table below lists under its 576i key.
    const double v[] = {prfSubVideo288i,      prfSubVideo4zu3,      prfSubVideo576p16zu9,
                        prfSubVideo720p16zu9, prfSubVideo1080i4zu3, prfSubVideo1080i16zu9};
    return byClass(c, [&](int i) { return v[i]; });
}

double FormatRates::subMotionMenu(FormatClass c) const {
    const double v[] = {prfSubMM288i,      prfSubMM4zu3,      prfSubMM576p16zu9,
                        prfSubMM720p16zu9, prfSubMM1080i4zu3, prfSubMM1080i16zu9};
    return byClass(c, [&](int i) { return v[i]; });
}

double FormatRates::subStillMenu(FormatClass c) const {
    const double v[] = {prfSubMenu288i,      prfSubMenu4zu3,      prfSubMenu576p16zu9,
                        prfSubMenu720p16zu9, prfSubMenu1080i4zu3, prfSubMenu1080i16zu9};
    return byClass(c, [&](int i) { return v[i]; });
}

const std::array<FormatRateField, kFormatRateCount>& formatRateFields() {
    using R = FormatRates;
    // Each entry gives the member's own name, a second key, a group, a member pointer that reads
    // or writes the field on any FormatRates, and a value. The entries follow their own order,
    // with slide pictures last, not the order in which the accessors above are written.
    static const std::array<FormatRateField, kFormatRateCount> fields{{
        {"prfMenuBildMBit288i", "PrefMenuPicMBit288i", "PrefMenu", &R::prfMenuBildMBit288i, 0.585},
        {"prfMenuBildMBit", "PrefMenuPicMBit576i", "PrefMenu", &R::prfMenuBildMBit, 2.34},
        {"prfMenuBildMbit576p16zu9", "PrefMenuPicMbit576p16to9", "PrefMenu",
         &R::prfMenuBildMbit576p16zu9, 2.34},
        {"prfMenuBildMBit720p16zu9", "PrefMenuPicMBit720p16to9", "PrefMenu",
         &R::prfMenuBildMBit720p16zu9, 5.16},
        {"prfMenuBildMBit1080i4zu3", "PrefMenuPicMBit1080i4to3", "PrefMenu",
         &R::prfMenuBildMBit1080i4zu3, 8.79},
        {"prfMenuBildMBit1080i16zu9", "PrefMenuPicMBit1080i16to9", "PrefMenu",
         &R::prfMenuBildMBit1080i16zu9, 11.72},
        {"prfSubVideo288i", "PrefSubVideo288i", "PrefSubpicture", &R::prfSubVideo288i, 0.0025},
        {"prfSubVideo4zu3", "PrefSubVideo576i", "PrefSubpicture", &R::prfSubVideo4zu3, 0.01},
        {"prfSubVideo576p16zu9", "PrefSubVideo576p16to9", "PrefSubpicture",
         &R::prfSubVideo576p16zu9, 0.02},
        {"prfSubVideo720p16zu9", "PrefSubVideo720p16to9", "PrefSubpicture",
         &R::prfSubVideo720p16zu9, 0.02},
        {"prfSubVideo1080i4zu3", "PrefSubVideo1080i4to3", "PrefSubpicture",
         &R::prfSubVideo1080i4zu3, 0.04},
        {"prfSubVideo1080i16zu9", "PrefSubVideo1080i16to9", "PrefSubpicture",
         &R::prfSubVideo1080i16zu9, 0.05},
        {"prfSubMenu288i", "PrefSubMenu288i", "PrefSubpicture", &R::prfSubMenu288i, 0.0025},
        {"prfSubMenu4zu3", "PrefSubMenu576i", "PrefSubpicture", &R::prfSubMenu4zu3, 0.01},
        {"prfSubMenu576p16zu9", "PrefSubMenu576p16to9", "PrefSubpicture", &R::prfSubMenu576p16zu9,
         0.02},
        {"prfSubMenu720p16zu9", "PrefSubMenu720p16to9", "PrefSubpicture", &R::prfSubMenu720p16zu9,
         0.02},
        {"prfSubMenu1080i4zu3", "PrefSubMenu1080i4to3", "PrefSubpicture", &R::prfSubMenu1080i4zu3,
         0.04},
        {"prfSubMenu1080i16zu9", "PrefSubMenu1080i16to9", "PrefSubpicture",
         &R::prfSubMenu1080i16zu9, 0.05},
        {"prfSubMM288i", "PrefSubMM288i", "PrefSubpicture", &R::prfSubMM288i, 0.0025},
        {"prfSubMM4zu3", "PrefSubMM576i", "PrefSubpicture", &R::prfSubMM4zu3, 0.01},
        {"prfSubMM576p16zu9", "PrefSubMM576p16to9", "PrefSubpicture", &R::prfSubMM576p16zu9, 0.02},
        {"prfSubMM720p16zu9", "PrefSubMM720p16to9", "PrefSubpicture", &R::prfSubMM720p16zu9, 0.02},
        {"prfSubMM1080i4zu3", "PrefSubMM1080i4to3", "PrefSubpicture", &R::prfSubMM1080i4zu3, 0.04},
        {"prfSubMM1080i16zu9", "PrefSubMM1080i16to9", "PrefSubpicture", &R::prfSubMM1080i16zu9,
         0.05},
        {"prfSlideBildMBit288i", "PrefSlidePicMBit288i", "PrefSlideshow", &R::prfSlideBildMBit288i,
         0.39},
        {"prfSlideBildMBit", "PrefSlidePicMBit576i", "PrefSlideshow", &R::prfSlideBildMBit, 1.56},
        {"prfSlideBildMBit576p16zu9", "PrefSlidePicMBit576p16to9", "PrefSlideshow",
         &R::prfSlideBildMBit576p16zu9, 1.56},
        {"prfSlideBildMBit720p16zu9", "PrefSlidePicMBit720p16to9", "PrefSlideshow",
         &R::prfSlideBildMBit720p16zu9, 3.44},
        {"prfSlideBildMBit1080i4zu3", "PrefSlidePicMBit1080i4to3", "PrefSlideshow",
         &R::prfSlideBildMBit1080i4zu3, 5.86},
        {"prfSlideBildMBit1080i16zu9", "PrefSlidePicMBit1080i16to9", "PrefSlideshow",
         &R::prfSlideBildMBit1080i16zu9, 7.81},
    }};
    // The array is a function-local static, initialised once even when first calls run
    // concurrently, so the returned reference stays valid for the rest of the program.
    return fields;
}
