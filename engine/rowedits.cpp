/*
 * Window-level edits on row curIndex. The aspect toggle and the count edit recalculate through
 * berechneContent unless myReset is set. The mixed-angle switch hands its current time to
 * SetTCSekundeMixedAngle, and the TV standard only renames the video types.
 */
#include "engine/rowedits.h"

#include "engine/calculation.h"
#include "engine/catalogues.h"
#include "engine/projectmodel.h"
#include "engine/rowcontrols.h"

void ToggleAspectFlag(ProjectModel& m, AspectFlag flag) {
    // During a reset the flags stay as loaded, so the coupling below cannot alter them.
    if (m.myReset) return;
    Row& r = m.row(m.curIndex);
    switch (flag) {
    case AspectFlag::Wide:
        r.SechzehnZuNeun = !r.SechzehnZuNeun;
        if (!r.SechzehnZuNeun) r.SechzehnZuNeunLetterbox = r.SechzehnZuNeunPanScan = false;
        break;
    case AspectFlag::Letterbox:
        r.SechzehnZuNeunLetterbox = !r.SechzehnZuNeunLetterbox;
        if (r.SechzehnZuNeunLetterbox) r.SechzehnZuNeun = true;
        break;
    case AspectFlag::PanScan:
        r.SechzehnZuNeunPanScan = !r.SechzehnZuNeunPanScan;
        if (r.SechzehnZuNeunPanScan) r.SechzehnZuNeun = true;
        break;
    }
    if (r.ContentTypeIndex == catalog::kMotionMenu || r.ContentTypeIndex == catalog::kStillMenu)
        r.Subpictures = menuSubpictureCount(r);
    berechneContent(m);
}

void SetAnzahlVideo(ProjectModel& m, std::string_view text) {
    Row& r = m.row(m.curIndex);
    r.EditFieldAnzahl = normalizedCountText(text);
    r.AnzahlVideo = countValue(r.EditFieldAnzahl);
    // The count is stored even while resetting; only the recalculation waits.
    if (!m.myReset) berechneContent(m);
}

void SetMixedAngle(ProjectModel& m, bool on) {
    Row& r = m.row(m.curIndex);
    r.MixedAngle = on;
    SetTCSekundeMixedAngle(m, r.SekundeMixedAngleString2());
}

void SetTVStandard(ProjectModel& m, bool pal) {
    m.PAL = pal;
    BuildVideoTypePopUp(m);
}
