/*
 * Builds the report's JSON trees from a ProjectModel and turns them into text. discJson,
 * totalsJson, menuTotalsJson, rowJson and layerbreakJson each make one part. jsonReport puts them
 * together in a fixed order, adding "limitedBy" to each row and a "fit" object when a FitResult is
 * given, and discsJson builds the separate disc comparison. ordered_json keeps keys in insertion
 * order, so the order of the assignments here is the order scripts see. jsonText writes any of
 * these trees in the layout of dump(2), with its own string escaping.
 */
#include "cli/jsonreport.h"

#include "common/displaytext.h"

#include "engine/fittodisc.h"
#include "engine/projectmodel.h"
#include "engine/summary.h"
#include "layerbreak/layerbreakreport.h"

#include <charconv>
#include <cmath>

namespace report {

using nlohmann::ordered_json;
using namespace std::string_view_literals;

// The project's disc settings under their model member names; jsonReport uses this object as its
// root, so these keys come first.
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
    // Each category total comes from UsageSummary::categoryTotal; used, free, utilisation and fits
    // are read as stored, not worked out here.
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

// An index outside 0 to kContentTypeCount - 1 gives "", so a bad index from a file still yields a
// string and never reads past the table.
const char* contentKind(int contentTypeIndex) {
    static constexpr const char* kKinds[catalog::kContentTypeCount] = {
        "video", "motionMenu", "stillMenu", "slideshow", "transition"};
    return contentTypeIndex >= 0 && contentTypeIndex < catalog::kContentTypeCount
               ? kKinds[contentTypeIndex]
               : "";
}

ordered_json rowJson(const ProjectModel& m, int i) {
    const Row& r = m.row(i);
    // The members in their order, each key once: a hundred rows looked up and grown key by key
    // cost more than printing them. Room is left for "limitedBy".
    ordered_json::object_t j;
    // 28 members are added below, so this leaves room for the "limitedBy" that jsonReport appends
    // without growing the vector again.
    j.reserve(30);
    // emplace_back appends without looking for an existing key, so every key below must differ;
    // the value is taken by value and moved in.
    const auto add = [&j](const char* key, auto value) { j.emplace_back(key, std::move(value)); };
    add("index", i);
    add("ContentName", r.ContentName);
    add("ContentTypeIndex", r.ContentTypeIndex);
    add("ContentTypeBez", r.ContentTypeBez());
    add("kind", contentKind(r.ContentTypeIndex));
    add("VideoTypeIndex", r.VideoTypeIndex);
    add("ContentBerechne", r.ContentBerechne);
    add("ContentOpen", r.ContentOpen);
    add("AnzahlVideo", r.AnzahlVideo);
    add("SekundeVideo", r.SekundeVideo);
    add("SekundeMixedAngle2", r.SekundeMixedAngle2());
    add("Angles", r.Angles);
    add("MixedAngle", r.MixedAngle);
    add("Subpictures", r.Subpictures);
    add("MinDataRate", r.MinDataRate);
    add("MaxDataRate", r.MaxDataRate);
    add("MaxDataRateDVDPlusR", r.MaxDataRateDVDPlusR);
    add("MaxAvarageDataRate", r.MaxAvarageDataRate);
    add("AvarageDataRate", r.AvarageDataRate);
    add("myContentMBitVideo", r.myContentMBitVideo);
    add("myContentMBitVideoAngle", r.myContentMBitVideoAngle);
    add("myContentMBitAudio", r.myContentMBitAudio);
    add("myContentMBitSubs", r.myContentMBitSubs);
    add("myContentMBitTotal", r.myContentMBitTotal);
    add("AchtungMinDataRate", r.AchtungMinDataRate);
    add("Achtung4zu3Menu", r.Achtung4zu3Menu);
    add("Achtung16zu9Menu", r.Achtung16zu9Menu);
    add("subpictureWarning", r.display.CanvasAchtungSubs);
    // The finished object_t is moved into the json value instead of being built member by member
    // through operator[].
    return ordered_json(std::move(j));
}

ordered_json layerbreakJson(const ProjectModel& m) {
    const LayerBreakReport lb = layerBreakReport(m);
    // An absent range becomes JSON null and a present one an object with "start" and "end"; the
    // same lambda serves range0, range2 and each entry of layerData.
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
    // One entry per side, in order; a side without a value is written as null, so positions in the
    // array stay aligned with the sides.
    for (const std::optional<int>& side : lb.side)
        sides.push_back(side ? ordered_json(*side) : ordered_json(nullptr));
    j["side"] = std::move(sides);
    // Only where the layers fill in order, so that the other discs' reports stay as they were.
    if (!lb.layerData.empty()) {
        ordered_json layers = ordered_json::array();
        for (const auto& d : lb.layerData) layers.push_back(range(d));
        j["layerData"] = std::move(layers);
    }
    return j;
}

ordered_json fitJson(const FitResult& fit) {
    ordered_json j;
    // Each FitOutcome becomes its script name, and it is the object's first key.
    switch (fit.outcome) {
    case FitOutcome::Fitted:
        j["outcome"] = "fitted";
        break;
    case FitOutcome::NothingToFit:
        j["outcome"] = "nothingToFit";
        break;
    case FitOutcome::DoesNotFit:
        j["outcome"] = "doesNotFit";
        break;
    }
    // commonRate is asked for only when fit.fitted() holds; otherwise the key is null.
    j["commonRate"] = fit.fitted() ? ordered_json(fit.commonRate()) : ordered_json(nullptr);
    j["allAtMaximum"] = fit.allAtMaximum;
    j["rowsChanged"] = fit.rowsChanged;
    j["used"] = fit.used;
    j["free"] = fit.free;
    j["overMbit"] = fit.overMbit;
    return j;
}

const char* limitedByJson(const FitResult& fit, int row) {
    // A negative row converts to a very large size_t, so it fails the bound check like a row past
    // the end, and both come out as "fixed".
    const auto i = static_cast<std::size_t>(row);
    switch (i < fit.rows.size() ? fit.rows[i].limitedBy : FitLimit::Fixed) {
    case FitLimit::DiscSpace:
        return "discSpace";
    case FitLimit::MaximumRate:
        return "maximumRate";
    case FitLimit::MinimumRate:
        return "minimumRate";
    case FitLimit::Fixed:
        break;
    }
    // FitLimit::Fixed breaks out of the switch to this shared return.
    return "fixed";
}

ordered_json jsonReport(const ProjectModel& m, const FitResult* fit) {
    ordered_json j = discJson(m);
    j["totals"] = totalsJson(m);
    j["menuTotals"] = menuTotalsJson(m);
    ordered_json rows = ordered_json::array();
    // The loop includes maxIndex, so a project with maxIndex 9 gives ten rows, with row i at array
    // position i.
    for (int i = 0; i <= m.maxIndex; ++i) {
        ordered_json row = rowJson(m, i);
        // operator[] on the ordered object appends "limitedBy" after the 28 row members; without a
        // fit the key is absent rather than null.
        if (fit) row["limitedBy"] = limitedByJson(*fit, i);
        rows.push_back(std::move(row));
    }
    j["rows"] = std::move(rows);
    j["layerbreak"] = layerbreakJson(m);
    if (fit) j["fit"] = fitJson(*fit);
    return j;
}

ordered_json discsJson(const ProjectModel& m, const std::vector<DiscComparison>& discs) {
    ordered_json j;
    j["DiscTypeID"] = m.DiscTypeID;
    ordered_json list = ordered_json::array();
    for (const DiscComparison& d : discs) {
        ordered_json disc;
        disc["DiscTypeID"] = d.discTypeID;
        disc["DiscType"] = d.name;
        disc["maxDiscSpaceMbit"] = d.capacityMbit;
        disc["used"] = d.used;
        disc["free"] = d.free;
        disc["utilisation"] = d.utilisation;
        disc["fits"] = d.fits;
        disc["current"] = d.current;
        // fitRate is null when the comparison holds no rate.
        disc["fitRate"] = d.fitRate ? ordered_json(*d.fitRate) : ordered_json(nullptr);
        disc["fitAllAtMaximum"] = d.fitAllAtMaximum;
        list.push_back(std::move(disc));
    }
    j["discs"] = std::move(list);
    return j;
}

namespace {

// Writes a value as dump(2) does, byte for byte, with the strings shown as displayable shows them
// in JSON: only strings can hold a character to escape, so they are escaped on the way and the
// document needs no second pass.
void writeJson(std::string& out, const ordered_json& j, std::size_t indent) {
    using Kind = ordered_json::value_t;
    // One buffer serves every numeric case below; 64 bytes holds any 64-bit integer and the
    // shortest form of a double.
    char number[64];
    switch (j.type()) {
    case Kind::object: {
        const auto& members = j.get_ref<const ordered_json::object_t&>();
        // Empty objects and arrays stay on one line as "{}" and "[]", as dump(2) writes them.
        if (members.empty()) {
            out += "{}"sv;
            return;
        }
        out += "{\n"sv;
        // The separator starts empty and becomes ",\n" after the first member, so no comma follows
        // the last one.
        std::string_view separator;
        for (const auto& [key, value] : members) {
            out += separator;
            // Members sit two spaces deeper than their braces, and the closing brace goes back to
            // the caller's indent: a top-level member line starts with two spaces, a member nested
            // once with four.
            out.append(indent + 2, ' ');
            out += '"';
            // Keys are escaped with the same routine as string values.
            textutil::appendJsonString(out, key);
            out += "\": "sv;
            writeJson(out, value, indent + 2);
            separator = ",\n"sv;
        }
        out += '\n';
        out.append(indent, ' ');
        out += '}';
        return;
    }
    case Kind::array: {
        const auto& items = j.get_ref<const ordered_json::array_t&>();
        if (items.empty()) {
            out += "[]"sv;
            return;
        }
        out += "[\n"sv;
        std::string_view separator;
        for (const ordered_json& item : items) {
            out += separator;
            out.append(indent + 2, ' ');
            writeJson(out, item, indent + 2);
            separator = ",\n"sv;
        }
        out += '\n';
        out.append(indent, ' ');
        out += ']';
        return;
    }
    case Kind::string:
        out += '"';
        textutil::appendJsonString(out, j.get_ref<const std::string&>());
        out += '"';
        return;
    case Kind::boolean:
        out += j.get<bool>() ? "true"sv : "false"sv;
        return;
    case Kind::number_integer:
        // to_chars returns the end of the digits it wrote, so append takes exactly those
        // characters and no terminator is needed.
        out.append(number, std::to_chars(number, number + sizeof number,
                                         j.get<ordered_json::number_integer_t>())
                               .ptr);
        return;
    case Kind::number_unsigned:
        out.append(number, std::to_chars(number, number + sizeof number,
                                         j.get<ordered_json::number_unsigned_t>())
                               .ptr);
        return;
    case Kind::number_float: {
        // dump's own shortest form ("1.0", "1e+21"); no number for NaN and the infinities.
        const double x = j.get<double>();
        if (std::isfinite(x))
            out.append(number, nlohmann::detail::to_chars(number, number + sizeof number, x));
        else
            out += "null"sv;
        return;
    }
    case Kind::null:
        out += "null"sv;
        return;
    case Kind::binary:
    case Kind::discarded: {
        // Never part of a report: dump's own text (no strings in it), indented as it stands here.
        for (const char c : j.dump(2)) {
            out += c;
            if (c == '\n') out.append(indent, ' ');
        }
        return;
    }
    }
}

} // namespace

// Starts at indent 0 and leaves out any final newline; runCheck and main add it after the text.
std::string jsonText(const ordered_json& j) {
    std::string out;
    writeJson(out, j, 0);
    return out;
}

} // namespace report
