// One set of figures: the window's Used and Free (the used megabits taken down to a whole
// number, Free from it), the text report's and the printed report's (which the PDF draws) agree.

#include "cli/textreport.h"
#include "engine/projectmodel.h"
#include "print/reportplan.h"
#include "projectfile/projectreader.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

std::string examplePath(const std::string& name) {
    return std::string(QUORVEX_SOURCE_DIR) + "/resources/examples/" + name;
}

// The number of a label: "61455.00 MBit" gives "61455.00".
std::string numberOf(const std::string& label) {
    return label.substr(0, label.find(' '));
}

// The first number after a line's name in the text report's totals.
std::string textReportValue(const std::string& totals, const std::string& name) {
    const auto at = totals.find("\n  " + name + " ");
    if (at == std::string::npos) return "<no line " + name + ">";
    std::istringstream line(totals.substr(at + 3 + name.size()));
    std::string value;
    line >> value;
    return value;
}

// The printed MBit column (right-aligned at 470) of the summary's Used (row 9) or Free (row 10).
std::string printedMbit(const report::ReportPlan& plan, int summaryRow) {
    const double baseline = 53 + 12 * (summaryRow - 1) - 2;
    for (const report::DrawOp& op : plan.pages.at(0).ops)
        if (const auto* t = std::get_if<report::TextOp>(&op))
            if (t->baseline == baseline && t->anchor == report::kLeft + 470)
                return numberOf(t->text);
    return "<not printed>";
}

TEST(Figures, UsedAndFreeAreTheSameInTheWindowTheTextReportAndThePrint) {
    const auto measure = [](const std::string& text, bool) { return text.size() * 5.0; };
    for (const char* name : {"feature-film-dvd9.qvxproj", "concert-hd30.qvxproj",
                             "slideshow-dvd5.xml", "feature-film-bd50.qvxproj"}) {
        SCOPED_TRACE(name);
        const OpenSaveProject::LoadResult r = OpenSaveProject::readProjectFile(examplePath(name));
        ASSERT_TRUE(r.ok()) << r.error.oneLine();
        const ProjectModel& m = *r.model;
        const std::string used = numberOf(m.summary.usedLabels.mbit);
        const std::string free = numberOf(m.summary.freeLabels.mbit);
        EXPECT_EQ(std::stod(used), m.summary.used);
        EXPECT_EQ(std::stod(used) + std::stod(free), m.maxDiscSpaceMbit);

        const std::string totals = report::totalsSection(m);
        EXPECT_EQ(textReportValue(totals, "Used"), used);
        EXPECT_EQ(textReportValue(totals, "Free"), free);

        const report::ReportPlan plan = report::buildReportPlan(m, 770, "d", measure);
        EXPECT_EQ(printedMbit(plan, 9), used);
        EXPECT_EQ(printedMbit(plan, 10), free);
    }
}

} // namespace
