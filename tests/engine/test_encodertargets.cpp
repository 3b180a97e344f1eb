#include "engine/encodertargets.h"
#include "engine/targetformats.h"
#include "engine/targetscripts.h"
#include "rfc4180.h"
#include "testfiles.h"
#include "testutil.h"
#include "texts/sprachmodul.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Audio format indexes of the catalogue.
constexpr int kMpeg1 = 1;
constexpr int kAc3_192 = 6;
constexpr int kAc3_448 = 11;
constexpr int kPcm1536 = 15;
constexpr int kPcm6144 = 26;
constexpr int kDts754 = 27;

RowRecipe row(int contentType, int videoType, int seconds, const char* average) {
    RowRecipe s;
    s.contentType = contentType;
    s.videoType = videoType;
    s.seconds = seconds;
    if (average) s.average = average;
    return s;
}

void setDataRateHeadroom(ProjectModel& m, const char* mbitPerSecond) {
    m.controls.HeadroomDataRateMbit = mbitPerSecond;
    HeadroomGlobalFieldChange(m);
}

// The plan's video megabits of the rows that can have targets.
double plannedVideoMegabits(const ProjectModel& m) {
    double sum = 0;
    for (int i = 0; i <= m.maxIndex; ++i) {
        const Row& r = m.row(i);
        const catalog::RowKind k = r.kind();
        if (r.ContentBerechne &&
            (k == catalog::RowKind::Video || k == catalog::RowKind::MotionMenu ||
             k == catalog::RowKind::Transition))
            sum += r.myContentMBitVideo;
    }
    return sum;
}

struct ShellResult {
    int exitCode = -1;
    std::string output;
};

ShellResult shell(const std::string& command) {
    ShellResult r;
    FILE* p = ::popen((command + " 2>&1").c_str(), "r");
    char buf[4096];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) r.output.append(buf, n);
    const int status = ::pclose(p);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

std::string quotedPath(const fs::path& p) {
    return shellQuoted(p.string());
}

class TempDir {
  public:
    TempDir() {
        std::string pattern = (fs::temp_directory_path() / "quorvex-targets-XXXXXX").string();
        dir_ = ::mkdtemp(pattern.data());
    }
    ~TempDir() { fs::remove_all(dir_); }
    const fs::path& path() const { return dir_; }

  private:
    fs::path dir_;
};

} // namespace

TEST(EncoderTargets, KbpsAreRoundedDownFromTheDecimalRate) {
    const struct {
        double mbps;
        int kbps;
    } cases[] = {
        {8.1665, 8166},
        {1.005, 1005},
        {9.352, 9352},
        {9.8 * 0.8163, 7999},
        {5.6, 5600},
        {29.4, 29400},
        {0.0005, 0},
        {0.5, 500},
        {9.8 - 0.448, 9352},
        {0, 0},
        {-1, 0},
        {std::nan(""), 0},
        {8.1669999, 8166},
        {9.8 - 0.5 - 0.448, 8852},
        {0.0009999, 0},
        {123.4567, 123456},
    };
    for (const auto& c : cases) EXPECT_EQ(kbpsRoundedDown(c.mbps), c.kbps) << c.mbps;
}

TEST(EncoderTargets, EveryVideoTypeHasItsCodecAndFrameFromTheCatalogue) {
    const struct {
        int type;
        CodecFamily codec;
        FrameSize pal, ntsc;
    } cases[] = {
        {0, CodecFamily::Mpeg1, {320, 240}, {352, 480}},
        {1, CodecFamily::Mpeg2, {720, 576}, {720, 480}},
        {2, CodecFamily::Unknown, {0, 0}, {0, 0}},
        {3, CodecFamily::H264, {720, 576}, {720, 480}},
        {4, CodecFamily::H264, {1280, 720}, {1280, 720}},
        {5, CodecFamily::Mpeg2, {720, 576}, {720, 480}},
        {6, CodecFamily::Mpeg2, {1280, 720}, {1280, 720}},
        {7, CodecFamily::Mpeg2, {1440, 1080}, {1440, 1080}},
        {8, CodecFamily::Mpeg2, {1920, 1080}, {1920, 1080}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(codecFamily(c.type), c.codec);
        EXPECT_EQ(frameSize(c.type, true).width, c.pal.width);
        EXPECT_EQ(frameSize(c.type, true).height, c.pal.height);
        EXPECT_EQ(frameSize(c.type, false).width, c.ntsc.width);
        EXPECT_EQ(frameSize(c.type, false).height, c.ntsc.height);
    }
    // Every type the catalogue offers has a codec an encoder can be told.
    for (int i = 0; i < catalog::kVideoTypeCount; ++i)
        if (catalog::isVideoTypeIndex(i)) {
            EXPECT_NE(codecFamily(i), CodecFamily::Unknown) << i;
        }
}

TEST(EncoderTargets, NamesBecomeSafeFileStems) {
    const struct {
        const char* name;
        const char* stem;
    } cases[] = {
        {"Main Feature", "Main_Feature"},
        {"Making-of", "Making_of"},
        {"\xC3\x9C"
         "bergang \xC3\xA4\xC3\xB6\xC3\xBC\xC3\x9F",
         "Uebergang_aeoeuess"},
        {"-rf", "rf"},
        {"$(rm -rf ~)", "rm_rf"},
        {"`id`; echo 'x'", "id_echo_x"},
        {"line\nbreak", "line_break"},
        {"\xE2\x80\xAEgnp.exe", "gnp_exe"},
        {"", "row7"},
        {"...", "row7"},
        {"\xE6\x97\xA5\xE6\x9C\xAC", "row7"},
        {"An extraordinarily long name that goes on and on",
         "An_extraordinarily_long_name_that_goes_o"},
    };
    for (const auto& c : cases) EXPECT_EQ(fileStem(c.name, 7), c.stem) << c.name;
}

// Which rows get targets: included Video, Motion-Menu and Transition rows that hold video.
TEST(EncoderTargets, EachContentTypeExcludedAndLockedRows) {
    ProjectModel m = testutil::newProject(8);
    RowRecipe feature = row(catalog::kVideo, 1, 3600, "9.80");
    feature.audio[0] = kAc3_448;
    feature.audio[1] = kDts754;
    feature.subpictures = 2;
    buildRow(m, 0, feature);
    RowRecipe motion = row(catalog::kMotionMenu, 1, 30, "6.00");
    motion.audio[0] = kAc3_192;
    buildRow(m, 1, motion);
    buildRow(m, 2, row(catalog::kStillMenu, 1, 10, nullptr));
    buildRow(m, 3, row(catalog::kSlideshow, 1, 5, nullptr));
    buildRow(m, 4, row(catalog::kTransition, 1, 4, "6.00"));
    buildRow(m, 5, row(catalog::kVideo, 1, 600, "5.00")); // excluded below
    buildRow(m, 6, row(catalog::kVideo, 1, 600, "9.80")); // locked below
    buildRow(m, 7, row(catalog::kVideo, 1, 0, "5.00"));   // no duration: no video
    m.row(5).ContentBerechne = false;
    berechneContent(m);
    m.row(6).ContentOpen = false;
    // DVD+R lowers every row's maximum; the locked row keeps its rate of 9.8, held at its
    // maximum.
    ChbDVDPlusRChanged(m, true);

    const EncoderTargets t = encoderTargets(m);
    ASSERT_EQ(t.targets.size(), 4u);
    const struct {
        int row;
        catalog::RowKind kind;
        int average, maximum;
        std::size_t tracks;
        int subpictures;
    } expected[] = {
        // 9.8 x 0.8163 - 0.448 - 0.754 - 2 x 0.01 = 6.77774
        {0, catalog::RowKind::Video, 6777, 6777, 2, 2},
        {1, catalog::RowKind::MotionMenu, 6000, 7797, 1, 1},
        {4, catalog::RowKind::Transition, 6000, 7999, 0, 0},
        {6, catalog::RowKind::Video, 7999, 7999, 0, 0},
    };
    for (std::size_t k = 0; k < 4; ++k) {
        const EncoderTarget& e = t.targets[k];
        SCOPED_TRACE(e.row);
        EXPECT_EQ(e.row, expected[k].row);
        EXPECT_EQ(e.kind, expected[k].kind);
        EXPECT_EQ(e.averageKbps, expected[k].average);
        EXPECT_EQ(e.maximumKbps, expected[k].maximum);
        EXPECT_EQ(e.audio.size(), expected[k].tracks);
        EXPECT_EQ(e.subpictures, expected[k].subpictures);
    }
    EXPECT_EQ(t.targets[0].audio[1].format, "DTS");
    EXPECT_EQ(t.targets[0].audio[1].kbps, 754);
    EXPECT_EQ(t.targets[0].name, "Name 1");
    EXPECT_TRUE(t.dvdPlusR);
}

// The limit chain as the plan has it, and the rate a row runs at, in kbit/s.
TEST(EncoderTargets, RatesFollowThePlanThroughTheLimitChain) {
    const struct {
        const char* what;
        int videoType;
        const char* average;
        int angles;
        bool mixed;
        int mixedSeconds;
        bool dvdPlusR;
        const char* headroom;
        int audio;
        int subpictures;
        int expectedAverage, expectedMaximum, expectedMixedSeconds;
    } cases[] = {
        {"clamped to the maximum", 1, "9.80", 1, false, 0, false, "0", kAc3_448, 0, 9352, 9352, 0},
        {"four decimals", 1, "8.1665", 1, false, 0, false, "0", kAc3_448, 0, 8166, 9352, 0},
        {"DVD+R", 1, "9.80", 1, false, 0, true, "0", kAc3_448, 0, 7551, 7551, 0},
        {"data-rate headroom", 1, "6.00", 1, false, 0, false, "0.5", kAc3_448, 0, 6000, 8852, 0},
        {"three angles", 1, "6.00", 3, false, 0, false, "0", kAc3_448, 0, 6000, 7552, 3600},
        {"mixed angles", 1, "6.00", 4, true, 600, false, "0", kAc3_448, 0, 6000, 7552, 600},
        {"nine angles", 1, "6.00", 9, false, 0, false, "0", kAc3_448, 0, 6000, 6552, 3600},
        {"minimum clamp", 1, "9.80", 1, false, 0, true, "0", kPcm6144, 4, 2000, 2000, 0},
        {"HD H.264", 4, "12.00", 1, false, 0, false, "0", kAc3_448, 0, 12000, 28952, 0},
        {"HD angles", 8, "12.00", 2, false, 0, false, "0", kPcm1536, 2, 12000, 22364, 3600},
        {"MPEG-1", 0, "1.50", 1, false, 0, false, "0", kMpeg1, 0, 1500, 1786, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ProjectModel m = testutil::newProject(0);
        if (c.dvdPlusR) ChbDVDPlusRChanged(m, true);
        setDataRateHeadroom(m, c.headroom);
        RowRecipe s = row(catalog::kVideo, c.videoType, 3600, c.average);
        s.angles = c.angles;
        s.mixedAngle = c.mixed;
        s.audio[0] = c.audio;
        s.subpictures = c.subpictures;
        s.wide = catalog::videoType(c.videoType).only16zu9;
        buildRow(m, 0, s);
        if (c.mixed) SetTCSekundeMixedAngle(m, 0, typedTimeCode(c.mixedSeconds));
        // One calculation: the rate the plan holds is the one the field was read as.
        berechneContent(m);

        const EncoderTargets t = encoderTargets(m);
        ASSERT_EQ(t.targets.size(), 1u);
        const EncoderTarget& e = t.targets[0];
        EXPECT_EQ(e.averageKbps, c.expectedAverage);
        EXPECT_EQ(e.maximumKbps, c.expectedMaximum);
        EXPECT_EQ(e.angles, c.angles);
        EXPECT_EQ(e.mixedAngleSeconds, c.expectedMixedSeconds);
        EXPECT_EQ(e.seconds, 3600);
        EXPECT_LE(e.averageKbps / 1000.0 * e.encodedSeconds(), m.row(0).myContentMBitVideo + 1e-6);
    }
}

// No encode may take more room than the plan gave it, and rounding down loses less than one
// kbit/s per encoded second.
TEST(EncoderTargets, TargetsAddUpToThePlansVideoWithinRoundingDown) {
    ProjectModel m = testutil::newProject(7);
    testutil::chooseDisc(m, 5);
    ChbDVDPlusRChanged(m, true);
    setDataRateHeadroom(m, "0.3");
    RowRecipe feature = row(catalog::kVideo, 1, 6123, "5.77");
    feature.audio[0] = kAc3_448;
    feature.audio[1] = kAc3_192;
    feature.subpictures = 3;
    buildRow(m, 0, feature);
    RowRecipe angles = row(catalog::kVideo, 1, 1234, "4.321");
    angles.angles = 3;
    angles.mixedAngle = true;
    angles.count = 2;
    buildRow(m, 1, angles);
    SetTCSekundeMixedAngle(m, 1, typedTimeCode(777));
    RowRecipe menus = row(catalog::kMotionMenu, 1, 47, "7.777");
    menus.count = 5;
    buildRow(m, 2, menus);
    RowRecipe transitions = row(catalog::kTransition, 1, 3, "3.3333");
    transitions.count = 11;
    buildRow(m, 3, transitions);
    buildRow(m, 4, row(catalog::kVideo, 1, 999, "9.80")); // clamped to its maximum
    buildRow(m, 5, row(catalog::kVideo, 1, 500, "2.50"));
    buildRow(m, 6, row(catalog::kStillMenu, 1, 10, nullptr));
    buildRow(m, 7, row(catalog::kVideo, 1, 321, "6.66"));
    berechneContent(m);
    m.row(5).ContentOpen = false;
    m.row(7).ContentBerechne = false;
    berechneContent(m);

    const EncoderTargets t = encoderTargets(m);
    double targets = 0;
    double roundingAllowance = 0;
    for (const EncoderTarget& e : t.targets) {
        targets += e.averageKbps / 1000.0 * e.encodedSeconds();
        roundingAllowance += 0.001 * e.encodedSeconds();
    }
    const double planned = plannedVideoMegabits(m);
    EXPECT_LE(targets, planned + 1e-6);
    EXPECT_GT(targets, planned - roundingAllowance);
    EXPECT_EQ(t.targets.size(), 6u);
}

TEST(EncoderTargets, PalAndNtscNameTheirFramesAndDvdTargets) {
    for (bool pal : {true, false}) {
        SCOPED_TRACE(pal);
        ProjectModel m = testutil::newProject(0);
        m.PAL = pal;
        BuildVideoTypePopUp(m);
        buildRow(m, 0, row(catalog::kVideo, 1, 60, "5.00"));
        berechneContent(m);
        const EncoderTargets t = encoderTargets(m);
        ASSERT_EQ(t.targets.size(), 1u);
        EXPECT_EQ(t.targets[0].videoType, pal ? "SD MPEG-2 720 x 576" : "SD MPEG-2 720 x 480");
        const std::string script = ffmpegScript(t);
        EXPECT_NE(script.find(pal ? " -target pal-dvd " : " -target ntsc-dvd "), std::string::npos);
        EXPECT_EQ(script.find(pal ? "ntsc-dvd" : "pal-dvd"), std::string::npos);
        EXPECT_EQ(nlohmann::json::parse(targetsJson(t))["disc"]["standard"], pal ? "PAL" : "NTSC");
    }
}

// The commands of each codec family: the DVD target with its rates after it, the buffer of
// each family, and a comment for what the tool cannot encode.
TEST(EncoderTargets, ScriptsCarryTheRatesForEachCodec) {
    EncoderTargets t;
    t.projectName = "Codecs";
    t.discType = "HD-30 ss/dl 12cm";
    auto add = [&](CodecFamily codec, int videoType, FrameSize frame, const char* stem) {
        EncoderTarget e;
        e.row = static_cast<int>(t.targets.size());
        e.name = stem;
        e.codec = codec;
        e.videoTypeIndex = videoType;
        e.frame = frame;
        e.seconds = 60;
        e.averageKbps = 5000 + e.row;
        e.maximumKbps = 9000 + e.row;
        e.stem = stem;
        t.targets.push_back(e);
    };
    add(CodecFamily::Mpeg2, 1, {720, 576}, "Dvd");
    add(CodecFamily::Mpeg2, 8, {1920, 1080}, "HdMpeg2");
    add(CodecFamily::H264, 4, {1280, 720}, "Avc");
    add(CodecFamily::Mpeg1, 0, {320, 240}, "Vcd");
    add(CodecFamily::Vc1, 12, {1920, 1080}, "Wmv");
    add(CodecFamily::Mpeg2, 7, {1440, 1080}, "Hd1440");
    add(CodecFamily::Mpeg2, 6, {1280, 720}, "Hd720");
    add(CodecFamily::Mpeg2, 10, {1920, 1080}, "BdMpeg2");

    const std::string ff = ffmpegScript(t);
    for (const char* part :
         {"-target pal-dvd -b:v 5000k -maxrate:v 9000k -bufsize:v 1835k -pass 1",
          "-c:v mpeg2video -s 1920x1080 -pix_fmt yuv420p -b:v 5001k -maxrate:v 9001k "
          "-bufsize:v 9781248 -pass 2 -passlogfile 'HdMpeg2-passlog' -f mpeg2video "
          "'HdMpeg2.m2v'",
          // MPEG-2 at High-1440 up to 1440 wide, at High Level beyond.
          "-s 1440x1080 -pix_fmt yuv420p -b:v 5005k -maxrate:v 9005k -bufsize:v 7340032 ",
          "-s 1280x720 -pix_fmt yuv420p -b:v 5006k -maxrate:v 9006k -bufsize:v 7340032 ",
          "-s 1920x1080 -pix_fmt yuv420p -b:v 5007k -maxrate:v 9007k -bufsize:v 9781248 ",
          "-c:v libx264 -s 1280x720 -pix_fmt yuv420p -b:v 5002k -maxrate:v 9002k "
          "-bufsize:v 30000k -pass 1 -passlogfile 'Avc-passlog' -f h264 /dev/null",
          "-f h264 'Avc.264'",
          "-c:v mpeg1video -s 320x240 -pix_fmt yuv420p -b:v 5003k -maxrate:v 9003k "
          "-bufsize:v 327680",
          "-f mpeg1video 'Vcd.m1v'", "#   ffmpeg has no encoder for VC-1"})
        EXPECT_NE(ff.find(part), std::string::npos) << part;
    EXPECT_EQ(ff.find("INPUT_Wmv"), std::string::npos) << "no source asked for a row not encoded";
    EXPECT_EQ(ff.find("-maxrate "), std::string::npos) << "the DVD target's 9000k would stay";

    const std::string hb = handbrakeScript(t);
    for (const char* part :
         {"HandBrakeCLI -i \"$INPUT_Dvd\" -o 'Dvd.mkv' -f av_mkv -e mpeg2 --vb 5000 "
          "--multi-pass --encopts 'maxrate=9000000:bufsize=1835000' -a none",
          "-e mpeg2 --vb 5001 --multi-pass --encopts 'maxrate=9001000:bufsize=9781248'",
          "-e mpeg2 --vb 5005 --multi-pass --encopts 'maxrate=9005000:bufsize=7340032'",
          "-e mpeg2 --vb 5007 --multi-pass --encopts 'maxrate=9007000:bufsize=9781248'",
          "-e x264 --vb 5002 --multi-pass --encopts 'vbv-maxrate=9002:vbv-bufsize=30000'",
          "#   HandBrakeCLI has no encoder for MPEG-1", "#   HandBrakeCLI has no encoder for VC-1"})
        EXPECT_NE(hb.find(part), std::string::npos) << part;
    EXPECT_EQ(hb.find("INPUT_Vcd"), std::string::npos);
    // The old flag is named once, in the heading's note.
    const auto oldFlag = hb.find("--two-pass");
    EXPECT_EQ(oldFlag, hb.rfind("--two-pass"));
    EXPECT_EQ(hb[hb.rfind('\n', oldFlag) + 1], '#');
}

TEST(EncoderTargets, FormatTableNamesEachFormatOnce) {
    const struct {
        TargetFormat format;
        const char* name;
        const char* suffix;
        bool script;
    } cases[] = {{TargetFormat::Csv, "csv", "csv", false},
                 {TargetFormat::Json, "json", "json", false},
                 {TargetFormat::Ffmpeg, "ffmpeg", "sh", true},
                 {TargetFormat::HandBrake, "handbrake", "sh", true}};
    ASSERT_EQ(targetFormats().size(), std::size(cases));
    for (const auto& c : cases) {
        EXPECT_EQ(targetFormatNamed(c.name), c.format);
        const TargetFormatInfo& f = targetFormatInfo(c.format);
        EXPECT_EQ(f.name, c.name);
        EXPECT_EQ(f.suffix, c.suffix);
        EXPECT_EQ(f.script, c.script);
        for (const char* language : {"default", "de"}) {
            SprachModul::setLanguage(language);
            EXPECT_FALSE(f.fileTypeName().empty());
        }
        SprachModul::setLanguage("default");
    }
    const struct {
        const char* project;
        TargetFormat format;
        const char* suggested;
    } names[] = {
        {"/home/a/Film.qvxproj", TargetFormat::Csv, "/home/a/Film-targets.csv"},
        {"/home/a/Film.xml", TargetFormat::Json, "/home/a/Film-targets.json"},
        {"/home/a/my.film.qvxproj", TargetFormat::Ffmpeg, "/home/a/my.film-ffmpeg.sh"},
        {"Film", TargetFormat::HandBrake, "Film-handbrake.sh"},
        {"/home/a.b/.hidden", TargetFormat::Csv, "/home/a.b/.hidden-targets.csv"},
        {"", TargetFormat::Ffmpeg, "encoder-ffmpeg.sh"},
    };
    for (const auto& n : names) EXPECT_EQ(targetsFileName(n.project, n.format), n.suggested);
    EXPECT_FALSE(targetFormatNamed("CSV"));
    EXPECT_FALSE(targetFormatNamed(""));
    EXPECT_EQ(targetFormatNames(), "csv, json, ffmpeg, handbrake");
}

// Names a user may type, or a hand-edited file may hold: each reads back unchanged from the CSV
// and the JSON, and reaches the scripts only as a stem and inside comments.
class HostileNames : public ::testing::Test {
  protected:
    static std::vector<std::string> names() {
        return {"He said \"cut\", twice",
                "two  spaces and a trailing one ",
                "line\nbreak\r\nand CR LF",
                "-rf",
                "--target=x",
                "$(touch pwned)",
                "`touch pwned`",
                "it's; touch pwned",
                "a,b,,c",
                "\xE2\x80\xAEgnp.exe",
                "\xC3\x9C"
                "bergang",
                "",
                "Trailer",
                "trailer"};
    }

    void SetUp() override {
        const auto list = names();
        m_ = testutil::newProject(static_cast<int>(list.size()) - 1);
        for (std::size_t i = 0; i < list.size(); ++i) {
            const int n = static_cast<int>(i);
            RowRecipe s = row(i % 3 == 1 ? catalog::kTransition : catalog::kVideo, i % 2 ? 1 : 4,
                              30 + n, "5.00");
            s.wide = i % 2 == 0;
            s.audio[0] = kAc3_192;
            buildRow(m_, n, s);
            m_.row(n).ContentName = list[i];
        }
        berechneContent(m_);
        targets_ = encoderTargets(m_);
        ASSERT_EQ(targets_.targets.size(), list.size());
    }

    ProjectModel m_;
    EncoderTargets targets_;
};

TEST_F(HostileNames, CsvReadsBackTheSameValues) {
    const std::string csv = targetsCsv(targets_);
    const auto records = rfc4180::parse(csv);
    ASSERT_TRUE(records) << csv;
    ASSERT_EQ(records->size(), targets_.targets.size() + 1);
    const std::vector<std::string> header = {
        "row",   "name",   "kind",        "videoType",   "codec", "seconds",    "mixedAngleSeconds",
        "count", "angles", "averageKbps", "maximumKbps", "audio", "subpictures"};
    EXPECT_EQ((*records)[0], header);
    for (std::size_t i = 0; i < targets_.targets.size(); ++i) {
        const EncoderTarget& e = targets_.targets[i];
        const rfc4180::Record& r = (*records)[i + 1];
        ASSERT_EQ(r.size(), header.size());
        EXPECT_EQ(r[0], std::to_string(e.row));
        EXPECT_EQ(r[1], m_.row(e.row).ContentName);
        EXPECT_EQ(r[2], kindName(e.kind));
        EXPECT_EQ(r[3], e.videoType);
        EXPECT_EQ(r[4], codecName(e.codec));
        EXPECT_EQ(r[5], std::to_string(e.seconds));
        EXPECT_EQ(r[9], std::to_string(e.averageKbps));
        EXPECT_EQ(r[10], std::to_string(e.maximumKbps));
        EXPECT_EQ(r[11], "AC-3 192");
    }
}

TEST_F(HostileNames, JsonReadsBackTheSameValues) {
    const nlohmann::json j = nlohmann::json::parse(targetsJson(targets_));
    ASSERT_EQ(j["targets"].size(), targets_.targets.size());
    for (std::size_t i = 0; i < targets_.targets.size(); ++i) {
        const EncoderTarget& e = targets_.targets[i];
        const nlohmann::json& o = j["targets"][i];
        EXPECT_EQ(o["row"], e.row);
        EXPECT_EQ(o["name"], m_.row(e.row).ContentName);
        EXPECT_EQ(o["kind"], kindName(e.kind));
        EXPECT_EQ(o["videoType"], e.videoType);
        EXPECT_EQ(o["seconds"], e.seconds);
        EXPECT_EQ(o["mixedAngleSeconds"], e.mixedAngleSeconds);
        EXPECT_EQ(o["count"], e.count);
        EXPECT_EQ(o["angles"], e.angles);
        EXPECT_EQ(o["averageKbps"], e.averageKbps);
        EXPECT_EQ(o["maximumKbps"], e.maximumKbps);
        EXPECT_EQ(o["audio"], nlohmann::json::parse(R"([{"format": "AC-3", "kbps": 192}])"));
        EXPECT_EQ(o["subpictures"], e.subpictures);
    }
}

TEST_F(HostileNames, StemsAreSafeAndUnique) {
    std::set<std::string> seen;
    for (const EncoderTarget& e : targets_.targets) {
        EXPECT_FALSE(e.stem.empty());
        for (char c : e.stem)
            EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c)) || c == '_') << e.stem;
        std::string lower = e.stem;
        for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        EXPECT_TRUE(seen.insert(lower).second) << e.stem;
    }
}

// The scripts run with stand-ins for the encoders that record their arguments: no name runs a
// command, every source reaches the encoder as one argument, every output is the row's stem.
TEST_F(HostileNames, ScriptsPassTheShellAndRunNothingFromANameOrSource) {
    const struct {
        const char* tool;
        std::string script;
        std::string outputFlag;
        int callsPerTarget;
    } scripts[] = {{"ffmpeg", ffmpegScript(targets_), "", 2},
                   {"HandBrakeCLI", handbrakeScript(targets_), "-o", 1}};
    for (const auto& s : scripts) {
        SCOPED_TRACE(s.tool);
        TempDir dir;
        const fs::path script = dir.path() / "targets.sh";
        testfiles::writeFile(script, s.script);
        const ShellResult syntax = shell("sh -n " + quotedPath(script));
        ASSERT_EQ(syntax.exitCode, 0) << syntax.output;

        // Every line that is neither a comment nor part of the fixed frame is a command of the
        // tool: a name that broke out of its comment would show here.
        std::istringstream lines(s.script);
        for (std::string line; std::getline(lines, line);)
            if (!line.empty() && line[0] != '#' && line.rfind(s.tool, 0) != 0 &&
                line.rfind(": \"${INPUT_", 0) != 0 && line.rfind("[ \"$INPUT_", 0) != 0 &&
                line != "set -e" && line != "missing() {" && line != "}" &&
                line.rfind("    ", 0) != 0)
                ADD_FAILURE() << "unexpected line: " << line;

        // Sources with blanks, quotes and a command substitution, one per target.
        const fs::path bin = dir.path() / "bin";
        fs::create_directories(bin);
        const fs::path log = dir.path() / "calls.log";
        testfiles::writeFile(bin / s.tool,
                             "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\036' \"$a\"; "
                             "done >> \"$CALLS_LOG\"\nprintf '\\n' >> \"$CALLS_LOG\"\n");
        fs::permissions(bin / s.tool, fs::perms::owner_all);
        std::string env =
            "CALLS_LOG=" + quotedPath(log) + " PATH=" + quotedPath(bin) + ":\"$PATH\"";
        std::vector<std::string> sources;
        for (const EncoderTarget& e : targets_.targets) {
            sources.push_back("/media/my \"" + e.stem + "\" $(touch pwned) 'take 2'.mov");
            env += " " + inputVariable(e) + "=" + shellQuoted(sources.back());
        }
        const ShellResult run =
            shell("cd " + quotedPath(dir.path()) + " && " + env + " sh " + quotedPath(script));
        ASSERT_EQ(run.exitCode, 0) << run.output;
        EXPECT_FALSE(fs::exists(dir.path() / "pwned"));

        std::istringstream calls(testfiles::readFile(log));
        std::vector<std::vector<std::string>> argv;
        for (std::string line; std::getline(calls, line);) {
            std::vector<std::string> args;
            std::size_t begin = 0;
            for (std::size_t end; (end = line.find('\036', begin)) != std::string::npos;
                 begin = end + 1)
                args.push_back(line.substr(begin, end - begin));
            argv.push_back(args);
        }
        ASSERT_EQ(argv.size(), targets_.targets.size() * s.callsPerTarget);
        for (std::size_t i = 0; i < argv.size(); ++i) {
            const std::vector<std::string>& args = argv[i];
            const EncoderTarget& e = targets_.targets[i / s.callsPerTarget];
            const auto input = std::find(args.begin(), args.end(), "-i");
            ASSERT_NE(input, args.end());
            EXPECT_EQ(*(input + 1), sources[i / s.callsPerTarget]);
            const std::string& output = s.outputFlag.empty()
                                            ? args.back()
                                            : *(std::find(args.begin(), args.end(), "-o") + 1);
            if (output != "/dev/null") {
                EXPECT_EQ(output.substr(0, output.find('.')), e.stem);
            }
        }
    }
}

TEST(EncoderTargets, ScriptWithoutSourcesStopsBeforeEncoding) {
    ProjectModel m = testutil::newProject(0);
    buildRow(m, 0, row(catalog::kVideo, 1, 60, "5.00"));
    m.row(0).ContentName = "Feature";
    berechneContent(m);
    TempDir dir;
    const fs::path script = dir.path() / "targets.sh";
    testfiles::writeFile(script, ffmpegScript(encoderTargets(m)));
    const ShellResult r = shell("cd " + quotedPath(dir.path()) +
                                " && env -u INPUT_Feature PATH=/nonexistent /bin/sh targets.sh");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.output.find("Set INPUT_Feature to the source file of its row"), std::string::npos)
        << r.output;
}

TEST(EncoderTargets, CommentsShowControlsAndReorderingMarks) {
    const struct {
        const char* text;
        const char* shown;
    } cases[] = {
        {"plain", "plain"},
        {"a\nb", "a\\u{a}b"},
        {"\x1b[31mred", "\\u{1b}[31mred"},
        {"\xE2\x80\xAEgnp.exe", "\\u{202e}gnp.exe"},
        {"\xE2\x81\xA6x\xE2\x81\xA9", "\\u{2066}x\\u{2069}"},
        {"\xE2\x80\xA8", "\\u{2028}"},
        {"\xD8\x9C", "\\u{61c}"},
        {"\xC3\x9C"
         "bergang",
         "\xC3\x9C"
         "bergang"},
    };
    for (const auto& c : cases) EXPECT_EQ(commentText(c.text), c.shown) << c.text;
}
