/*
 * Checks the row calculation against hand-worked numbers. berechneContent takes a row's video
 * maximum, lowered by angles or DVD+R, subtracts headroom, audio and subpicture rates, and raises
 * the result to the row's minimum where it falls short. It then multiplies rates by duration,
 * count and angles into megabits. A later run reads the two-decimal field back, which applyEdit
 * and calculateSettled already do. Menu rows also add to 4:3 and 16:9 totals that are checked
 * against a strict limit, and locked rows keep their average rate.
 */
#include "engine/calculation.h"
#include "engine/discsettings.h"
#include "engine/projectmodel.h"
#include "testutil.h"

#include "engine/edit.h"
#include "engine/rowcontrols.h"
#include "texts/sprachmodul.h"

#include <gtest/gtest.h>

namespace {

// A project with no headroom so that the rows alone decide.
ProjectModel project() {
    ProjectModel m = testutil::newProject();
    return m;
}

TEST(Calculation, WorkedVideoRowAndTheSecondRunReadingTheField) {
    ProjectModel m = project();
    RowRecipe s;
    s.seconds = 3600;
    s.audio[0] = 11; // AC-3 448
    buildRow(m, 0, s);
    berechneContent(m);
    const Row& r = m.row(0);
    // The video maximum 9.8, less zero headroom, 0.448 for the AC-3 448 track and no subpictures,
    // gives 9.352.
    EXPECT_DOUBLE_EQ(r.MaxAvarageDataRate, 9.8 - 0.0 - 0.448 - 0.0);
    EXPECT_DOUBLE_EQ(r.AvarageDataRate, r.MaxAvarageDataRate);
    // The field holds two decimals, while this first run still uses 9.352: 9.352 x 3600 = 33667.2
    // of video plus 0.448 x 3600 = 1612.8 of audio makes 35280.
    EXPECT_EQ(r.EditFieldAvarage, "9.35");
    EXPECT_DOUBLE_EQ(r.myContentMBitVideo, 9.352 * 1 * 3600);
    EXPECT_NEAR(r.myContentMBitVideo, 33667.2, 1e-9);
    EXPECT_NEAR(r.myContentMBitAudio, 1612.8, 1e-9);
    EXPECT_NEAR(r.myContentMBitTotal, 35280.0, 1e-9);
    EXPECT_EQ(r.display.StaticTextVideoTrackValue, "33667.20 MBit");
    EXPECT_EQ(r.display.EditFieldMaxDataRate, "9.35");
    EXPECT_FALSE(r.display.CanvasAchtung);

    // The second run parses 9.35, so the video becomes 9.35 x 3600 = 33660.
    berechneContent(m); // reads "9.35" back
    EXPECT_DOUBLE_EQ(m.row(0).AvarageDataRate, 9.35);
    EXPECT_NEAR(m.row(0).myContentMBitVideo, 33660.0, 1e-9);
}

TEST(Calculation, ThreeAngleRow) {
    ProjectModel m = project();
    RowRecipe s;
    s.seconds = 3600;
    s.audio[0] = 11;
    s.angles = 3;
    buildRow(m, 0, s);
    berechneContent(m);
    const Row& r = m.row(0);
    // Three angles lower the video maximum from 9.8 to 8.0, so the average becomes 8.0 - 0.448 =
    // 7.552.
    EXPECT_DOUBLE_EQ(r.MaxDataRate, 8.0);
    EXPECT_DOUBLE_EQ(r.MaxAvarageDataRate, 8.0 - 0.448);
    // The video counts every angle: 7.552 x 3600 x 3 = 81561.6, of which the two extra angles are
    // 7.552 x 3600 x 2 = 54374.4. The audio is also multiplied by three: 0.448 x 3600 x 3 =
    // 4838.4.
    EXPECT_NEAR(r.myContentMBitVideo, 81561.6, 1e-9);
    EXPECT_NEAR(r.myContentMBitVideoAngle, 54374.4, 1e-9);
    EXPECT_NEAR(r.myContentMBitAudio, 4838.4, 1e-9);
    EXPECT_EQ(r.SekundeMixedAngle[3], 3600);
    EXPECT_EQ(r.SekundeMixedAngle[4], 0);
}

TEST(Calculation, StillMenuAndSlideshowRows) {
    ProjectModel m = project();
    RowRecipe menu;
    menu.contentType = 2;
    menu.count = 4;
    menu.wide = true;
    menu.letterbox = true;
    buildRow(m, 0, menu);
    RowRecipe slides;
    slides.contentType = 3;
    slides.videoType = 0;
    slides.count = 20;
    slides.seconds = 5;
    slides.audio[0] = 1; // MPEG-1 64
    buildRow(m, 1, slides);
    berechneContent(m);

    // Wide plus letterbox gives the still menu two subpicture streams.
    EXPECT_EQ(m.row(0).Subpictures, 2);
    EXPECT_NEAR(m.row(0).myContentMBitVideo, 9.36, 1e-12);
    EXPECT_NEAR(m.row(0).myContentMBitSubs, 0.08, 1e-12);
    EXPECT_NEAR(m.row(1).myContentMBitVideo, 7.8, 1e-12);
    // The slideshow audio is rate times total time: 0.064 x 5 s x 20 slides = 6.4.
    EXPECT_NEAR(m.row(1).myContentMBitAudio, 6.4, 1e-12);
    EXPECT_EQ(m.row(1).myContentMBitSubs, 0.0);
    // Only the menu adds to the 16:9 menu total, 9.36 + 0.08 = 9.44; the slideshow adds to neither
    // total.
    EXPECT_NEAR(m.Menu16zu9TotalMbit, 9.44, 1e-12);
    EXPECT_EQ(m.Menu4zu3TotalMbit, 0.0);
}

TEST(Calculation, LimitChainWithDvdPlusR) {
    struct Case {
        bool plusR;
        double link4;
        bool warning;
        double average;
    };
    // With DVD+R the video maximum is 9.8 x 81.63 % = 7.99974. Less 6.144 of PCM and 4 x 0.01 of
    // subpictures it is 1.81574, under the minimum 2.0, so both rates become 2.0 and the warning
    // shows. Without DVD+R, 9.8 - 6.144 - 0.04 = 3.616 stays above the minimum.
    const Case cases[] = {
        {true, 9.8 * (81.63 / 100) - 0 - 6.144 - 0.01 * 4, true, 2.0},
        {false, 9.8 - 0 - 6.144 - 0.01 * 4, false, 9.8 - 0 - 6.144 - 0.01 * 4},
    };
    for (const Case& c : cases) {
        ProjectModel m = project();
        RowRecipe s;
        s.seconds = 60;
        s.audio[0] = 26; // PCM 6144
        s.subpictures = 4;
        buildRow(m, 0, s);
        // The row is checked right after the checkbox handler, with no separate berechneContent
        // call.
        ChbDVDPlusRChanged(m, c.plusR);
        const Row& r = m.row(0);
        EXPECT_NEAR(r.MaxDataRateDVDPlusR, c.plusR ? 7.99974 : 9.8, 1e-12);
        EXPECT_EQ(r.display.CanvasAchtung, c.warning);
        EXPECT_EQ(r.AchtungMinDataRate.empty(), !c.warning);
        EXPECT_NEAR(r.MaxAvarageDataRate, c.warning ? 2.0 : c.link4, 1e-12);
        EXPECT_NEAR(r.AvarageDataRate, c.average, 1e-12);
    }
}

TEST(Calculation, SubpictureWarningByDisplayForms) {
    struct Case {
        bool wide, letterbox, panScan;
        int streams;
        bool warning;
    };
    // The warning shows when a row has some subpicture streams but fewer than its display forms
    // need. That is three with wide, letterbox and pan-scan, and two without pan-scan. Having no
    // streams at all raises no warning.
    const Case cases[] = {
        {true, true, true, 2, true},   {true, true, true, 3, false},  {true, true, false, 1, true},
        {true, true, false, 2, false}, {true, true, false, 0, false},
    };
    for (const Case& c : cases) {
        ProjectModel m = project();
        RowRecipe s;
        s.wide = c.wide;
        s.letterbox = c.letterbox;
        s.panScan = c.panScan;
        s.subpictures = c.streams;
        buildRow(m, 0, s);
        berechneContent(m);
        EXPECT_EQ(m.row(0).display.CanvasAchtungSubs, c.warning) << c.streams;
    }
}

// Two 16:9 still menus of 5000 megabits each: both carry the stop sign until one is excluded.
TEST(Calculation, MenuGigabyteLimit) {
    ProjectModel m = project();
    // At this still-image rate each 16:9 menu comes to 5000.01, so the two together pass the limit
    // and both carry the stop sign, while the 4:3 menu alone stays under.
    m.prf.prfMenuBildMBit = 5000;
    for (int i : {0, 1}) {
        RowRecipe s;
        s.contentType = 2;
        s.wide = true;
        buildRow(m, i, s);
    }
    RowRecipe fourByThree;
    fourByThree.contentType = 2;
    buildRow(m, 2, fourByThree);
    berechneContent(m);
    EXPECT_TRUE(m.row(0).display.CanvasStop16zu9);
    EXPECT_TRUE(m.row(1).display.CanvasStop16zu9);
    EXPECT_EQ(m.row(1).Achtung16zu9Menu,
              "The 1Gigabyte-Limit for 16:9 Menu is overshoot! Check your Menu-Properties.");
    EXPECT_FALSE(m.row(2).display.CanvasStop4zu3);
    EXPECT_FALSE(m.row(2).display.CanvasStop16zu9);

    // Once row 1 is excluded, the 16:9 total is 5000.01, which clears the stop sign on both rows
    // and clears the message.
    ContentAusschliessen(m, 1);
    berechneContent(m);
    EXPECT_DOUBLE_EQ(m.Menu16zu9TotalMbit, 5000 + 0.01);
    EXPECT_FALSE(m.row(0).display.CanvasStop16zu9);
    EXPECT_FALSE(m.row(1).display.CanvasStop16zu9);
    EXPECT_TRUE(m.row(1).Achtung16zu9Menu.empty());
}

TEST(Calculation, MenuLimitIsStrict) {
    ProjectModel m = project();
    m.prf.prfMenuBildMBit = 8589.934592;
    m.prf.prfSubMenu4zu3 = 0;
    RowRecipe s;
    s.contentType = 2;
    buildRow(m, 0, s);
    berechneContent(m);
    EXPECT_FALSE(m.row(0).display.CanvasStop4zu3);
    m.prf.prfMenuBildMBit = 8589.935;
    berechneContent(m);
    EXPECT_TRUE(m.row(0).display.CanvasStop4zu3);
}

// A locked menu keeps its results, still counts in the usage summary, adds nothing to the menu
// totals, and its stop sign follows the other menus.
TEST(Calculation, LockedRows) {
    ProjectModel m = project();
    m.prf.prfMenuBildMBit = 5000;
    for (int i : {0, 1}) {
        RowRecipe s;
        s.contentType = 2;
        buildRow(m, i, s);
    }
    berechneContent(m);
    EXPECT_TRUE(m.row(0).display.CanvasStop4zu3);
    // Locking row 0 leaves only row 1's 5000.01 in the menu total, so no row is over, while the
    // usage summary still counts both rows.
    applyEdit(m, Edit::toggle(EditKind::Lock, 0));
    EXPECT_FALSE(m.row(0).ContentOpen);
    EXPECT_NEAR(m.Menu4zu3TotalMbit, 5000.01, 1e-9);
    EXPECT_FALSE(m.row(0).display.CanvasStop4zu3);
    EXPECT_NEAR(m.summary.categoryTotal(SummaryCategory::Menus), 10000, 1e-9);

    // A changed setting reaches the locked row as every other. It keeps only its rate, which its
    // field shows whatever text was put there.
    m.prf.prfMenuBildMBit = 1;
    // A locked row does not parse its field. Its kept rate, 9.79 here, is used and written back
    // over "3,5", while its megabits follow the new setting.
    m.row(0).EditFieldAvarage = "3,5";
    berechneContent(m);
    EXPECT_DOUBLE_EQ(m.row(0).myContentMBitVideo, 1);
    EXPECT_DOUBLE_EQ(m.row(0).AvarageDataRate, 9.79);
    EXPECT_EQ(m.row(0).EditFieldAvarage, "9.79");
    EXPECT_DOUBLE_EQ(m.row(1).myContentMBitVideo, 1);
}

// A locked row keeps its average rate; everything else of it follows the project. Where its
// maximum falls below the kept rate, it shows and is calculated with the maximum and says why.
TEST(Calculation, LockedRowKeepsItsRateWithinItsLimits) {
    ProjectModel m = project();
    // With AC-3 448 the maximum is 9.352, above the 9.00 that the row keeps once it is locked.
    buildRow(m, 0, {.seconds = 3600, .average = "9.00", .audio = {11}}); // maximum 9.352
    calculateSettled(m);
    applyEdit(m, Edit::toggle(EditKind::Lock, 0));
    const Row& r = m.row(0);
    EXPECT_DOUBLE_EQ(r.AvarageDataRate, 9.0);
    EXPECT_FALSE(r.display.averageHeldAtMaximum);

    // Headroom 1 drops the maximum to 8.352, under the kept 9.0. The stored rate stays 9.0, but
    // the field, the display and the megabits use 8.352, shown as 8.35, and averageHeldAtMaximum
    // is set.
    applyEdit(m, Edit::setting(EditKind::DataRateHeadroom, "1")); // maximum 8.352
    EXPECT_DOUBLE_EQ(r.AvarageDataRate, 9.0);
    EXPECT_DOUBLE_EQ(r.MaxAvarageDataRate, 9.8 - 1 - 0.448);
    EXPECT_EQ(r.EditFieldAvarage, "8.35");
    EXPECT_EQ(r.display.EditFieldMaxDataRate, "8.35");
    EXPECT_DOUBLE_EQ(r.myContentMBitVideo, (9.8 - 1 - 0.448) * 1 * 3600);
    EXPECT_TRUE(r.display.averageHeldAtMaximum);

    // The maximum back above the kept rate: the row has its rate again.
    applyEdit(m, Edit::setting(EditKind::DataRateHeadroom, "0.2"));
    EXPECT_EQ(r.EditFieldAvarage, "9.00");
    EXPECT_DOUBLE_EQ(r.myContentMBitVideo, 9.0 * 1 * 3600);
    EXPECT_FALSE(r.display.averageHeldAtMaximum);

    // Unlocked, it reads its field again.
    applyEdit(m, Edit::setting(EditKind::DataRateHeadroom, "1"));
    applyEdit(m, Edit::toggle(EditKind::Lock, 0));
    EXPECT_DOUBLE_EQ(r.AvarageDataRate, 8.35);
    EXPECT_DOUBLE_EQ(r.myContentMBitVideo, 8.35 * 1 * 3600);
    EXPECT_FALSE(r.display.averageHeldAtMaximum);
}

// Every edit ends settled: a rate clamped and written back with two decimals is read back at
// once, as opening the saved file reads it. berechneContent alone keeps the worked example.
TEST(Calculation, EditsEndSettled) {
    ProjectModel m = project();
    buildRow(m, 0, {.seconds = 3600});
    calculateSettled(m);
    // The edit clamps 9.80 to 9.352, writes 9.35 and recalculates from it, which gives 9.35 x 3600
    // = 33660.
    applyEdit(m, Edit::audio(0, 1, 11)); // AC-3 448: the maximum 9.352 clamps 9.80
    EXPECT_TRUE(averageFieldsSettled(m));
    EXPECT_DOUBLE_EQ(m.row(0).AvarageDataRate, 9.35);
    EXPECT_NEAR(m.row(0).myContentMBitVideo, 33660.0, 1e-9);
}

TEST(Calculation, NonNumericAverageRisesToTheMinimumAndAnglesAreCopied) {
    ProjectModel m = project();
    RowRecipe s;
    s.seconds = 100;
    s.angles = 7;
    // Text that does not parse as a number ends at the row's minimum 2.0, which is written back as
    // 2.00.
    s.average = "abc";
    buildRow(m, 0, s);
    berechneContent(m);
    const Row& r = m.row(0);
    EXPECT_DOUBLE_EQ(r.AvarageDataRate, 2.0);
    EXPECT_EQ(r.EditFieldAvarage, "2.00");
    // With seven angles, the 100 s duration, formatted as 00:01:40, is copied into slots 3 to 7;
    // slots past the angle count stay zero.
    for (int k = 3; k <= 7; ++k) EXPECT_EQ(r.SekundeMixedAngleString[k], "00:01:40") << k;
    EXPECT_EQ(r.SekundeMixedAngleString[8], "00:00:00");
    EXPECT_EQ(r.SekundeMixedAngle[9], 0);
}

TEST(Calculation, DataRateHeadroomLowersTheMaximum) {
    ProjectModel m = project();
    // The comma is read as a decimal point, so headroom 1.5 gives 9.8 - 1.5 = 8.3, shown as 8.30.
    m.controls.HeadroomDataRateMbit = "1,5";
    HeadroomGlobalFieldChange(m);
    EXPECT_DOUBLE_EQ(m.row(3).MaxAvarageDataRate, 9.8 - 1.5);
    EXPECT_EQ(m.row(3).EditFieldAvarage, "8.30");
}

} // namespace
