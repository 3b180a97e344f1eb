// The command line of --probe and the request it makes.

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

} // namespace
