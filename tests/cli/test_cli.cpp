/*
 * Checks the quorvex-report program from outside and a few of its library parts from inside. Most
 * tests run the built binary through a shell with popen and judge its standard output, its
 * standard error and its exit status. Others load an example project, call the same library
 * functions the program uses (berechneContent, fitToDisc, compareDiscs, the report and option
 * functions) and require the program's output to match those results exactly. The statuses these
 * cases expect are 0 for a report, 1 when an output cannot be written, 2 when the project cannot
 * be loaded, 3 for a fit that cannot be made, and 64 for a wrong command line. Each Report test
 * works in its own temporary directory, which is made before it runs and removed after.
 */
#include "cli/jsonreport.h"
#include "cli/options.h"
#include "cli/pdfhelper.h"
#include "cli/textreport.h"
#include "engine/calculation.h"
#include "engine/discsettings.h"
#include "engine/fittodisc.h"
#include "projectfile/projectreader.h"
#include "projectfile/projectwriter.h"

#include "testfiles.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// What one run of the program left behind: the exit status, or -1 if it did not exit normally,
// followed by everything it wrote to standard output and to standard error.
struct ProcessResult {
    int exitCode = -1;
    std::string out;
    std::string err;
};

using testfiles::readFile;

// Example projects are read from the source tree, so every test that uses one reads the same file
// that ships in the resources.
std::string example(const char* name) {
    return std::string(QUORVEX_SOURCE_DIR) + "/resources/examples/" + name;
}

// Wraps a path in single quotes so the shell passes it as one argument, even with spaces or
// control bytes in it. Every path that run() puts on the command line goes through here.
std::string quoted(const std::string& s) {
    return "'" + s + "'";
}

// The fixture for tests that start the binary. run() sends standard error to a file inside dir_,
// so dir_ must exist before the first run. That is why SetUp creates it.
class Report : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id and the test name make the directory unique, so parallel test processes
        // and different tests never share files such as stderr.txt or out.qvxproj.
        dir_ = fs::temp_directory_path() /
               ("quorvex-cli-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // LANGUAGE picks the language of the program's messages. Tests pass "de" to check the German
    // texts. args goes into the shell unchanged, so callers quote the paths themselves.
    ProcessResult run(const std::string& args, const std::string& language = "en") {
        const fs::path err = dir_ / "stderr.txt";
        // A report that hangs (on a FIFO, say) fails the test with exit code 124.
        const std::string command = "LANGUAGE=" + language + " timeout 20 " +
                                    std::string(QUORVEX_REPORT_BIN) + " " + args + " 2>" +
                                    quoted(err.string());
        ProcessResult r;
        FILE* p = ::popen(command.c_str(), "r");
        char buf[4096];
        std::size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
        const int status = ::pclose(p);
        // A child killed by a signal gives -1, which no case expects, so such a run always fails
        // the test.
        r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.err = readFile(err);
        return r;
    }
    // Builds the full path of a name inside this test's directory. Outputs and damaged inputs live
    // there, so TearDown removes them.
    std::string file(const std::string& name) const { return (dir_ / name).string(); }

    fs::path dir_;
};

// Collects an object's keys into a sorted set, so comparisons ignore the order in which the JSON
// was written.
std::set<std::string> keysOf(const json& j) {
    std::set<std::string> keys;
    for (auto it = j.begin(); it != j.end(); ++it) keys.insert(it.key());
    return keys;
}

} // namespace

TEST_F(Report, TextReportShowsDiscTotalsAndRows) {
    // The DVD-9 example as a text report. 89.95 % is its used 61 455 out of 68 320 MBit (see the
    // disc comparison below).
    const ProcessResult r = run(quoted(example("feature-film-dvd9.qvxproj")));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err, "");
    for (const char* part : {"DVD-9 ss/dl 12cm", "PAL", "68320 MBit", "Headroom", "ROM data",
                             "Used", "Free", "Utilisation", "89.95 %", "(fits on the disc)",
                             "Main Feature", "Motion-Menu", "[excluded]"})
        EXPECT_NE(r.out.find(part), std::string::npos) << part;
}

// Calls the library directly, without the binary, to see that a row's warnings reach the text
// report.
TEST(ReportText, RowsCarryTheirWarnings) {
    OpenSaveProject::LoadResult r =
        OpenSaveProject::readProjectFile(example("feature-film-dvd9.qvxproj"), ProjectModel{});
    ASSERT_TRUE(r.ok());
    ProjectModel& m = *r.model;
    m.row(0).Subpictures = 1;    // two display forms, one stream
    m.myGlobalHeadroomValue = 8; // pushes the rate under the minimum
    // The edits only change stored inputs. The recalculation carries them into the rates that the
    // warnings read.
    berechneContent(m);
    const std::string warnings = report::rowWarnings(m, 0);
    EXPECT_NE(warnings.find("The allowed min. Datarate was undershoot!"), std::string::npos);
    EXPECT_NE(warnings.find("Fewer subpicture streams (1) than display forms (2)."),
              std::string::npos);
    // The text report must contain the warnings exactly as rowWarnings builds them, as one
    // unbroken block.
    EXPECT_NE(report::textReport(m, "x").find(warnings), std::string::npos);
}

TEST_F(Report, JsonHasExactlyThePromisedKeys) {
    const ProcessResult r = run("--json " + quoted(example("concert-hd30.qvxproj")));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const json j = json::parse(r.out);

    const std::set<std::string> top = {"DiscTypeID",
                                       "DiscType",
                                       "PAL",
                                       "maxDiscSpaceMbit",
                                       "myGBLDiscHeadroomProzent",
                                       "DiscHeadroomValue",
                                       "myGlobalHeadroomValue",
                                       "myROMMBit1",
                                       "myROMMBit2",
                                       "myROMMBit",
                                       "myDVDplusR",
                                       "prfDVDplusRProzent",
                                       "maxIndex",
                                       "totals",
                                       "menuTotals",
                                       "rows"};
    // Every promised key is there; the only other section is the layer-break analysis.
    std::set<std::string> extra;
    // Any key outside the promised set is gathered here. Only "layerbreak" is allowed among them,
    // and it may also be absent.
    for (const std::string& k : keysOf(j))
        if (!top.count(k)) extra.insert(k);
    for (const std::string& k : top) EXPECT_TRUE(j.contains(k)) << k;
    EXPECT_TRUE(extra.empty() || extra == std::set<std::string>{"layerbreak"});
    EXPECT_EQ(keysOf(j["totals"]),
              (std::set<std::string>{"headroom", "menus", "motionMenus", "transitions", "video",
                                     "audio", "subpictures", "slideshows", "rom", "used", "free",
                                     "utilisation", "fits"}));
    EXPECT_EQ(keysOf(j["menuTotals"]),
              (std::set<std::string>{"Menu4zu3TotalMbit", "Menu16zu9TotalMbit"}));
    const std::set<std::string> rowKeys = {"index",
                                           "ContentName",
                                           "ContentTypeIndex",
                                           "ContentTypeBez",
                                           "kind",
                                           "VideoTypeIndex",
                                           "ContentBerechne",
                                           "ContentOpen",
                                           "AnzahlVideo",
                                           "SekundeVideo",
                                           "SekundeMixedAngle2",
                                           "Angles",
                                           "MixedAngle",
                                           "Subpictures",
                                           "MinDataRate",
                                           "MaxDataRate",
                                           "MaxDataRateDVDPlusR",
                                           "MaxAvarageDataRate",
                                           "AvarageDataRate",
                                           "myContentMBitVideo",
                                           "myContentMBitVideoAngle",
                                           "myContentMBitAudio",
                                           "myContentMBitSubs",
                                           "myContentMBitTotal",
                                           "AchtungMinDataRate",
                                           "Achtung4zu3Menu",
                                           "Achtung16zu9Menu",
                                           "subpictureWarning"};
    // maxIndex is the last row's index, not the count: a maxIndex of 5 means six rows, indices 0
    // to 5.
    ASSERT_EQ(j["rows"].size(), j["maxIndex"].get<std::size_t>() + 1);
    for (const json& row : j["rows"]) EXPECT_EQ(keysOf(row), rowKeys);

    // Numbers are numbers and flags are booleans.
    EXPECT_TRUE(j["PAL"].is_boolean());
    EXPECT_TRUE(j["myDVDplusR"].is_boolean());
    EXPECT_TRUE(j["totals"]["fits"].is_boolean());
    EXPECT_TRUE(j["maxDiscSpaceMbit"].is_number_integer());
    EXPECT_TRUE(j["totals"]["utilisation"].is_number());
    EXPECT_TRUE(j["rows"][0]["ContentOpen"].is_boolean());
    EXPECT_TRUE(j["rows"][0]["AvarageDataRate"].is_number());

    // The values are the calculation's.
    OpenSaveProject::LoadResult m =
        OpenSaveProject::readProjectFile(example("concert-hd30.qvxproj"), ProjectModel{});
    ASSERT_TRUE(m.ok());
    EXPECT_EQ(j["DiscTypeID"], 10);
    // Exact equality of doubles: the JSON must carry the calculated value in full, not a rounded
    // display form.
    EXPECT_EQ(j["totals"]["used"].get<double>(), m.model->summary.used);
    EXPECT_EQ(j["rows"][0]["Angles"], 4);
    EXPECT_EQ(j["rows"][0]["SekundeMixedAngle2"], 990);
    // Row 5 is closed but still counted, so a closed row keeps a non-zero total.
    EXPECT_EQ(j["rows"][5]["ContentOpen"], false);
    EXPECT_GT(j["rows"][5]["myContentMBitTotal"].get<double>(), 0);
    EXPECT_EQ(j["rows"][0]["myContentMBitTotal"].get<double>(), m.model->row(0).myContentMBitTotal);
}

// The layer-break object: the analysis with the show option on, as scripts read it.
TEST_F(Report, JsonCarriesTheLayerBreakAnalysis) {
    const ProcessResult r = run("--json " + quoted(example("feature-film-dvd9.qvxproj")));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const json j = json::parse(r.out);
    ASSERT_TRUE(j.contains("layerbreak"));
    const json& lb = j["layerbreak"];
    EXPECT_EQ(keysOf(lb),
              (std::set<std::string>{"routine", "myMaxLayer", "myHeadroomLayer", "myLayer0",
                                     "myLayer2", "Layer0IstVoll", "myMinPointMBitForLBLayer0",
                                     "myMinPointMBitForLBLayer2", "range0", "range2", "side"}));
    EXPECT_EQ(lb["routine"], "LayerBreakDVD9");
    // Two layers of 34 160 each, half of the DVD-9's 68 320 MBit. The third and fourth entries are
    // unused and zero.
    EXPECT_EQ(lb["myMaxLayer"], (json{34160, 34160, 0, 0}));
    EXPECT_EQ(lb["myHeadroomLayer"].size(), 4u);
    EXPECT_TRUE(lb["range2"].is_null());
    ASSERT_TRUE(lb["range0"].is_object());
    // The minimum point lies one megabit past the middle of the data after layer 0's headroom.
    const double h0 = lb["myHeadroomLayer"][0].get<double>();
    // Worked on the Blu-ray example further down: (366 083.32 + 4000) / 2 = 185 041.66, plus 12
    // 012.12 of headroom, plus 1, gives 197 054.78.
    EXPECT_NEAR(lb["range0"]["start"].get<double>(),
                (lb["myLayer0"].get<double>() + j["myROMMBit"].get<double>()) / 2 + h0 + 1, 1e-6);
    // side holds one entry per row. It is null exactly for the rows whose ContentBerechne is
    // false.
    ASSERT_EQ(lb["side"].size(), j["rows"].size());
    for (std::size_t i = 0; i < j["rows"].size(); ++i)
        EXPECT_EQ(lb["side"][i].is_null(), !j["rows"][i]["ContentBerechne"].get<bool>()) << i;

    const ProcessResult text = run(quoted(example("feature-film-dvd9.qvxproj")));
    // The text report prints the same analysis under its own heading.
    EXPECT_NE(text.out.find("Layer break\n  Break range: from "), std::string::npos) << text.out;
    const ProcessResult single = run(quoted(example("slideshow-dvd5.xml")));
    // The slideshow example produces no layer-break section at all in the text report.
    EXPECT_EQ(single.out.find("Layer break"), std::string::npos);
}

TEST_F(Report, BadFileExitsTwoWithOneLineAndWritesNothing) {
    // Cut off after its Version element: a load error whose message names the element.
    std::ofstream(file("broken.qvxproj")) << "<quorvexProject><Version>0.5.2</Version>";
    // Well-formed XML with a different root element, which the reader refuses as not a project.
    std::ofstream(file("other.xml")) << "<?xml version=\"1.0\"?><budget/>";
    struct Case {
        std::string path;
        std::string message;
    };
    const Case cases[] = {
        {file("broken.qvxproj"), "Error while loading File: line 1, element Version"},
        {file("other.xml"), "This is not a Quorvex Project-File"},
        {file("missing.qvxproj"), "Error while loading File: No such file or directory"},
    };
    for (const Case& c : cases) {
        // Every case also asks for --save, to show that a failed load writes no output.
        const ProcessResult r = run("--save " + quoted(file("out.qvxproj")) + " " + quoted(c.path));
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_EQ(r.out, "");
        // rfind with position 0 only matches at the start, so this checks that the message begins
        // with the program name, the path and the reason.
        EXPECT_EQ(r.err.rfind("quorvex-report: " + c.path + ": " + c.message, 0), 0u) << r.err;
        // Exactly one newline: the whole error is one line.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_FALSE(fs::exists(file("out.qvxproj")));
    }
}

TEST_F(Report, WhatIsNotARegularFileIsRefusedAtOnce) {
    // A FIFO, a link to it, a character device and a directory. Opening the FIFO or reading
    // /dev/zero without first checking the file type would hang until the timeout, giving exit 124
    // instead of 2.
    ASSERT_EQ(::mkfifo(file("pipe.xml").c_str(), 0644), 0);
    fs::create_symlink(file("pipe.xml"), file("link.xml"));
    fs::create_directory(file("folder.xml"));
    for (const std::string& path :
         {file("pipe.xml"), file("link.xml"), std::string("/dev/zero"), file("folder.xml")}) {
        const ProcessResult r = run(quoted(path));
        EXPECT_EQ(r.exitCode, 2) << path;
        EXPECT_NE(r.err.find(": Error while loading File: "), std::string::npos) << r.err;
    }
    // For the FIFO the message also states the reason.
    EXPECT_NE(run(quoted(file("pipe.xml"))).err.find("not a regular file"), std::string::npos);
}

TEST_F(Report, SavingKeepsWriteProtectionAndLinks) {
    const std::string source = quoted(example("slideshow-dvd5.xml"));
    std::ofstream(file("protected.xml")) << "old";
    // Mode 0444: nobody may write the file. The save must fail with status 1 and leave "old" in
    // place.
    fs::permissions(file("protected.xml"), fs::perms(0444));
    ProcessResult r = run("--save " + quoted(file("protected.xml")) + " " + source);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, "quorvex-report: " + file("protected.xml") +
                         ": Error while saving File: Permission denied\n");
    EXPECT_EQ(readFile(file("protected.xml")), "old");

    fs::create_directory(file("real"));
    std::ofstream(file("real/plan.xml")) << "old";
    // A relative link. Saving through it must write the file it points to, and the link must stay
    // a link.
    fs::create_symlink("real/plan.xml", file("plan.xml"));
    r = run("--save " + quoted(file("plan.xml")) + " " + source);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(fs::is_symlink(file("plan.xml")));
    EXPECT_NE(readFile(file("real/plan.xml")).find("<quorvexProject>"), std::string::npos);

    // A name at the system's limit of 255 bytes.
    const std::string longName = file(std::string(251, 'n') + ".xml");
    r = run("--save " + quoted(longName) + " " + source);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(fs::exists(longName));
}

TEST_F(Report, TextReportNeverSendsControlCharacters) {
    // A title that would rename the terminal and clear it, and a row name that forges a line.
    std::string text = readFile(example("feature-film-dvd9.qvxproj"));
    // 13 is the length of "<ProjectName>", so the bytes are inserted at the start of the title.
    text.replace(text.find("<ProjectName>") + 13, 0, "\x1b]0;owned\x07&#27;[2J");
    // Points just past "<ContentName>". The replacement below runs up to the next '<', so it swaps
    // the first row's whole name.
    const auto row = text.find("<ContentName>") + 13;
    text.replace(row, text.find('<', row) - row, "Main&#13;&#10;  Utilisation 1 %&#9;");
    std::ofstream(file("hostile.qvxproj"), std::ios::binary) << text;

    const ProcessResult r = run(quoted(file("hostile.qvxproj")));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // No byte below 0x20 may reach the terminal except the line ends the report writes itself.
    for (char c : r.out) EXPECT_FALSE(static_cast<unsigned char>(c) < 0x20 && c != '\n') << int(c);
    EXPECT_NE(r.out.find("Main\\u{d}\\u{a}  Utilisation 1 %\\u{9}"), std::string::npos) << r.out;
    // In the project title each control shows as the three-byte sequence the expectation spells
    // out, while the printable text between them stays.
    EXPECT_NE(r.out.find("Project: \xEF\xBF\xBD]0;owned\xEF\xBF\xBD\xEF\xBF\xBD[2J"),
              std::string::npos)
        << r.out;

    // A file name is shown the same way in a message.
    const ProcessResult missing = run(quoted(file("a\x1b[2Jb.xml")));
    // Error messages escape a file name's controls the same way the report escapes row names.
    EXPECT_NE(missing.err.find("a\\u{1b}[2Jb.xml"), std::string::npos) << missing.err;
}

// A name that reorders what follows it, or carries controls, is shown escaped in both reports;
// the JSON still reads back as stored.
TEST_F(Report, NamesThatCouldMisleadAreShownEscaped) {
    const std::string name = "E\xE2\x80\xAEgnp.exe\xE2\x80\xAC \xC2\x9b"
                             "2J\x7f";
    std::string text = readFile(example("feature-film-dvd9.qvxproj"));
    const auto row = text.find("<ContentName>") + 13;
    text.replace(row, text.find('<', row) - row, name);
    std::ofstream(file("names.qvxproj"), std::ios::binary) << text;

    const ProcessResult plain = run(quoted(file("names.qvxproj")));
    ASSERT_EQ(plain.exitCode, 0) << plain.err;
    EXPECT_NE(plain.out.find("E\\u{202e}gnp.exe\\u{202c} \\u{9b}2J\\u{7f}"), std::string::npos)
        << plain.out;
    const ProcessResult j = run("--json " + quoted(file("names.qvxproj")));
    ASSERT_EQ(j.exitCode, 0) << j.err;
    EXPECT_NE(j.out.find(R"("E\u202egnp.exe\u202c \u009b2J\u007f")"), std::string::npos) << j.out;
    EXPECT_EQ(json::parse(j.out)["rows"][0]["ContentName"], name);
    // Neither report may contain the raw sequences anywhere.
    for (const std::string* out : {&plain.out, &j.out}) {
        EXPECT_EQ(out->find("\xE2\x80\xAE"), std::string::npos);
        EXPECT_EQ(out->find("\xC2\x9b"), std::string::npos);
        EXPECT_EQ(out->find('\x7f'), std::string::npos);
    }
}

// Scripts read the kind of a row whatever the user's language.
TEST_F(Report, JsonKindIsTheSameInEveryLanguage) {
    const std::string source = quoted(example("feature-film-dvd9.qvxproj"));
    const json english = json::parse(run("--json " + source).out);
    // The same project reported under LANGUAGE=de.
    const json de = json::parse(run("--json " + source, "de").out);
    const char* kinds[] = {"video", "motionMenu", "stillMenu", "slideshow", "transition"};
    std::set<std::string> seen;
    ASSERT_EQ(english["rows"].size(), de["rows"].size());
    for (std::size_t i = 0; i < english["rows"].size(); ++i) {
        const json& row = english["rows"][i];
        // kind is chosen by ContentTypeIndex, counted from 0: index 3, for example, gives
        // "slideshow".
        EXPECT_EQ(row["kind"], kinds[row["ContentTypeIndex"].get<int>()]);
        EXPECT_EQ(de["rows"][i]["kind"], row["kind"]);
        if (row["kind"] == "transition") {
            // The type's display name does follow the language, unlike kind.
            EXPECT_EQ(de["rows"][i]["ContentTypeBez"], "Übergang");
        }
        seen.insert(row["kind"]);
    }
    // The example uses four of the five kinds.
    EXPECT_EQ(seen.size(), 4u) << "the example's kinds";
}

// An output that is not a regular file is refused at once, with the reason and status 1, and
// left as it was: what the target is comes before what its name ends in (/dev/null, /dev/full).
TEST_F(Report, OutputThatIsNotARegularFileIsRefused) {
    ASSERT_EQ(::mkfifo(file("fifo.xml").c_str(), 0644), 0);
    fs::create_symlink(file("fifo.xml"), file("link.xml"));
    fs::create_directory(file("folder.xml"));
    const std::string source = quoted(example("slideshow-dvd5.xml"));
    struct Target {
        std::string path;
        const char* reason;
    };
    // The link points to the FIFO, so it is refused for the same reason. /dev/full is a character
    // device, so it is refused before any write could fail.
    const Target targets[] = {
        {file("fifo.xml"), "not a regular file"}, {file("link.xml"), "not a regular file"},
        {file("folder.xml"), "Is a directory"},   {"/dev/null", "not a regular file"},
        {"/dev/full", "not a regular file"},
    };
    for (const char* option : {"--save", "--pdf"}) {
        for (const Target& t : targets) {
            SCOPED_TRACE(std::string(option) + " " + t.path);
            const ProcessResult r = run(std::string(option) + " " + quoted(t.path) + " " + source);
            // A build without PDF output reports that instead, and the --pdf cases are skipped.
            if (r.err.find("no PDF output") != std::string::npos) continue;
            EXPECT_EQ(r.exitCode, 1);
            EXPECT_NE(r.err.find(t.path + ": "), std::string::npos) << r.err;
            EXPECT_NE(r.err.find(t.reason), std::string::npos) << r.err;
        }
    }
    // Every target is still what it was: the FIFO, the link, both devices, and an empty directory.
    EXPECT_TRUE(fs::is_fifo(file("fifo.xml")));
    EXPECT_TRUE(fs::is_symlink(file("link.xml")));
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
    EXPECT_TRUE(fs::is_character_file("/dev/full"));
    EXPECT_TRUE(fs::is_empty(file("folder.xml")));
}

// Each of these is refused as a usage error before the project is loaded, so nothing is written.
TEST_F(Report, RefusesAnOutputThatIsItsInputTwoOutputsOnOnePathAndAnOptionGivenTwice) {
    const std::string project = file("plan.qvxproj");
    fs::copy_file(example("feature-film-dvd9.qvxproj"), project);
    // The link to the project is compared by the file it points to. Its message names the
    // project's own path.
    fs::create_symlink(project, file("link.qvxproj"));
    const std::string original = readFile(project);
    const std::string p = quoted(project);
    struct Case {
        std::string args;
        std::string message;
    };
    const Case cases[] = {
        {"--pdf " + p + " " + p,
         "--pdf " + project + " would overwrite the project file " + project},
        {"--save " + p + " " + p,
         "--save " + project + " would overwrite the project file " + project},
        {"--save " + quoted(file("link.qvxproj")) + " " + p,
         "--save " + file("link.qvxproj") + " would overwrite the project file " + project},
        {"--save " + quoted(file("x.xml")) + " --pdf " + quoted(file("x.xml")) + " " + p,
         "--save and --pdf name the same file " + file("x.xml")},
        {"--save " + quoted(file("a.xml")) + " --save " + quoted(file("b.xml")) + " " + p,
         "--save given twice"},
        {"--json --json " + p, "--json given twice"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const ProcessResult r = run(c.args);
        EXPECT_EQ(r.exitCode, 64);
        EXPECT_EQ(r.out, "");
        // The same one-line form as other usage errors: program name, problem, then the hint to
        // read --help.
        EXPECT_EQ(r.err, "quorvex-report: " + c.message + ". Try 'quorvex-report --help'.\n");
    }
    // The project file is byte for byte what it was, and none of the named outputs exists.
    EXPECT_EQ(readFile(project), original);
    for (const char* name : {"x.xml", "a.xml", "b.xml"}) EXPECT_FALSE(fs::exists(file(name)));
}

// The ending picks the form written, and "copy.XML" shows that the ending's letter case does not
// matter.
TEST_F(Report, SaveWritesTheFormItsEndingChooses) {
    const std::string source = example("slideshow-dvd5.xml");
    ProcessResult r = run("--json --save " + quoted(file("copy.qvxproj")) + " " + quoted(source));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::string saved = readFile(file("copy.qvxproj"));
    // The .qvxproj form contains no carriage return.
    EXPECT_EQ(saved.find('\r'), std::string::npos); // the project form

    r = run("--save " + quoted(file("copy.XML")) + " " + quoted(source));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // The .xml form contains no newline at all.
    EXPECT_EQ(readFile(file("copy.XML")).find('\n'), std::string::npos); // the formatted form

    // Both copies report the same as the original.
    const json original = json::parse(run("--json " + quoted(source)).out);
    // Both forms read back to a report identical to the original's.
    EXPECT_EQ(json::parse(run("--json " + quoted(file("copy.qvxproj"))).out), original);
    EXPECT_EQ(json::parse(run("--json " + quoted(file("copy.XML"))).out), original);
}

// --save takes the form from the name's ending; any other ending, or none, writes nothing.
TEST_F(Report, SaveWithoutAKnownEndingIsRefused) {
    // Only the last ending counts, so "copy.qvxproj.bak" is refused. Names without a dot, or with
    // "xml" but no dot, are refused too.
    for (const char* name : {"copy.txt", "copy", "copyxml", "copy.qvxproj.bak"}) {
        SCOPED_TRACE(name);
        const ProcessResult r = run("--save " + quoted(file(name)) + " " +
                                    quoted(example("feature-film-dvd9.qvxproj")));
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_EQ(r.err, "quorvex-report: " + file(name) +
                             ": the file name must end in .qvxproj or .xml\n");
        EXPECT_FALSE(fs::exists(file(name)));
    }
    // The same refusal under LANGUAGE=de comes in German.
    const ProcessResult de = run("--save " + quoted(file("copy.txt")) + " " +
                                     quoted(example("feature-film-dvd9.qvxproj")),
                                 "de");
    EXPECT_NE(de.err.find("der Dateiname muss auf .qvxproj oder .xml enden"), std::string::npos)
        << de.err;
}

// A wrong command line gets one line, the problem and where to read more, never the whole help;
// --help and --version answer on standard output, --help in the user's language.
TEST_F(Report, CommandLineAnswersAndUsageErrors) {
    // The case table runs in order, each case as its own process.
    const std::string project = quoted(example("slideshow-dvd5.xml"));
    struct Case {
        std::string args;
        const char* language;
        int exitCode;
        std::string firstLine; // of standard output for status 0, of standard error otherwise
    };
    const std::string hint = ". Try 'quorvex-report --help'.";
    const Case cases[] = {
        {"--help", "en", 0, "Usage: quorvex-report [OPTIONS] FILE"},
        {"-h", "en", 0, "Usage: quorvex-report [OPTIONS] FILE"},
        {"--help", "de", 0, "Aufruf: quorvex-report [OPTIONEN] DATEI"},
        {"--version", "en", 0, "quorvex-report 0.5.2 BETA"},
        {"-v " + project, "en", 0, "quorvex-report 0.5.2 BETA"},
        {"", "en", 64, "quorvex-report: no project file given" + hint},
        {"--nope " + project, "en", 64, "quorvex-report: unknown option --nope" + hint},
        {"--nope " + project, "de", 64,
         "quorvex-report: unbekannte Option --nope. Mehr mit 'quorvex-report --help'."},
        {"--save", "en", 64, "quorvex-report: --save needs OUT" + hint},
        {"--json=yes " + project, "en", 64, "quorvex-report: --json takes no value" + hint},
        {"a.qvxproj b.qvxproj", "en", 64,
         "quorvex-report: only one project file, please (got a.qvxproj and b.qvxproj)" + hint},
        {"--fit --discs " + project, "en", 64,
         "quorvex-report: --fit and --discs cannot be combined" + hint},
        {"--ntsc " + project, "en", 64, "quorvex-report: --ntsc needs --probe" + hint},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args + " (" + c.language + ")");
        const ProcessResult r = run(c.args, c.language);
        EXPECT_EQ(r.exitCode, c.exitCode);
        // Successful answers go to standard output and errors to standard error, so each case
        // checks the first line of the matching stream.
        const std::string& shown = c.exitCode == 0 ? r.out : r.err;
        EXPECT_EQ(shown.substr(0, shown.find('\n')), c.firstLine);
        if (c.exitCode != 0) {
            EXPECT_EQ(r.out, "");
            // The first newline is also the last character, so the error is exactly one line.
            EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "one line: " << r.err;
        }
    }
    // The help names every option the program takes.
    const std::string help = run("--help").out;
    // Options with a value are listed with their placeholder, for example "--save OUT".
    for (const char* option : {"--json", "--fit", "--discs", "--targets FORMAT", "--save OUT",
                               "--pdf OUT", "--probe", "--disc INDEX", "--ntsc", "--version"})
        EXPECT_NE(help.find(option), std::string::npos) << option;
}

// A failed load records a non-fatal failure and returns an empty model, so the calling test goes
// on and fails on its later checks.
ProjectModel loadExample(const char* name) {
    OpenSaveProject::LoadResult r = OpenSaveProject::readProjectFile(example(name), ProjectModel{});
    EXPECT_TRUE(r.ok()) << name;
    return r.ok() ? *r.model : ProjectModel{};
}

// --fit reports the fitted calculation, and --save writes it: the saved file opens fitted and
// green, so fitting it again changes nothing.
TEST_F(Report, FitReportsAndSavesTheFittedCalculation) {
    const std::string source = example("feature-film-dvd9.qvxproj");
    ProjectModel expected = loadExample("feature-film-dvd9.qvxproj");
    // fitToDisc works on expected. Its summary and rows are what the fitted JSON below must equal
    // exactly.
    const FitResult fit = fitToDisc(expected);
    ASSERT_TRUE(fit.fitted());

    const ProcessResult text = run("--fit " + quoted(source));
    ASSERT_EQ(text.exitCode, 0) << text.err;
    // 5.98 MBit/s is the common rate. The feature moves from 5.60 to 5.98, limited by disc space,
    // and the menu stays at 6.00 because its rate is fixed.
    for (const char* part :
         {"(fits on the disc)", "Fit to disc\n  Fitted to the disc at 5.98 MBit/s.",
          "Main Feature            5.60      5.98  disc space",
          "Main Menu               6.00      6.00  fixed"})
        EXPECT_NE(text.out.find(part), std::string::npos) << part << "\n" << text.out;

    const ProcessResult r =
        run("--fit --json --save " + quoted(file("fitted.qvxproj")) + " " + quoted(source));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const json j = json::parse(r.out);
    EXPECT_EQ(j["fit"]["outcome"], "fitted");
    EXPECT_EQ(j["fit"]["commonRate"].get<double>(), fit.commonRate());
    EXPECT_EQ(j["fit"]["rowsChanged"], fit.rowsChanged);
    EXPECT_EQ(j["fit"]["used"].get<double>(), expected.summary.used);
    EXPECT_TRUE(j["totals"]["fits"].get<bool>());
    ASSERT_EQ(j["rows"].size(), fit.rows.size());
    for (std::size_t i = 0; i < fit.rows.size(); ++i) {
        // limitedByJson gives the expected value for every row, so the test does not repeat the
        // fitting rules.
        EXPECT_EQ(j["rows"][i]["limitedBy"], report::limitedByJson(fit, static_cast<int>(i)));
        EXPECT_EQ(j["rows"][i]["AvarageDataRate"].get<double>(),
                  expected.row(static_cast<int>(i)).AvarageDataRate);
    }
    EXPECT_EQ(j["rows"][0]["limitedBy"], "discSpace");
    // Row 4 is excluded, so its rate is left as it is and reported as fixed.
    EXPECT_EQ(j["rows"][4]["limitedBy"], "fixed"); // excluded

    OpenSaveProject::LoadResult saved =
        OpenSaveProject::readProjectFile(file("fitted.qvxproj"), ProjectModel{});
    ASSERT_TRUE(saved.ok());
    EXPECT_TRUE(saved.model->summary.fits);
    // The edit field holds the fitted rate as text, with two places.
    EXPECT_EQ(saved.model->row(0).EditFieldAvarage, "5.98");
    // Fitting the saved file again changes no row, which shows it was stored already fitted.
    EXPECT_EQ(fitToDisc(*saved.model).rowsChanged, 0);

    // Without --fit the rows carry no limit.
    const json plain = json::parse(run("--json " + quoted(source)).out);
    EXPECT_FALSE(plain.contains("fit"));
    EXPECT_FALSE(plain["rows"][0].contains("limitedBy"));
}

// A fit that cannot be made prints the unchanged report, says why on stderr and writes nothing.
TEST_F(Report, FitThatCannotBeMadeExitsThreeAndWritesNothing) {
    ProjectModel overfull = loadExample("slideshow-dvd5.xml");
    overfull.row(3).SekundeVideo = 36000; // ten hours on a DVD-5
    ProjectModel noVideo = loadExample("slideshow-dvd5.xml");
    // With row 3 closed and row 4 excluded, no row is left whose rate could be changed.
    noVideo.row(3).ContentOpen = false;
    noVideo.row(4).ContentBerechne = false;
    struct Case {
        ProjectModel* model;
        const char* name;
        const char* outcome;
        const char* message;
    };
    const Case cases[] = {
        {&overfull, "overfull.qvxproj", "doesNotFit",
         "The project does not fit even at the lowest rates: "},
        {&noVideo, "novideo.qvxproj", "nothingToFit", "Nothing to fit: "},
    };
    for (const Case& c : cases) {
        // The edited models are recalculated before saving, so the files carry consistent totals.
        berechneContent(*c.model);
        // saveProjectFile gives something false on success, hence ASSERT_FALSE.
        ASSERT_FALSE(OpenSaveProject::saveProjectFile(*c.model, file(c.name),
                                                      OpenSaveProject::SaveKind::SaveAs, "x"));
        const std::string out = file(std::string("out-") + c.name);
        const ProcessResult r =
            run("--fit --json --save " + quoted(out) + " " + quoted(file(c.name)));
        // A failed fit ends with status 3, even though a report is still printed.
        EXPECT_EQ(r.exitCode, 3) << c.name;
        EXPECT_EQ(r.err.rfind("quorvex-report: " + file(c.name) + ": " + c.message, 0), 0u)
            << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        // --save writes nothing when the fit fails.
        EXPECT_FALSE(fs::exists(out));
        const json j = json::parse(r.out);
        EXPECT_EQ(j["fit"]["outcome"], c.outcome);
        // There is no common rate to report, so it is null.
        EXPECT_TRUE(j["fit"]["commonRate"].is_null());
        // The report is the project as it stands.
        EXPECT_EQ(j["totals"], json::parse(run("--json " + quoted(file(c.name))).out)["totals"]);
    }
}

// The Blu-ray example, worked by hand. BD-50, 6 % headroom (24 024.24), 0.5 MBit/s of data-rate
// headroom, 500 MB of ROM data (4000). The feature: DTS-HD MA 9000 and two AC-3 640 (A = 10.28)
// and four subtitle streams at 0.05: min(40, 48 - 10.28 - 0.2) - 0.5 = 37.02; at 24 for 7800 s:
// video 187 200, audio 80 184, subpictures 1560. Video of all five video rows: 187 200 + 12 x
// 2700 + 18 x 5 x 240 + 25 x 2 x 140 + 20 x 480 x 3 = 277 000. Audio: 80 184 + 0.768 x 2700 +
// 0.64 x 5 x 240 + 6.912 x 2 x 140 + 0.64 x 3 x 480 + 0.64 x 60 + 0.64 x 40 x 6 = 86 074.56.
// Subpictures: 1560 + 108 + 120 + 14 + 72 + 3 + 0.4 = 1877.4. Menus 11.72 x 8, motion menus
// 15 x 60, slideshow 3.44 x 40. Used 394 107.56, shown as 394 107.
TEST_F(Report, BluRayExampleWorkedByHand) {
    const ProcessResult r = run("--json " + quoted(example("feature-film-bd50.qvxproj")));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const json j = json::parse(r.out);
    EXPECT_EQ(j["DiscTypeID"], 12);
    // 6 % of 400 404 is 24 024.24, the headroom total below.
    EXPECT_EQ(j["maxDiscSpaceMbit"], 400404);
    const json& t = j["totals"];
    const std::pair<const char*, double> totals[] = {
        {"headroom", 24024.24}, {"menus", 93.76},    {"motionMenus", 900},    {"transitions", 0},
        {"video", 277000},      {"audio", 86074.56}, {"subpictures", 1877.4}, {"slideshows", 137.6},
        {"rom", 4000},          {"used", 394107},    {"free", 6297}};
    for (const auto& [key, value] : totals) EXPECT_NEAR(t[key].get<double>(), value, 1e-6) << key;
    // 394 107 / 400 404 x 100 = 98.43 after rounding. Free is 400 404 - 394 107 = 6297.
    EXPECT_NEAR(t["utilisation"].get<double>(), 394107.0 / 400404 * 100, 1e-9);
    EXPECT_TRUE(t["fits"].get<bool>());
    // Blu-ray menus do not count toward the DVD menu limit.
    EXPECT_EQ(j["menuTotals"]["Menu16zu9TotalMbit"], 0.0);
    const json& feature = j["rows"][0];
    EXPECT_EQ(feature["VideoTypeIndex"], 11);
    EXPECT_EQ(feature["MaxDataRate"], 40.0);
    EXPECT_NEAR(feature["MaxAvarageDataRate"].get<double>(), 37.02, 1e-9);
    // 187 200 + 80 184 + 1560 = 268 944, the feature's video, audio and subpictures.
    EXPECT_NEAR(feature["myContentMBitTotal"].get<double>(), 268944, 1e-6);
    // Three angles: 20 x 480 + 20 x 2 x 480; audio 0.64 x 3 x 480.
    EXPECT_NEAR(j["rows"][4]["myContentMBitVideo"].get<double>(), 28800, 1e-6);
    EXPECT_NEAR(j["rows"][4]["myContentMBitAudio"].get<double>(), 921.6, 1e-6);
    // BD-50 as DVD-9: 12 012.12 per layer; all 366 083.32 + 4000 of data: P = 185 041.66 +
    // 12 012.12 + 1, and the range ends at layer 0's end.
    const json& lb = j["layerbreak"];
    EXPECT_EQ(lb["routine"], "LayerBreakBD50");
    EXPECT_EQ(lb["myMaxLayer"], (json{200202, 200202, 0, 0}));
    // 197 054.78 = (366 083.32 + 4000) / 2 + 12 012.12 + 1.
    EXPECT_NEAR(lb["range0"]["start"].get<double>(), 197054.78, 1e-6);
    // 400 404 / 2, the end of layer 0.
    EXPECT_EQ(lb["range0"]["end"], 200202.0);
    // layerData appears only for discs with more layers, as in the BD-100 case below.
    EXPECT_FALSE(lb.contains("layerData"));

    const ProcessResult text = run(quoted(example("feature-film-bd50.qvxproj")));
    ASSERT_EQ(text.exitCode, 0) << text.err;
    // The second column of "Used" is 394 107 / 8 = 49 263.375, printed as 49263.38.
    for (const char* part :
         {"  Type:                BD-50 ss/dl 12cm\n",
          "  Used               394107.00      49263.38     45.88\n",
          "  Utilisation            98.43 %  (fits on the disc)\n",
          "    0  Main Feature     Video             24.00      37.02    268944.00\n",
          "  Break range: from 197054.78 to 200202.00 MBit\n"})
        EXPECT_NE(text.out.find(part), std::string::npos) << part << "\n" << text.out;

    // On BD-25 the headroom is 12 012.12: 382 095.44 used; a fit leaves 200 202 - 105 095.44 for
    // 13 420 s of video (7800 + 2700 + 5 x 240 + 2 x 140 + 3 x 480): 7.08. On BD-50, 21.11
    // (283 296.2 of 283 296.44). BD-100 takes every row's maximum.
    const ProcessResult discs = run("--discs " + quoted(example("feature-film-bd50.qvxproj")));
    ASSERT_EQ(discs.exitCode, 0) << discs.err;
    for (const char* part :
         {"     BD-25 ss/sl 12cm             200202    382095.00   -181893.00   190.85  no"
          "          7.08\n",
          "  *  BD-50 ss/dl 12cm             400404    394107.00      6297.00    98.43  yes"
          "        21.11\n",
          "     BD-100 ss/tl 12cm            800826    418132.00    382694.00    52.21  yes"
          "      maximum\n"})
        EXPECT_NE(discs.out.find(part), std::string::npos) << part << "\n" << discs.out;

    // On a BD-100 (16 016.52 of headroom per layer, 250 925.48 left on each) the JSON tells where
    // the 370 083.32 of data lie on each layer.
    ProjectModel m = loadExample("feature-film-bd50.qvxproj");
    // Switches the loaded project to disc type 13. The saved file then reports the LayerBreakBD100
    // routine.
    DiscTypePopUpChanged(m, 13);
    ASSERT_FALSE(OpenSaveProject::saveProjectFile(m, file("bd100.qvxproj"),
                                                  OpenSaveProject::SaveKind::SaveAs, "d"));
    const json bd100 = json::parse(run("--json " + quoted(file("bd100.qvxproj"))).out);
    const json& layers = bd100["layerbreak"]["layerData"];
    ASSERT_EQ(layers.size(), 3u);
    // The data start after layer 0's headroom of 16 016.52 and fill it to 800 826 / 3 = 266 942.
    EXPECT_NEAR(layers[0]["start"].get<double>(), 16016.52, 1e-6);
    EXPECT_NEAR(layers[0]["end"].get<double>(), 266942, 1e-6);
    EXPECT_NEAR(layers[1]["start"].get<double>(), 0, 1e-9);
    // What did not fit on layer 0 goes on layer 1 from its start: 370 083.32 - 250 925.48 = 119
    // 157.84.
    EXPECT_NEAR(layers[1]["end"].get<double>(), 119157.84, 1e-6);
    // The data end on layer 1, so the third layer carries none and is null.
    EXPECT_TRUE(layers[2].is_null());
    EXPECT_EQ(bd100["layerbreak"]["routine"], "LayerBreakBD100");
    // This routine reports no break range, so range0 is null.
    EXPECT_TRUE(bd100["layerbreak"]["range0"].is_null());
}

TEST_F(Report, DiscsComparesEveryDiscType) {
    const std::string source = example("feature-film-dvd9.qvxproj");
    // The library's comparison is the reference for each disc entry in the binary's JSON.
    const std::vector<DiscComparison> expected =
        compareDiscs(loadExample("feature-film-dvd9.qvxproj"));

    const ProcessResult r = run("--discs --json " + quoted(source));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const json j = json::parse(r.out);
    EXPECT_EQ(j["DiscTypeID"], 5);
    ASSERT_EQ(j["discs"].size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const json& d = j["discs"][i];
        EXPECT_EQ(keysOf(d), (std::set<std::string>{"DiscTypeID", "DiscType", "maxDiscSpaceMbit",
                                                    "used", "free", "utilisation", "fits",
                                                    "current", "fitRate", "fitAllAtMaximum"}));
        EXPECT_EQ(d["DiscTypeID"], expected[i].discTypeID);
        EXPECT_EQ(d["used"].get<double>(), expected[i].used);
        EXPECT_EQ(d["fits"], expected[i].fits);
        // Only the entry at index 5 is marked current. The text marks the same disc, DVD-9, with
        // an asterisk.
        EXPECT_EQ(d["current"], i == 5);
        EXPECT_EQ(d["fitRate"].is_null(), !expected[i].fitRate.has_value());
    }
    // The DVD-9 fit rate, 5.98, is the same rate that --fit found for this project.
    EXPECT_EQ(j["discs"][5]["fitRate"].get<double>(), 5.98);
    // Every disc type of the catalogue, the Blu-ray discs last.
    ASSERT_EQ(j["discs"].size(), 14u);
    EXPECT_EQ(j["discs"][13]["DiscType"], "BD-100    ss/tl      12cm");
    EXPECT_TRUE(j["discs"][0]["fitRate"].is_null());

    const ProcessResult text = run("--discs " + quoted(source));
    ASSERT_EQ(text.exitCode, 0) << text.err;
    for (const char* part :
         {"Quorvex disc comparison of feature-film-dvd9.qvxproj",
          "  *  DVD-9 ss/dl 12cm              68320     61455.00      6865.00    89.95  yes"
          "         5.98",
          "     DVD-1 ss/sl 8cm               11680     59190.00    -47510.00   506.76  no"
          "             -",
          "     HD-30 ss/dl 12cm             240000     68322.00    171678.00    28.47  yes"
          "      maximum"})
        EXPECT_NE(text.out.find(part), std::string::npos) << part << "\n" << text.out;
    // The comparison prints no totals block of the usual report.
    EXPECT_EQ(text.out.find("Totals"), std::string::npos);

    const ProcessResult both = run("--discs --fit " + quoted(source));
    EXPECT_EQ(both.exitCode, 64);
    EXPECT_NE(both.err.find("--fit and --discs cannot be combined"), std::string::npos);
}

TEST(ReportOptions, ParsesOptionsAnywhereAndInlineValues) {
    report::Options o;
    // parseOptions gives something false on success and the error text on failure. Options may
    // come after the file and may carry their value after '='.
    ASSERT_FALSE(report::parseOptions({"a.xml", "--save=out.qvxproj", "--json"}, o));
    EXPECT_EQ(o.file, "a.xml");
    EXPECT_EQ(o.saveTo, "out.qvxproj");
    EXPECT_TRUE(o.json);
    report::Options dash;
    // After "--" a name starting with '-' is taken as the project file.
    ASSERT_FALSE(report::parseOptions({"--", "-odd.xml"}, dash));
    EXPECT_EQ(dash.file, "-odd.xml");
    report::Options bad;
    EXPECT_EQ(report::parseOptions({"--json=1", "a"}, bad), "--json takes no value");
}

// The text and JSON reports start without Qt and FFmpeg: the program links neither.
TEST_F(Report, ProgramLoadsNoQtLibrary) {
    // ldd lists the shared libraries the binary needs. libc must appear, which shows the listing
    // worked, and no Qt or libav library may.
    FILE* p = ::popen(("ldd " + quoted(QUORVEX_REPORT_BIN) + " 2>&1").c_str(), "r");
    ASSERT_TRUE(p);
    std::string libraries;
    char buf[4096];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) libraries.append(buf, n);
    EXPECT_EQ(::pclose(p), 0) << libraries;
    EXPECT_NE(libraries.find("libc.so"), std::string::npos) << libraries;
    EXPECT_EQ(libraries.find("libQt"), std::string::npos) << libraries;
    EXPECT_EQ(libraries.find("libav"), std::string::npos) << libraries;
}

TEST(ReportPdfHelper, ArgumentsStandForTheRequest) {
    // Each request must come back equal after being turned into arguments and parsed again,
    // including an output named "-" and one that starts with dashes.
    for (const report::PdfRequest& r :
         {report::PdfRequest{"out.pdf", false, false}, report::PdfRequest{"--odd.pdf", true, true},
          report::PdfRequest{"-", true, false}})
        EXPECT_EQ(report::parsePdfHelperArgs(report::pdfHelperArgs(r)), r) << r.out;
    // Refused: no arguments, a path without "--", an empty path, two paths, and an option before
    // "--".
    for (const std::vector<std::string>& bad : std::vector<std::vector<std::string>>{
             {}, {"out.pdf"}, {"--", ""}, {"--", "a", "b"}, {"--json", "--", "a"}})
        EXPECT_FALSE(report::parsePdfHelperArgs(bad)) << bad.size();
}
