// Edits that change nothing: a field left with the text it shows makes no change at all, even
// where the rate is a clamped one that its two-decimal field shows rounded.

#include "engine/edit.h"

#include "testutil.h"

#include <gtest/gtest.h>

namespace {

// Rows whose rates are clamped by a data-rate headroom of 0.2 MBit/s: row 0's field shows 9.54
// for its maximum of 9.536.
ProjectModel clampedProject() {
    ProjectModel m = testutil::newProject(2);
    buildRow(m, 0, {.seconds = 3600, .audio = {1}});
    buildRow(m, 1, {.seconds = 600, .angles = 2, .mixedAngle = true});
    berechneContent(m);
    applyEdit(m, Edit::setting(EditKind::DataRateHeadroom, "0.2"));
    return m;
}

TEST(Edit, FieldLeftAsItShowsChangesNothing) {
    const ProjectModel start = clampedProject();
    const Row& r0 = start.row(0);
    const Row& r1 = start.row(1);
    const DiscControls& c = start.controls;
    const Edit cases[] = {
        Edit::typed(EditKind::Duration, 0, r0.SekundeVideoString),
        Edit::typed(EditKind::Average, 0, r0.EditFieldAvarage),
        Edit::typed(EditKind::Count, 0, r0.EditFieldAnzahl),
        Edit::typed(EditKind::Name, 0, r0.ContentName),
        Edit::typed(EditKind::MixedAngleDuration, 1, r1.SekundeMixedAngleString2()),
        Edit::setting(EditKind::DiscHeadroomPercent, c.DiscHeadroomProzent),
        Edit::setting(EditKind::DiscHeadroomMbit, c.DiscHeadroomMbit),
        Edit::setting(EditKind::DataRateHeadroom, c.HeadroomDataRateMbit),
        Edit::setting(EditKind::RomData, c.RomDataValue),
        Edit::choice(EditKind::Subpictures, 0, r0.Subpictures),
    };
    for (const Edit& e : cases) {
        ProjectModel m = start;
        applyEdit(m, e);
        EXPECT_FALSE(compareModels(start, m).model) << editName(e.kind);
    }
}

TEST(Edit, ARealChangeStillCalculatesEveryRow) {
    ProjectModel m = clampedProject();
    const ProjectModel start = m;
    applyEdit(m, Edit::typed(EditKind::Duration, 0, "020000"));
    const EditChanges changes = compareModels(start, m);
    EXPECT_TRUE(changes.rows.test(0));
    EXPECT_EQ(m.row(0).SekundeVideo, 7200);
    EXPECT_NE(m.summary, start.summary);
}

} // namespace
