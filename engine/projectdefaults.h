#pragma once
// What a new calculation takes from the preferences: the row count, the thirty per-format rates,
// the disc headroom and the DVD+R percentage. One type carries them from the preferences file (or
// the built-in defaults) into a project, and from a running calculation into the one a file is read
// into.

#include "engine/formatrates.h"

struct ProjectDefaults {
    int maxIndex = 19; // the index of the last row: 20 rows
    FormatRates prf{};
    double myGBLDiscHeadroomProzent = 4.0;
    double prfDVDplusRProzent = 81.63;

    bool operator==(const ProjectDefaults&) const = default;
};

// The ranges of the preferences, which both file readers hold to so that whatever the program
// saves opens again: the preferences window's ranges, widened to hold the built-in defaults and
// the 0 that a text without a number reads as. Both readers keep a value within its range.
struct ValueRange {
    double lo;
    double hi;
    bool contains(double v) const { return v >= lo && v <= hi; }
    double clamp(double v) const { return v < lo ? lo : v > hi ? hi : v; }
};
inline constexpr ValueRange kSubpictureRateRange{0, 3.36}; // MBit/s per stream
inline constexpr ValueRange kPictureSizeRange{0, 100};     // MBit per menu or slideshow picture
inline constexpr ValueRange kDVDplusRPercentRange{0.4, 100};
inline constexpr ValueRange kDiscHeadroomPercentRange{0, 99.99};

// The range of one of the thirty rates.
ValueRange formatRateRange(const FormatRateField& f);
