#pragma once
// Projects for the layer-break tests: a disc type, a headroom, ROM data and the total megabits of
// each row, set directly so that each case shows the placement rule it is about.

#include "engine/calculation.h"
#include "engine/discsettings.h"
#include "engine/newproject.h"
#include "engine/projectmodel.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace lbtest {

inline constexpr int kDVD1 = 0, kDVD2 = 1, kDVD3 = 2, kDVD4 = 3, kDVD5 = 4, kDVD9 = 5, kDVD10 = 6,
                     kDVD14 = 7, kDVD18 = 8, kHD15 = 9, kHD30 = 10, kBD25 = 11, kBD50 = 12,
                     kBD100 = 13;

struct ProjectRecipe {
    int disc = kDVD5;
    double headroomPercent = 4;
    std::optional<double> headroomMbit; // overrides the percent, as typed into the megabit field
    double rom1 = 0;
    double rom2 = 0;
    std::vector<double> totals; // myContentMBitTotal of rows 0, 1, ...
    std::vector<int> excluded;  // rows whose light is off
};

inline ProjectModel buildProject(const ProjectRecipe& s) {
    ProjectModel m = makeNewProject(std::max(0, static_cast<int>(s.totals.size()) - 1));
    DiscTypePopUpChanged(m, s.disc);
    m.controls.DiscHeadroomProzent = std::to_string(s.headroomPercent);
    HeadroomGlobalDiscProzentChange(m);
    if (s.headroomMbit) {
        m.DiscHeadroomValue = *s.headroomMbit;
        m.myGBLDiscHeadroomProzent = *s.headroomMbit / m.maxDiscSpaceMbit * 100;
    }
    for (std::size_t i = 0; i < s.totals.size(); ++i)
        m.row(static_cast<int>(i)).myContentMBitTotal = s.totals[i];
    for (int i : s.excluded) m.row(i).ContentBerechne = false;
    m.myROMMBit1 = s.rom1;
    m.myROMMBit2 = s.rom2;
    m.myROMMBit = s.rom1 + s.rom2;
    return m;
}

} // namespace lbtest
