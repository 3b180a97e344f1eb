#include "cli/textreport.h"

#include "common/textutil.h"
#include "engine/catalogues.h"
#include "engine/fittodisc.h"
#include "engine/numberformat.h"
#include "engine/projectmodel.h"
#include "engine/rowoperations.h"
#include "engine/summary.h"
#include "layerbreak/layerbreakreport.h"

#include <algorithm>

namespace report {
namespace {

// Texts from the file reach a terminal: a control character in them is shown, never sent.
std::string shown(std::string_view s) {
    return textutil::visibleControls(s);
}

// The disc names carry runs of blanks meant for a proportional font.
std::string collapseBlanks(std::string_view s) {
    std::string out;
    for (char c : s) {
        if (c == ' ' && (out.empty() || out.back() == ' ')) continue;
        out += c;
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

std::string padRight(std::string s, std::size_t width) {
    if (s.size() < width) s.resize(width, ' ');
    return s;
}

std::string padLeft(const std::string& s, std::size_t width) {
    return s.size() < width ? std::string(width - s.size(), ' ') + s : s;
}

std::string fixed2(double v) {
    return numfmt::format(v, "-########0.00");
}

const char* const kCategoryNames[kSummaryCategoryCount] = {
    "Headroom", "Menus",       "Motion menus", "Transitions", "Video",
    "Audio",    "Subpictures", "Slideshows",   "ROM data"};

// The number of a label without its unit.
std::string number(std::string label) {
    while (!label.empty() && label.back() == ' ') label.pop_back();
    const auto blank = label.rfind(' ');
    return blank == std::string::npos ? label : label.substr(0, blank);
}

std::string totalsLine(const std::string& name, const SummaryLabels& l) {
    return "  " + padRight(name, 14) + padLeft(number(l.mbit), 14) + padLeft(number(l.mb), 14) +
           padLeft(number(l.gb), 10) + "\n";
}

std::size_t nameColumnWidth(const ProjectModel& m) {
    std::size_t width = 4;
    for (int i = 0; i <= m.maxIndex; ++i)
        width = std::max(width, shown(m.row(i).ContentName).size());
    return std::min<std::size_t>(width, 32);
}

std::string trimmedEnd(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

// The report's first lines: what it is about and the project it comes from.
std::string heading(const ProjectModel& m, const std::string& what) {
    std::string s = shown(what) + "\n";
    s += "Project: " + shown(m.NameEFProjet) + "\n";
    s += "Author:  " + shown(m.NameEFAuthor) + "\n";
    if (!m.NameEFBeschreibung.empty()) s += "Notes:   " + shown(m.NameEFBeschreibung) + "\n";
    return s;
}

} // namespace

std::string discSection(const ProjectModel& m) {
    std::string s = "Disc\n";
    s += "  Type:                " + collapseBlanks(shown(m.DiscType)) + "\n";
    s += "  Standard:            " + std::string(m.PAL ? "PAL" : "NTSC") + "\n";
    s += "  Capacity:            " + std::to_string(m.maxDiscSpaceMbit) + " MBit (" +
         fixed2(catalog::gigabytes(m.maxDiscSpaceMbit)) + " GB)\n";
    s += "  Headroom:            " + fixed2(m.myGBLDiscHeadroomProzent) +
         " % = " + fixed2(m.DiscHeadroomValue) + " MBit\n";
    s += "  Data-rate headroom:  " + fixed2(m.myGlobalHeadroomValue) + " MBit/s\n";
    s += "  ROM data:            " + fixed2(catalog::megabytes(m.myROMMBit1)) + " MB";
    if (m.controls.GroupBoxROMData2Enabled)
        s += " + side 2 " + fixed2(catalog::megabytes(m.myROMMBit2)) + " MB";
    s += " = " + fixed2(m.myROMMBit) + " MBit\n";
    if (catalog::discType(m.DiscTypeID).dvdPlusR)
        s += "  DVD+R:               " + std::string(m.myDVDplusR ? "on" : "off") + " (" +
             fixed2(m.prfDVDplusRProzent) + " % of the maximum rate)\n";
    return s;
}

std::string totalsSection(const ProjectModel& m) {
    const UsageSummary& u = m.summary;
    std::string s = "Totals" + std::string(10, ' ') + padLeft("MBit", 14) + padLeft("MB", 14) +
                    padLeft("GB", 10) + "\n";
    for (int c = 0; c < kSummaryCategoryCount; ++c) s += totalsLine(kCategoryNames[c], u.labels[c]);
    s += totalsLine("Used", u.usedLabels);
    s += totalsLine("Free", u.freeLabels);
    s += "  " + padRight("Utilisation", 14) + padLeft(number(u.utilisationText), 14) + " %  " +
         (u.fits ? "(fits on the disc)" : "(DOES NOT FIT on the disc)") + "\n";
    return s;
}

std::string rowWarnings(const ProjectModel& m, int i) {
    const Row& r = m.row(i);
    std::string w;
    auto add = [&](const std::string& text) {
        if (text.empty()) return;
        if (!w.empty()) w += " ";
        w += text;
    };
    add(r.AchtungMinDataRate);
    if (r.display.CanvasAchtungSubs)
        add("Fewer subpicture streams (" + std::to_string(r.Subpictures) +
            ") than display forms (" + std::to_string(displayForms(r)) + ").");
    add(r.Achtung4zu3Menu);
    add(r.Achtung16zu9Menu);
    return w;
}

std::string rowsSection(const ProjectModel& m) {
    const std::size_t nameWidth = nameColumnWidth(m);

    std::string s = "Rows\n";
    s += "  " + padLeft("#", 3) + "  " + padRight("Name", nameWidth) + "  " + padRight("Kind", 12) +
         padLeft("Avg MBit/s", 11) + padLeft("Max MBit/s", 11) + padLeft("MBit", 13) + "  Notes\n";
    for (int i = 0; i <= m.maxIndex; ++i) {
        const Row& r = m.row(i);
        std::string notes;
        if (!r.ContentBerechne) notes += "[excluded] ";
        if (!r.ContentOpen) notes += "[locked] ";
        notes += rowWarnings(m, i);
        std::string megabits = r.display.StaticTextTotalTrackValue;
        if (megabits.empty()) megabits = numfmt::format(r.myContentMBitTotal, "######.00");
        s += "  " + padLeft(std::to_string(i), 3) + "  " +
             padRight(shown(r.ContentName), nameWidth) + "  " +
             padRight(shown(r.ContentTypeBez), 12) + padLeft(r.EditFieldAvarage, 11) +
             padLeft(r.display.EditFieldMaxDataRate, 11) + padLeft(number(megabits), 13);
        if (!notes.empty()) s += "  " + notes;
        s = trimmedEnd(std::move(s)) + "\n";
    }
    return s;
}

std::string layerbreakSection(const ProjectModel& m) {
    if (m.AnzahlLayer < 2) return {};
    const LayerBreakReport lb = layerBreakReport(m);
    std::string s = "Layer break\n";
    if (!lb.range0 && !lb.range2) {
        s += "  Not analysed for this disc type (" + lb.routine + ").\n";
        return s;
    }
    auto rangeLine = [&](const char* side, const std::optional<LayerBreakReportRange>& r) {
        if (!r) return;
        s += std::string("  ") + side + ": from " + fixed2(r->start) + " to " + fixed2(r->end) +
             " MBit\n";
    };
    const bool twoSided = lb.routine == "LayerBreakDVD18";
    rangeLine(twoSided ? "Side 1" : "Break range", lb.range0);
    rangeLine("Side 2", lb.range2);
    if (twoSided) {
        std::string onSide2;
        for (std::size_t i = 0; i < lb.side.size(); ++i)
            if (lb.side[i] && *lb.side[i] == 2)
                onSide2 +=
                    (onSide2.empty() ? "" : ", ") + shown(m.row(static_cast<int>(i)).ContentName);
        s += "  On side 2:  " + (onSide2.empty() ? std::string("none") : onSide2) + "\n";
    }
    return s;
}

std::string fitSection(const ProjectModel& m, const FitResult& fit) {
    const std::size_t nameWidth = nameColumnWidth(m);
    std::string s = "Fit to disc\n  " + fitMessage(fit, '.') + "\n";
    s += "  " + padLeft("#", 3) + "  " + padRight("Name", nameWidth) + padLeft("Before", 10) +
         padLeft("After", 10) + "  Limited by\n";
    for (int i = 0; i <= m.maxIndex && static_cast<std::size_t>(i) < fit.rows.size(); ++i) {
        const FitRow& r = fit.rows[static_cast<std::size_t>(i)];
        s += "  " + padLeft(std::to_string(i), 3) + "  " +
             padRight(shown(m.row(i).ContentName), nameWidth) + padLeft(fixed2(r.rateBefore), 10) +
             padLeft(fixed2(r.rate), 10) + "  " + fitLimitText(r.limitedBy) + "\n";
    }
    return s;
}

std::string discsReport(const ProjectModel& m, const std::vector<DiscComparison>& discs,
                        const std::string& title) {
    std::string s = heading(m, "Quorvex disc comparison of " + title) + "\n";
    s += "     " + padRight("Disc type", 20) + padLeft("Capacity MBit", 15) +
         padLeft("Used MBit", 13) + padLeft("Free MBit", 13) + padLeft("Use %", 9) + "  Fits" +
         padLeft("Fit MBit/s", 12) + "\n";
    for (const DiscComparison& d : discs) {
        const std::string rate = !d.fitRate          ? "-"
                                 : d.fitAllAtMaximum ? "maximum"
                                                     : fixed2(*d.fitRate);
        s += std::string(d.current ? "  *  " : "     ") + padRight(collapseBlanks(d.name), 20) +
             padLeft(std::to_string(d.capacityMbit), 15) + padLeft(fixed2(d.used), 13) +
             padLeft(fixed2(d.free), 13) + padLeft(fixed2(d.utilisation), 9) +
             (d.fits ? "  yes " : "  no  ") + padLeft(rate, 12) + "\n";
    }
    s += "\n* the current disc type. Fit MBit/s: the common rate Fit to Disc would give there\n"
         "(maximum: every row at its own maximum rate; -: it cannot fit).\n";
    return s;
}

std::string textReport(const ProjectModel& m, const std::string& title) {
    std::string s = heading(m, "Quorvex budget of " + title);
    s += "\n" + discSection(m);
    s += "\n" + totalsSection(m);
    s += "\n" + rowsSection(m);
    if (const std::string lb = layerbreakSection(m); !lb.empty()) s += "\n" + lb;
    return s;
}

} // namespace report
