// The command line of --probe and the arguments quorvex-report hands its probe helper.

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

TEST(ReportProbeOptions, HelperArgumentsStandForTheRequest) {
    for (const report::ProbeRequest& r :
         {report::ProbeRequest{{"a.mkv"}, 4, true, false},
          report::ProbeRequest{{"--json", "-x", "with space.mpg"}, 10, false, true},
          report::ProbeRequest{{"--"}, 0, true, true}})
        EXPECT_EQ(report::parseProbeHelperArgs(report::probeHelperArgs(r)), r);
    for (const std::vector<std::string>& bad :
         std::vector<std::vector<std::string>>{{},
                                               {"a.mkv"},
                                               {"--"},
                                               {"--disc", "--", "a"},
                                               {"--disc", "11x", "--", "a"},
                                               {"--disc", "99", "--", "a"},
                                               {"--fit", "--", "a"}})
        EXPECT_FALSE(report::parseProbeHelperArgs(bad)) << bad.size();
}

} // namespace
