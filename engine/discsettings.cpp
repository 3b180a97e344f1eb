#include "engine/discsettings.h"

#include "engine/calculation.h"
#include "engine/catalogues.h"
#include "engine/numberformat.h"
#include "engine/projectmodel.h"

#include <algorithm>
#include <cmath>

using namespace catalog;

static_assert(kDiscHeadroomPercentRange.hi == kMaxHeadroomPercent);

namespace {

constexpr const char* kFieldPattern = "########.00";
constexpr const char* kDataRatePattern = "#########.00";

// How a rule runs: for a user's change, which cuts the ROM data to the room the headroom leaves
// and calculates the project; or for a file being read, whose ROM data go through their own
// field rules right after and which is calculated once its rows are read.
enum class Run { Typed, Reading };

void calculateIfTyped(ProjectModel& m, Run run) {
    if (run == Run::Typed) berechneContent(m);
}

std::string fieldText(double value, const char* pattern = kFieldPattern) {
    return numfmt::format(value, pattern);
}

void showUsableSpace(ProjectModel& m) {
    const double usable = m.maxDiscSpaceMbit - m.DiscHeadroomValue;
    m.controls.STnutzbarMbit = fieldText(usable) + " MBit";
    m.controls.STnutzbarMB = fieldText(megabytes(usable)) + " MB";
    m.controls.STNutzbarGB = fieldText(gigabytes(usable)) + " GB";
}

// Disc headroom percent to both fields, the knob and the usable space.
void showHeadroom(ProjectModel& m) {
    m.controls.DiscHeadroomProzent = fieldText(m.myGBLDiscHeadroomProzent);
    m.controls.KnobHeadroomDisc = m.myGBLDiscHeadroomProzent;
    m.controls.DiscHeadroomMbit = fieldText(m.DiscHeadroomValue);
    showUsableSpace(m);
}

double romKnobPercent(const ProjectModel& m, double romMbit) {
    const double limit = romLimitMbit(m);
    return limit > 0 ? romMbit / limit * 100 : 0.0;
}

double clampRom(const ProjectModel& m, double value) {
    if (value < 0) value = 0;
    const double limit = romLimitMbit(m);
    if (value > limit) value = limit;
    return value;
}

// The ROM data of one side: its megabits, its field's text and its knob.
struct RomSide {
    double ProjectSettings::*mbit;
    std::string DiscControls::*field;
    double DiscControls::*knob;
};
constexpr RomSide kRomSides[] = {
    {&ProjectSettings::myROMMBit1, &DiscControls::RomDataValue, &DiscControls::KnobRomData},
    {&ProjectSettings::myROMMBit2, &DiscControls::RomDataValue2, &DiscControls::KnobRomData2},
};

void showRom(ProjectModel& m, const RomSide& side) {
    m.controls.*side.field = fieldText(megabytes(m.*side.mbit));
    m.controls.*side.knob = romKnobPercent(m, m.*side.mbit);
}

void romFieldChange(ProjectModel& m, const RomSide& side, Run run) {
    m.*side.mbit = clampRom(m, numfmt::parseTypedNumber(m.controls.*side.field) * kMbitPerMB);
    showRom(m, side);
    calculateIfTyped(m, run);
}

void romSliderChange(ProjectModel& m, const RomSide& side, double p) {
    p = std::clamp(p, 0.0, 100.0);
    m.*side.mbit = romLimitMbit(m) / 100 * p;
    m.controls.*side.field = fieldText(megabytes(m.*side.mbit));
    m.controls.*side.knob = p;
    berechneContent(m);
}

// The disc headroom percent as its field holds it, forced into range.
double typedHeadroomPercent(const ProjectModel& m) {
    double percent = numfmt::parseTypedNumber(m.controls.DiscHeadroomProzent);
    if (!(percent > 0)) percent = 0;
    if (!(percent < kMaxHeadroomPercent)) percent = kMaxHeadroomPercent;
    return percent;
}

// The percent whose headroom is exactly `mbit` where a double holds one: a file keeps the percent
// and opening it derives the megabits from it, so typed megabits must come back from it.
double percentGiving(int capacity, double mbit) {
    if (capacity <= 0) return 0.0;
    const double first = mbit / capacity * 100;
    double p = first;
    for (int step = 0; step < 4; ++step) {
        const double back = capacity * p / 100;
        if (back == mbit) return p;
        p = std::nextafter(p, back < mbit ? HUGE_VAL : -HUGE_VAL);
    }
    return first;
}

// A larger headroom leaves less room for ROM data: what no longer fits on a side is cut to the
// new limit.
void keepRomWithinLimit(ProjectModel& m) {
    const double limit = romLimitMbit(m);
    for (const RomSide& side : kRomSides)
        if (m.*side.mbit > limit) {
            m.*side.mbit = limit;
            showRom(m, side);
        }
}

// The disc headroom at a percent, its megabits derived as opening the file derives them, the
// fields, the knob at `knob`, the usable space and the ROM data it leaves room for.
void setHeadroom(ProjectModel& m, double percent, double knob, Run run = Run::Typed) {
    m.myGBLDiscHeadroomProzent = percent;
    m.DiscHeadroomValue = m.maxDiscSpaceMbit * percent / 100;
    showHeadroom(m);
    m.controls.KnobHeadroomDisc = knob;
    if (run == Run::Typed) keepRomWithinLimit(m);
    calculateIfTyped(m, run);
}

void dataRateHeadroomFieldChange(ProjectModel& m, Run run) {
    double value = numfmt::parseTypedNumber(m.controls.HeadroomDataRateMbit);
    if (!(value >= 0)) value = 0;
    if (value > kMaxDataRateHeadroom) value = kMaxDataRateHeadroom;
    m.myGlobalHeadroomValue = value;
    m.controls.HeadroomDataRateMbit = fieldText(value, kDataRatePattern);
    m.controls.KnobHeadroomDataRate = value / kMaxDataRateHeadroom * 100;
    calculateIfTyped(m, run);
}

void showDiscCapacity(ProjectModel& m, Run run) {
    DiscControls& c = m.controls;
    m.myROMMBit2 = 0;

    const int id = isDiscTypeID(c.DiscTypePopUp) ? c.DiscTypePopUp : kDefaultDiscTypeID;
    const DiscTypeInfo& disc = discType(id);
    m.DiscType = std::string(disc.name);
    m.DiscTypeID = id;
    m.maxDiscSpaceMbit = disc.capacityMbit;
    m.AnzahlLayer = disc.layers;

    if (!disc.dvdPlusR) {
        const bool wasChecked = c.ChbDVDPlusRChecked;
        c.ChbDVDPlusRChecked = false;
        m.myDVDplusR = false;
        if (wasChecked && run == Run::Typed) ChbDVDPlusRChanged(m, false);
    }

    if (!disc.secondRomSide) {
        c.KnobRomData2 = 0;
        c.RomDataValue2 = "0";
        m.myROMMBit2 = 0;
        m.myROMMaxMBit = m.maxDiscSpaceMbit;
    } else {
        m.myROMMaxMBit = m.maxDiscSpaceMbit / 2.0;
        // Side 2 is cut against the new disc's own headroom, which follows the capacity at once
        // (the pop-up handler derives the same value from the percent field next).
        m.DiscHeadroomValue = m.maxDiscSpaceMbit * typedHeadroomPercent(m) / 100;
        romFieldChange(m, kRomSides[1], run);
    }

    c.STMaxMbit = "max: " + std::to_string(m.maxDiscSpaceMbit) + " MBit";
    c.STMaxGigabyte =
        "max: " + numfmt::format(gigabytes(m.maxDiscSpaceMbit), "########.000") + " GB";
}

} // namespace

bool dvdPlusRAvailable(const ProjectSettings& m) {
    return discType(isDiscTypeID(m.DiscTypeID) ? m.DiscTypeID : kDefaultDiscTypeID).dvdPlusR;
}

bool secondRomSideAvailable(const ProjectSettings& m) {
    return discType(isDiscTypeID(m.DiscTypeID) ? m.DiscTypeID : kDefaultDiscTypeID).secondRomSide;
}

double romLimitMbit(const ProjectModel& m) {
    return std::max(0.0, m.myROMMaxMBit - m.DiscHeadroomValue);
}

void BuildDiscTypePopUp(ProjectModel& m) {
    DiscTypePopUpChanged(m, kDefaultDiscTypeID);
    m.DiscTypeID = kDefaultDiscTypeID;
    m.DiscType = std::string(discType(kDefaultDiscTypeID).name);
}

void DiscTypePopUpChanged(ProjectModel& m, int discTypeID) {
    if (!isDiscTypeID(discTypeID)) return;
    m.controls.DiscTypePopUp = discTypeID;
    ShowDiscKapazitaet(m);
    HeadroomGlobalDiscProzentChange(m);
}

void ShowDiscKapazitaet(ProjectModel& m) {
    showDiscCapacity(m, Run::Typed);
}

void HeadroomGlobalDiscProzentChange(ProjectModel& m) {
    const double percent = typedHeadroomPercent(m);
    setHeadroom(m, percent, percent);
}

void applyReadDiscSettings(ProjectModel& m) {
    DiscControls& c = m.controls;
    c.DiscHeadroomProzent = numfmt::shortestNumber(m.myGBLDiscHeadroomProzent);
    c.HeadroomDataRateMbit = numfmt::shortestNumber(m.myGlobalHeadroomValue);
    c.RomDataValue = numfmt::shortestNumber(megabytes(m.myROMMBit1));
    const double loadedRom2 = megabytes(m.myROMMBit2);
    c.RomDataValue2 = numfmt::shortestNumber(loadedRom2);
    const bool loadedPlusR = m.myDVDplusR;
    c.DiscTypePopUp = m.DiscTypeID;
    showDiscCapacity(m, Run::Reading);
    c.ChbDVDPlusRChecked = dvdPlusRAvailable(m) && loadedPlusR;
    m.myDVDplusR = c.ChbDVDPlusRChecked;
    // The file's percent, within what the fields allow: above the percent field's limit only
    // the megabit field's can be reached; anything else is forced into range as the percent
    // field forces it.
    double percent = m.myGBLDiscHeadroomProzent;
    const double highest = percentGiving(m.maxDiscSpaceMbit, m.maxDiscSpaceMbit - 1);
    if (!(percent > 0)) percent = 0;
    if (!(percent < kMaxHeadroomPercent) && !(percent <= highest)) percent = kMaxHeadroomPercent;
    setHeadroom(m, percent, percent, Run::Reading);
    dataRateHeadroomFieldChange(m, Run::Reading);
    romFieldChange(m, kRomSides[0], Run::Reading);
    // Applying the disc type showed side 2 with two decimals; its range rule now runs on the
    // file's own value against the loaded headroom.
    if (secondRomSideAvailable(m)) c.RomDataValue2 = numfmt::shortestNumber(loadedRom2);
    romFieldChange(m, kRomSides[1], Run::Reading);
}

void HeadroomGlobalDiscFieldChange(ProjectModel& m) {
    double value = numfmt::parseTypedNumber(m.controls.DiscHeadroomMbit);
    if (!(value >= 0)) value = 0;
    if (value > m.maxDiscSpaceMbit - 1) value = m.maxDiscSpaceMbit - 1;
    const double percent = percentGiving(m.maxDiscSpaceMbit, value);
    setHeadroom(m, percent, percent);
}

void HeadroomGlobalDiscSliderChange(ProjectModel& m, double p) {
    double percent = std::clamp(p, 0.0, 100.0);
    if (!(percent < kMaxHeadroomPercent)) percent = kMaxHeadroomPercent;
    setHeadroom(m, percent, p);
}

void HeadroomGlobalFieldChange(ProjectModel& m) {
    dataRateHeadroomFieldChange(m, Run::Typed);
}

void HeadroomGlobalSliderChange(ProjectModel& m, double p) {
    p = std::clamp(p, 0.0, 100.0);
    m.myGlobalHeadroomValue = kMaxDataRateHeadroom / 100 * p;
    m.controls.HeadroomDataRateMbit = fieldText(m.myGlobalHeadroomValue, kDataRatePattern);
    m.controls.KnobHeadroomDataRate = p;
    berechneContent(m);
}

void ROMFieldChange(ProjectModel& m) {
    romFieldChange(m, kRomSides[0], Run::Typed);
}

void ROMFieldChange2(ProjectModel& m) {
    romFieldChange(m, kRomSides[1], Run::Typed);
}

void ROMSliderChange(ProjectModel& m, double p) {
    romSliderChange(m, kRomSides[0], p);
}

void ROMSliderChange2(ProjectModel& m, double p) {
    romSliderChange(m, kRomSides[1], p);
}

void SetDVDPlusR(ProjectModel& m) {
    m.myDVDplusR = m.controls.ChbDVDPlusRChecked;
    const int last = clampMaxIndex(m.maxIndex);
    for (int i = 0; i <= last; ++i) applyDVDPlusR(m, m.row(i));
}

void applyDVDPlusR(const ProjectModel& m, Row& r) {
    r.MaxDataRateDVDPlusR =
        m.myDVDplusR ? r.MaxDataRate * (m.prfDVDplusRProzent / 100) : r.MaxDataRate;
    r.display.STMaxDataRate = numfmt::generalNumber(r.MaxDataRateDVDPlusR);
}

void ChbDVDPlusRChanged(ProjectModel& m, bool checked) {
    m.controls.ChbDVDPlusRChecked = checked;
    SetDVDPlusR(m);
    berechneContent(m);
}
