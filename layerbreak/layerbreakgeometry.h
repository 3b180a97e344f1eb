#pragma once
// The layer-break group's bars as plain pixel numbers: the per-layer strips and their labels, the
// headroom bars with their edge lines, one bar per asset row, the ROM bars, the end-of-data lines
// and the break-range markers, all computed from an analysis, the model and the disc bar's left,
// top and width. The widget applies the result one to one and paints nothing itself.

#include "layerbreak/checklayerbreak.h"

#include <array>
#include <optional>
#include <string>

// One bar or line of the group, in window coordinates. Heights are the design heights.
struct Bar {
    bool visible = false;
    int left = 0;
    int top = 0;
    int width = 0;
};

struct LayerStrip {
    bool visible = false;
    int left = 0;
    int width = 0;
};

struct LayerLabel {
    bool visible = false;
    std::string text;
    int left = 0; // centred over its strip
};

inline constexpr int kLayerLabelWidth = 120;
inline constexpr int kEdgeLineWidth = 1;    // LinieLB5 ... LinieLB12
inline constexpr int kDataEndLineWidth = 5; // LinieLBLastLinie1, LinieLBLastLinie2
inline constexpr int kOutOfViewLeft = -10;  // where unused headroom bars are parked

// CanvLBPSize0..3 and STLayerBez0..3, laid out by the disc's layer count. Laying them out also
// hides the asset bars until the next analysis shows them again.
struct StripLayout {
    std::array<LayerStrip, 4> strips;
    std::array<LayerLabel, 4> labels;

    int stripRight(int k) const {
        const LayerStrip& s = strips[static_cast<std::size_t>(k)];
        return s.left + s.width;
    }
};

// The strips and labels for the disc bar at left L and width W. Runs whether or not the
// layer-break group is visible.
StripLayout stripLayout(const ProjectModel& m, int L, int W);

struct LayerBreakGeometry {
    StripLayout layout;

    // One per row 0..rowCount-1 (CanvLBVideo); excluded rows have left 0 and width 0.
    int rowCount = 0;
    std::array<Bar, ProjectModel::kRowCapacity> assetBars{};
    // The help text each asset bar gets when the pointer enters it; empty optional when the
    // row's content type is unknown and the bar keeps the text it had.
    std::array<std::optional<std::string>, ProjectModel::kRowCapacity> toolTips{};

    Bar rom1;                      // CanvLBRom1
    Bar rom2;                      // CanvLBRom2
    std::array<Bar, 4> headroom{}; // CanvLBHeadroomLayer0..3

    // Edge lines of the headroom bars. LinieLB10 is a fixed child of layer 2's bar and moves
    // with it. Lines whose bar is not in use are hidden.
    Bar LinieLB5, LinieLB6, LinieLB7, LinieLB8, LinieLB9, LinieLB11, LinieLB12;
    Bar LinieLBLastLinie1; // end of side 1's data
    Bar LinieLBLastLinie2; // end of side 2's data

    Bar CanvasLayerBreak0; // break range of side 1
    Bar CanvasLayerBreak2; // break range of side 2

    bool STSorryDVD14Visible = false;
    bool ChbShowLayerbreakEnabled = false;
    bool ChbShowLayerbreakChecked = false;
};

// A stretch of m megabits drawn on a disc bar W pixels wide for a disc of C megabits.
int megabitsToPixels(double m, int C, int W);

// The help text of an asset bar for a row, or nothing when its content type is not one of the
// five (the bar then keeps its text).
std::optional<std::string> assetBarToolTip(const Row& r);

LayerBreakGeometry layerBreakGeometry(const LayerBreakAnalysis& a, const ProjectModel& m, int L,
                                      int T, int W);

// Cuts what an overfull disc runs past the right end of the frame the bars are drawn in (the disc
// bar and the overflow zone after it): a bar that crosses it ends there, one that starts at or past
// it is hidden. Everything left of the frame's end stays as it is.
void keepInsideFrame(LayerBreakGeometry& g, int frameRight);
