/*
 * Applies a recipe to one row through the row operations, in an order chosen so that each step
 * sees the fields it depends on.
 */
#include "engine/rowrecipe.h"

#include "engine/projectmodel.h"
#include "engine/rowoperations.h"

void buildRow(ProjectModel& m, int row, const RowRecipe& s) {
    Row& r = m.row(row);
    if (s.name) {
        r.ContentName = *s.name;
        r.EditFieldName = *s.name;
    }
    // Set before the content type, because a menu's subpicture count is derived from these flags
    // there.
    r.SechzehnZuNeun = s.wide;
    r.SechzehnZuNeunLetterbox = s.letterbox;
    r.SechzehnZuNeunPanScan = s.panScan;
    SetContentTypePopUp(m, row, s.contentType);
    SetVideoTypePopUp(m, row, s.videoType);
    r.AnzahlVideo = s.count;
    r.EditFieldAnzahl = std::to_string(s.count);
    SetTCSekundeVideo(m, row, typedTimeCode(s.seconds));
    if (s.angles != 1) SetAnglePopUp(m, row, s.angles);
    // Written after the content type, which turns the switch off on a one-angle row.
    r.MixedAngle = s.mixedAngle;
    if (s.mixedAngle && s.mixedAngleSeconds)
        SetTCSekundeMixedAngle(m, row, typedTimeCode(*s.mixedAngleSeconds));
    if (s.contentType == catalog::kVideo || s.contentType == catalog::kTransition)
        SetSubpictures(m, row, s.subpictures);
    for (int k = 1; k <= catalog::kAudioTracks; ++k)
        if (const int format = s.audio[static_cast<std::size_t>(k - 1)]; format != 0)
            SetAudioTypePopUp(m, row, k, format);
    if (s.average) r.EditFieldAvarage = *s.average;
    r.ContentBerechne = !s.excluded;
}

std::string typedTimeCode(int seconds) {
    // Example: 3725 s gives 10000 + 200 + 5, typed as "10205".
    return std::to_string(seconds / 3600 * 10000 + seconds / 60 % 60 * 100 + seconds % 60);
}
