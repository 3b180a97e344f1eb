// The steps of the drag fields, their arrows and the sliders turned by the wheel, applied through
// the one edit function.

#include "engine/dragstep.h"
#include "engine/timecode.h"

#include "testutil.h"

#include <gtest/gtest.h>

namespace {

// Applies one step and returns the project after it.
void step(ProjectModel& m, EditKind kind, int row, int direction, bool large = false) {
    // An ASSERT inside a void helper returns only from the helper, so the calling test keeps
    // running after a missing edit.
    const std::optional<Edit> e = dragStepEdit(m, kind, row, direction, large);
    ASSERT_TRUE(e);
    applyEdit(m, *e);
}

} // namespace

// A small step is 1 second and a large one 60. Results are clamped to 0 and 359999, which is
// 99:59:59. The text field is rewritten from the new second count.
TEST(DragStep, DurationStepsAndLimits) {
    struct Case {
        int from, direction;
        bool large;
        int to;
    };
    for (const Case& c : {
             Case{100, +1, false, 101},
             Case{100, -1, false, 99},
             Case{100, +1, true, 160},
             Case{100, -1, true, 40},
             Case{30, -1, true, 0},
             Case{0, -1, false, 0},
             Case{359999, +1, false, 359999},
             Case{359990, +1, true, 359999},
         }) {
        ProjectModel m = testutil::newProject();
        buildRow(m, 0, {.seconds = c.from});
        step(m, EditKind::Duration, 0, c.direction, c.large);
        EXPECT_EQ(m.row(0).SekundeVideo, c.to) << c.from << " " << c.direction << c.large;
        EXPECT_EQ(m.row(0).SekundeVideoString, timecode::fromSeconds(c.to));
    }
}

// Shortening the duration below the mixed-angle part pulls that part down with it. Lengthening it
// again does not restore the earlier value.
TEST(DragStep, DurationPullsTheMixedAngleDurationDown) {
    ProjectModel m = testutil::newProject();
    buildRow(m, 0, {.seconds = 600, .angles = 3, .mixedAngle = true});
    SetTCSekundeMixedAngle(m, 0, "1000"); // 00:10:00, the whole duration
    step(m, EditKind::Duration, 0, -1);
    EXPECT_EQ(m.row(0).SekundeVideo, 599);
    EXPECT_EQ(m.row(0).SekundeMixedAngle2(), 599);
    EXPECT_EQ(m.row(0).SekundeMixedAngleString2(), "00:09:59");
    // Up again, the shorter mixed-angle part stays.
    step(m, EditKind::Duration, 0, +1);
    EXPECT_EQ(m.row(0).SekundeMixedAngle2(), 599);
}

// A large step of 60 from 599 stops at the row's 600-second duration.
TEST(DragStep, MixedAngleDurationStopsAtTheDuration) {
    ProjectModel m = testutil::newProject();
    buildRow(m, 0, {.seconds = 600, .angles = 2, .mixedAngle = true});
    SetTCSekundeMixedAngle(m, 0, "959"); // 00:09:59
    step(m, EditKind::MixedAngleDuration, 0, +1, true);
    EXPECT_EQ(m.row(0).SekundeMixedAngle2(), 600);
    step(m, EditKind::MixedAngleDuration, 0, -1);
    EXPECT_EQ(m.row(0).SekundeMixedAngle2(), 599);
}

// dragStepEdit still returns an edit for a one-angle row, but editApplies refuses it.
TEST(DragStep, MixedAngleDurationOfOneAngleIsNoEdit) {
    ProjectModel m = testutil::newProject();
    buildRow(m, 0, {.seconds = 600});
    const std::optional<Edit> e = dragStepEdit(m, EditKind::MixedAngleDuration, 0, +1, false);
    ASSERT_TRUE(e);
    EXPECT_FALSE(editApplies(m, *e));
}

// The step starts from the field's text, with a comma read as a decimal point. A small step is
// 0.01 and a large one 1.00, and the result is capped at the row's 9.8 maximum. The model carries
// over between cases, so each case sets the field first.
TEST(DragStep, AverageStepsFromTheFieldText) {
    ProjectModel m = testutil::newProject();
    buildRow(m, 0, {.seconds = 600, .average = "5"});
    berechneContent(m);
    struct Case {
        const char* field;
        int direction;
        bool large;
        const char* shown;
    };
    for (const Case& c : {
             Case{"9,8", -1, false, "9.79"},
             Case{"5.00", +1, false, "5.01"},
             Case{"5.00", -1, true, "4.00"},
             Case{"9.80", +1, false, "9.80"}, // the calculation keeps the maximum
             Case{"9.50", +1, true, "9.80"},
         }) {
        m.row(0).EditFieldAvarage = c.field;
        step(m, EditKind::Average, 0, c.direction, c.large);
        EXPECT_EQ(m.row(0).EditFieldAvarage, c.shown) << c.field;
    }
}

// On video type 5 the maximum is 29.4, so 9.81 is not capped. This shows that the 9.80 limit above
// came from the row's type.
TEST(DragStep, AverageFromCommaTextGoesUpByOneHundredth) {
    ProjectModel m = testutil::newProject();
    buildRow(m, 0, {.videoType = 5, .seconds = 600, .average = "5"});
    berechneContent(m);
    m.row(0).EditFieldAvarage = "9,8";
    const std::optional<Edit> e = dragStepEdit(m, EditKind::Average, 0, +1, false);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->text, "9.81");
}

// Slider steps are 1, or 10 when large, clamped to 0 to 100. Stepping down from 0.5 gives 0.
TEST(DragStep, SliderStepsWithinTheTrack) {
    ProjectModel m = testutil::newProject();
    struct Case {
        double from;
        int direction;
        bool large;
        double to;
    };
    for (const Case& c : {Case{50, +1, false, 51}, Case{50, -1, true, 40}, Case{95, +1, true, 100},
                          Case{0.5, -1, false, 0}}) {
        m.controls.KnobHeadroomDataRate = c.from;
        const std::optional<Edit> e =
            sliderStepEdit(m, EditKind::DataRateHeadroomSlider, c.direction, c.large);
        ASSERT_TRUE(e);
        EXPECT_DOUBLE_EQ(e->percent, c.to);
    }
    // RomData is not a slider kind, so no edit is produced.
    EXPECT_FALSE(sliderStepEdit(m, EditKind::RomData, +1, false));
}
