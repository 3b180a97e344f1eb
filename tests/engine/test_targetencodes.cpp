// The exported scripts run through the installed ffmpeg and HandBrakeCLI on sources of about a
// second made with ffmpeg's test picture and tones, every output checked with ffprobe for what
// its disc takes: frame size, frame rate, field order, display aspect, level, keyframe distance
// and peak, and each audio file's format and rate. Skipped, saying so, where a tool is missing.

#include "engine/encodertargets.h"
#include "engine/targetscripts.h"
#include "shellrun.h"
#include "targetfixtures.h"
#include "testfiles.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;
using namespace targetfixtures;
using shellrun::quotedPath;
using shellrun::shell;

namespace {

// Long enough for a second keyframe at the most frames a second allows between two.
constexpr const char* kSourceSeconds = "1.2";

struct VideoRow {
    const char* name;
    int type;
    bool wide;
    int count, angles;
    std::array<int, 2> audio; // format indexes of tracks 1 and 2
    // As ffprobe reports the output, in PAL and in NTSC.
    struct Stream {
        int width, height;
        const char* rate;
        int keyframes; // most frames from one keyframe to the next
    } pal, ntsc;
    bool interlaced;
    double aspect;
    int level; // ffprobe's numbering: H.264 41, MPEG-2 8 Main, 6 High-1440, 4 High; none -99
};

constexpr double k43 = 4.0 / 3, k169 = 16.0 / 9;

// Every video type, each aspect, a row of two items and one of two angles, and each audio
// format ffmpeg writes (track 2 comes from the source's second audio stream).
const VideoRow kRows[] = {
    {"Wide",
     kSdMpeg2,
     true,
     2,
     1,
     {kAc3_448, kMpeg1},
     {720, 576, "25/1", 15},
     {720, 480, "30000/1001", 18},
     false,
     k169,
     8},
    {"Narrow",
     kSdMpeg2,
     false,
     1,
     2,
     {kPcm1536, 0},
     {720, 576, "25/1", 15},
     {720, 480, "30000/1001", 18},
     false,
     k43,
     8},
    {"Mpeg1",
     kSdMpeg1,
     false,
     1,
     1,
     {kMpeg1, 0},
     {352, 288, "25/1", 15},
     {352, 240, "30000/1001", 18},
     false,
     k43,
     -99},
    {"Hd1080i",
     kHdMpeg2At1920,
     true,
     1,
     1,
     {kPcm4608, kPcm960},
     {1920, 1080, "25/1", 25},
     {1920, 1080, "30000/1001", 29},
     true,
     k169,
     4},
    {"Hd1440",
     kHdMpeg2At1440,
     false,
     1,
     1,
     {0, 0},
     {1440, 1080, "25/1", 25},
     {1440, 1080, "30000/1001", 29},
     true,
     k43,
     6},
    {"Hd720",
     kHdMpeg2At720,
     true,
     1,
     1,
     {0, 0},
     {1280, 720, "50/1", 50},
     {1280, 720, "60000/1001", 59},
     false,
     k169,
     6},
    {"HdSd",
     kHdMpeg2Sd,
     true,
     1,
     1,
     {0, 0},
     {720, 576, "25/1", 25},
     {720, 480, "30000/1001", 29},
     false,
     k169,
     8},
    {"BdMpeg2",
     kBdMpeg2,
     true,
     1,
     1,
     {0, 0},
     {1920, 1080, "25/1", 25},
     {1920, 1080, "30000/1001", 29},
     true,
     k169,
     4},
    {"Bd1080",
     kBdH264,
     true,
     1,
     1,
     {kDdPlus768, kDts754},
     {1920, 1080, "25/1", 25},
     {1920, 1080, "30000/1001", 29},
     true,
     k169,
     41},
    {"Bd720",
     kBdH264At720,
     true,
     1,
     1,
     {kAc3_192, 0},
     {1280, 720, "50/1", 50},
     {1280, 720, "60000/1001", 59},
     false,
     k169,
     41},
    {"Avc720",
     kHdH264At720,
     true,
     1,
     1,
     {0, 0},
     {1280, 720, "50/1", 50},
     {1280, 720, "60000/1001", 59},
     false,
     k169,
     41},
    {"AvcSd",
     kHdH264Sd,
     true,
     1,
     1,
     {0, 0},
     {720, 576, "25/1", 25},
     {720, 480, "30000/1001", 29},
     false,
     k169,
     41},
    {"Vc1", kBdVc1, true, 1, 1, {kAc3_448, 0}, {}, {}, false, k169, 0},
};

const VideoRow& rowNamed(const std::string& name) {
    for (const VideoRow& r : kRows)
        if (name == r.name) return r;
    return kRows[0];
}

ProjectModel projectOf(bool pal, const std::vector<const char*>& names) {
    ProjectModel m = testutil::newProject(static_cast<int>(names.size()) - 1);
    m.PAL = pal;
    BuildVideoTypePopUp(m);
    for (std::size_t i = 0; i < names.size(); ++i) {
        const VideoRow& v = rowNamed(names[i]);
        RowRecipe s = row(catalog::kVideo, v.type, 60, v.type == kSdMpeg1 ? "1.50" : "6.00");
        s.name = v.name;
        s.wide = v.wide;
        s.count = v.count;
        s.angles = v.angles;
        std::copy(v.audio.begin(), v.audio.end(), s.audio.begin());
        buildRow(m, static_cast<int>(i), s);
    }
    berechneContent(m);
    return m;
}

nlohmann::json ffprobe(const fs::path& file, const std::string& entries) {
    const shellrun::Result r =
        shell("ffprobe -v error -of json -show_entries " + entries + " " + quotedPath(file));
    if (r.exitCode != 0) return {};
    return nlohmann::json::parse(r.output, nullptr, false);
}

// ffprobe writes some numbers as strings.
long long number(const nlohmann::json& v) {
    return v.is_string() ? std::stoll(v.get<std::string>()) : v.get<long long>();
}

// The whole frames of a second at a rate written "30000/1001".
int framesPerSecond(const std::string& rate) {
    const auto slash = rate.find('/');
    return std::stoi(rate.substr(0, slash)) / std::stoi(rate.substr(slash + 1));
}

double ratio(const std::string& aspect) {
    const auto colon = aspect.find(':');
    if (colon == std::string::npos) return 0;
    return std::stod(aspect.substr(0, colon)) / std::stod(aspect.substr(colon + 1));
}

// The peak a stream declares: x264's settings text, or an MPEG sequence header's bit rate (in
// units of 400 bit/s).
long long declaredPeak(const fs::path& file, CodecFamily codec) {
    const std::string bytes = testfiles::readFile(file);
    if (codec == CodecFamily::H264) {
        const auto at = bytes.find("vbv_maxrate=");
        return at == std::string::npos ? -1 : std::stoll(bytes.substr(at + 12)) * 1000;
    }
    const auto at = bytes.find(std::string("\0\0\1\xB3", 4));
    if (at == std::string::npos || at + 11 > bytes.size()) return -1;
    const auto b = [&](std::size_t k) { return static_cast<unsigned char>(bytes[at + 4 + k]); };
    return ((static_cast<long long>(b(4)) << 10) | (b(5) << 2) | (b(6) >> 6)) * 400;
}

// Checks a video output as its disc takes it.
void checkVideo(const fs::path& file, const VideoRow& v, const VideoRow::Stream& expected,
                const PlannedOutput& o, CodecFamily codec, long long bufferBits) {
    SCOPED_TRACE(file.filename().string());
    const nlohmann::json j =
        ffprobe(file, "stream=width,height,r_frame_rate,field_order,display_aspect_ratio,level:"
                      "frame=key_frame,pkt_size,interlaced_frame,top_field_first");
    ASSERT_TRUE(j.contains("streams") && j["streams"].size() == 1) << j.dump();
    const nlohmann::json& s = j["streams"][0];
    EXPECT_EQ(s["width"], expected.width);
    EXPECT_EQ(s["height"], expected.height);
    EXPECT_EQ(s["r_frame_rate"], expected.rate);
    EXPECT_EQ(s.value("level", -99), v.level);
    if (v.interlaced) {
        EXPECT_EQ(s["field_order"], "tt");
    }
    EXPECT_NEAR(ratio(s.value("display_aspect_ratio", "")), v.aspect, v.aspect * 0.01);

    const nlohmann::json& frames = j["frames"];
    ASSERT_GT(frames.size(), 2u);
    int lastKey = -1, keyframes = 0, longest = 0;
    const int perSecond = framesPerSecond(expected.rate);
    long long window = 0, peakWindow = 0;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const nlohmann::json& f = frames[i];
        EXPECT_EQ(f["interlaced_frame"], v.interlaced ? 1 : 0) << i;
        if (v.interlaced) {
            EXPECT_EQ(f["top_field_first"], 1) << i;
        }
        if (f["key_frame"] == 1) {
            if (lastKey >= 0) longest = std::max(longest, static_cast<int>(i) - lastKey);
            lastKey = static_cast<int>(i);
            ++keyframes;
        }
        // The bits of each second's frames: a peak at the most rate leaves that and the buffer.
        window += number(f["pkt_size"]) * 8;
        if (i >= static_cast<std::size_t>(perSecond))
            window -= number(frames[i - perSecond]["pkt_size"]) * 8;
        peakWindow = std::max(peakWindow, window);
    }
    EXPECT_GE(keyframes, 2);
    EXPECT_LE(longest, expected.keyframes);
    EXPECT_LE(static_cast<int>(frames.size()) - 1 - lastKey, expected.keyframes);
    EXPECT_LE(peakWindow, o.peakKbps * 1000LL + bufferBits);
    // MPEG holds its rate in units of 400 bit/s, rounded up.
    const long long declared = declaredPeak(file, codec);
    EXPECT_GE(declared, o.peakKbps * 1000LL);
    EXPECT_LT(declared, o.peakKbps * 1000LL + 400);
}

void checkAudio(const fs::path& file, const PlannedOutput& o) {
    SCOPED_TRACE(file.filename().string());
    const nlohmann::json j =
        ffprobe(file, "stream=codec_name,sample_rate,channels,bit_rate,bits_per_sample");
    ASSERT_TRUE(j.contains("streams") && j["streams"].size() == 1) << j.dump();
    const nlohmann::json& s = j["streams"][0];
    EXPECT_EQ(s["bit_rate"], std::to_string(o.kbps * 1000));
    const struct {
        const char* format;
        const char* codec;
    } codecs[] = {{"AC-3", "ac3"}, {"DD+", "eac3"}, {"MPEG-1", "mp2"}, {"PCM", "pcm_s"}};
    for (const auto& c : codecs)
        if (o.format == c.format) {
            EXPECT_EQ(s["codec_name"].get<std::string>().rfind(c.codec, 0), 0u) << s.dump();
        }
    const auto pcm = pcmLayout(o.kbps);
    EXPECT_EQ(s["sample_rate"], std::to_string(o.format == "PCM" ? pcm->sampleRate : 48000));
    if (o.format == "PCM") {
        EXPECT_EQ(s["channels"], pcm->channels);
    }
}

class TargetEncodes : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const char* tool : {"ffmpeg", "ffprobe"})
            if (!shellrun::installed(tool))
                GTEST_SKIP() << tool << " is not installed: the scripts were not run";
        ASSERT_FALSE(dir_.path().empty());
    }

    // A source of test pictures at the standard's rate with two audio streams of tones.
    fs::path makeSource(bool pal) {
        const fs::path source = dir_.path() / "source.mkv";
        const std::string rate = pal ? "25" : "30000/1001";
        const shellrun::Result r = shell(
            "ffmpeg -nostdin -v error -f lavfi -i testsrc=duration=" + std::string(kSourceSeconds) +
            ":size=320x240:rate=" + rate + " -f lavfi -i sine=frequency=440:duration=" +
            kSourceSeconds + " -f lavfi -i sine=frequency=660:duration=" + kSourceSeconds +
            " -map 0 -map 1 -map 2 -c:v ffv1 -c:a pcm_s16le -ar 48000 -ac 2 " + quotedPath(source));
        EXPECT_EQ(r.exitCode, 0) << r.output;
        return source;
    }

    // Runs a script in the test's folder with every video source set to `source`.
    shellrun::Result run(const std::string& script, const EncoderTargets& t, EncoderTool tool,
                         const fs::path& source, const std::string& env = "") {
        testfiles::writeFile(dir_.path() / "targets.sh", script);
        std::string sources;
        for (const EncoderTarget& e : t.targets)
            for (const PlannedOutput& o : plannedOutputs(e, tool))
                if (o.written() && o.kind == OutputKind::Video)
                    sources += " " + o.inputVariable() + "=" + quotedPath(source);
        return shell("cd " + quotedPath(dir_.path()) + " && timeout 600 env" + sources + " " + env +
                     " sh targets.sh");
    }

    // Every written output of every row, as its disc takes it; the rows no tool encodes are
    // named in the closing list.
    void checkOutputs(const EncoderTargets& t, EncoderTool tool, const std::string& printed) {
        for (const EncoderTarget& e : t.targets) {
            const VideoRow& v = rowNamed(e.name);
            const auto rules = videoStreamRules(e.videoTypeIndex, t.pal, e.wide, false);
            const auto outputs = plannedOutputs(e, tool);
            if (std::none_of(outputs.begin(), outputs.end(),
                             [](const PlannedOutput& o) { return o.written(); })) {
                EXPECT_NE(printed.find("Row " + std::to_string(e.row) + " (" + e.stem + ")"),
                          std::string::npos)
                    << printed;
                continue;
            }
            for (const PlannedOutput& o : outputs) {
                const fs::path file = dir_.path() / o.fileName();
                if (!o.written()) {
                    EXPECT_NE(printed.find(o.name + ", " + o.format), std::string::npos) << o.name;
                    continue;
                }
                ASSERT_TRUE(fs::exists(file)) << o.fileName() << "\n" << printed;
                EXPECT_NE(printed.find("  " + o.fileName() + "  "), std::string::npos);
                if (o.kind == OutputKind::Video)
                    checkVideo(file, v, t.pal ? v.pal : v.ntsc, o, e.codec, rules->bufferBits);
                else
                    checkAudio(file, o);
            }
        }
    }

    void encodeEveryRow(bool pal) {
        std::vector<const char*> names;
        for (const VideoRow& r : kRows) names.push_back(r.name);
        const EncoderTargets t = encoderTargets(projectOf(pal, names));
        ASSERT_EQ(t.targets.size(), std::size(kRows));
        const shellrun::Result r = run(ffmpegScript(t), t, EncoderTool::Ffmpeg, makeSource(pal));
        ASSERT_EQ(r.exitCode, 0) << r.output;
        checkOutputs(t, EncoderTool::Ffmpeg, r.output);
    }

    shellrun::TempDir dir_;
};

} // namespace

TEST_F(TargetEncodes, FfmpegScriptOfAPalProject) {
    encodeEveryRow(true);
}

TEST_F(TargetEncodes, FfmpegScriptOfAnNtscProject) {
    encodeEveryRow(false);
}

// With FILM=1 an HD row is encoded at 23.976 progressive frames.
TEST_F(TargetEncodes, FilmSourcesGiveProgressiveFrames) {
    const EncoderTargets t = encoderTargets(projectOf(true, {"AvcSd"}));
    const shellrun::Result r =
        run(ffmpegScript(t), t, EncoderTool::Ffmpeg, makeSource(true), "FILM=1");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    VideoRow film = rowNamed("AvcSd");
    const PlannedOutput o = plannedOutputs(t.targets[0], EncoderTool::Ffmpeg)[0];
    checkVideo(dir_.path() / o.fileName(), film, {720, 576, "24000/1001", 23}, o, CodecFamily::H264,
               30'000'000);
}

// The HandBrake form with the installed HandBrakeCLI: its H.264 row comes out under the Blu-ray
// rules, its MPEG-2 row is left to the ffmpeg form; a source it cannot read stops the script.
TEST_F(TargetEncodes, HandBrakeScript) {
    if (!shellrun::installed("HandBrakeCLI"))
        GTEST_SKIP() << "HandBrakeCLI is not installed: the HandBrake form was not run";
    const EncoderTargets t = encoderTargets(projectOf(true, {"Bd1080", "Wide"}));
    const std::string script = handbrakeScript(t);
    const shellrun::Result r = run(script, t, EncoderTool::HandBrake, makeSource(true));
    ASSERT_EQ(r.exitCode, 0) << r.output;
    checkOutputs(t, EncoderTool::HandBrake, r.output);
    EXPECT_NE(r.output.find("Row 1 (Wide): encode it with the ffmpeg form"), std::string::npos);

    testfiles::writeFile(dir_.path() / "notes.txt", "not a picture");
    const shellrun::Result failed =
        run(script, t, EncoderTool::HandBrake, dir_.path() / "notes.txt");
    EXPECT_EQ(failed.exitCode, 1);
    EXPECT_NE(failed.output.find("Row 0: HandBrakeCLI "), std::string::npos) << failed.output;
    EXPECT_FALSE(fs::exists(dir_.path() / "Bd1080.mkv"));
}
