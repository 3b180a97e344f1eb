#pragma once
// Helpers to build projects for the engine tests.

#include "engine/calculation.h"
#include "engine/discsettings.h"
#include "engine/projectmodel.h"

#include <string>

namespace testutil {

// A new project with default preferences (20 rows, DVD-5, 4 % headroom).
inline ProjectModel newProject(int maxIndex = 19) { return makeNewProject(maxIndex); }

// Selects a disc type through the pop-up's handler.
inline void chooseDisc(ProjectModel& m, int id) { DiscTypePopUpChanged(m, id); }

// Sets up row i as the window's handlers would, without recalculating in between.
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
    const bool reset = m.myReset;
    m.myReset = true; // build the row without a calculation after every step
    m.curIndex = i;
    Row& r = m.row(i);
    m.myOldContentType = r.ContentTypeIndex;
    r.SechzehnZuNeun = s.wide;
    r.SechzehnZuNeunLetterbox = s.letterbox;
    r.SechzehnZuNeunPanScan = s.panScan;
    SetContentTypePopUp(m, s.contentType);
    SetVideoTypePopUp(m, s.videoType);
    r.AnzahlVideo = s.count;
    r.EditFieldAnzahl = std::to_string(s.count);
    SetTCSekundeVideo(m, std::to_string(s.seconds / 3600 * 10000 + s.seconds / 60 % 60 * 100 + s.seconds % 60));
    if (s.angles != 1) SetAnglePopUp(m, s.angles);
    r.MixedAngle = s.mixedAngle;
    if (s.contentType == 0 || s.contentType == 4) r.Subpictures = s.subpictures;
    for (int k = 1; k <= 8; ++k)
        if (s.audio[k - 1] != 0) SetAudioTypePopUp(m, k, s.audio[k - 1]);
    if (s.averageField) r.EditFieldAvarage = s.averageField;
    m.myReset = reset;
}

} // namespace testutil
