#pragma once
// The layer-break analysis (module CheckLayerBreak): how the disc's capacity and headroom split
// over its layers, where the included assets and the ROM data lie along the disc in row order,
// from where the layer break may lie and how far its admissible range reaches. Everything is in
// megabits; layerbreakgeometry.h turns a result into the bars of the layer-break view.
//
// Instead of program-wide working values every run returns a fresh LayerBreakAnalysis, so the
// values are reset on every run by construction and the same analysis serves the window, the
// command-line report and the tests.

#include "engine/projectmodel.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

inline constexpr int kLayerSlots = 4; // 0 and 1 are side 1's layers, 2 and 3 side 2's

// Which placement rules a disc type follows.
enum class LayerBreakFamily : std::uint8_t {
    None,           // DVD-14: not analysed
    SingleLayer,    // DVD-1, DVD-5, HD-15, BD-25
    SingleSequence, // one data run over two layers: DVD-2, DVD-3, DVD-9, DVD-10, HD-30, BD-50
    TwoSided,       // two sides of two layers each: DVD-4, DVD-18
    ThreeLayer,     // one data run filling three layers in order, no break to choose: BD-100
};

enum class LayerBreakSide : std::uint8_t { None = 0, Side1 = 1, Side2 = 2 };

// A stretch of the disc in megabits, measured from the start of its side.
struct MbitStretch {
    double start = 0;
    double length = 0;
    double end() const { return start + length; }
};

// The admissible range of one side's layer break, megabits from the start of the side.
struct BreakRange {
    double start = 0; // the minimum break point
    double end = 0;   // the far end
    // True when the far end is the end of the side's data (all data fit its first layer), false
    // when it is the end of the side's first layer.
    bool toDataEnd = true;
};

struct LayerBreakAnalysis {
    // --- The working values, indexed by layer slot ----------------------------------------------
    std::array<int, kLayerSlots> myMaxLayer{};                // capacity of each layer
    std::array<double, kLayerSlots> myHeadroomLayer{};        // headroom reserved on each layer
    std::array<double, kLayerSlots> myHeadroomProzentLayer{}; // percent of the width drawn against
    // Included assets on side 1 (slot 0) and side 2 (slot 2); slots 1 and 3 stay 0. Single-sided
    // and single-sequence discs hold all assets in slot 0.
    std::array<double, kLayerSlots> myLayer{};
    // Slots 0 and 1 are set together when side 1 of a two-sided disc is full; 2 and 3 stay false.
    std::array<bool, kLayerSlots> LayerIstVoll{};
    // Minimum break points of side 1 (slot 0) and side 2 (slot 2), from the start of the side.
    // Slot 1 and the maximum points are kept for completeness and stay 0: the far end of a range
    // is taken from the placement.
    std::array<double, 3> myMinPointMBitForLBLayer{};
    std::array<double, 3> myMaxPointMBitForLBLayer{};

    // --- What the view shows ------------------------------------------------------------------
    LayerBreakFamily family = LayerBreakFamily::None;
    std::string_view routine = "DVD-14"; // the routine that ran
    bool ChbShowLayerbreakEnabled = false;
    bool ChbShowLayerbreakChecked = false;
    bool STSorryDVD14Visible = false;
    // The asset bars, ROM bars, headroom bars, end-of-data lines and range markers are shown
    // (false only for DVD-14).
    bool barsVisible = false;

    int rowCount = 0; // rows 0..maxIndex
    std::array<LayerBreakSide, ProjectModel::kRowCapacity> side{};
    // Where each included row's data begin, megabits from the start of its side.
    std::array<double, ProjectModel::kRowCapacity> rowStart{};
    // ROM data of side 1 and side 2; length 0 when there are none on that side.
    std::array<MbitStretch, 2> rom{};
    // End of each side's data (assets, ROM data, or the first layer's headroom when there are
    // neither), from the start of the side. Side 2 is 0 unless the disc is two-sided dual-layer.
    std::array<double, 2> dataEnd{};
    // Where each side begins on the disc line.
    std::array<double, 2> sideStart{};
    std::optional<BreakRange> range0; // side 1, or the whole run of a single-sequence disc
    std::optional<BreakRange> range2; // side 2 of a two-sided dual-layer disc

    // Three-layer discs only. Each layer keeps its headroom where the two-layer discs keep it:
    // layer 0 at its start, the later layers at their end. The data run passes over layer 1's
    // headroom (runGap, on the disc line): a row or the ROM data reaching it continue after it.
    std::optional<MbitStretch> runGap;
    // Where each layer's data lie, megabits from the start of that layer; length 0 when the layer
    // holds none. Data past the disc's end are counted on the last layer.
    std::array<MbitStretch, kLayerSlots> layerData{};
};

// The disc type the analysis follows: the selected entry of the disc-type pop-up, or the model's
// disc type if the selection is not a disc type.
int layerBreakDiscType(const ProjectModel& m);
LayerBreakFamily layerBreakFamily(int discTypeID);

// Resets the values, prepares the show-layer-break box and the DVD-14 note, and dispatches by
// disc type. `showLayerbreakChecked` is the state of the show-layer-break box before the run.
LayerBreakAnalysis CheckForLayerBreak(const ProjectModel& m, bool showLayerbreakChecked);

// The routines. Each resets the working values of `a` first and fills what its family uses;
// `showLayerbreak` switches the break point and range on.
void LayerBreakDVD5(const ProjectModel& m, LayerBreakAnalysis& a);
void LayerBreakHDDVD15(const ProjectModel& m, LayerBreakAnalysis& a);
void LayerBreakDVD9(const ProjectModel& m, bool showLayerbreak, LayerBreakAnalysis& a);
void LayerBreakDVD10(const ProjectModel& m, bool showLayerbreak, LayerBreakAnalysis& a);
void LayerBreakHDDVD30(const ProjectModel& m, bool showLayerbreak, LayerBreakAnalysis& a);
void LayerBreakDVD18(const ProjectModel& m, bool showLayerbreak, LayerBreakAnalysis& a);
void LayerBreakBD25(const ProjectModel& m, LayerBreakAnalysis& a);
void LayerBreakBD50(const ProjectModel& m, bool showLayerbreak, LayerBreakAnalysis& a);
void LayerBreakBD100(const ProjectModel& m, LayerBreakAnalysis& a);

// Where a stretch of the data run of a three-layer disc begins and ends on the disc line, for an
// offset in megabits from the run's start (the end of layer 0's headroom): a stretch beginning
// where the run reaches the headroom it passes over begins after it, one ending there ends there.
double runStartPosition(const LayerBreakAnalysis& a, double offset);
double runEndPosition(const LayerBreakAnalysis& a, double offset);
