// The command lines of --probe and --check, and the request --probe makes.

#include "cli/options.h"
#include "cli/probehelper.h"

#include <gtest/gtest.h>

namespace {

TEST(ReportProbeOptions, MediaFilesDiscAndStandard) {
    report::Options o;
    ASSERT_FALSE(report::parseOptions(
        {"a.mkv", "--probe", "b c.mpg", "--disc", "9", "--ntsc", "--json", "--", "-d.ts"}, o));
    EXPECT_TRUE(o.probe);
    EXPECT_EQ(o.media, (std::vector<std::string>{"a.mkv", "b c.mpg", "-d.ts"}));
    EXPECT_TRUE(o.file.empty());
    EXPECT_EQ(report::probeRequestOf(o),
              (report::ProbeRequest{{"a.mkv", "b c.mpg", "-d.ts"}, 9, false, true}));

    report::Options defaults;
    ASSERT_FALSE(report::parseOptions({"--probe", "a.mkv"}, defaults));
    EXPECT_EQ(report::probeRequestOf(defaults), (report::ProbeRequest{{"a.mkv"}, 4, true, false}));

    // Without --probe a project file is one file, as before.
    report::Options two;
    EXPECT_EQ(report::parseOptions({"a.qvxproj", "b.qvxproj"}, two),
              "only one project file, please (got a.qvxproj and b.qvxproj)");
}

TEST(ReportCheckOptions, ProjectFilesAndAssignments) {
    report::Options o;
    ASSERT_FALSE(report::parseOptions({"--check", "p.qvxproj", "a.m2v", "--assign", "3",
                                       "take 2.mkv", "--json", "--assign=0", "b.ac3", "c.mpg"},
                                      o));
    EXPECT_TRUE(o.check);
    EXPECT_TRUE(o.json);
    EXPECT_EQ(o.file, "p.qvxproj");
    EXPECT_EQ(o.media, (std::vector<std::string>{"a.m2v", "c.mpg"}));
    EXPECT_EQ(o.assignments,
              (std::vector<report::Options::Assignment>{{3, "take 2.mkv"}, {0, "b.ac3"}}));
    // Files given by --assign alone are enough.
    report::Options assigned;
    EXPECT_FALSE(
        report::parseOptions({"--check", "--assign", "1", "x.mkv", "p.qvxproj"}, assigned));
}

TEST(ReportCheckOptions, WrongCommandLinesAreNamed) {
    const struct {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{"--check"}, "no project file given"},
        {{"--check", "p.qvxproj"}, "--check needs the encoded files after the project file"},
        {{"--check", "p.qvxproj", "--assign", "1"}, "--assign needs ROW MEDIA"},
        {{"--check", "p.qvxproj", "--assign", "one", "a.mkv"},
         "--assign needs a row number (counted from 0) before its file"},
        {{"--check", "p.qvxproj", "--assign", "-1", "a.mkv"},
         "--assign needs a row number (counted from 0) before its file"},
        {{"--check", "--fit", "p.qvxproj", "a.mkv"}, "--check and --fit cannot be combined"},
        {{"--check", "--probe", "p.qvxproj", "a.mkv"}, "--check and --probe cannot be combined"},
        {{"--check", "--disc", "4", "p.qvxproj", "a.mkv"}, "--check and --disc cannot be combined"},
        {{"--assign", "1", "a.mkv", "p.qvxproj"}, "--assign needs --check"},
        {{"--check", "--check", "p.qvxproj", "a.mkv"}, "--check given twice"},
    };
    for (const auto& c : cases) {
        report::Options o;
        EXPECT_EQ(report::parseOptions(c.args, o), std::optional<std::string>(c.message))
            << c.args.size();
    }
}

TEST(ReportCheckOptions, HelpNamesTheCheckAndItsExitStatus) {
    const std::string help = report::usageText();
    for (const char* part : {"--check [--json] [--assign ROW MEDIA]... FILE MEDIA...",
                             "  --assign ROW MEDIA", "4 with --check: the disc does not fit"})
        EXPECT_NE(help.find(part), std::string::npos) << part << "\n" << help;
}

} // namespace
