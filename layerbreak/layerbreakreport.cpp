/*
 * Copies the analysis into a LayerBreakReport of plain values. Ranges become LayerBreakReportRange
 * values, each row's side becomes 1, 2 or nothing, and three-layer discs add the data stretch of
 * each of their three layers.
 */
#include "layerbreak/layerbreakreport.h"

#include "engine/projectmodel.h"

namespace {

std::optional<LayerBreakReportRange> reportRange(const std::optional<BreakRange>& range) {
    if (!range) return std::nullopt;
    return LayerBreakReportRange{range->start, range->end, range->toDataEnd};
}

} // namespace

LayerBreakReport layerBreakReport(const LayerBreakAnalysis& a) {
    LayerBreakReport r;
    r.routine = std::string(a.routine);
    r.myMaxLayer = a.myMaxLayer;
    r.myHeadroomLayer = a.myHeadroomLayer;
    // Only slots 0 and 2 hold assets, so only those two are reported.
    r.myLayer0 = a.myLayer[0];
    r.myLayer2 = a.myLayer[2];
    r.Layer0IstVoll = a.LayerIstVoll[0];
    r.myMinPointMBitForLBLayer0 = a.myMinPointMBitForLBLayer[0];
    r.myMinPointMBitForLBLayer2 = a.myMinPointMBitForLBLayer[2];
    r.range0 = reportRange(a.range0);
    r.range2 = reportRange(a.range2);
    r.side.reserve(static_cast<std::size_t>(a.rowCount));
    for (int i = 0; i < a.rowCount; ++i) {
        const LayerBreakSide s = a.side[static_cast<std::size_t>(i)];
        if (s == LayerBreakSide::None)
            r.side.emplace_back(std::nullopt);
        else
            r.side.emplace_back(static_cast<int>(s));
    }
    // Each of the three layers adds one entry, so a three-layer disc always gets three; toDataEnd
    // is simply set to true.
    if (a.family == LayerBreakFamily::ThreeLayer)
        for (int k = 0; k < 3; ++k) {
            const MbitStretch& d = a.layerData[static_cast<std::size_t>(k)];
            if (d.length > 0)
                r.layerData.emplace_back(LayerBreakReportRange{d.start, d.end(), true});
            else
                r.layerData.emplace_back(std::nullopt);
        }
    return r;
}

LayerBreakReport layerBreakReport(const ProjectModel& m) {
    // The report always asks for the break range, as a user would switch it on to see it.
    return layerBreakReport(CheckForLayerBreak(m, true));
}
