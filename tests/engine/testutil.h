#pragma once
// Helpers to build projects for the engine tests.

#include "engine/calculation.h"
#include "engine/discsettings.h"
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

// Sets up row i as the window's handlers would, without calculating.
struct RowSetup {
    int contentType = 0;
    int videoType = 1;
    int count = 1;
    int seconds = 0;
    int angles = 1;
    bool mixedAngle = false;
    int subpictures = 0;
    bool wide = false, letterbox = false, panScan = false;
    int audio[8] = {0, 0, 0, 0, 0, 0, 0, 0};
    const char* averageField = nullptr;
};

inline void setRow(ProjectModel& m, int i, const RowSetup& s) {
    RowRecipe r;
    r.contentType = s.contentType;
    r.videoType = s.videoType;
    r.count = s.count;
    r.duration = typedTimeCode(s.seconds);
    r.angles = s.angles;
    r.mixedAngle = s.mixedAngle;
    r.subpictures = s.subpictures;
    r.wide = s.wide;
    r.letterbox = s.letterbox;
    r.panScan = s.panScan;
    for (int k = 0; k < 8; ++k) r.audio[static_cast<std::size_t>(k)] = s.audio[k];
    if (s.averageField) r.average = s.averageField;
    buildRow(m, i, r);
}

} // namespace testutil
