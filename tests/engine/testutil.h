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

// Selects a disc type through the pop-up's handler.
inline void chooseDisc(ProjectModel& m, int id) {
    DiscTypePopUpChanged(m, id);
}

} // namespace testutil
