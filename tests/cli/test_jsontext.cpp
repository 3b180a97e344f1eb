// The JSON text of the report is written directly; it must be, byte for byte, what the JSON
// library's dump(2) printed with its strings shown for JSON (textutil::displayable).
#include "bench/sampleproject.h"
#include "cli/jsonreport.h"
#include "common/displaytext.h"
#include "engine/fittodisc.h"
#include "engine/rowoperations.h"
#include "projectfile/projectreader.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <limits>

namespace fs = std::filesystem;
using nlohmann::ordered_json;

namespace {

std::string dumped(const ordered_json& j) {
    return textutil::displayable(j.dump(2), textutil::ShownIn::Json);
}

// Each report the program prints of a calculation: plain, fitted, and the disc comparison.
void expectReportsAsDumped(const ProjectModel& m) {
    EXPECT_EQ(report::jsonText(report::jsonReport(m)), dumped(report::jsonReport(m)));
    ProjectModel fitted = m;
    const FitResult fit = fitToDisc(fitted);
    EXPECT_EQ(report::jsonText(report::jsonReport(fitted, &fit)),
              dumped(report::jsonReport(fitted, &fit)));
    const auto discs = compareDiscs(m);
    EXPECT_EQ(report::jsonText(report::discsJson(m, discs)), dumped(report::discsJson(m, discs)));
}

} // namespace

TEST(JsonText, EveryExampleAndFixtureAsDumped) {
    const fs::path source = QUORVEX_SOURCE_DIR;
    int files = 0;
    for (const fs::path& folder :
         {source / "resources/examples", source / "tests/data/projectfile"})
        for (const auto& entry : fs::directory_iterator(folder)) {
            SCOPED_TRACE(entry.path().string());
            const auto loaded = OpenSaveProject::readProjectFile(entry.path().string());
            ASSERT_TRUE(loaded.ok()) << loaded.error.oneLine();
            expectReportsAsDumped(*loaded.model);
            ++files;
        }
    EXPECT_GE(files, 7);
}

// The benchmark's 100 rows, named in turn with controls, reordering and invisible characters,
// letters of several bytes and the characters JSON escapes.
TEST(JsonText, HundredRowsWithMisleadingNamesAsDumped) {
    const char* const names[] = {"E\xE2\x80\xAEgnp.exe\xE2\x80\xAC",
                                 "bell\x1b]0;x\x07",
                                 "next\xC2\x85line\xC2\xAD",
                                 "a\xE2\x80\xA8"
                                 "b",
                                 "tag\xF3\xA0\x80\x81",
                                 "Titel \xC3\xA4 100% \xE2\x82\xAC",
                                 "\"quoted\" back\\slash\ttab\x7f"};
    ProjectModel m = sampleProject(100);
    for (int i = 0; i <= m.maxIndex; ++i)
        SetContentName(m, i, names[static_cast<std::size_t>(i) % std::size(names)]);
    expectReportsAsDumped(m);
}

// Every kind of value, empty and nested containers, the ends of the number ranges and numbers
// the shortest form prints with an exponent.
TEST(JsonText, EveryKindOfValueAsDumped) {
    ordered_json j;
    j["empty object"] = ordered_json::object();
    j["empty array"] = ordered_json::array();
    j["null"] = nullptr;
    j["flags"] = {true, false};
    j["integers"] = {0, -1, std::numeric_limits<std::int64_t>::min(),
                     std::numeric_limits<std::int64_t>::max(),
                     std::numeric_limits<std::uint64_t>::max()};
    j["reals"] = {0.0,
                  -0.0,
                  1.0,
                  0.1,
                  -2.5,
                  1e21,
                  1e-7,
                  123456789.125,
                  5e-324,
                  std::numeric_limits<double>::max(),
                  std::numeric_limits<double>::quiet_NaN(),
                  -std::numeric_limits<double>::infinity()};
    j["nested"]["deeper"] = {ordered_json::object(),
                             ordered_json::array({ordered_json::array()}),
                             {{"k\xE2\x80\xAE\"", "v\n"}}};
    j["bytes"] = ordered_json::binary({1, 2, 3}, 7);
    j["nested"]["bytes"] = ordered_json::binary({});
    for (const ordered_json& value : {j, ordered_json::array(), ordered_json("top"),
                                      ordered_json(nullptr), ordered_json(1.5)}) {
        SCOPED_TRACE(value.dump());
        EXPECT_EQ(report::jsonText(value), dumped(value));
    }
}
