#include "engine/projectmodel.h"

#include "engine/calculation.h"
#include "engine/discsettings.h"
#include "engine/numberformat.h"
#include "engine/rowoperations.h"

#include <algorithm>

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

} // namespace

int clampMaxIndex(int maxIndex) { return std::clamp(maxIndex, 0, ProjectModel::kMaxRowIndex); }

void SetContentVariables(ProjectModel& m) {
    const int keepMaxIndex = m.maxIndex;
    const FormatRates keepRates = m.prf;
    const FormatRates keepRaw = m.RawPrf;
    const double keepHeadroom = m.myGBLDiscHeadroomProzent;
    const double keepPlusR = m.prfDVDplusRProzent;
    const char keepSeparator = m.decimalSeparator;
    const SummaryGeometry keepGeometry = m.summaryGeometry;

    m = ProjectModel{};
    // What the preferences set survives: the row count, the rates, the headroom and DVD+R percent.
    m.maxIndex = clampMaxIndex(keepMaxIndex);
    m.prf = keepRates;
    m.RawPrf = keepRaw;
    m.myGBLDiscHeadroomProzent = keepHeadroom;
    m.prfDVDplusRProzent = keepPlusR;
    m.decimalSeparator = keepSeparator;
    m.summaryGeometry = keepGeometry;
    m.DiscHeadroomValue = m.maxDiscSpaceMbit * m.myGBLDiscHeadroomProzent / 100;
    m.controls.DiscHeadroomProzent = numfmt::generalNumber(m.myGBLDiscHeadroomProzent);
    for (int i = 0; i <= ProjectModel::kMaxRowIndex; ++i) {
        m.row(i) = initialRow(i);
        m.row(i).EditFieldAvarage = numfmt::format(m.row(i).AvarageDataRate, "######.00", m.decimalSeparator);
    }
}

void OpenEmptyProject(ProjectModel& m) {
    m.curIndex = 0;
    m.maxIndex = clampMaxIndex(m.maxIndex);
    for (int i = 0; i <= m.maxIndex; ++i) {
        Row& r = m.row(i);
        r.ContentName = "Name " + std::to_string(i + 1);
        r.EditFieldName = r.ContentName;
    }
    BuildVideoTypePopUp(m);
    BuildDiscTypePopUp(m);
    HeadroomGlobalDiscProzentChange(m);
    berechneContent(m);
    m.myReset = false;
    m.myModified = false;
}

ProjectModel makeNewProject(int maxIndex, const FormatRates& rates, double headroomPercent,
                            double dvdPlusRPercent, char decimalSeparator) {
    ProjectModel m;
    m.maxIndex = clampMaxIndex(maxIndex);
    m.prf = rates;
    m.RawPrf = rates;
    m.myGBLDiscHeadroomProzent = headroomPercent;
    m.prfDVDplusRProzent = dvdPlusRPercent;
    m.decimalSeparator = decimalSeparator;
    SetContentVariables(m);
    OpenEmptyProject(m);
    return m;
}

