#include "cli/jsonreport.h"

#include "engine/projectmodel.h"
#include "engine/summary.h"
#include "layerbreak/layerbreakreport.h"

namespace report {

using nlohmann::ordered_json;

ordered_json discJson(const ProjectModel& m) {
    ordered_json j;
    j["DiscTypeID"] = m.DiscTypeID;
    j["DiscType"] = m.DiscType;
    j["PAL"] = m.PAL;
    j["maxDiscSpaceMbit"] = m.maxDiscSpaceMbit;
    j["myGBLDiscHeadroomProzent"] = m.myGBLDiscHeadroomProzent;
    j["DiscHeadroomValue"] = m.DiscHeadroomValue;
    j["myGlobalHeadroomValue"] = m.myGlobalHeadroomValue;
    j["myROMMBit1"] = m.myROMMBit1;
    j["myROMMBit2"] = m.myROMMBit2;
    j["myROMMBit"] = m.myROMMBit;
    j["myDVDplusR"] = m.myDVDplusR;
    j["prfDVDplusRProzent"] = m.prfDVDplusRProzent;
    j["maxIndex"] = m.maxIndex;
    return j;
}

ordered_json totalsJson(const ProjectModel& m) {
    const UsageSummary& s = m.summary;
    auto total = [&](SummaryCategory c) { return s.categoryTotal(c); };
    ordered_json j;
    j["headroom"] = total(SummaryCategory::Headroom);
    j["menus"] = total(SummaryCategory::Menus);
    j["motionMenus"] = total(SummaryCategory::MotionMenus);
    j["transitions"] = total(SummaryCategory::Transitions);
    j["video"] = total(SummaryCategory::Video);
    j["audio"] = total(SummaryCategory::Audio);
    j["subpictures"] = total(SummaryCategory::Subpictures);
    j["slideshows"] = total(SummaryCategory::Slideshows);
    j["rom"] = total(SummaryCategory::Rom);
    j["used"] = s.used;
    j["free"] = s.free;
    j["utilisation"] = s.utilisation;
    j["fits"] = s.fits;
    return j;
}

ordered_json menuTotalsJson(const ProjectModel& m) {
    ordered_json j;
    j["Menu4zu3TotalMbit"] = m.Menu4zu3TotalMbit;
    j["Menu16zu9TotalMbit"] = m.Menu16zu9TotalMbit;
    return j;
}

ordered_json rowJson(const ProjectModel& m, int i) {
    const Row& r = m.row(i);
    ordered_json j;
    j["index"] = i;
    j["ContentName"] = r.ContentName;
    j["ContentTypeIndex"] = r.ContentTypeIndex;
    j["ContentTypeBez"] = r.ContentTypeBez;
    j["VideoTypeIndex"] = r.VideoTypeIndex;
    j["ContentBerechne"] = r.ContentBerechne;
    j["ContentOpen"] = r.ContentOpen;
    j["AnzahlVideo"] = r.AnzahlVideo;
    j["SekundeVideo"] = r.SekundeVideo;
    j["SekundeMixedAngle2"] = r.SekundeMixedAngle2();
    j["Angles"] = r.Angles;
    j["MixedAngle"] = r.MixedAngle;
    j["Subpictures"] = r.Subpictures;
    j["MinDataRate"] = r.MinDataRate;
    j["MaxDataRate"] = r.MaxDataRate;
    j["MaxDataRateDVDPlusR"] = r.MaxDataRateDVDPlusR;
    j["MaxAvarageDataRate"] = r.MaxAvarageDataRate;
    j["AvarageDataRate"] = r.AvarageDataRate;
    j["myContentMBitVideo"] = r.myContentMBitVideo;
    j["myContentMBitVideoAngle"] = r.myContentMBitVideoAngle;
    j["myContentMBitAudio"] = r.myContentMBitAudio;
    j["myContentMBitSubs"] = r.myContentMBitSubs;
    j["myContentMBitTotal"] = r.myContentMBitTotal;
    j["AchtungMinDataRate"] = r.AchtungMinDataRate;
    j["Achtung4zu3Menu"] = r.Achtung4zu3Menu;
    j["Achtung16zu9Menu"] = r.Achtung16zu9Menu;
    j["subpictureWarning"] = r.display.CanvasAchtungSubs;
    return j;
}

ordered_json layerbreakJson(const ProjectModel& m) {
    const LayerBreakReport lb = layerBreakReport(m);
    auto range = [](const std::optional<LayerBreakReportRange>& r) {
        if (!r) return ordered_json(nullptr);
        ordered_json j;
        j["start"] = r->start;
        j["end"] = r->end;
        return j;
    };
    ordered_json j;
    j["routine"] = lb.routine;
    j["myMaxLayer"] = lb.myMaxLayer;
    j["myHeadroomLayer"] = lb.myHeadroomLayer;
    j["myLayer0"] = lb.myLayer0;
    j["myLayer2"] = lb.myLayer2;
    j["Layer0IstVoll"] = lb.Layer0IstVoll;
    j["myMinPointMBitForLBLayer0"] = lb.myMinPointMBitForLBLayer0;
    j["myMinPointMBitForLBLayer2"] = lb.myMinPointMBitForLBLayer2;
    j["range0"] = range(lb.range0);
    j["range2"] = range(lb.range2);
    ordered_json sides = ordered_json::array();
    for (const std::optional<int>& side : lb.side)
        sides.push_back(side ? ordered_json(*side) : ordered_json(nullptr));
    j["side"] = std::move(sides);
    return j;
}

ordered_json jsonReport(const ProjectModel& m) {
    ordered_json j = discJson(m);
    j["totals"] = totalsJson(m);
    j["menuTotals"] = menuTotalsJson(m);
    ordered_json rows = ordered_json::array();
    for (int i = 0; i <= m.maxIndex; ++i) rows.push_back(rowJson(m, i));
    j["rows"] = std::move(rows);
    j["layerbreak"] = layerbreakJson(m);
    return j;
}

} // namespace report
