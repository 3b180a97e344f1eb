// The encoder scripts as text and as shell: the commands each video type and standard gets, and
// runs with stand-ins for the encoders that record their arguments, so that what reaches an
// encoder, what stops a script and what it reports are seen without encoding anything.

#include "engine/encodertargets.h"
#include "engine/targetformats.h"
#include "engine/targetscripts.h"
#include "shellrun.h"
#include "targetfixtures.h"
#include "testfiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <sstream>

namespace fs = std::filesystem;
using namespace targetfixtures;
using shellrun::quotedPath;
using shellrun::shell;

namespace {

using Call = std::vector<std::string>;

// A stand-in for an encoder: it records its arguments, one call a line, and writes its output
// (the argument after -o, else the last) as an encoder would. STANDIN=fail exits with 3,
// STANDIN=silent exits with 0 and writes nothing, as HandBrakeCLI 1.6 does on an option it does
// not know. --help prints HELP_TEXT.
constexpr const char* kStandIn = R"(#!/bin/sh
if [ "$1" = --help ]; then printf '%s\n' "$HELP_TEXT"; exit 0; fi
for a in "$@"; do printf '%s\036' "$a"; done >> "$CALLS_LOG"
printf '\n' >> "$CALLS_LOG"
out= prev= last=
for a in "$@"; do [ "$prev" = -o ] && out=$a; prev=$a; last=$a; done
[ -n "$out" ] || out=$last
case "$STANDIN" in
fail) exit 3 ;;
silent) exit 0 ;;
esac
[ "$out" = /dev/null ] || printf x > "$out"
)";

struct StandInRun {
    shellrun::Result result;
    std::vector<Call> calls;
};

// Runs `script` in a fresh folder with both encoders replaced by the stand-in; `env` is put
// before the command as it stands.
StandInRun runWithStandIns(const shellrun::TempDir& dir, const std::string& script,
                           const std::string& env) {
    const fs::path bin = dir.path() / "bin";
    fs::create_directories(bin);
    for (const char* tool : {"ffmpeg", "HandBrakeCLI"}) {
        testfiles::writeFile(bin / tool, kStandIn);
        fs::permissions(bin / tool, fs::perms::owner_all);
    }
    testfiles::writeFile(dir.path() / "targets.sh", script);
    const fs::path log = dir.path() / "calls.log";
    StandInRun run;
    run.result = shell("cd " + quotedPath(dir.path()) + " && CALLS_LOG=" + quotedPath(log) +
                       " PATH=" + quotedPath(bin) + ":\"$PATH\" " + env + " sh targets.sh");
    std::istringstream lines(testfiles::readFile(log));
    for (std::string line; std::getline(lines, line);) {
        Call args;
        std::size_t begin = 0;
        for (std::size_t end; (end = line.find('\036', begin)) != std::string::npos;
             begin = end + 1)
            args.push_back(line.substr(begin, end - begin));
        run.calls.push_back(args);
    }
    return run;
}

std::string after(const Call& args, const std::string& option) {
    const auto at = std::find(args.begin(), args.end(), option);
    return at != args.end() && at + 1 != args.end() ? *(at + 1) : std::string();
}

EncoderTargets oneRow(int videoType, bool pal, const char* name = "Feature") {
    ProjectModel m = testutil::newProject(0);
    m.PAL = pal;
    BuildVideoTypePopUp(m);
    RowRecipe s = row(catalog::kVideo, videoType, 60, "5.00");
    s.name = name;
    s.wide = true;
    buildRow(m, 0, s);
    berechneContent(m);
    return encoderTargets(m);
}

} // namespace

TEST(TargetScripts, PalAndNtscGiveTheirStandardsFramesAndRates) {
    for (bool pal : {true, false}) {
        SCOPED_TRACE(pal);
        const EncoderTargets t = oneRow(kSdMpeg2, pal);
        ASSERT_EQ(t.targets.size(), 1u);
        EXPECT_EQ(t.targets[0].videoType, pal ? "SD MPEG-2 720 x 576" : "SD MPEG-2 720 x 480");
        const std::string script = ffmpegScript(t);
        EXPECT_NE(script.find(pal ? " -s 720x576 -r 25 " : " -s 720x480 -r 30000/1001 "),
                  std::string::npos);
        EXPECT_NE(script.find(pal ? " -g 15 " : " -g 18 "), std::string::npos);
        EXPECT_EQ(script.find("FILM"), std::string::npos) << "no HD row: nothing to switch";
    }
}

// The commands of each codec family: the frame, rate, scan, aspect and GOP of its disc, its
// buffer, the Blu-ray rules for H.264 and its peak held to 40000 kbit/s; a comment for what a
// tool cannot encode.
TEST(TargetScripts, EachCodecGetsTheCommandsOfItsDisc) {
    EncoderTargets t;
    t.projectName = "Codecs";
    t.discType = "BD-50 ss/dl 12cm";
    auto add = [&](int videoType, bool wide, const char* stem, int maximum) {
        EncoderTarget e;
        e.row = static_cast<int>(t.targets.size());
        e.name = stem;
        e.videoTypeIndex = videoType;
        e.codec = codecFamily(videoType);
        e.wide = wide;
        e.seconds = 60;
        e.averageKbps = 5000 + e.row;
        e.maximumKbps = maximum;
        e.stem = stem;
        t.targets.push_back(e);
    };
    add(kSdMpeg2, false, "Dvd", 9000);
    add(kHdMpeg2At1920, true, "HdMpeg2", 9001);
    add(kHdH264At720, true, "Avc", 9002);
    add(kSdMpeg1, true, "Vcd", 1800);
    add(kBdVc1, true, "Wmv", 9004);
    add(kHdMpeg2At1440, false, "Hd1440", 9005);
    add(kHdMpeg2At720, true, "Hd720", 9006);
    add(kBdH264, true, "Bd", 45000);

    const std::string ff = ffmpegScript(t);
    for (const char* part : {
             "-c:v mpeg2video -s 720x576 -r 25 -pix_fmt yuv420p -aspect 4:3 -g 15 -flags +cgop "
             "-sc_threshold 1000000000 -b:v 5000k -maxrate:v 9000k -bufsize:v 1835k -pass 1 "
             "-passlogfile 'Dvd-passlog' -f mpeg2video /dev/null",
             "-c:v mpeg2video -s 1920x1080 -r 25 -pix_fmt yuv420p -aspect 16:9 -g 25 -flags "
             "+ildct+ilme -top 1 -b:v 5001k -maxrate:v 9001k -bufsize:v 9781248 -pass 2 "
             "-passlogfile 'HdMpeg2-passlog' -f mpeg2video 'HdMpeg2.m2v'",
             "-c:v libx264 -s 1280x720 -r 50 -pix_fmt yuv420p -aspect 16:9 -g 50 -profile:v high "
             "-level:v 4.1 -x264-params bluray-compat=1:b-pyramid=strict:nal-hrd=vbr:aud=1 -b:v "
             "5002k -maxrate:v 9002k -bufsize:v 30000k -pass 1 -passlogfile 'Avc-passlog' -f "
             "h264 /dev/null",
             // DVD MPEG-1 is 352 wide and 4:3, whatever the type's name and the 16:9 box say.
             "-c:v mpeg1video -s 352x288 -r 25 -pix_fmt yuv420p -aspect 4:3 -g 15 -flags +cgop "
             "-sc_threshold 1000000000 -b:v 5003k -maxrate:v 1800k -bufsize:v 327680 -pass 2 "
             "-passlogfile 'Vcd-passlog' -f mpeg1video 'Vcd.m1v'",
             "#   ffmpeg has no encoder for VC-1",
             "-s 1440x1080 -r 25 -pix_fmt yuv420p -aspect 4:3 -g 25 -flags +ildct+ilme -top 1 "
             "-b:v 5005k -maxrate:v 9005k -bufsize:v 7340032 ",
             "-s 1280x720 -r 50 -pix_fmt yuv420p -aspect 16:9 -g 50 -b:v 5006k -maxrate:v 9006k "
             "-bufsize:v 7340032 ",
             "-s 1920x1080 -r 25 -pix_fmt yuv420p -aspect 16:9 -g 25 -flags +ildct+ilme -top 1 "
             "-profile:v high -level:v 4.1 -slices 4 -x264-params "
             "bluray-compat=1:b-pyramid=strict:nal-hrd=vbr:aud=1:tff=1 -b:v 5007k -maxrate:v "
             "40000k -bufsize:v 30000k",
             // Film: 23.976 progressive, a keyframe within each second.
             "-s 1920x1080 -r 24000/1001 -pix_fmt yuv420p -aspect 16:9 -g 23 -profile:v high "
             "-level:v 4.1 -slices 4 -x264-params bluray-compat=1:b-pyramid=strict:nal-hrd=vbr:"
             "aud=1 -b:v",
             "echo '  Row 4 (Wmv): ffmpeg has no VC-1 encoder'",
         })
        EXPECT_NE(ff.find(part), std::string::npos) << part;
    EXPECT_EQ(ff.find("INPUT_Wmv"), std::string::npos) << "no source asked for a row not encoded";
    EXPECT_NE(ff.find("\n: \"${FILM:=0}\"\n"), std::string::npos);

    const std::string hb = handbrakeScript(t);
    for (const char* part : {
             "encode 2 'Avc.mkv' HandBrakeCLI -i \"$INPUT_Avc\" -o 'Avc.mkv' -f av_mkv -e x264 "
             "--encoder-profile high --encoder-level 4.1 --vb 5002 \"$TWO_PASS\" -w 1280 -l 720 "
             "--crop 0:0:0:0 --custom-anamorphic --pixel-aspect 1:1 -r 50 --cfr --no-comb-detect "
             "--no-decomb --no-deinterlace --encopts "
             "'bluray-compat=1:b-pyramid=strict:nal-hrd=vbr:aud=1:keyint=50:vbv-maxrate=9002:"
             "vbv-bufsize=30000' -a none",
             "-r 25 --cfr --no-comb-detect --no-decomb --no-deinterlace --encopts "
             "'bluray-compat=1:b-pyramid=strict:nal-hrd=vbr:aud=1:tff=1:keyint=25:"
             "vbv-maxrate=40000:vbv-bufsize=30000:slices=4' -a none",
             "-r 23.976 --cfr",
             "#   HandBrakeCLI makes no MPEG-2 that a DVD or Blu-ray program takes",
             "#   HandBrakeCLI makes no MPEG-1 that a DVD or Blu-ray program takes",
             "#   HandBrakeCLI has no encoder for VC-1",
         })
        EXPECT_NE(hb.find(part), std::string::npos) << part;
    for (const char* stem : {"Dvd", "HdMpeg2", "Vcd", "Wmv", "Hd1440", "Hd720"})
        EXPECT_EQ(hb.find("INPUT_" + std::string(stem)), std::string::npos) << stem;
}

// Names a user may type or a hand-edited file may hold: no name runs a command or leaves its
// comment, every source reaches the encoder as one argument, every file is the one planned.
TEST(TargetScripts, HostileNamesAndSourcesPassTheShellAsData) {
    const ProjectModel m = hostileNamesProject();
    const EncoderTargets targets = encoderTargets(m);
    const struct {
        EncoderTool tool;
        std::string script;
    } scripts[] = {{EncoderTool::Ffmpeg, ffmpegScript(targets)},
                   {EncoderTool::HandBrake, handbrakeScript(targets)}};
    for (const auto& s : scripts) {
        SCOPED_TRACE(s.tool == EncoderTool::Ffmpeg ? "ffmpeg" : "HandBrakeCLI");
        shellrun::TempDir dir;
        testfiles::writeFile(dir.path() / "syntax.sh", s.script);
        const shellrun::Result syntax = shell("sh -n " + quotedPath(dir.path() / "syntax.sh"));
        ASSERT_EQ(syntax.exitCode, 0) << syntax.output;

        // Every line that is not a comment is one of the script's own: a name that broke out of
        // its comment would show here.
        const char* const own[] = {"encode ",
                                   ": \"${",
                                   "[ \"$INPUT_",
                                   "set -e",
                                   "missing() {",
                                   "fail() {",
                                   "encode() {",
                                   "sized() {",
                                   "audio_stream() {",
                                   "}",
                                   "    ",
                                   "if [ \"$FILM\" = 1 ]; then",
                                   "else",
                                   "fi",
                                   "echo",
                                   "sized '",
                                   "if HandBrakeCLI --help"};
        std::istringstream lines(s.script);
        for (std::string line; std::getline(lines, line);)
            if (!line.empty() && line[0] != '#' &&
                std::none_of(std::begin(own), std::end(own),
                             [&](const char* p) { return line.rfind(p, 0) == 0; }))
                ADD_FAILURE() << "unexpected line: " << line;

        // A source with blanks, quotes and a command substitution for each video; the audio
        // takes its video's.
        std::string env;
        std::vector<std::pair<PlannedOutput, std::string>> expected; // output, its source
        for (const EncoderTarget& e : targets.targets) {
            std::map<int, std::string> itemSources; // of each item's first angle
            for (const PlannedOutput& o : plannedOutputs(e, s.tool)) {
                if (!o.written()) continue;
                std::string source = itemSources[o.item];
                if (o.kind == OutputKind::Video) {
                    source = "/media/my \"" + o.name + "\" $(touch pwned) 'take 2'.mov";
                    env += " " + o.inputVariable() + "=" + shellQuoted(source);
                    if (o.angle == 1) itemSources[o.item] = source;
                }
                expected.emplace_back(o, source);
            }
        }
        const StandInRun run = runWithStandIns(dir, s.script, env);
        ASSERT_EQ(run.result.exitCode, 0) << run.result.output;
        EXPECT_FALSE(fs::exists(dir.path() / "pwned"));

        std::size_t call = 0;
        for (const auto& [o, source] : expected) {
            SCOPED_TRACE(o.name);
            const int passes = s.tool == EncoderTool::Ffmpeg && o.kind == OutputKind::Video ? 2 : 1;
            for (int pass = 1; pass <= passes; ++pass, ++call) {
                ASSERT_LT(call, run.calls.size());
                const Call& args = run.calls[call];
                EXPECT_EQ(after(args, "-i"), source);
                const std::string output =
                    s.tool == EncoderTool::Ffmpeg ? args.back() : after(args, "-o");
                EXPECT_EQ(output, pass < passes ? "/dev/null" : o.fileName());
                if (o.kind == OutputKind::Audio) {
                    EXPECT_EQ(after(args, "-map"), "0:a:0");
                }
            }
            // The closing list names each file with its size.
            EXPECT_NE(run.result.output.find("  " + o.fileName() + "  1 bytes\n"),
                      std::string::npos);
        }
        EXPECT_EQ(call, run.calls.size());
    }
}

TEST(TargetScripts, ScriptWithoutSourcesStopsBeforeEncoding) {
    shellrun::TempDir dir;
    testfiles::writeFile(dir.path() / "targets.sh", ffmpegScript(oneRow(kSdMpeg2, true)));
    const shellrun::Result r =
        shell("cd " + quotedPath(dir.path()) +
              " && env -u INPUT_Feature PATH=/nonexistent /bin/sh targets.sh");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.output.find("Set INPUT_Feature to the source file of its row"), std::string::npos)
        << r.output;
}

// An encoder that fails, or exits with 0 and writes nothing, stops the script with a message
// naming the row and the file; a file of an earlier run does not pass for this one's.
TEST(TargetScripts, AFailedEncodeStopsTheScript) {
    const struct {
        EncoderTool tool;
        const char* standIn;
        bool earlierFile;
        const char* message;
    } cases[] = {
        {EncoderTool::Ffmpeg, "fail", false,
         "Row 0: ffmpeg failed (exit status 3) writing /dev/null."},
        {EncoderTool::Ffmpeg, "silent", true, "Row 0: ffmpeg wrote no Feature.264."},
        {EncoderTool::HandBrake, "silent", true, "Row 0: HandBrakeCLI wrote no Feature.mkv."},
        {EncoderTool::HandBrake, "fail", false,
         "Row 0: HandBrakeCLI failed (exit status 3) writing Feature.mkv."},
    };
    const EncoderTargets t = oneRow(kBdH264, true);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        shellrun::TempDir dir;
        const std::string name = c.tool == EncoderTool::Ffmpeg ? "Feature.264" : "Feature.mkv";
        if (c.earlierFile) testfiles::writeFile(dir.path() / name, "an earlier encode");
        const StandInRun run = runWithStandIns(
            dir, c.tool == EncoderTool::Ffmpeg ? ffmpegScript(t) : handbrakeScript(t),
            "INPUT_Feature=/media/feature.mov STANDIN=" + std::string(c.standIn));
        EXPECT_EQ(run.result.exitCode, 1);
        EXPECT_NE(run.result.output.find(c.message), std::string::npos) << run.result.output;
        EXPECT_EQ(run.result.output.find(" wrote:"), std::string::npos) << "no closing list";
        EXPECT_FALSE(fs::exists(dir.path() / name));
    }
}

// HandBrakeCLI is asked which spelling of two passes it knows: --multi-pass from 1.7 on,
// --two-pass before.
TEST(TargetScripts, HandBrakeTwoPassesAsTheInstalledVersionSpellsThem) {
    const struct {
        const char* help;
        const char* option;
    } cases[] = {
        {"   --multi-pass            Use multi-pass mode", "--multi-pass"},
        {"   -2, --two-pass          Use two-pass mode", "--two-pass"},
    };
    const std::string script = handbrakeScript(oneRow(kBdH264At720, false));
    for (const auto& c : cases) {
        shellrun::TempDir dir;
        const StandInRun run = runWithStandIns(
            dir, script, "INPUT_Feature=/media/feature.mov HELP_TEXT=" + shellQuoted(c.help));
        ASSERT_EQ(run.result.exitCode, 0) << run.result.output;
        ASSERT_EQ(run.calls.size(), 1u);
        EXPECT_EQ(std::count(run.calls[0].begin(), run.calls[0].end(), c.option), 1) << c.option;
        EXPECT_EQ(after(run.calls[0], "-r"), "59.94");
    }
}
