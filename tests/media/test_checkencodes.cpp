// quorvex-report --check on real encodes: a small project's ffmpeg script run at test time on a
// two-second source, the outputs checked against the plan and against ffprobe's packet sizes to
// the byte; a row encoded at twice its rate, a missing track, muxed files and their overhead.
// Skipped, saying so, where ffmpeg is missing.

#include "engine/encodertargets.h"
#include "engine/shellrun.h"
#include "engine/targetfixtures.h"
#include "engine/targetscripts.h"
#include "projectfile/projectwriter.h"
#include "testfiles.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <map>

namespace fs = std::filesystem;
using nlohmann::json;
using shellrun::quotedPath;
using shellrun::shell;
using namespace targetfixtures;

namespace {

constexpr int kSeconds = 2;

// Row 0: H.264 at 720 x 576 with an AC-3 track; row 1: SD MPEG-1 in two items with an MPEG-1
// track. x264 keeps a two-second row within its plan; ffmpeg's MPEG encoders come out a few
// percent above it on rows that short.
ProjectModel smallProject(double romMegabytes = 0) {
    ProjectModel m = testutil::newProject(1);
    RowRecipe feature = row(catalog::kVideo, kHdH264Sd, kSeconds, "1.50");
    feature.name = "Feature";
    feature.audio[0] = kAc3_192;
    buildRow(m, 0, feature);
    RowRecipe extras = row(catalog::kVideo, kSdMpeg1, kSeconds, "1.00");
    extras.name = "Extras";
    extras.count = 2;
    extras.audio[0] = kMpeg1;
    buildRow(m, 1, extras);
    if (romMegabytes > 0) {
        m.controls.RomDataValue = std::to_string(romMegabytes);
        ROMFieldChange(m);
    }
    calculateSettled(m);
    return m;
}

// Each stream's packet sizes summed, as ffprobe lists the packets: {kind, bytes} by index.
std::map<int, std::pair<std::string, long long>> ffprobeSums(const fs::path& file) {
    const shellrun::Result r =
        shell("ffprobe -v error -of json -show_entries stream=index,codec_type:packet=stream_index,"
              "size " +
              quotedPath(file));
    std::map<int, std::pair<std::string, long long>> sums;
    const json j = json::parse(r.output, nullptr, false);
    if (j.is_discarded()) return sums;
    for (const json& s : j["streams"]) sums[s["index"]].first = s["codec_type"];
    for (const json& p : j["packets"])
        sums[p["stream_index"]].second += std::stoll(p["size"].get<std::string>());
    return sums;
}

struct CheckRun {
    int exitCode = -1;
    json report;
    std::string output;
};

class CheckEncodes : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const char* tool : {"ffmpeg", "ffprobe"})
            if (!shellrun::installed(tool))
                GTEST_SKIP() << tool << " is not installed: nothing was encoded";
        ASSERT_FALSE(dir_.path().empty());
    }

    fs::path in(const std::string& name) const { return dir_.path() / name; }

    // Saves the project, runs its ffmpeg script on a two-second source and returns the
    // outputs written, by name.
    std::vector<std::string> encode(ProjectModel m) {
        OpenSaveProject::prepareForSaving(m);
        EXPECT_EQ(OpenSaveProject::saveProjectFile(m, project().string(),
                                                   OpenSaveProject::SaveKind::SaveAs, "today"),
                  std::nullopt);
        const std::string source = quotedPath(in("source.mkv"));
        shellrun::Result r = shell(
            "ffmpeg -nostdin -v error -f lavfi -i testsrc2=duration=" + std::to_string(kSeconds) +
            ":size=320x240:rate=25 -f lavfi -i sine=duration=" + std::to_string(kSeconds) +
            " -c:v ffv1 -c:a pcm_s16le -ar 48000 -ac 2 " + source);
        EXPECT_EQ(r.exitCode, 0) << r.output;
        const EncoderTargets t = encoderTargets(m);
        testfiles::writeFile(in("targets.sh"), ffmpegScript(t));
        std::string sources;
        std::vector<std::string> outputs;
        for (const EncoderTarget& e : t.targets)
            for (const PlannedOutput& o : plannedOutputs(e, EncoderTool::Ffmpeg)) {
                outputs.push_back(o.fileName());
                if (o.kind == OutputKind::Video) sources += " " + o.inputVariable() + "=" + source;
            }
        r = shell("cd " + quotedPath(dir_.path()) + " && env" + sources + " sh targets.sh");
        EXPECT_EQ(r.exitCode, 0) << r.output;
        return outputs;
    }

    fs::path project() const { return in("small.qvxproj"); }

    CheckRun check(const std::vector<std::string>& files, const std::string& options = "--json") {
        std::string args;
        for (const std::string& f : files) args += " " + quotedPath(in(f));
        const shellrun::Result r =
            shell("env LANGUAGE=en " + std::string(QUORVEX_REPORT_BIN) + " --check " + options +
                  " " + quotedPath(project()) + args + " 2>/dev/null");
        CheckRun run{r.exitCode, json::parse(r.output, nullptr, false), r.output};
        return run;
    }

    // The project's plan as quorvex-report gives it.
    json plan() const {
        const shellrun::Result r =
            shell(std::string(QUORVEX_REPORT_BIN) + " --json " + quotedPath(project()));
        return json::parse(r.output, nullptr, false);
    }

    shellrun::TempDir dir_;
};

const json& rowOf(const json& report, int row) {
    for (const json& r : report["rows"])
        if (r["row"] == row) return r;
    static const json none;
    return none;
}

// Every stream of every file as ffprobe sums it, to the byte; the row's actual megabits the sum
// of its files' streams; the disc's totals the plan's with the actual megabits put in for the
// row checked, and as planned for the row without files.
TEST_F(CheckEncodes, ActualSizesAreFfprobesAndTheDiscIsThePlanWithThemPutIn) {
    encode(smallProject());
    const CheckRun run = check({"Feature.264", "Feature_audio1.ac3"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ASSERT_TRUE(run.report.is_object()) << run.output;

    std::map<std::string, double> actual; // by kind, in megabits
    for (const json& f : run.report["files"]) {
        EXPECT_EQ(f["row"], 0);
        const auto sums = ffprobeSums(f["file"].get<std::string>());
        ASSERT_EQ(f["streams"].size(), sums.size()) << f.dump();
        long long payload = 0;
        for (std::size_t i = 0; i < sums.size(); ++i) {
            const auto& [type, bytes] = sums.at(int(i));
            EXPECT_EQ(f["streams"][i]["bytes"], bytes) << f["file"] << " stream " << i;
            EXPECT_EQ(f["streams"][i]["kind"], type);
            payload += bytes;
            actual[type] += double(bytes) * 8 / 1e6;
        }
        EXPECT_EQ(f["payloadBytes"], payload);
        EXPECT_EQ(f["bytes"], fs::file_size(f["file"].get<std::string>()));
    }
    EXPECT_EQ(run.report["unmatched"].size(), 0u);

    const json planned = plan();
    const json& feature = rowOf(run.report, 0);
    EXPECT_EQ(feature["status"], "ok") << feature.dump();
    EXPECT_EQ(feature["actualVideoMbit"].get<double>(), actual["video"]);
    EXPECT_EQ(feature["actualAudioMbit"].get<double>(), actual["audio"]);
    EXPECT_TRUE(feature["actualSubpictureMbit"].is_null());
    const json& p = planned["rows"][0];
    EXPECT_EQ(feature["plannedVideoMbit"], p["myContentMBitVideo"]);
    EXPECT_EQ(feature["plannedAudioMbit"], p["myContentMBitAudio"]);
    EXPECT_EQ(rowOf(run.report, 1)["status"], "missing");

    double used = actual["video"] + actual["audio"] - p["myContentMBitVideo"].get<double>() -
                  p["myContentMBitAudio"].get<double>();
    for (const char* category : {"headroom", "menus", "motionMenus", "transitions", "video",
                                 "audio", "subpictures", "slideshows", "rom"})
        used += planned["totals"][category].get<double>();
    const json& disc = run.report["disc"];
    EXPECT_EQ(disc["plannedUsedMbit"], planned["totals"]["used"]);
    EXPECT_EQ(disc["checkedUsedMbit"].get<double>(), std::trunc(used));
    EXPECT_EQ(disc["freeMbit"].get<double>(),
              planned["maxDiscSpaceMbit"].get<double>() - std::trunc(used));
    EXPECT_EQ(disc["fits"], true);
}

// A row encoded at twice its rate is over its plan; on a disc the plan leaves 3 megabits of,
// the disc no longer fits and the exit status is 4. An item left out is missing, by its name.
TEST_F(CheckEncodes, TwiceTheRateIsOverAndAMissingItemIsMissing) {
    std::vector<std::string> outputs = encode(smallProject());
    ProjectModel full = smallProject((smallProject().summary.free - 3) / 8);
    OpenSaveProject::prepareForSaving(full);
    ASSERT_EQ(OpenSaveProject::saveProjectFile(full, project().string(),
                                               OpenSaveProject::SaveKind::SaveAs, "today"),
              std::nullopt);
    ASSERT_EQ(check(outputs).report["disc"]["fits"], true);

    const shellrun::Result r =
        shell("cd " + quotedPath(dir_.path()) +
              " && ffmpeg -nostdin -v error -y -i source.mkv -map 0:v -c:v libx264 -preset "
              "ultrafast -b:v 3000k -minrate 3000k -maxrate 3000k -bufsize 3000k -s 720x576 "
              "-f h264 Feature.264");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const CheckRun over = check(outputs);
    EXPECT_EQ(over.exitCode, 4) << over.output;
    EXPECT_EQ(rowOf(over.report, 0)["status"], "over");
    EXPECT_GT(rowOf(over.report, 0)["ratio"].get<double>(), 1.5);
    EXPECT_EQ(over.report["disc"]["fits"], false);

    std::erase(outputs, "Extras_2.m1v");
    const CheckRun missing = check(outputs);
    const json& extras = rowOf(missing.report, 1);
    EXPECT_EQ(extras["status"], "missing");
    EXPECT_EQ(extras["missing"], json::array({"Extras_2"}));
}

// A row's video and audio muxed into one file, as a transport stream and as Matroska: the file
// stands for the row's item and its track, and reports its overhead, which the second total
// adds.
TEST_F(CheckEncodes, AMuxedFileReportsItsOverhead) {
    encode(smallProject());
    for (const char* muxed : {"Feature.m2ts", "Feature.mkv"}) {
        SCOPED_TRACE(muxed);
        const bool ts = fs::path(muxed).extension() == ".m2ts";
        // An H.264 stream carries no times of its own; the muxers want some.
        const shellrun::Result r = shell(
            "cd " + quotedPath(dir_.path()) +
            " && ffmpeg -nostdin -v error -y -i Feature.264 -i Feature_audio1.ac3 -map 0 -map 1 "
            "-c copy -bsf:v 'setts=ts=N/(25*TB)' " +
            (ts ? "-f mpegts -mpegts_m2ts_mode 1 " : "-f matroska ") + muxed);
        ASSERT_EQ(r.exitCode, 0) << r.output;
        const CheckRun run = check({muxed});
        ASSERT_TRUE(run.report.is_object()) << run.output;
        const json& feature = rowOf(run.report, 0);
        EXPECT_EQ(feature["status"], "ok") << feature.dump();
        const json& file = run.report["files"][0];
        long long payload = 0;
        for (const auto& [index, sum] : ffprobeSums(in(muxed))) payload += sum.second;
        EXPECT_EQ(file["payloadBytes"], payload);
        EXPECT_EQ(file["overheadBytes"], fs::file_size(in(muxed)) - payload);
        EXPECT_GT(file["overheadBytes"].get<long long>(), 0);
        const json& disc = run.report["disc"];
        // Both totals are whole megabits, each of its own sum.
        EXPECT_NEAR(disc["checkedUsedWithOverheadMbit"].get<double>(),
                    disc["checkedUsedMbit"].get<double>() +
                        file["overheadBytes"].get<double>() * 8 / 1e6,
                    1.0);
    }
}

} // namespace
