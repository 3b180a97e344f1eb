#pragma once
// What a new calculation takes from the preferences: the row count, the thirty per-format rates,
// the disc headroom, the DVD+R percentage, and the decimal separator the window shows numbers
// with. One type carries them from the preferences file (or the built-in defaults) into a
// project, and from a running calculation into the one a file is read into.

#include "engine/formatrates.h"

struct ProjectModel;

struct ProjectDefaults {
    int maxIndex = 19; // the index of the last row: 20 rows
    FormatRates prf{};
    double myGBLDiscHeadroomProzent = 4.0;
    double prfDVDplusRProzent = 81.63;
    char decimalSeparator = '.'; // files always use "."

    bool operator==(const ProjectDefaults&) const = default;
};

// The defaults a model carries.
ProjectDefaults projectDefaultsOf(const ProjectModel& m);
// Puts the defaults into a model: the row count (kept within the rows that exist), the rates and
// their working copies, the two percentages and the separator.
void applyProjectDefaults(ProjectModel& m, const ProjectDefaults& d);
