#pragma once
// Tool tips of the layer-break view that carry numbers: a break range in megabits and in
// 2048-byte sectors, and the size of a headroom bar. Numbers follow the window's patterns and
// decimal separator.

#include "layerbreak/checklayerbreak.h"

#include <cstdint>
#include <string>

inline constexpr double kSectorBits = 2048.0 * 8;

// A break lies on a sector boundary: the fewest whole sectors that reach a position, and the most
// that end by it, counted from the start of the layer (positions are megabits from the start of
// the side, and every side begins with its first layer).
std::int64_t sectorsReaching(double mbit);
std::int64_t sectorsEndingBy(double mbit);

std::string breakRangeHelp(const BreakRange& range, char decimalSeparator);
std::string headroomBarHelp(double mbit, char decimalSeparator);
// The strip of one layer of a disc whose layers fill in order (LayerBreakAnalysis::layerData):
// where its data lie, in megabits and in the whole sectors they occupy, from the layer's start.
std::string layerDataHelp(const std::string& layerName, const MbitStretch& data,
                          char decimalSeparator);
