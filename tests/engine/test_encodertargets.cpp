/*
 * Tests how the calculated plan becomes encoder targets, then planned output files and export
 * texts. Each test builds a ProjectModel with the testutil and targetfixtures helpers and runs
 * berechneContent before calling encoderTargets, because the targets read the rates and megabits
 * the calculation leaves in each row. The targets then feed plannedOutputs for each tool, and
 * targetsCsv and targetsJson for the exports. The checks cover kbit/s rounding, codec and frame
 * per video type, file stems and their collisions, which rows get a target, the limit chain of
 * rates, and which file each tool writes.
 */
#include "engine/encodertargets.h"
#include "engine/targetformats.h"
#include "rfc4180.h"
#include "targetfixtures.h"
#include "testutil.h"
#include "texts/sprachmodul.h"

#include "common/terminaltext.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

using namespace targetfixtures;

namespace {

// Writes the control's text and then runs its change handler, as an edit of the field would. The
// value is MBit/s as text, e.g. "0.5".
void setDataRateHeadroom(ProjectModel& m, const char* mbitPerSecond) {
    m.controls.HeadroomDataRateMbit = mbitPerSecond;
    HeadroomGlobalFieldChange(m);
}

// The plan's video megabits of the rows that can have targets.
double plannedVideoMegabits(const ProjectModel& m) {
    // Counts only rows that are included (ContentBerechne), locked or not, and only the three
    // kinds the EachContentType test expects to get targets, so the sum can be compared with the
    // targets' total.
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

} // namespace

// Each expected value is the decimal rate times 1000 with its fraction cut off: 9.8 × 0.8163 =
// 7.99974 gives 7999. Sums such as 9.8 - 0.448 must still give 9352, and 1.005 must give 1005,
// even where binary arithmetic lands a hair below. Anything under one kbit/s, zero, negative or
// NaN gives 0.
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

// Index 2 has no codec and a 0×0 frame. The loop below passes only if the catalogue does not count
// 2 as a video type index. The boolean passed to frameSize selects the PAL frame when true.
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

// The second argument is the row number; it is used only when nothing usable is left, giving
// "row7". Runs of spaces, punctuation and shell characters become one underscore, with none kept
// at either end ("-rf" gives "rf"). Letters with an ASCII spelling are spelled out, as
// "Uebergang_aeoeuess" shows, and the stem is cut to 40 characters.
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
    // Rows 0, 1, 4 and 6 get targets. The still menu, the slideshow, the excluded row 5 and row 7
    // with zero seconds get none.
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
    // Exclusion is set before the calculation so that it leaves row 5 out; the lock is set after
    // it, so row 6 keeps the 9.8 it was just given.
    m.row(5).ContentBerechne = false;
    berechneContent(m);
    m.row(6).ContentOpen = false;
    // DVD+R lowers every row's maximum; the locked row keeps its rate of 9.8, held at its
    // maximum.
    ChbDVDPlusRChanged(m, true);

    // Targets come in row order, which the index-by-index comparison below relies on.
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
    // Row 6's 7999 is 9.8 × 0.8163 cut to kbit/s: its locked average is lowered to the DVD+R
    // maximum, like the Transition row's maximum, which has no audio to subtract.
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
    // The second audio slot holds the DTS track, and the DVD+R choice is carried on the targets as
    // a whole.
    EXPECT_EQ(t.targets[0].audio[1].format, "DTS");
    EXPECT_EQ(t.targets[0].audio[1].kbps, 754);
    EXPECT_EQ(t.targets[0].name, "Name 1");
    EXPECT_TRUE(t.dvdPlusR);
}

// The limit chain as the plan has it, and the rate a row runs at, in kbit/s.
TEST(EncoderTargets, RatesFollowThePlanThroughTheLimitChain) {
    // Worked limits from the cases: 9.8 - 0.448 = 9.352 caps the first average; DVD+R gives 9.8 ×
    // 0.8163 - 0.448 = 7.55174, i.e. 7551; a 0.5 headroom gives 9.8 - 0.5 - 0.448 = 8852. With
    // DVD+R, PCM at 6.144 and four subpictures leave about 1.816, which is raised to the 2000
    // minimum.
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
        // Only mixed rows get a typed mixed-angle time code. The cases expect the other
        // multi-angle rows to report their full 3600 seconds as mixedAngleSeconds.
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
        // A target never plans more video than the row; the 1e-6 absorbs floating error only.
        EXPECT_LE(e.averageKbps / 1000.0 * e.encodedSeconds(), m.row(0).myContentMBitVideo + 1e-6);
    }
}

// No encode may take more room than the plan gave it, and rounding down loses less than one
// kbit/s per encoded second.
TEST(EncoderTargets, TargetsAddUpToThePlansVideoWithinRoundingDown) {
    // Odd durations, four-decimal rates, DVD+R and a 0.3 headroom make rounding down lose
    // something in nearly every row.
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
    // The first calculation gives row 5 the rate its lock then keeps; the second drops row 7,
    // excluded after it.
    berechneContent(m);
    m.row(5).ContentOpen = false;
    m.row(7).ContentBerechne = false;
    berechneContent(m);

    const EncoderTargets t = encoderTargets(m);
    double targets = 0;
    double roundingAllowance = 0;
    for (const EncoderTarget& e : t.targets) {
        targets += e.averageKbps / 1000.0 * e.encodedSeconds();
        // Each encoded second may lose under 0.001 megabits to rounding down: row 0's 6123 seconds
        // allow under 6.123 megabits.
        roundingAllowance += 0.001 * e.encodedSeconds();
    }
    const double planned = plannedVideoMegabits(m);
    EXPECT_LE(targets, planned + 1e-6);
    EXPECT_GT(targets, planned - roundingAllowance);
    // Rows 0 to 5 have targets; the still menu and the excluded row 7 have none.
    EXPECT_EQ(t.targets.size(), 6u);
}

// Each format must be found by its lower-case name and carry its file suffix and script flag. Its
// file type name must be non-empty in both languages. The language is set back to default so that
// later tests see the default texts.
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
    // The suggestion drops only the file name's last ending, never a dot in a folder or a leading
    // dot, and adds "-targets.<suffix>" or "-<tool>.sh" in the same folder. An empty project path
    // starts from "encoder".
    for (const auto& n : names) EXPECT_EQ(targetsFileName(n.project, n.format), n.suggested);
    // Lookup is case-sensitive: "CSV" and the empty name find no format.
    EXPECT_FALSE(targetFormatNamed("CSV"));
    EXPECT_FALSE(targetFormatNamed(""));
    EXPECT_EQ(targetFormatNames(), "csv, json, ffmpeg, handbrake");
}

// Names a user may type, or a hand-edited file may hold: the JSON reads each back unchanged, the
// CSV shows it as the text report does (controls made visible, a formula made text); the
// scripts take them only as file names and inside comments (see test_targetscripts.cpp).
class HostileNames : public ::testing::Test {
  protected:
    // The fixture gives one target per hostile name; if that fails, the ASSERT in SetUp stops each
    // test before it reads targets_.
    void SetUp() override {
        m_ = hostileNamesProject();
        targets_ = encoderTargets(m_);
        ASSERT_EQ(targets_.targets.size(), hostileNames().size());
    }

    ProjectModel m_;
    EncoderTargets targets_;
};

TEST_F(HostileNames, CsvReadsBackAsShown) {
    const std::string csv = targetsCsv(targets_);
    // The RFC 4180 parser must accept the whole text; one header record comes first, then one
    // record per target.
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
        // The CSV shows the name as textutil::shown does. A name starting with =, +, - or @ gets a
        // leading apostrophe, so a spreadsheet reads it as text rather than a formula.
        std::string name = textutil::shown(m_.row(e.row).ContentName);
        if (!name.empty() && std::string_view("=+-@").find(name[0]) != std::string_view::npos)
            name = "'" + name;
        EXPECT_EQ(r[1], name);
        EXPECT_EQ(r[2], kindName(e.kind));
        EXPECT_EQ(r[3], e.videoType);
        EXPECT_EQ(r[4], codecName(e.codec));
        EXPECT_EQ(r[5], std::to_string(e.seconds));
        EXPECT_EQ(r[9], std::to_string(e.averageKbps));
        EXPECT_EQ(r[10], std::to_string(e.maximumKbps));
        // The hostile-names fixture gives each row a single AC-3 192 track, written here as one
        // "format kbps" field.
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
        // Unlike the CSV, the JSON holds the raw ContentName, so the name must read back byte for
        // byte.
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

// Every file a script writes has a name of its own, in folders that tell letter case apart or not.
TEST_F(HostileNames, OutputNamesAreSafeAndUnique) {
    // Names are compared in lower case, so two outputs differing only in letter case count as a
    // collision, as they would in a folder that ignores case.
    std::set<std::string> seen;
    for (const EncoderTarget& e : targets_.targets)
        for (const PlannedOutput& o : plannedOutputs(e, EncoderTool::Ffmpeg)) {
            for (char c : o.name)
                EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c)) || c == '_') << o.name;
            std::string lower = o.name;
            for (char& c : lower)
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            EXPECT_TRUE(seen.insert(lower).second) << o.name;
        }
}

TEST_F(HostileNames, JsonEscapesControlAndReorderingCharacters) {
    const std::string json = targetsJson(targets_);
    EXPECT_NE(json.find("\"\\u202egnp.exe\""), std::string::npos) << json;
    EXPECT_NE(json.find("\"line\\nbreak\\r\\nand CR LF\""), std::string::npos);
    EXPECT_EQ(json.find("\xE2\x80\xAE"), std::string::npos);
}

// A row's name that another row's items, angles or tracks would also make takes another stem, so
// that no file overwrites another; the first row keeps its name.
TEST(EncoderTargets, StemsAvoidTheNamesOfOtherRowsOutputs) {
    // Collisions from these rows: "Trailer" with two items makes Trailer_2, so row "Trailer 2"
    // takes Trailer_2_2; "Extra" would make Extra_2 again, so it takes Extra_3. "Concert" with two
    // angles makes Concert_a2, which "CONCERT a2" matches apart from case, so it takes
    // CONCERT_a2_2. "Menu" with a track would make Menu_audio1, so it takes Menu_2.
    const struct {
        const char* name;
        int count, angles;
        const char* stem;
    } rows[] = {
        {"Trailer", 2, 1, "Trailer"},         {"Trailer 2", 1, 1, "Trailer_2_2"},
        {"Extra 2", 1, 1, "Extra_2"},         {"Extra", 2, 1, "Extra_3"},
        {"Concert", 1, 2, "Concert"},         {"CONCERT a2", 1, 1, "CONCERT_a2_2"},
        {"Menu audio1", 1, 1, "Menu_audio1"}, {"Menu", 1, 1, "Menu_2"},
    };
    ProjectModel m = testutil::newProject(static_cast<int>(std::size(rows)) - 1);
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        RowRecipe s = row(catalog::kVideo, kSdMpeg2, 60, "5.00");
        s.count = rows[i].count;
        s.angles = rows[i].angles;
        s.audio[0] = kAc3_192;
        s.name = rows[i].name;
        buildRow(m, static_cast<int>(i), s);
    }
    berechneContent(m);
    const EncoderTargets t = encoderTargets(m);
    ASSERT_EQ(t.targets.size(), std::size(rows));
    for (std::size_t i = 0; i < std::size(rows); ++i)
        EXPECT_EQ(t.targets[i].stem, rows[i].stem) << rows[i].name;
}

// A row's outputs: one video per item and angle, the further angles at their mixed duration,
// one audio file per item and track; together they stand for the row's whole plan.
TEST(EncoderTargets, PlannedOutputsCoverEveryItemAngleAndTrack) {
    // Audio slot 1 is left empty, so track 2 has no output; track numbers are the slot index plus
    // one.
    ProjectModel m = testutil::newProject(0);
    RowRecipe s = row(catalog::kVideo, kSdMpeg2, 3600, "5.00");
    s.name = "Live";
    s.count = 2;
    s.angles = 3;
    s.mixedAngle = true;
    s.audio[0] = kAc3_448;
    s.audio[2] = kDts754;
    s.audio[3] = kPcm960;
    s.audio[4] = kPcm1536;
    buildRow(m, 0, s);
    SetTCSekundeMixedAngle(m, 0, typedTimeCode(600));
    berechneContent(m);
    const EncoderTarget e = encoderTargets(m).targets.at(0);

    // Videos come first, by item then angle, then audio by item then track. Audio is made once per
    // item, at angle 1 and the full duration. DTS and 20-bit PCM have no ffmpeg ending, so those
    // outputs are not written.
    const struct {
        const char* name;
        OutputKind kind;
        int item, angle, track, seconds;
        const char* ffmpeg;
    } expected[] = {
        {"Live_1", OutputKind::Video, 1, 1, 0, 3600, "m2v"},
        {"Live_1_a2", OutputKind::Video, 1, 2, 0, 600, "m2v"},
        {"Live_1_a3", OutputKind::Video, 1, 3, 0, 600, "m2v"},
        {"Live_2", OutputKind::Video, 2, 1, 0, 3600, "m2v"},
        {"Live_2_a2", OutputKind::Video, 2, 2, 0, 600, "m2v"},
        {"Live_2_a3", OutputKind::Video, 2, 3, 0, 600, "m2v"},
        {"Live_1_audio1", OutputKind::Audio, 1, 1, 1, 3600, "ac3"},
        {"Live_1_audio3", OutputKind::Audio, 1, 1, 3, 3600, ""},
        {"Live_1_audio4", OutputKind::Audio, 1, 1, 4, 3600, ""}, // 20-bit PCM
        {"Live_1_audio5", OutputKind::Audio, 1, 1, 5, 3600, "wav"},
        {"Live_2_audio1", OutputKind::Audio, 2, 1, 1, 3600, "ac3"},
        {"Live_2_audio3", OutputKind::Audio, 2, 1, 3, 3600, ""},
        {"Live_2_audio4", OutputKind::Audio, 2, 1, 4, 3600, ""},
        {"Live_2_audio5", OutputKind::Audio, 2, 1, 5, 3600, "wav"},
    };
    const std::vector<PlannedOutput> outputs = plannedOutputs(e, EncoderTool::Ffmpeg);
    ASSERT_EQ(outputs.size(), std::size(expected));
    double videoMegabits = 0, audioMegabits = 0;
    for (std::size_t i = 0; i < outputs.size(); ++i) {
        const PlannedOutput& o = outputs[i];
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(o.name, expected[i].name);
        EXPECT_EQ(o.kind, expected[i].kind);
        EXPECT_EQ(o.item, expected[i].item);
        EXPECT_EQ(o.angle, expected[i].angle);
        EXPECT_EQ(o.track, expected[i].track);
        EXPECT_EQ(o.seconds, expected[i].seconds);
        EXPECT_EQ(o.ending, expected[i].ffmpeg);
        EXPECT_EQ(o.written(), *expected[i].ffmpeg != 0);
        EXPECT_EQ(o.inputVariable(), "INPUT_" + o.name);
        (o.kind == OutputKind::Video ? videoMegabits : audioMegabits) +=
            o.kbps / 1000.0 * o.seconds * o.timesPlanned;
        if (o.kind == OutputKind::Video) {
            EXPECT_EQ(o.kbps, e.averageKbps);
            EXPECT_EQ(o.peakKbps, e.maximumKbps);
        }
    }
    // An output with no ending gets a file name with no dot.
    EXPECT_EQ(outputs[0].fileName(), "Live_1.m2v");
    EXPECT_EQ(outputs[7].fileName(), "Live_1_audio3");
    EXPECT_EQ(outputs[7].format, "DTS");
    // Video may fall short only by the rounding allowance; audio must match within floating error.
    EXPECT_LE(videoMegabits, m.row(0).myContentMBitVideo + 1e-6);
    EXPECT_GT(videoMegabits, m.row(0).myContentMBitVideo - 0.001 * e.encodedSeconds());
    EXPECT_NEAR(audioMegabits, m.row(0).myContentMBitAudio, 1e-6);

    // HandBrakeCLI writes no MPEG-2 and no audio: the same outputs, none of them written.
    const std::vector<PlannedOutput> handbrake = plannedOutputs(e, EncoderTool::HandBrake);
    ASSERT_EQ(handbrake.size(), outputs.size());
    for (std::size_t i = 0; i < outputs.size(); ++i) {
        EXPECT_EQ(handbrake[i].name, outputs[i].name);
        EXPECT_FALSE(handbrake[i].written()) << handbrake[i].name;
    }
}

// The file each tool writes for each codec and audio format; a row whose video a tool cannot
// make has no file of it from that tool, its audio included.
TEST(EncoderTargets, EachToolWritesTheFilesItCanMake) {
    // Taken from the cases: HandBrake gives only an mkv for H.264 and never an audio file, and
    // VC-1 gets no file from either tool, its audio included.
    const struct {
        int videoType;
        int audio;
        const char *video, *audioEnding, *handbrakeVideo;
    } cases[] = {
        {kSdMpeg1, kMpeg1, "m1v", "mp2", ""},        {kSdMpeg2, kAc3_448, "m2v", "ac3", ""},
        {kSdMpeg2, kPcm1536, "m2v", "wav", ""},      {kSdMpeg2, kPcm4608, "m2v", "wav", ""},
        {kSdMpeg2, kDts754, "m2v", "", ""},          {kHdH264At720, kAc3_192, "264", "ac3", "mkv"},
        {kBdH264, kDdPlus768, "264", "eac3", "mkv"}, {kBdVc1, kAc3_448, "", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.videoType);
        ProjectModel m = testutil::newProject(0);
        RowRecipe s = row(catalog::kVideo, c.videoType, 60, "5.00");
        s.wide = true;
        s.audio[0] = c.audio;
        buildRow(m, 0, s);
        berechneContent(m);
        const EncoderTarget e = encoderTargets(m).targets.at(0);
        const auto ffmpeg = plannedOutputs(e, EncoderTool::Ffmpeg);
        const auto handbrake = plannedOutputs(e, EncoderTool::HandBrake);
        // One item, one angle and one track give exactly one video and one audio output.
        ASSERT_EQ(ffmpeg.size(), 2u);
        EXPECT_EQ(ffmpeg[0].ending, c.video);
        EXPECT_EQ(ffmpeg[1].ending, c.audioEnding);
        EXPECT_EQ(handbrake[0].ending, c.handbrakeVideo);
        EXPECT_EQ(handbrake[1].ending, "");
    }
}
