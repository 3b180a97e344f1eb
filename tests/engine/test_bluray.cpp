// The rules of a Blu-ray row: the limit chain under the stream's 48 MBit/s, Blu-ray audio only on
// Blu-ray rows, no one-gigabyte menu rule, and the per-class preference rates.

#include "engine/calculation.h"
#include "engine/discsettings.h"
#include "engine/edit.h"
#include "engine/projectmodel.h"
#include "engine/rowcontrols.h"
#include "testutil.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace {

// Catalogue entries.
constexpr int kSdMpeg2 = 1, kHdMpeg2_1080i = 8, kBdMpeg2 = 10, kBdH264 = 11, kBdVc1 = 12,
              kBdH264_720p = 13;
constexpr int kAc3_448 = 11, kAc3_640 = 31, kDdPlus1536 = 35, kPcm27648 = 40, kTrueHd18000 = 45,
              kDtsHdMa24500 = 53;
constexpr int kDVD9 = 5, kBD25 = 11, kBD50 = 12, kBD100 = 13;

struct LimitCase {
    const char* name;
    int videoType;
    std::vector<int> audio;
    int subpictures;
    const char* dataRateHeadroom;
    int disc;
    bool dvdPlusR;
    int angles;
    double maxAverage; // MaxAvarageDataRate after the clamps
    bool warning;      // minimum rate undershot
};

void PrintTo(const LimitCase& c, std::ostream* os) {
    *os << c.name;
}

// min(40, 48 - A - S x streams) - data-rate headroom, each worked by hand; S is the 1080 and 720
// class's 0.05 and 0.02 MBit/s.
const LimitCase kLimitCases[] = {
    // 48 - 18.64 - 0.1 = 29.26 < 40.
    {"AudioAndSubpicturesBindTheStream",
     kBdH264,
     {kAc3_640, kTrueHd18000},
     2,
     "0",
     kBD50,
     false,
     1,
     48 - 18.64 - 0.1,
     false},
    {"DataRateHeadroomComesOffAfterwards",
     kBdH264,
     {kAc3_640, kTrueHd18000},
     2,
     "2.5",
     kBD50,
     false,
     1,
     48 - 18.64 - 0.1 - 2.5,
     false},
    // 48 - 1.536 - 0.4 = 46.064: the video maximum binds, and the headroom comes off it.
    {"VideoMaximumBinds", kBdVc1, {kDdPlus1536}, 8, "1", kBD25, false, 1, 40 - 1.0, false},
    // 720p class: 48 - 27.648 - 0.02 x 3 = 20.292.
    {"SubpicturesOfThe720pClass",
     kBdH264_720p,
     {kPcm27648},
     3,
     "0",
     kBD25,
     false,
     1,
     48 - 27.648 - 0.06,
     false},
    // Angles do not lower a Blu-ray maximum.
    {"NineAnglesKeep40", kBdMpeg2, {kAc3_640}, 0, "0", kBD50, false, 9, 40, false},
    // 48 - 49 = -1: below the minimum of 1.5, which the maximum is raised to.
    {"AudioOverTheStreamRateClampsToTheMinimum",
     kBdH264,
     {kDtsHdMa24500, kDtsHdMa24500},
     0,
     "0",
     kBD100,
     false,
     1,
     1.5,
     true},
    // 48 - 42.5 - 4 = 1.5, not above BD MPEG-2's minimum of 2.0.
    {"HeadroomPushesUnderTheMinimum",
     kBdMpeg2,
     {kTrueHd18000, kDtsHdMa24500},
     0,
     "4",
     kBD25,
     false,
     1,
     2.0,
     true},
    // On a DVD-9 with DVD+R the maximum is 40 x 81.63 % = 32.652 before the stream's total.
    {"DvdPlusRLowersTheVideoMaximum",
     kBdH264,
     {kAc3_640},
     0,
     "0",
     kDVD9,
     true,
     1,
     40 * 0.8163,
     false},
};

class BluRayLimit : public ::testing::TestWithParam<LimitCase> {};

TEST_P(BluRayLimit, MaximumAverageRate) {
    const LimitCase& c = GetParam();
    ProjectModel m = testutil::newProject(0);
    applyEdit(m, Edit::discType(c.disc));
    if (c.dvdPlusR) applyEdit(m, Edit::check(EditKind::DVDPlusR, -1, true));
    applyEdit(m, Edit::setting(EditKind::DataRateHeadroom, c.dataRateHeadroom));
    RowRecipe s;
    s.videoType = c.videoType;
    s.seconds = 3600;
    s.angles = c.angles;
    s.subpictures = c.subpictures;
    for (std::size_t k = 0; k < c.audio.size(); ++k) s.audio[k] = c.audio[k];
    s.average = "45";
    buildRow(m, 0, s);
    berechneContent(m);

    const Row& r = m.row(0);
    EXPECT_DOUBLE_EQ(r.MaxDataRate, 40);
    EXPECT_NEAR(r.MaxAvarageDataRate, c.maxAverage, 1e-9);
    EXPECT_NEAR(r.AvarageDataRate, c.maxAverage, 1e-9); // 45 clamped to it
    EXPECT_EQ(r.display.CanvasAchtung, c.warning);
    EXPECT_EQ(r.AchtungMinDataRate.empty(), !c.warning);
}

INSTANTIATE_TEST_SUITE_P(BluRay, BluRayLimit, ::testing::ValuesIn(kLimitCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The example as the row shows it, and its megabits: rate x duration x count, with the
// angles as on HD rows.
TEST(BluRayRow, ShownMaximumAndMegabitsWithAngles) {
    ProjectModel m = testutil::newProject(0);
    applyEdit(m, Edit::discType(kBD50));
    RowRecipe s;
    s.videoType = kBdH264;
    s.seconds = 3600;
    s.count = 2;
    s.angles = 3;
    s.subpictures = 2;
    s.audio[0] = kAc3_640;
    s.audio[1] = kTrueHd18000;
    s.average = "40";
    buildRow(m, 0, s);
    berechneContent(m);
    const Row& r = m.row(0);
    EXPECT_EQ(r.display.EditFieldMaxDataRate, "29.26");
    EXPECT_EQ(r.EditFieldAvarage, "29.26");
    berechneContent(m); // the field's 29.26 is read back
    EXPECT_DOUBLE_EQ(r.AvarageDataRate, 29.26);
    // Video 29.26 x 2 x 3600 + 29.26 x 2 x 3600 x 2; audio 18.64 x 3 x 2 x 3600; subpictures
    // 0.05 x 3 x 2 x 2 x 3600.
    EXPECT_NEAR(r.myContentMBitVideo, 29.26 * 2 * 3600 * 3, 1e-6);
    EXPECT_NEAR(r.myContentMBitAudio, 18.64 * 3 * 2 * 3600, 1e-6);
    EXPECT_NEAR(r.myContentMBitSubs, 0.05 * 3 * 2 * 2 * 3600, 1e-9);
}

// Leaving the Blu-ray types clears the Blu-ray tracks in the same edit; the DVD tracks stay, and
// a change between Blu-ray types keeps everything.
TEST(BluRayRow, TypeChangeClearsBluRayTracksInOneEdit) {
    ProjectModel m = testutil::newProject(1);
    RowRecipe s;
    s.videoType = kBdH264;
    s.seconds = 600;
    s.audio[0] = kTrueHd18000;
    s.audio[1] = kAc3_448;
    s.audio[2] = kDtsHdMa24500;
    buildRow(m, 0, s);
    berechneContent(m);

    applyEdit(m, Edit::choice(EditKind::VideoType, 0, kBdH264_720p));
    EXPECT_EQ(m.row(0).audio(1).Index, kTrueHd18000);
    EXPECT_EQ(m.row(0).audio(3).Index, kDtsHdMa24500);

    const ProjectModel before = m;
    applyEdit(m, Edit::choice(EditKind::VideoType, 0, kHdMpeg2_1080i));
    const Row& r = m.row(0);
    for (int k : {1, 3}) {
        EXPECT_EQ(r.audio(k).Index, 0) << k;
        EXPECT_EQ(r.audio(k).MBit, 0) << k;
        EXPECT_EQ(r.audio(k).Bez, "") << k;
    }
    EXPECT_EQ(r.audio(2).Index, kAc3_448);
    EXPECT_EQ(r.audio(2).Bez, "AC-3  448 kBit/s");
    // The calculation that ends the edit already counts only the AC-3 track.
    EXPECT_NEAR(r.myContentMBitAudio, 0.448 * 600, 1e-9);
    const EditChanges changes = compareModels(before, m);
    EXPECT_TRUE(changes.model);
    EXPECT_EQ(changes.rows.count(), 1u);
}

// The engine decides which entries a row takes; an edit with an entry the row does not take
// changes nothing.
TEST(BluRayRow, BluRayAudioOnlyOnBluRayRows) {
    ProjectModel m = testutil::newProject(1);
    RowRecipe bd;
    bd.videoType = kBdVc1;
    buildRow(m, 1, bd);
    berechneContent(m);
    const Row& dvd = m.row(0);
    const Row& bluRay = m.row(1);
    EXPECT_TRUE(audioEntryEnabled(dvd, kAc3_448));
    EXPECT_FALSE(audioEntryEnabled(dvd, kAc3_640));
    EXPECT_TRUE(audioEntryEnabled(bluRay, kAc3_640));
    EXPECT_TRUE(audioEntryEnabled(bluRay, 0));

    const ProjectModel before = m;
    const Edit onDvd = Edit::audio(0, 1, kTrueHd18000);
    EXPECT_FALSE(editApplies(m, onDvd));
    applyEdit(m, onDvd);
    EXPECT_TRUE(m == before);
    SetAudioTypePopUp(m, 0, 1, kTrueHd18000); // the operation itself refuses it too
    EXPECT_TRUE(m == before);

    applyEdit(m, Edit::audio(1, 1, kTrueHd18000));
    EXPECT_EQ(m.row(1).audio(1).Bez, "TrueHD  18000 kBit/s");
    EXPECT_EQ(m.row(1).audio(1).MBit, 18000);
}

// The one-gigabyte rule belongs to DVD menus: Blu-ray menus are not counted toward it and carry
// no stop sign, however large.
TEST(BluRayRow, NoGigabyteMenuRule) {
    ProjectModel m = testutil::newProject(2);
    applyEdit(m, Edit::discType(kBD50));
    RowRecipe bdMenu;
    bdMenu.contentType = catalog::kMotionMenu;
    bdMenu.videoType = kBdH264;
    bdMenu.seconds = 600;
    bdMenu.average = "20"; // 12000 MBit
    buildRow(m, 0, bdMenu);
    RowRecipe dvdMenu;
    dvdMenu.contentType = catalog::kMotionMenu;
    dvdMenu.videoType = kSdMpeg2;
    dvdMenu.seconds = 60;
    dvdMenu.average = "8";
    buildRow(m, 1, dvdMenu);
    berechneContent(m);
    EXPECT_GT(m.row(0).myContentMBitTotal, catalog::kMenuLimitMbit);
    EXPECT_FALSE(m.row(0).display.CanvasStop16zu9);
    EXPECT_EQ(m.row(0).Achtung16zu9Menu, "");
    EXPECT_DOUBLE_EQ(m.Menu16zu9TotalMbit, 0);
    EXPECT_DOUBLE_EQ(m.Menu4zu3TotalMbit, m.row(1).myContentMBitTotal);
    EXPECT_FALSE(m.row(1).display.CanvasStop4zu3);

    // The same menu as HD DVD is over the limit.
    applyEdit(m, Edit::choice(EditKind::VideoType, 0, kHdMpeg2_1080i));
    EXPECT_DOUBLE_EQ(m.row(0).AvarageDataRate, 20);
    EXPECT_TRUE(m.row(0).display.CanvasStop16zu9);
}

// Blu-ray rows take the preference rates of their class: 1080 for the 1920 x 1080 types, 720p
// for the 1280 x 720 one.
TEST(BluRayRow, PerClassPreferenceRates) {
    ProjectModel m = testutil::newProject(1);
    for (int i : {0, 1}) {
        RowRecipe menu;
        menu.contentType = catalog::kStillMenu;
        menu.videoType = i == 0 ? kBdMpeg2 : kBdH264_720p;
        menu.count = 3;
        buildRow(m, i, menu);
    }
    berechneContent(m);
    EXPECT_DOUBLE_EQ(m.row(0).myContentMBitVideo, m.prf.prfMenuBildMBit1080i16zu9 * 3);
    EXPECT_DOUBLE_EQ(m.row(0).myContentMBitSubs, m.prf.prfSubMenu1080i16zu9 * 1 * 3);
    EXPECT_DOUBLE_EQ(m.row(1).myContentMBitVideo, m.prf.prfMenuBildMBit720p16zu9 * 3);
    EXPECT_DOUBLE_EQ(m.row(1).myContentMBitSubs, m.prf.prfSubMenu720p16zu9 * 1 * 3);
    // 16:9 only, like the HD types.
    EXPECT_TRUE(m.row(0).SechzehnZuNeun);
    EXPECT_FALSE(rowControlStates(m.row(0)).box16zu9);
}

// The new discs as the disc-type pop-up applies them.
TEST(BluRayDisc, ChoosingTheNewDiscs) {
    struct Case {
        int id;
        const char* maxMbit;
        bool breakToChoose; // the layer-break view's "Show Layerbreak" takes a check
    };
    const Case cases[] = {{kBD25, "max: 200202 MBit", false},
                          {kBD50, "max: 400404 MBit", true},
                          {kBD100, "max: 800826 MBit", false}};
    for (const Case& c : cases) {
        ProjectModel m = testutil::newProject();
        applyEdit(m, Edit::discType(kDVD9));
        applyEdit(m, Edit::check(EditKind::DVDPlusR, -1, true));
        applyEdit(m, Edit::discType(c.id));
        EXPECT_EQ(m.controls.STMaxMbit, c.maxMbit) << c.id;
        EXPECT_FALSE(dvdPlusRAvailable(m)) << c.id;
        EXPECT_FALSE(m.myDVDplusR) << c.id;
        EXPECT_FALSE(secondRomSideAvailable(m)) << c.id;
        EXPECT_DOUBLE_EQ(m.myROMMaxMBit, m.maxDiscSpaceMbit) << c.id;
        EXPECT_EQ(catalog::discType(c.id).layerBreak == catalog::LayerBreakChoice::Choosable,
                  c.breakToChoose)
            << c.id;
    }
}

} // namespace
