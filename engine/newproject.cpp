/*
 * Builds new calculations. SetContentSettings resets the settings but keeps the preferences, and
 * SetContentVariables then gives every row its initial values, named from "Name 0".
 * OpenEmptyProject renames rows 0 to maxIndex from "Name 1", builds the pop-ups, applies the
 * headroom and calculates. makeNewProject puts the defaults into the model first and then runs
 * these steps in that order, so the preferences outlast the reset.
 */
#include "engine/newproject.h"

#include "engine/calculation.h"
#include "engine/discsettings.h"
#include "engine/numberformat.h"
#include "engine/rowoperations.h"

namespace {

Row initialRow(int index) {
    Row r;
    r.ContentName = "Name " + std::to_string(index);
    r.EditFieldName = r.ContentName;
    r.SekundeMixedAngleString2() = "00:00:00";
    r.display.STMaxDataRate = numfmt::generalNumber(r.MaxDataRateDVDPlusR);
    r.display.STMinDataRate = numfmt::generalNumber(r.MinDataRate);
    return r;
}

std::string newCalculationRowName(int position) {
    return "Name " + std::to_string(position + 1);
}

} // namespace

void SetContentSettings(ProjectModel& m) {
    // The preferences are read out before the reset below replaces the whole ProjectSettings part,
    // and are put back after it.
    const ProjectDefaults keep = projectDefaultsOf(m);

    static_cast<ProjectSettings&>(m) = ProjectSettings{};
    // What the preferences set survives.
    applyProjectDefaults(m, keep);
    // The headroom is a percentage of the disc space, for example 37600 Mbit at 5 percent gives
    // 1880.
    m.DiscHeadroomValue = m.maxDiscSpaceMbit * m.myGBLDiscHeadroomProzent / 100;
    m.controls.DiscHeadroomProzent = numfmt::generalNumber(m.myGBLDiscHeadroomProzent);
}

Row initialContentRow(int index) {
    Row r = initialRow(index);
    r.EditFieldAvarage = numfmt::format(r.AvarageDataRate, "######.00");
    return r;
}

void SetContentVariables(ProjectModel& m) {
    SetContentSettings(m);
    for (int i = 0; i <= ProjectModel::kMaxRowIndex; ++i) m.row(i) = initialContentRow(i);
    m.rows.back() = Row{};
}

void OpenEmptyProject(ProjectModel& m) {
    // Clamping keeps the loop within the rows that exist.
    m.maxIndex = clampMaxIndex(m.maxIndex);
    for (int i = 0; i <= m.maxIndex; ++i) {
        Row& r = m.row(i);
        r.ContentName = newCalculationRowName(i);
        r.EditFieldName = r.ContentName;
    }
    BuildVideoTypePopUp(m);
    BuildDiscTypePopUp(m);
    HeadroomGlobalDiscProzentChange(m);
    calculateSettled(m);
}

Row newCalculationRow(const ProjectModel& m, int position) {
    Row r = initialRow(position);
    // initialRow names a row by its index; a new calculation counts from one instead, so position
    // 2 becomes "Name 3".
    r.ContentName = newCalculationRowName(position);
    r.EditFieldName = r.ContentName;
    r.EditFieldAvarage = numfmt::format(r.AvarageDataRate, "######.00");
    r.VideoTypeBez = std::string(catalog::videoTypeText(r.VideoTypeIndex, m.PAL));
    applyDVDPlusR(m, r);
    return r;
}

ProjectModel makeNewProject(const ProjectDefaults& defaults) {
    ProjectModel m;
    // This comes first so that SetContentSettings keeps these values through its reset.
    applyProjectDefaults(m, defaults);
    SetContentVariables(m);
    OpenEmptyProject(m);
    return m;
}

ProjectModel makeNewProject(int maxIndex) {
    ProjectDefaults d;
    d.maxIndex = maxIndex;
    return makeNewProject(d);
}

ProjectDefaults projectDefaultsOf(const ProjectModel& m) {
    return {m.maxIndex, m.prf, m.myGBLDiscHeadroomProzent, m.prfDVDplusRProzent};
}

void applyProjectDefaults(ProjectModel& m, const ProjectDefaults& d) {
    m.maxIndex = clampMaxIndex(d.maxIndex);
    m.prf = d.prf;
    m.myGBLDiscHeadroomProzent = d.myGBLDiscHeadroomProzent;
    m.prfDVDplusRProzent = d.prfDVDplusRProzent;
}
