#include "layerbreak/checklayerbreak.h"

#include "engine/catalogues.h"

#include <algorithm>

namespace {

constexpr int kDVD1 = 0, kDVD2 = 1, kDVD3 = 2, kDVD4 = 3, kDVD5 = 4, kDVD9 = 5, kDVD10 = 6,
              kDVD14 = 7, kDVD18 = 8, kHD15 = 9, kHD30 = 10, kBD25 = 11, kBD50 = 12, kBD100 = 13;

// The last row to scan, kept inside the row array whatever maxIndex says.
int lastRow(const ProjectModel& m) {
    return std::min(m.maxIndex, ProjectModel::kRowCapacity - 1);
}

// Clears the working values and the placement, keeping the box and note states of the dispatch.
void resetWorkingValues(const ProjectModel& m, LayerBreakAnalysis& a) {
    a.myMaxLayer = {};
    a.myHeadroomLayer = {};
    a.myHeadroomProzentLayer = {};
    a.myLayer = {};
    a.LayerIstVoll = {};
    a.myMinPointMBitForLBLayer = {};
    a.myMaxPointMBitForLBLayer = {};
    a.rowCount = lastRow(m) + 1;
    a.side = {};
    a.rowStart = {};
    a.rom = {};
    a.dataEnd = {};
    a.sideStart = {};
    a.range0.reset();
    a.range2.reset();
    a.runGap.reset();
    a.layerData = {};
}

double romOf(double r) {
    return r > 0 ? r : 0;
}

// Lays the included rows one after another from `start`; returns where the last one ends.
double layRowsInOrder(const ProjectModel& m, double start, LayerBreakAnalysis& a) {
    double pos = start;
    double sum = 0;
    for (int i = 0; i <= lastRow(m); ++i) {
        const Row& r = m.row(i);
        if (!r.ContentBerechne) continue;
        a.side[static_cast<std::size_t>(i)] = LayerBreakSide::Side1;
        a.rowStart[static_cast<std::size_t>(i)] = pos;
        pos += r.myContentMBitTotal;
        sum += r.myContentMBitTotal;
    }
    a.myLayer[0] = sum;
    return pos;
}

// The run of a single-layer or single-sequence disc: headroom, assets, ROM data.
void laySingleRun(const ProjectModel& m, LayerBreakAnalysis& a) {
    const double assetsEnd = layRowsInOrder(m, a.myHeadroomLayer[0], a);
    a.rom[0] = {assetsEnd, romOf(m.myROMMBit)};
    a.dataEnd[0] = a.rom[0].end();
}

// The far end of a side's range: the end of its data when they all fit its first layer, else
// the end of that layer. When capacity and data are exactly equal both ends coincide.
BreakRange breakRange(double point, int firstLayerMax, double dataWithHeadroom, double dataEnd) {
    BreakRange range;
    range.start = point;
    range.toDataEnd = !(firstLayerMax < dataWithHeadroom);
    range.end = range.toDataEnd ? dataEnd : firstLayerMax;
    return range;
}

void layerBreakSingleLayer(const ProjectModel& m, std::string_view routine, LayerBreakAnalysis& a) {
    resetWorkingValues(m, a);
    a.routine = routine;
    a.family = LayerBreakFamily::SingleLayer;
    a.myMaxLayer[0] = m.maxDiscSpaceMbit;
    a.myHeadroomLayer[0] = m.DiscHeadroomValue;
    a.myHeadroomProzentLayer[0] = m.myGBLDiscHeadroomProzent;
    laySingleRun(m, a);
}

void layerBreakSingleSequence(const ProjectModel& m, bool showLayerbreak, std::string_view routine,
                              bool headroomPerLayerIsWhole, LayerBreakAnalysis& a) {
    resetWorkingValues(m, a);
    a.routine = routine;
    a.family = LayerBreakFamily::SingleSequence;
    const int half = static_cast<int>(m.maxDiscSpaceMbit / 2.0);
    a.myMaxLayer[0] = a.myMaxLayer[1] = half;
    // HD-30 reserves the whole disc headroom on each layer; the DVD types split it.
    const double divisor = headroomPerLayerIsWhole ? 1.0 : 2.0;
    a.myHeadroomLayer[0] = a.myHeadroomLayer[1] = m.DiscHeadroomValue / divisor;
    a.myHeadroomProzentLayer[0] = a.myHeadroomProzentLayer[1] =
        m.myGBLDiscHeadroomProzent / divisor;
    laySingleRun(m, a);

    if (!showLayerbreak) return;
    const double S = a.myLayer[0];
    const double R = m.myROMMBit;
    const double point = (S + R) / 2 + a.myHeadroomLayer[0] + 1;
    a.myMinPointMBitForLBLayer[0] = point;
    if (point > 0)
        a.range0 = breakRange(point, a.myMaxLayer[0], S + a.myHeadroomLayer[0] + R, a.dataEnd[0]);
}

// Laying the run of a three-layer disc: offsets into the run become disc-line positions past
// the headroom it passes over.
double runPosition(const LayerBreakAnalysis& a, double offset, bool atGapAfter) {
    const double start = a.myHeadroomLayer[0];
    if (!a.runGap) return start + offset;
    const double toGap = a.runGap->start - start;
    const bool after = atGapAfter ? offset >= toGap : offset > toGap;
    return start + offset + (after ? a.runGap->length : 0.0);
}

// The data of a run of `data` megabits on each of `layers` layers that fill in order, each
// holding its capacity less its headroom; what passes the last layer stays on it.
void fillLayersInOrder(double data, int layers, LayerBreakAnalysis& a) {
    double left = data;
    for (int k = 0; k < layers; ++k) {
        const auto K = static_cast<std::size_t>(k);
        const double room = std::max(0.0, a.myMaxLayer[K] - a.myHeadroomLayer[K]);
        const double here = k == layers - 1 ? left : std::min(left, room);
        // Layer 0's data follow its headroom; the later layers' data begin at their start.
        a.layerData[K] = {k == 0 ? a.myHeadroomLayer[0] : 0.0, std::max(0.0, here)};
        left -= a.layerData[K].length;
    }
}

} // namespace

double runStartPosition(const LayerBreakAnalysis& a, double offset) {
    return runPosition(a, offset, true);
}

double runEndPosition(const LayerBreakAnalysis& a, double offset) {
    return runPosition(a, offset, false);
}

int layerBreakDiscType(const ProjectModel& m) {
    if (catalog::isDiscTypeID(m.controls.DiscTypePopUp)) return m.controls.DiscTypePopUp;
    if (catalog::isDiscTypeID(m.DiscTypeID)) return m.DiscTypeID;
    return catalog::kDefaultDiscTypeID;
}

LayerBreakFamily layerBreakFamily(int discTypeID) {
    switch (discTypeID) {
    case kDVD1:
    case kDVD5:
    case kHD15:
    case kBD25:
        return LayerBreakFamily::SingleLayer;
    case kDVD2:
    case kDVD3:
    case kDVD9:
    case kDVD10:
    case kHD30:
    case kBD50:
        return LayerBreakFamily::SingleSequence;
    case kDVD4:
    case kDVD18:
        return LayerBreakFamily::TwoSided;
    case kBD100:
        return LayerBreakFamily::ThreeLayer;
    default:
        return LayerBreakFamily::None;
    }
}

LayerBreakAnalysis CheckForLayerBreak(const ProjectModel& m, bool showLayerbreakChecked) {
    LayerBreakAnalysis a;
    a.rowCount = lastRow(m) + 1;
    a.STSorryDVD14Visible = false;
    a.ChbShowLayerbreakEnabled = true;
    a.ChbShowLayerbreakChecked = showLayerbreakChecked;
    a.barsVisible = true;

    const int disc = layerBreakDiscType(m);
    // A disc without a break to choose clears the box before its routine runs.
    if (catalog::discType(disc).layerBreak == catalog::LayerBreakChoice::None) {
        a.ChbShowLayerbreakChecked = false;
        a.ChbShowLayerbreakEnabled = false;
    }
    switch (disc) {
    case kDVD1:
    case kDVD5:
        LayerBreakDVD5(m, a);
        break;
    case kHD15:
        LayerBreakHDDVD15(m, a);
        break;
    case kBD25:
        LayerBreakBD25(m, a);
        break;
    case kBD50:
        LayerBreakBD50(m, showLayerbreakChecked, a);
        break;
    case kBD100:
        LayerBreakBD100(m, a);
        break;
    case kDVD2:
    case kDVD9:
        LayerBreakDVD9(m, showLayerbreakChecked, a);
        break;
    case kDVD3:
    case kDVD10:
        LayerBreakDVD10(m, showLayerbreakChecked, a);
        break;
    case kDVD4:
    case kDVD18:
        LayerBreakDVD18(m, showLayerbreakChecked, a);
        break;
    case kHD30:
        LayerBreakHDDVD30(m, showLayerbreakChecked, a);
        break;
    default: // DVD-14: only the note; the box keeps its state
        a.STSorryDVD14Visible = true;
        a.ChbShowLayerbreakEnabled = false;
        a.barsVisible = false;
        a.routine = "DVD-14";
        a.family = LayerBreakFamily::None;
        break;
    }
    return a;
}

void LayerBreakDVD5(const ProjectModel& m, LayerBreakAnalysis& a) {
    layerBreakSingleLayer(m, "LayerBreakDVD5", a);
}

void LayerBreakHDDVD15(const ProjectModel& m, LayerBreakAnalysis& a) {
    layerBreakSingleLayer(m, "LayerBreakHDDVD15", a);
}

void LayerBreakDVD9(const ProjectModel& m, bool showLayerbreak, LayerBreakAnalysis& a) {
    layerBreakSingleSequence(m, showLayerbreak, "LayerBreakDVD9", false, a);
}

void LayerBreakDVD10(const ProjectModel& m, bool showLayerbreak, LayerBreakAnalysis& a) {
    layerBreakSingleSequence(m, showLayerbreak, "LayerBreakDVD10", false, a);
}

void LayerBreakHDDVD30(const ProjectModel& m, bool showLayerbreak, LayerBreakAnalysis& a) {
    layerBreakSingleSequence(m, showLayerbreak, "LayerBreakHDDVD30", true, a);
}

void LayerBreakDVD18(const ProjectModel& m, bool showLayerbreak, LayerBreakAnalysis& a) {
    resetWorkingValues(m, a);
    a.routine = "LayerBreakDVD18";
    a.family = LayerBreakFamily::TwoSided;
    const int quarter = static_cast<int>(m.maxDiscSpaceMbit / 4.0);
    a.myMaxLayer.fill(quarter);
    a.myHeadroomLayer.fill(m.DiscHeadroomValue / 4);
    // The view draws each side against its own half of the bar, so h/2 shows the same H/4.
    a.myHeadroomProzentLayer.fill(m.myGBLDiscHeadroomProzent / 2);
    a.sideStart = {0, static_cast<double>(a.myMaxLayer[0]) + a.myMaxLayer[1]};

    const double R1 = m.myROMMBit1;
    const double R2 = m.myROMMBit2;
    const double side1Budget = static_cast<double>(a.myMaxLayer[0]) + a.myMaxLayer[1];
    double side1Pos = a.myHeadroomLayer[0];
    double side2Pos = a.myHeadroomLayer[2];
    for (int i = 0; i <= lastRow(m); ++i) {
        const Row& r = m.row(i);
        if (!r.ContentBerechne) continue;
        const double t = r.myContentMBitTotal;
        const auto slot = static_cast<std::size_t>(i);
        if (!a.LayerIstVoll[0] && !a.LayerIstVoll[1]) {
            // Tried on side 1 first; the sum is only kept when the row stays there, so that a
            // row taken back leaves myLayer0 exactly as it was.
            const double withRow = a.myLayer[0] + t;
            if (side1Budget > withRow + a.myHeadroomLayer[0] + a.myHeadroomLayer[1] + R1) {
                a.myLayer[0] = withRow;
                a.side[slot] = LayerBreakSide::Side1;
                a.rowStart[slot] = side1Pos;
                side1Pos += t;
                continue;
            }
            // Side 1 is closed for good: later rows go to side 2 however small they are.
            a.LayerIstVoll[0] = a.LayerIstVoll[1] = true;
        }
        a.myLayer[2] += t;
        a.side[slot] = LayerBreakSide::Side2;
        a.rowStart[slot] = side2Pos;
        side2Pos += t;
    }
    a.rom[0] = {side1Pos, romOf(R1)};
    a.rom[1] = {side2Pos, romOf(R2)};
    a.dataEnd = {a.rom[0].end(), a.rom[1].end()};

    if (!showLayerbreak) return;
    const double point0 = (a.myLayer[0] + R1) / 2 + a.myHeadroomLayer[0] + 1;
    const double point2 = (a.myLayer[2] + R2) / 2 + a.myHeadroomLayer[2] + 1;
    a.myMinPointMBitForLBLayer[0] = point0;
    a.myMinPointMBitForLBLayer[2] = point2;
    if (point0 > 0)
        a.range0 = breakRange(point0, a.myMaxLayer[0], a.myLayer[0] + a.myHeadroomLayer[0] + R1,
                              a.dataEnd[0]);
    if (point2 > 0)
        a.range2 = breakRange(point2, a.myMaxLayer[2], a.myLayer[2] + a.myHeadroomLayer[2] + R2,
                              a.dataEnd[1]);
}

void LayerBreakBD25(const ProjectModel& m, LayerBreakAnalysis& a) {
    layerBreakSingleLayer(m, "LayerBreakBD25", a);
}

void LayerBreakBD50(const ProjectModel& m, bool showLayerbreak, LayerBreakAnalysis& a) {
    layerBreakSingleSequence(m, showLayerbreak, "LayerBreakBD50", false, a);
}

void LayerBreakBD100(const ProjectModel& m, LayerBreakAnalysis& a) {
    resetWorkingValues(m, a);
    a.routine = "LayerBreakBD100";
    a.family = LayerBreakFamily::ThreeLayer;
    constexpr int kLayers = 3;
    const int third = static_cast<int>(m.maxDiscSpaceMbit / 3.0);
    for (std::size_t k = 0; k < kLayers; ++k) {
        a.myMaxLayer[k] = third;
        a.myHeadroomLayer[k] = m.DiscHeadroomValue / kLayers;
        a.myHeadroomProzentLayer[k] = m.myGBLDiscHeadroomProzent / kLayers;
    }
    // Layer 1 keeps its headroom at its end, where the run passes into layer 2.
    a.runGap = MbitStretch{2.0 * third - a.myHeadroomLayer[1], a.myHeadroomLayer[1]};

    double offset = 0;
    for (int i = 0; i <= lastRow(m); ++i) {
        const Row& r = m.row(i);
        if (!r.ContentBerechne) continue;
        const auto slot = static_cast<std::size_t>(i);
        a.side[slot] = LayerBreakSide::Side1;
        a.rowStart[slot] = runStartPosition(a, offset);
        offset += r.myContentMBitTotal;
    }
    a.myLayer[0] = offset;
    const double R = romOf(m.myROMMBit);
    a.rom[0] = {R > 0 ? runStartPosition(a, offset) : runEndPosition(a, offset), R};
    a.dataEnd[0] = runEndPosition(a, offset + R);
    fillLayersInOrder(offset + R, kLayers, a);
}
