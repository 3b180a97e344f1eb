/*
 * Checks how the project model sets up a new project and how the popup and time-code setters
 * rewrite a row. Each test starts from testutil::newProject, calls free functions that take the
 * model and a row index, and reads the row's fields back. Some results depend on what was set
 * earlier, for example the mixed-angle part is measured against the video time already set.
 */
#include "engine/newproject.h"
#include "engine/projectmodel.h"
#include "testutil.h"

#include <gtest/gtest.h>

namespace {

TEST(ProjectModel, NewProjectRows) {
    ProjectModel m = testutil::newProject();
    // A default new project has 20 rows, indexes 0 through 19.
    EXPECT_EQ(m.maxIndex, 19);
    for (int i = 0; i <= m.maxIndex; ++i) {
        const Row& r = m.row(i);
        // Names are numbered from 1, so row 0 is "Name 1".
        EXPECT_EQ(r.ContentName, "Name " + std::to_string(i + 1));
        EXPECT_EQ(r.EditFieldName, r.ContentName);
        EXPECT_EQ(r.ContentTypeBez(), "Video");
        EXPECT_EQ(r.VideoTypeBez, "SD MPEG-2 720 x 576");
        EXPECT_EQ(r.AnzahlVideo, 1);
        EXPECT_EQ(r.SekundeVideo, 0);
        EXPECT_EQ(r.Angles, 1);
        EXPECT_EQ(r.Subpictures, 0);
        EXPECT_EQ(r.audio(1).Index, 0);
        EXPECT_DOUBLE_EQ(r.AvarageDataRate, 9.8);
        EXPECT_EQ(r.EditFieldAvarage, "9.80");
    }
    EXPECT_EQ(m.row(20).ContentName, "Name 20"); // beyond maxIndex: SetContentVariables' name
    EXPECT_EQ(m.DiscTypeID, 4);
    EXPECT_DOUBLE_EQ(m.DiscHeadroomValue, 1504);
}

TEST(ProjectModel, MaxIndexFromOutsideIsKeptInRange) {
    // The count is clamped to indexes 0..99, which is 1 to 100 rows; 9 is already in range and
    // passes through unchanged.
    EXPECT_EQ(makeNewProject(-5).maxIndex, 0);
    EXPECT_EQ(makeNewProject(500).maxIndex, 99);
    EXPECT_EQ(makeNewProject(9).maxIndex, 9);
}

TEST(ProjectModel, ContentTypeChangesTheRow) {
    ProjectModel m = testutil::newProject();
    Row& r = m.row(2);
    // Three angles, audio tracks 1 and 3, subpictures and both 16:9 flags give the switch to a
    // menu something to reset.
    SetAnglePopUp(m, 2, 3);
    SetAudioTypePopUp(m, 2, 1, 11);
    SetAudioTypePopUp(m, 2, 3, 26);
    r.Subpictures = 5;
    r.SechzehnZuNeun = r.SechzehnZuNeunPanScan = true;

    SetContentTypePopUp(m, 2, 1); // Motion-Menu
    EXPECT_EQ(r.ContentTypeBez(), "Motion-Menu");
    EXPECT_EQ(r.Angles, 1);
    EXPECT_TRUE(r.PopUpAngleSleep);
    EXPECT_FALSE(r.MixedAngle);
    EXPECT_EQ(r.audio(1).Index, 11); // track 1 stays
    EXPECT_EQ(r.audio(3).Index, 0);
    EXPECT_EQ(r.audio(3).Bez, "");
    EXPECT_EQ(r.audio(3).MBit, 0);
    // The menu type cuts the five subpictures down to 2 rather than clearing them.
    EXPECT_EQ(r.Subpictures, 2);
    EXPECT_DOUBLE_EQ(r.MaxDataRate, 9.8);

    SetContentTypePopUp(m, 2, 3); // Slideshow
    EXPECT_EQ(r.Subpictures, 0);

    r.Subpictures = 0;
    SetContentTypePopUp(m, 2, 4); // Transition, from a slideshow: streams reset
    EXPECT_EQ(r.ContentTypeBez(), "Transition");
    EXPECT_EQ(r.Subpictures, 0);

    r.Subpictures = 4;
    SetContentTypePopUp(m, 2, 0); // Video from a transition: streams kept
    EXPECT_EQ(r.Subpictures, 4);
}

TEST(ProjectModel, VideoTypeAndAngles) {
    ProjectModel m = testutil::newProject();
    Row& r = m.row(0);
    SetVideoTypePopUp(m, 0, 5);
    EXPECT_TRUE(r.SechzehnZuNeun);
    EXPECT_DOUBLE_EQ(r.MinDataRate, 2.0);
    EXPECT_DOUBLE_EQ(r.MaxDataRate, 29.4);
    EXPECT_EQ(r.display.STMinDataRate, "2");
    // Index 2 is refused and the row keeps the type set before it, 5.
    SetVideoTypePopUp(m, 0, 2); // the separator cannot be chosen
    EXPECT_EQ(r.VideoTypeIndex, 5);

    r.SechzehnZuNeun = false;
    // Type 7 leaves SechzehnZuNeun as it was, while type 5 turned it on.
    SetVideoTypePopUp(m, 0, 7);
    EXPECT_FALSE(r.SechzehnZuNeun);

    SetVideoTypePopUp(m, 0, 1);
    // A second angle lowers the peak rate: type 1 goes from 9.8 to 8.0 and type 4 from 29.4 to
    // 24.0. Going back to one angle restores the rate.
    SetAnglePopUp(m, 0, 2);
    EXPECT_DOUBLE_EQ(r.MaxDataRate, 8.0);
    SetAnglePopUp(m, 0, 1);
    EXPECT_DOUBLE_EQ(r.MaxDataRate, 9.8);
    SetVideoTypePopUp(m, 0, 4);
    SetAnglePopUp(m, 0, 2);
    EXPECT_DOUBLE_EQ(r.MaxDataRate, 24.0);
    SetAnglePopUp(m, 0, 1);
    EXPECT_DOUBLE_EQ(r.MaxDataRate, 29.4);
}

TEST(ProjectModel, TimeCodesAndTheMixedAnglePart) {
    ProjectModel m = testutil::newProject();
    Row& r = m.row(0);
    // "1:00:00" is read as hours, minutes and seconds, giving 3600, and is written back
    // zero-padded.
    SetTCSekundeVideo(m, 0, "1:00:00");
    EXPECT_EQ(r.SekundeVideo, 3600);
    EXPECT_EQ(r.SekundeVideoString, "01:00:00");
    SetAnglePopUp(m, 0, 2);
    EXPECT_EQ(r.SekundeMixedAngle2(), 3600);
    EXPECT_FALSE(r.PopUpAngleSleep);

    r.MixedAngle = true;
    // The entry "1000" is read as 10 minutes 00 seconds, so 600 seconds.
    SetTCSekundeMixedAngle(m, 0, "1000");
    EXPECT_EQ(r.SekundeMixedAngle2(), 600);
    EXPECT_EQ(r.SekundeMixedAngleString2(), "00:10:00");
    SetTCSekundeMixedAngle(m, 0, "2:00:00"); // cut to the video time
    EXPECT_EQ(r.SekundeMixedAngle2(), 3600);
    SetTCSekundeMixedAngle(m, 0, "1000");
    // The entry "500" is 5:00, or 300 seconds, below the 600-second angle part, so the part drops
    // to 300.
    SetTCSekundeVideo(m, 0, "500"); // a shorter video pulls the angle part down
    EXPECT_EQ(r.SekundeMixedAngle2(), 300);
    SetTCSekundeVideo(m, 0, "2000");
    EXPECT_EQ(r.SekundeMixedAngle2(), 300); // mixed angle on: the part stays

    r.MixedAngle = false;
    SetTCSekundeMixedAngle(m, 0, "100");
    // The typed "100" is ignored here, and the part matches the video time "2000", which is 20:00
    // or 1200 seconds.
    EXPECT_EQ(r.SekundeMixedAngle2(), 1200); // mixed angle off: follows the video
}

TEST(ProjectModel, TvStandardRefillsVideoTexts) {
    ProjectModel m = testutil::newProject();
    SetVideoTypePopUp(m, 1, 3);
    m.PAL = false;
    // Rebuilding after turning PAL off rewrites every row's text from the NTSC list, both the
    // default row 0 and row 1 with type 3.
    BuildVideoTypePopUp(m);
    EXPECT_EQ(m.row(0).VideoTypeBez, "SD MPEG-2 720 x 480");
    EXPECT_EQ(m.row(1).VideoTypeBez, "HD H.264    720 x 480p");
}

TEST(ProjectModel, ExcludeAndLock) {
    ProjectModel m = testutil::newProject();
    ContentAusschliessen(m, 4);
    EXPECT_FALSE(m.row(4).ContentBerechne);
    // Each call toggles ContentBerechne, so the second call includes the row again.
    ContentAusschliessen(m, 4);
    EXPECT_TRUE(m.row(4).ContentBerechne);
    LockUnlock(m, 4);
    EXPECT_FALSE(m.row(4).ContentOpen);
}

} // namespace
