/*
 * Checks the disc usage summary: used and free space shown as MBit, MB and GB, the utilisation
 * text and the fits flag for a DVD-5. The values come from berechneContent and the headroom, ROM
 * and edit handlers.
 */
#include "engine/summary.h"
#include "testutil.h"

#include "engine/edit.h"

#include <gtest/gtest.h>

namespace {

TEST(Summary, EmptyDvdFive) {
    ProjectModel m = testutil::newProject();
    const UsageSummary& s = m.summary;
    // 1504 MBit divided by 8 gives 188 MB. 188 MB over 1024 gives 0.18 GB, shown without a leading
    // zero. Free space of 36096 puts the disc at 37600 MBit, and 1504 of that is 4 %.
    EXPECT_EQ(s.usedLabels.mbit, "1504.00 MBit");
    EXPECT_EQ(s.usedLabels.mb, "188.00 MB");
    EXPECT_EQ(s.usedLabels.gb, ".18 GB");
    EXPECT_EQ(s.freeLabels.mbit, "36096.00 MBit");
    EXPECT_EQ(s.utilisationText, "4.00 % ");
    EXPECT_TRUE(s.fits);
    EXPECT_EQ(s.labels[0].mbit, "1504.00 MBit");
    EXPECT_EQ(s.labels[1].mbit, ".00 MBit");
}

// 40000 megabits used on a DVD-5: red, 106.38 %, free shown with its minus sign.
TEST(Summary, OverfullDisc) {
    const ProjectModel m = testutil::overfullDvd5();
    const UsageSummary& u = m.summary;
    EXPECT_DOUBLE_EQ(u.used, 40000);
    EXPECT_EQ(u.freeLabels.mbit, "-2400.00 MBit");
    EXPECT_EQ(u.freeLabels.mb, "-300.00 MB");
    EXPECT_EQ(u.freeLabels.gb, "-.28 GB"); // 2^30 bytes
    EXPECT_FALSE(u.fits);
    // 40000 / 37600 = 106.38 %.
    EXPECT_EQ(u.utilisationText, "106.38 % ");
}

TEST(Summary, ExactCapacityIsRed) {
    ProjectModel m = testutil::newProject();
    m.controls.DiscHeadroomMbit = "37599";
    HeadroomGlobalDiscFieldChange(m);
    m.controls.RomDataValue = "1";
    ROMFieldChange(m); // limit is 1 megabit: ROM = 1
    EXPECT_DOUBLE_EQ(m.myROMMBit1, 1);
    EXPECT_DOUBLE_EQ(m.summary.used, 37600);
    EXPECT_EQ(m.summary.utilisationText, "100.00 % ");
    // Use equal to the full 37600 does not fit, so fitting needs strictly less.
    EXPECT_FALSE(m.summary.fits);
}

TEST(Summary, ExcludedRowsAndTruncatedUsedSpace) {
    ProjectModel m = testutil::newProject();
    m.controls.DiscHeadroomProzent = "0";
    HeadroomGlobalDiscProzentChange(m);
    RowRecipe s;
    s.seconds = 11;
    s.average = "9.19"; // 101.09 megabits
    buildRow(m, 0, s);
    buildRow(m, 1, s);
    ContentAusschliessen(m, 1);
    berechneContent(m);
    EXPECT_NEAR(m.summary.categoryTotal(SummaryCategory::Video), 101.09, 1e-9);
    // Row 1 is left out. Row 0's 101.09 is shown cut down to 101.00, not rounded.
    EXPECT_EQ(m.summary.usedLabels.mbit, "101.00 MBit");
}

TEST(Summary, LockedIncludedRowCountsWithItsLastResults) {
    ProjectModel m = testutil::newProject();
    RowRecipe s;
    s.seconds = 100;
    buildRow(m, 0, s);
    berechneContent(m);
    applyEdit(m, Edit::toggle(EditKind::Lock, 0));
    // 100 seconds at the default 9.8 gives 980, which stays counted after locking.
    EXPECT_NEAR(m.summary.categoryTotal(SummaryCategory::Video), 980, 1e-9);
}

} // namespace
