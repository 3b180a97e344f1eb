// The readable text report: its texts in the user's language, columns that keep apart whatever
// the values, and break ranges that cannot hold a break.

#include "cli/textreport.h"
#include "engine/fittodisc.h"
#include "engine/testutil.h"
#include "projectfile/projectreader.h"
#include "texts/sprachmodul.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string example(const char* name) {
    return std::string(QUORVEX_SOURCE_DIR) + "/resources/examples/" + name;
}

ProjectModel opened(const char* name) {
    OpenSaveProject::LoadResult r = OpenSaveProject::readProjectFile(example(name), ProjectModel{});
    EXPECT_TRUE(r.ok()) << r.error.oneLine();
    return r.ok() ? *r.model : ProjectModel{};
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The characters of a line (UTF-8 sequences kept whole).
std::vector<std::string> charsOf(const std::string& line) {
    std::vector<std::string> out;
    for (unsigned char c : line) {
        if ((c & 0xC0) == 0x80 && !out.empty())
            out.back() += static_cast<char>(c);
        else
            out.emplace_back(1, static_cast<char>(c));
    }
    return out;
}

// Every line after the heading line `headingLine` of a table holds, under each right-aligned
// heading, a value that ends where the heading ends (in characters) and stands at least two
// blanks from what comes before it.
void expectColumnsKeepApart(const std::string& table, std::size_t headingLine,
                            std::initializer_list<const char*> headings) {
    const std::vector<std::string> lines = linesOf(table);
    ASSERT_GT(lines.size(), headingLine + 1);
    const std::string& head = lines[headingLine];
    for (const char* h : headings) {
        auto at = head.find(std::string(" ") + h + " ");
        if (at == std::string::npos && head.ends_with(std::string(" ") + h))
            at = head.size() - std::string(h).size() - 1;
        ASSERT_NE(at, std::string::npos) << h << " in " << head;
        const std::size_t end = charsOf(head.substr(0, at + 1 + std::string(h).size())).size();
        for (std::size_t i = headingLine + 1; i < lines.size(); ++i) {
            const std::vector<std::string> c = charsOf(lines[i]);
            SCOPED_TRACE(lines[i]);
            ASSERT_GE(c.size(), end);
            EXPECT_NE(c[end - 1], " ") << h;
            if (c.size() > end) {
                EXPECT_EQ(c[end], " ") << h;
            }
            std::size_t start = end - 1;
            while (start > 0 && c[start - 1] != " ") --start;
            ASSERT_GE(start, 2u);
            EXPECT_EQ(c[start - 2], " ") << h << ": a value runs into the column before";
        }
    }
}

struct GermanGuard {
    GermanGuard() { SprachModul::setLanguage("de"); }
    ~GermanGuard() { SprachModul::setLanguage("default"); }
};

RowRecipe video(int seconds, int count = 1) {
    RowRecipe s;
    s.seconds = seconds;
    s.count = count;
    s.audio[0] = 11;
    return s;
}

ProjectModel projectOn(int discTypeID, std::initializer_list<RowRecipe> rows) {
    ProjectModel m = testutil::newProject();
    testutil::chooseDisc(m, discTypeID);
    int i = 0;
    for (const RowRecipe& s : rows) buildRow(m, i++, s);
    berechneContent(m);
    return m;
}

} // namespace

// With German as the user's language the report's own texts are German: none of the English
// headings, marks or notes is left.
TEST(TextReport, GermanHeadingsMarksAndNotes) {
    ProjectModel m = opened("concert-hd30.qvxproj");
    m.row(0).Subpictures = 1; // four display forms wanted, one stream
    m.row(0).SechzehnZuNeun = m.row(0).SechzehnZuNeunLetterbox = true;
    berechneContent(m);
    std::string german;
    {
        GermanGuard guard;
        german = report::textReport(m, "concert-hd30.qvxproj") +
                 report::discsReport(m, compareDiscs(m), "x");
    }
    struct Case {
        const char* english;
        const char* german;
    };
    const Case cases[] = {
        {"Quorvex budget of", "Quorvex-Budget von concert-hd30.qvxproj"},
        {"Project:", "Projekt: "},
        {"Author:", "Autor:   "},
        {"Totals", "Summen"},
        {"Motion menus", "Motion-Menüs"},
        {"Utilisation", "Auslastung"},
        {"(fits on the disc)", "(passt auf die Disc)"},
        {"Rows", "Zeilen"},
        {"Notes", "Hinweise"},
        {"[locked]", "[gesperrt]"},
        {"Fewer subpicture streams", "Weniger Untertitelspuren (1) als Darstellungsformen (2)."},
        {"Layer break", "Layerbreak"},
        {"Break range: from", "\n  Bereich: von "},
        {"disc comparison", "Quorvex-Disc-Vergleich von x"},
        {"the current disc type", "der aktuelle Disc-Typ"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(german.find(c.english), std::string::npos) << c.english;
        EXPECT_NE(german.find(c.german), std::string::npos) << c.german;
    }
    GermanGuard guard;
    expectColumnsKeepApart(report::rowsSection(m), 1, {"Ø MBit/s", "Max. MBit/s", "MBit"});
}

// The environment chooses the language of the report as of every other text.
TEST(TextReport, LanguageComesFromTheEnvironment) {
    for (const auto& [env, expected] : {std::pair{"LANGUAGE=de LC_ALL=C", "Zeilen"},
                                        std::pair{"LANGUAGE=en LC_ALL=de_DE.UTF-8", "Rows"}}) {
        const std::string command = std::string("env ") + env + " '" QUORVEX_REPORT_BIN "' '" +
                                    example("concert-hd30.qvxproj") + "'";
        FILE* pipe = popen(command.c_str(), "r");
        ASSERT_NE(pipe, nullptr);
        std::string out;
        char buffer[4096];
        for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
        EXPECT_EQ(pclose(pipe), 0);
        EXPECT_NE(out.find(std::string("\n") + expected + "\n"), std::string::npos) << env;
    }
}

// Megabit values of ten and more digits widen their columns instead of running into the one
// before, in the rows, the totals and the disc comparison.
TEST(TextReport, LargeValuesKeepTheirColumnsApart) {
    struct Case {
        const char* what;
        int count;
        int seconds;
        int angles;
    };
    const Case cases[] = {
        {"about 10^5 MBit", 1, 3600, 1},
        {"about 10^9 MBit", 400, 359999, 1},
        {"about 10^11 MBit", 99999, 359999, 1},
        {"about 10^12 MBit", 99999, 359999, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RowRecipe big = video(c.seconds, c.count);
        big.angles = c.angles;
        big.mixedAngle = c.angles > 1;
        const ProjectModel m = projectOn(4, {video(600), big, video(60)});
        expectColumnsKeepApart(report::rowsSection(m), 1, {"Avg MBit/s", "Max MBit/s", "MBit"});
        const std::string totals = report::totalsSection(m);
        expectColumnsKeepApart(totals, 0, {"MBit"});
        // The utilisation line, last, has a percentage only.
        const std::string sizes = totals.substr(0, totals.rfind('\n', totals.size() - 2) + 1);
        expectColumnsKeepApart(sizes, 0, {"MB", "GB"});
        const std::string discs = report::discsReport(m, compareDiscs(m), "x");
        const auto table = discs.find("     Disc type");
        const std::string rows = discs.substr(table, discs.find("\n\n", table) + 1 - table);
        expectColumnsKeepApart(rows, 0,
                               {"Capacity MBit", "Used MBit", "Free MBit", "Use %", "Fit MBit/s"});
    }
}

// An overfull disc's Free carries its minus sign, in every unit.
TEST(TextReport, FreeOfAnOverfullDiscIsNegative) {
    // 4000 s at the maximum of 9.352 with AC-3 448: 37408 + 1792 + the headroom 1504 = 40704.
    const ProjectModel m = projectOn(4, {video(4000)});
    ASSERT_FALSE(m.summary.fits);
    const std::string totals = report::totalsSection(m);
    const auto line = totals.find("  Free ");
    ASSERT_NE(line, std::string::npos) << totals;
    const std::string free = totals.substr(line, totals.find('\n', line) - line);
    EXPECT_NE(free.find("-3104.00"), std::string::npos) << free;
    EXPECT_NE(free.find("-388.00"), std::string::npos) << free;
    EXPECT_NE(free.find("-.36"), std::string::npos) << free;
}

// A break range whose minimum point lies after its far end has no place for a break: the report
// says so and why, and prints a range only where there is one.
TEST(TextReport, BreakRangeWithoutRoomSaysWhy) {
    struct Case {
        const char* what;
        ProjectModel m;
        const char* expected;
    };
    RowRecipe huge = video(359999, 30);
    const Case cases[] = {
        {"DVD-9 that fits", projectOn(5, {video(3600)}), "  Break range: from "},
        {"overfull DVD-9", projectOn(5, {huge}),
         "  Break range: no valid range (the data and the layers' headroom do not fit on the two "
         "layers)\n"},
        {"DVD-9 without data", projectOn(5, {}),
         "  Break range: no valid range (there are no data for a break to lie in)\n"},
        {"DVD-18 with nothing on side 2", projectOn(8, {video(3600)}),
         "  Side 2: no valid range (there are no data for a break to lie in)\n"},
        {"DVD-18 overfull on side 2", projectOn(8, {huge}),
         "  Side 2: no valid range (the data and the layers' headroom do not fit on the two "
         "layers)\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string section = report::layerbreakSection(c.m);
        EXPECT_NE(section.find(c.expected), std::string::npos) << section;
        // Every range printed runs forwards.
        for (const std::string& line : linesOf(section)) {
            const auto from = line.find(": from ");
            if (from == std::string::npos) continue;
            double start = 0, end = 0;
            ASSERT_EQ(std::sscanf(line.c_str() + from, ": from %lf to %lf", &start, &end), 2);
            EXPECT_LE(start, end) << line;
        }
    }
}

// A BD-100 has no break to choose: the section says where the data lie on each of its layers.
// The Blu-ray example on it: 6 % of 800 826 is 16 016.52 per layer, which leaves 250 925.48 of
// each; its 370 083.32 of data fill layer 0 and 119 157.84 of layer 1.
TEST(TextReport, BD100ListsTheDataOnEachLayer) {
    ProjectModel m = opened("feature-film-bd50.qvxproj");
    testutil::chooseDisc(m, 13);
    EXPECT_EQ(report::layerbreakSection(m),
              "Layer break\n"
              "  The layers are filled in order; no break to choose.\n"
              "  Layer 0: from 16016.52 to 266942.00 MBit\n"
              "  Layer 1: from 0.00 to 119157.84 MBit\n"
              "  Layer 2: no data\n");
    SprachModul::setLanguage("de");
    const std::string german = report::layerbreakSection(m);
    SprachModul::setLanguage("default");
    EXPECT_NE(german.find("  Layer 2: keine Daten\n"), std::string::npos) << german;
    EXPECT_NE(german.find("der Reihe nach gefüllt"), std::string::npos) << german;
}
