/*
 * Builds the plain-text reports of a calculated project. Each section function reads the
 * ProjectModel and its usage summary, gathers the cell texts first to measure its columns, and
 * then pads the headings and rows to those widths. textReport joins the heading with the disc,
 * totals, rows and layer-break sections, separated by blank lines. fitSection and discsReport
 * stand on their own. Widths are measured with widthOf rather than byte counts, so padding follows
 * what the terminal shows.
 */
#include "cli/textreport.h"

#include "common/terminaltext.h"
#include "common/textutil.h"
#include "engine/catalogues.h"
#include "engine/discsettings.h"
#include "engine/fittodisc.h"
#include "engine/numberformat.h"
#include "engine/projectmodel.h"
#include "engine/rowoperations.h"
#include "engine/summary.h"
#include "layerbreak/layerbreakreport.h"
#include "texts/sprachmodul.h"

#include <algorithm>
#include <initializer_list>

namespace report {
namespace {

using namespace ReportTexts;

// Texts from the file reach a terminal: a control character in them is shown, never sent.
using textutil::collapseBlanks;
using textutil::padLeft;
using textutil::padRight;
using textutil::shown;
using textutil::widthOf;

// The widest of some texts.
std::size_t widest(std::initializer_list<std::string_view> texts) {
    std::size_t w = 0;
    for (std::string_view t : texts) w = std::max(w, widthOf(t));
    return w;
}

// A right-aligned column: its usual width, wider where a value needs it, so that at least two
// blanks always part a value from the column before (and one its heading).
std::size_t numberColumn(std::size_t usual, std::string_view heading,
                         const std::vector<std::string>& values) {
    // The heading gets at least one blank before it and each value two. Example: usual 14 and
    // heading "MBit" give 14; a 15-wide value raises the width to 17.
    std::size_t w = std::max(usual, widthOf(heading) + 1);
    for (const std::string& v : values) w = std::max(w, widthOf(v) + 2);
    return w;
}

// A localized text with its "%1", "%2" filled in.
std::string filled(const std::string& text, std::initializer_list<std::string> values) {
    // Values are numbered from 1 in the order given, and each "%n" is replaced wherever it occurs
    // in the text.
    std::string s = text;
    int n = 1;
    for (const std::string& v : values) s = textutil::replaceAll(s, "%" + std::to_string(n++), v);
    return s;
}

std::string fixed2(double v) {
    return numfmt::format(v, "-########0.00");
}

using TextFn = const std::string& (*)();
// Entry k names the category of u.labels[k] in totalsSection, so this order must follow the
// summary's labels.
const TextFn kCategoryNames[kSummaryCategoryCount] = {
    kCatHeadroom, kCatMenus,       kCatMotionMenus, kCatTransitions, kCatVideo,
    kCatAudio,    kCatSubpictures, kCatSlideshows,  kCatRomData};

// The number of a label without its unit.
std::string number(std::string label) {
    while (!label.empty() && label.back() == ' ') label.pop_back();
    // Cuts off everything from the last blank, so "1234.56 MBit " becomes "1234.56"; a label
    // without a blank is returned whole.
    const auto blank = label.rfind(' ');
    return blank == std::string::npos ? label : label.substr(0, blank);
}

// The widths of the totals table: names, megabits, megabytes, gigabytes.
struct TotalsColumns {
    std::size_t name, mbit, mb, gb;
};

std::string totalsLine(const TotalsColumns& c, const std::string& name, const SummaryLabels& l) {
    // The two leading blanks indent every row, which is why the heading in totalsSection pads its
    // title to 2 + c.name.
    return "  " + padRight(name, c.name) + padLeft(number(l.mbit), c.mbit) +
           padLeft(number(l.mb), c.mb) + padLeft(number(l.gb), c.gb) + "\n";
}

std::size_t nameColumnWidth(const ProjectModel& m) {
    // At least as wide as the column heading and at most 32, so that one long name cannot stretch
    // every row.
    std::size_t width = widthOf(kColName());
    for (int i = 0; i <= m.maxIndex; ++i)
        width = std::max(width, widthOf(shown(m.row(i).ContentName)));
    return std::min<std::size_t>(width, 32);
}

std::string trimmedEnd(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

// The report's first lines: what it is about and the project it comes from.
std::string heading(const ProjectModel& m, const std::string& what) {
    // Labels are padded to the widest plus one, so all values start in the same column; the notes
    // line appears only when the project has a description.
    const std::size_t w = widest({kProject(), kAuthor(), kNotes()}) + 1;
    std::string s = shown(what) + "\n";
    s += padRight(kProject(), w) + shown(m.NameEFProjet) + "\n";
    s += padRight(kAuthor(), w) + shown(m.NameEFAuthor) + "\n";
    if (!m.NameEFBeschreibung.empty())
        s += padRight(kNotes(), w) + shown(m.NameEFBeschreibung) + "\n";
    return s;
}

} // namespace

std::string discSection(const ProjectModel& m) {
    // The label column is the widest label plus two blanks, measured over all labels, including
    // those printed only on some discs.
    const std::size_t w = widest({kDiscType(), kStandard(), kCapacity(), kHeadroom(),
                                  kDataRateHeadroom(), kRomData(), kDVDplusR()}) +
                          2;
    auto line = [&](const std::string& label, const std::string& value) {
        return "  " + padRight(label, w) + value + "\n";
    };
    std::string s = kDisc() + "\n";
    s += line(kDiscType(), collapseBlanks(shown(m.DiscType)));
    s += line(kStandard(), m.PAL ? "PAL" : "NTSC");
    s += line(kCapacity(), std::to_string(m.maxDiscSpaceMbit) + " MBit (" +
                               fixed2(catalog::gigabytes(m.maxDiscSpaceMbit)) + " GB)");
    s += line(kHeadroom(),
              fixed2(m.myGBLDiscHeadroomProzent) + " % = " + fixed2(m.DiscHeadroomValue) + " MBit");
    s += line(kDataRateHeadroom(), fixed2(m.myGlobalHeadroomValue) + " MBit/s");
    std::string rom = fixed2(catalog::megabytes(m.myROMMBit1)) + " MB";
    // The second ROM side is listed only when secondRomSideAvailable allows it; the MBit figure
    // after "=" is the total from myROMMBit.
    if (secondRomSideAvailable(m))
        rom += " + " + kRomSide2() + " " + fixed2(catalog::megabytes(m.myROMMBit2)) + " MB";
    s += line(kRomData(), rom + " = " + fixed2(m.myROMMBit) + " MBit");
    // Only disc types marked dvdPlusR get this line, showing whether it is on and its share of the
    // maximum rate.
    if (catalog::discType(m.DiscTypeID).dvdPlusR)
        s += line(kDVDplusR(), (m.myDVDplusR ? kOn() : kOff()) + " (" +
                                   fixed2(m.prfDVDplusRProzent) + " " + kOfTheMaximumRate() + ")");
    return s;
}

std::string totalsSection(const ProjectModel& m) {
    const UsageSummary& u = m.summary;
    std::vector<std::string> mbit, mb, gb;
    // The name column must fit the used, free and utilisation labels as well as every category
    // name.
    std::size_t nameWidth = widest({kUsed(), kFree(), kUtilisation()});
    for (int c = 0; c < kSummaryCategoryCount; ++c)
        nameWidth = std::max(nameWidth, widthOf(kCategoryNames[c]()));
    auto collect = [&](const SummaryLabels& l) {
        mbit.push_back(number(l.mbit));
        mb.push_back(number(l.mb));
        gb.push_back(number(l.gb));
    };
    // Cells are gathered in the order they are printed (categories, used, free). Utilisation adds
    // only to the MBit column, since its value is printed there.
    for (const SummaryLabels& l : u.labels) collect(l);
    collect(u.usedLabels);
    collect(u.freeLabels);
    mbit.push_back(number(u.utilisationText));
    const TotalsColumns c{nameWidth + 2, numberColumn(14, "MBit", mbit), numberColumn(14, "MB", mb),
                          numberColumn(10, "GB", gb)};

    // Indent and name column together: the title spans the "  " plus the names that the rows
    // print.
    std::string s = padRight(kTotals(), 2 + c.name) + padLeft("MBit", c.mbit) +
                    padLeft("MB", c.mb) + padLeft("GB", c.gb) + "\n";
    for (int k = 0; k < kSummaryCategoryCount; ++k)
        s += totalsLine(c, kCategoryNames[k](), u.labels[k]);
    s += totalsLine(c, kUsed(), u.usedLabels);
    s += totalsLine(c, kFree(), u.freeLabels);
    // Utilisation stands in the MBit column, followed by " %" and whether the project fits.
    s += "  " + padRight(kUtilisation(), c.name) + padLeft(number(u.utilisationText), c.mbit) +
         " %  " + (u.fits ? kFitsOnTheDisc() : kDoesNotFit()) + "\n";
    return s;
}

std::string rowWarnings(const ProjectModel& m, int i) {
    const Row& r = m.row(i);
    std::string w;
    // Empty warnings are skipped and the rest are joined by single blanks, so a row without
    // warnings gives an empty string.
    auto add = [&](const std::string& text) {
        if (text.empty()) return;
        if (!w.empty()) w += " ";
        w += text;
    };
    add(r.AchtungMinDataRate);
    if (r.display.CanvasAchtungSubs)
        add(filled(kFewerSubpictures(),
                   {std::to_string(r.Subpictures), std::to_string(displayForms(r))}));
    add(r.Achtung4zu3Menu);
    add(r.Achtung16zu9Menu);
    return w;
}

std::string rowsSection(const ProjectModel& m) {
    const std::size_t nameWidth = nameColumnWidth(m);
    std::vector<std::string> kinds, averages, maxima, megabits;
    // A first pass collects the cells, so that the columns can be sized before any row is written.
    for (int i = 0; i <= m.maxIndex; ++i) {
        const Row& r = m.row(i);
        kinds.push_back(shown(r.ContentTypeBez()));
        averages.push_back(r.EditFieldAvarage);
        maxima.push_back(r.display.EditFieldMaxDataRate);
        const std::string& total = r.display.StaticTextTotalTrackValue;
        // The display's total is preferred; only when it is empty is myContentMBitTotal formatted
        // here. In both cases the unit is cut off.
        megabits.push_back(
            number(total.empty() ? numfmt::format(r.myContentMBitTotal, "######.00") : total));
    }
    // The kind column is at least 12 wide and one more than its heading or its widest entry.
    std::size_t kindWidth = std::max<std::size_t>(12, widthOf(kColKind()) + 1);
    for (const std::string& k : kinds) kindWidth = std::max(kindWidth, widthOf(k) + 1);
    const std::size_t avgWidth = numberColumn(11, kColAverage(), averages);
    const std::size_t maxWidth = numberColumn(11, kColMaximum(), maxima);
    const std::size_t mbitWidth = numberColumn(13, "MBit", megabits);

    std::string s = kRows() + "\n";
    s += "  " + padLeft("#", 3) + "  " + padRight(kColName(), nameWidth) + "  " +
         padRight(kColKind(), kindWidth) + padLeft(kColAverage(), avgWidth) +
         padLeft(kColMaximum(), maxWidth) + padLeft("MBit", mbitWidth) + "  " + kColNotes() + "\n";
    for (int i = 0; i <= m.maxIndex; ++i) {
        const Row& r = m.row(i);
        const auto k = static_cast<std::size_t>(i);
        std::string notes;
        // Notes start with the excluded and locked marks, each followed by a blank, then the row's
        // warnings.
        if (!r.ContentBerechne) notes += kExcluded() + " ";
        if (!r.ContentOpen) notes += kLocked() + " ";
        notes += rowWarnings(m, i);
        s += "  " + padLeft(std::to_string(i), 3) + "  " +
             padRight(shown(r.ContentName), nameWidth) + "  " + padRight(kinds[k], kindWidth) +
             padLeft(averages[k], avgWidth) + padLeft(maxima[k], maxWidth) +
             padLeft(megabits[k], mbitWidth);
        if (!notes.empty()) s += "  " + notes;
        // Removes the padding blanks left at the end of a row that has no notes.
        s = trimmedEnd(std::move(s)) + "\n";
    }
    return s;
}

std::string layerbreakSection(const ProjectModel& m) {
    // Fewer than two layers gives an empty text, and textReport then leaves out the section and
    // its blank line.
    if (m.AnzahlLayer < 2) return {};
    const LayerBreakReport lb = layerBreakReport(m);
    std::string s = kLayerBreak() + "\n";
    // Per-layer data, when present, replaces the range view. Layers are numbered from 0, and a
    // layer without data is shown as such.
    if (!lb.layerData.empty()) {
        s += "  " + kLayersFillInOrder() + "\n";
        for (std::size_t k = 0; k < lb.layerData.size(); ++k) {
            const auto& d = lb.layerData[k];
            s += "  " + filled(kLayerN(), {std::to_string(k)}) + ": " +
                 (d ? filled(kFromTo(), {fixed2(d->start), fixed2(d->end)}) : kNoData()) + "\n";
        }
        return s;
    }
    // With neither range known, only the name of the routine that did not analyse is shown.
    if (!lb.range0 && !lb.range2) {
        s += "  " + filled(kNotAnalysed(), {lb.routine}) + "\n";
        return s;
    }
    auto rangeLine = [&](const std::string& side, const std::optional<LayerBreakReportRange>& r) {
        if (!r) return;
        // A break must lie after its minimum point and before the far end; a range that starts
        // after its end leaves no place for it.
        const std::string range =
            r->start <= r->end
                ? filled(kFromTo(), {fixed2(r->start), fixed2(r->end)})
                : filled(kNoValidRange(), {r->toDataEnd ? kRangeNoData() : kRangeOverfull()});
        s += "  " + side + ": " + range + "\n";
    };
    // Whether the disc is two-sided is told only by the routine's name. It decides whether range0
    // is labelled side 1 or the break range, and whether rows on side 2 are listed.
    const bool twoSided = lb.routine == "LayerBreakDVD18";
    rangeLine(twoSided ? kSide1() : kBreakRange(), lb.range0);
    rangeLine(kSide2(), lb.range2);
    if (twoSided) {
        std::string onSide2;
        // lb.side is indexed by row number; rows with no side, or with side 1, are left out.
        for (std::size_t i = 0; i < lb.side.size(); ++i)
            if (lb.side[i] && *lb.side[i] == 2)
                onSide2 +=
                    (onSide2.empty() ? "" : ", ") + shown(m.row(static_cast<int>(i)).ContentName);
        s += "  " + kOnSide2() + "  " + (onSide2.empty() ? kNone() : onSide2) + "\n";
    }
    return s;
}

std::string fitSection(const ProjectModel& m, const FitResult& fit) {
    const std::size_t nameWidth = nameColumnWidth(m);
    std::string s = kFitToDisc() + "\n  " + fitMessage(fit, '.') + "\n";
    s += "  " + padLeft("#", 3) + "  " + padRight(kColName(), nameWidth) +
         padLeft(kColBefore(), 10) + padLeft(kColAfter(), 10) + "  " + kColLimitedBy() + "\n";
    // Stops at whichever ends first, the model's rows or the fit's rows, so a shorter fit result
    // never indexes past its end.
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
    std::vector<std::string> capacity, used, free, use, rate;
    for (const DiscComparison& d : discs) {
        capacity.push_back(std::to_string(d.capacityMbit));
        used.push_back(fixed2(d.used));
        free.push_back(fixed2(d.free));
        use.push_back(fixed2(d.utilisation));
        // "-" when there is no fit rate, the maximum text when all rows fit at their maximum, and
        // otherwise the rate itself.
        rate.push_back(!d.fitRate ? "-" : d.fitAllAtMaximum ? kMaximum() : fixed2(*d.fitRate));
    }
    const std::size_t capacityWidth = numberColumn(15, kColCapacity(), capacity);
    const std::size_t usedWidth = numberColumn(13, kColUsed(), used);
    const std::size_t freeWidth = numberColumn(13, kColFree(), free);
    const std::size_t useWidth = numberColumn(9, kColUse(), use);
    // The yes/no column is exactly as wide as its widest text; the two blanks before it keep it
    // apart.
    const std::size_t fitsWidth = widest({kColFits(), kYes(), kNo()});
    const std::size_t rateWidth = numberColumn(12, kColFitRate(), rate);

    std::string s = heading(m, filled(kDiscComparisonOf(), {title})) + "\n";
    // Five leading blanks match the "  *  " marker of the current disc in the rows; the disc-type
    // column is fixed at 20.
    s += "     " + padRight(kColDiscType(), 20) + padLeft(kColCapacity(), capacityWidth) +
         padLeft(kColUsed(), usedWidth) + padLeft(kColFree(), freeWidth) +
         padLeft(kColUse(), useWidth) + "  " + padRight(kColFits(), fitsWidth) +
         padLeft(kColFitRate(), rateWidth) + "\n";
    for (std::size_t i = 0; i < discs.size(); ++i) {
        const DiscComparison& d = discs[i];
        s += std::string(d.current ? "  *  " : "     ") + padRight(collapseBlanks(d.name), 20) +
             padLeft(capacity[i], capacityWidth) + padLeft(used[i], usedWidth) +
             padLeft(free[i], freeWidth) + padLeft(use[i], useWidth) + "  " +
             padRight(d.fits ? kYes() : kNo(), fitsWidth) + padLeft(rate[i], rateWidth) + "\n";
    }
    s += "\n" + kDiscsFootnote() + "\n";
    return s;
}

std::string textReport(const ProjectModel& m, const std::string& title) {
    // Sections follow in a fixed order: heading, disc, totals, rows, then the layer break only
    // when it has text.
    std::string s = heading(m, filled(kBudgetOf(), {title}));
    s += "\n" + discSection(m);
    s += "\n" + totalsSection(m);
    s += "\n" + rowsSection(m);
    if (const std::string lb = layerbreakSection(m); !lb.empty()) s += "\n" + lb;
    return s;
}

} // namespace report
