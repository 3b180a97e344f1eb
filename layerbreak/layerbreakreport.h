#pragma once
// The layer-break analysis as the command-line report shows it: the analysis run with the
// show-layer-break option on, reduced to plain values that a JSON or text writer prints directly.

#include "layerbreak/checklayerbreak.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

struct ProjectModel;

struct LayerBreakReportRange {
    double start = 0; // megabits from the start of the disc line, or of the side on two-sided discs
    double end = 0;
    // The far end is the end of the side's data (they fit its first layer), not the end of that
    // layer: a range that then starts after its end has too few data to break.
    bool toDataEnd = true;
};

struct LayerBreakReport {
    std::string routine; // the routine's name, "DVD-14" when none runs
    std::array<int, 4> myMaxLayer{};
    std::array<double, 4> myHeadroomLayer{};
    double myLayer0 = 0;
    double myLayer2 = 0;
    bool Layer0IstVoll = false;
    double myMinPointMBitForLBLayer0 = 0;
    double myMinPointMBitForLBLayer2 = 0;
    std::optional<LayerBreakReportRange> range0;
    std::optional<LayerBreakReportRange> range2;
    // For each row 0..maxIndex: the side it is laid on (1 or 2), or nothing when it is excluded
    // or the disc type is not analysed.
    std::vector<std::optional<int>> side;
    // Discs whose layers fill in order (BD-100) only: for each layer, where its data lie in
    // megabits from the start of the layer, or nothing when it holds none.
    std::vector<std::optional<LayerBreakReportRange>> layerData;
};

LayerBreakReport layerBreakReport(const ProjectModel& m);
LayerBreakReport layerBreakReport(const LayerBreakAnalysis& a);
