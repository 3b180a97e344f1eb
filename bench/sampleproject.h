#pragma once
// A 100-row project of every kind of row, for the benchmarks.

#include "engine/calculation.h"
#include "engine/discsettings.h"
#include "engine/projectmodel.h"

inline ProjectModel sampleProject100() {
    ProjectModel m = makeNewProject(99);
    DiscTypePopUpChanged(m, 10); // HD-30
    m.myReset = true;
    for (int i = 0; i <= m.maxIndex; ++i) {
        m.curIndex = i;
        m.myOldContentType = m.row(i).ContentTypeIndex;
        const int type = i % 5;
        m.row(i).SechzehnZuNeun = i % 2 == 0;
        m.row(i).SechzehnZuNeunLetterbox = i % 3 == 0;
        SetContentTypePopUp(m, type);
        SetVideoTypePopUp(m, (i % 4 == 0) ? 8 : 1);
        SetTCSekundeVideo(m, std::to_string(100 + i * 37));
        m.row(i).AnzahlVideo = 1 + i % 3;
        if (type == 0 || type == 4) {
            SetAnglePopUp(m, 1 + i % 9);
            m.row(i).Subpictures = i % 6;
            for (int k = 1; k <= 8; ++k) SetAudioTypePopUp(m, k, (i + k) % 29);
        } else {
            SetAudioTypePopUp(m, 1, 1 + i % 28);
        }
    }
    m.myReset = false;
    berechneContent(m);
    return m;
}
