#pragma once
// Helpers to build projects for the engine tests.

#include "engine/calculation.h"
#include "engine/discsettings.h"
#include "engine/newproject.h"
#include "engine/projectmodel.h"
#include "engine/rowoperations.h"
#include "engine/rowrecipe.h"

#include <string>

namespace testutil {

// A new project with default preferences (20 rows, DVD-5, 4 % headroom).
inline ProjectModel newProject(int maxIndex = 19) {
    return makeNewProject(maxIndex);
}

// 40000 megabits on a DVD-5 without headroom: a video row of 39200 megabits (its rate of 10
// clamped to 9.8) and 100 MB of ROM data (800 megabits).
inline ProjectModel overfullDvd5() {
    ProjectModel m = newProject();
    m.controls.DiscHeadroomProzent = "0";
    HeadroomGlobalDiscProzentChange(m);
    RowRecipe s;
    s.seconds = 4000;
    s.average = "10";
    buildRow(m, 0, s);
    m.controls.RomDataValue = "100";
    ROMFieldChange(m);
    return m;
}

// Selects a disc type through the pop-up's handler.
inline void chooseDisc(ProjectModel& m, int id) {
    DiscTypePopUpChanged(m, id);
}

} // namespace testutil
