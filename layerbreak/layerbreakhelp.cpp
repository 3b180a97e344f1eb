/*
 * Builds the numeric tool tips of the layer-break view by filling localized templates. Megabit
 * values use the window's pattern and separator, and positions are also given as whole 2048-byte
 * sectors, rounded so that the sector counts either stay inside a break range or cover a layer's
 * data.
 */
#include "layerbreak/layerbreakhelp.h"

#include "common/textutil.h"
#include "engine/numberformat.h"
#include "texts/sprachmodul.h"

#include <cmath>

namespace {

constexpr const char* kMbitPattern = "########.00";

std::string mbitText(double mbit, char sep) {
    return numfmt::format(mbit, kMbitPattern, sep);
}

} // namespace

std::int64_t sectorsReaching(double mbit) {
    // Example: 1 megabit is 1000000 / 16384 = 61.04 sectors, so 62 sectors reach it and 61 end by
    // it.
    return static_cast<std::int64_t>(std::ceil(mbit * 1e6 / kSectorBits));
}

std::int64_t sectorsEndingBy(double mbit) {
    return static_cast<std::int64_t>(std::floor(mbit * 1e6 / kSectorBits));
}

std::string breakRangeHelp(const BreakRange& range, char sep) {
    std::string text = AppTexts::kHelpBreakRange();
    text = textutil::replaceAll(text, "%1", mbitText(range.start, sep));
    text = textutil::replaceAll(text, "%2", mbitText(range.end, sep));
    // The start is rounded up and the end down, so both sector counts lie inside the range.
    text = textutil::replaceAll(text, "%3", std::to_string(sectorsReaching(range.start)));
    return textutil::replaceAll(text, "%4", std::to_string(sectorsEndingBy(range.end)));
}

std::string headroomBarHelp(double mbit, char sep) {
    return textutil::replaceAll(AppTexts::kHelpHeadroomBar(), "%1", mbitText(mbit, sep));
}

std::string layerDataHelp(const std::string& layerName, const MbitStretch& data, char sep) {
    // A length of zero, below zero or NaN is reported as a layer without data.
    if (!(data.length > 0))
        return textutil::replaceAll(AppTexts::kHelpLayerNoData(), "%1", layerName);
    // A layer's data may begin at its very start: "0.00", not the bare ".00" of the bar's pattern.
    const auto position = [sep](double mbit) { return numfmt::format(mbit, "########0.00", sep); };
    std::string text = textutil::replaceAll(AppTexts::kHelpLayerData(), "%1", layerName);
    text = textutil::replaceAll(text, "%2", position(data.start));
    text = textutil::replaceAll(text, "%3", position(data.end()));
    // Rounded outward, start down and end up, so the sector span covers all of the layer's data.
    text = textutil::replaceAll(text, "%4", std::to_string(sectorsEndingBy(data.start)));
    return textutil::replaceAll(text, "%5", std::to_string(sectorsReaching(data.end())));
}
