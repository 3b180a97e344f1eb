// Rows inserted, deleted and moved: every other row keeps its values, the totals follow, and the
// limits of 1 and 100 rows hold.

#include "engine/newproject.h"
#include "engine/rowlist.h"

#include "testutil.h"

#include <gtest/gtest.h>

namespace {

using testutil::newProject;

// A small project with three rows that hold data.
ProjectModel threeFilms() {
    // newProject(4) gives five rows. Data goes into rows 0, 1 and 3, while rows 2 and 4 stay as
    // created.
    ProjectModel m = newProject(4);
    buildRow(m, 0, {.seconds = 3600, .audio = {1}});
    buildRow(m, 1, {.seconds = 1800, .subpictures = 2});
    buildRow(m, 3, {.contentType = catalog::kMotionMenu, .seconds = 120});
    // Both name fields are set because row comparison covers each of them.
    m.row(1).ContentName = m.row(1).EditFieldName = "Making of";
    // A clamped average rate is read back from its two-decimal field by the next calculation:
    // the second one leaves the project as every later one will.
    berechneContent(m);
    berechneContent(m);
    return m;
}

bool sameRowsAndTotals(const ProjectModel& a, const ProjectModel& b) {
    // Only rows up to maxIndex and the summary are compared.
    if (a.maxIndex != b.maxIndex || !(a.summary == b.summary)) return false;
    for (int i = 0; i <= a.maxIndex; ++i)
        if (!(a.row(i) == b.row(i))) return false;
    return true;
}

TEST(RowList, InsertedRowIsTheRowANewCalculationHasThere) {
    ProjectModel m = threeFilms();
    const ProjectModel before = m;
    // insert returns the index of the new row.
    EXPECT_EQ(rowlist::insert(m, 2), 2);

    EXPECT_EQ(m.rowCount(), before.rowCount() + 1);
    // "Name 3" is taken: the new row has the first name no row has.
    Row fresh = makeNewProject(m.maxIndex).row(2);
    // Row 1 was renamed, so among Name 1, Making of, Name 3, Name 4 and Name 5 the first free name
    // is Name 2.
    fresh.ContentName = fresh.EditFieldName = "Name 2";
    EXPECT_EQ(m.row(2), fresh);
    for (int i = 0; i <= before.maxIndex; ++i)
        EXPECT_EQ(m.row(i < 2 ? i : i + 1), before.row(i)) << "row " << i;
    // A fresh row takes nothing: the disc is used as before.
    EXPECT_EQ(m.summary, before.summary);
}

TEST(RowList, InsertedRowTakesANameNoRowHas) {
    ProjectModel m = newProject(4); // Name 1 .. Name 5
    ASSERT_TRUE(rowlist::insert(m, 1));
    // Name 1 through Name 5 are taken, so the new row gets Name 6.
    EXPECT_EQ(m.row(1).ContentName, "Name 6");
    m.row(0).ContentName = "Intro";
    ASSERT_TRUE(rowlist::insert(m, 0));
    // Renaming row 0 to Intro freed Name 1. The next insert then finds Name 1 through Name 6 taken
    // and uses Name 7 in both fields.
    EXPECT_EQ(m.row(0).ContentName, "Name 1");
    ASSERT_TRUE(rowlist::insert(m, 0));
    EXPECT_EQ(m.row(0).ContentName, "Name 7");
    EXPECT_EQ(m.row(0).EditFieldName, "Name 7");
}

TEST(RowList, AppendedRowComesLast) {
    ProjectModel m = threeFilms();
    // Inserting at rowCount appends: five rows become six, and the returned index is the old
    // count, 5.
    EXPECT_EQ(rowlist::insert(m, m.rowCount()), m.rowCount());
    EXPECT_EQ(m.rowCount(), 6);
    EXPECT_EQ(m.row(m.maxIndex).ContentName, "Name " + std::to_string(m.rowCount()));
}

TEST(RowList, DeletedRowLeavesTheTotals) {
    ProjectModel m = threeFilms();
    EXPECT_EQ(rowlist::remove(m, 1), 1);

    // The same project built without the making-of.
    ProjectModel expected = newProject(3);
    buildRow(expected, 0, {.seconds = 3600, .audio = {1}});
    buildRow(expected, 2, {.contentType = catalog::kMotionMenu, .seconds = 120});
    // The rows after the deleted one keep their names, Name 3 through Name 5, rather than being
    // renumbered.
    expected.row(1).ContentName = expected.row(1).EditFieldName = "Name 3";
    expected.row(2).ContentName = expected.row(2).EditFieldName = "Name 4";
    expected.row(3).ContentName = expected.row(3).EditFieldName = "Name 5";
    berechneContent(expected);
    berechneContent(expected);
    EXPECT_TRUE(sameRowsAndTotals(m, expected));
}

TEST(RowList, DeletingTheLastRowMakesTheRowAboveCurrent) {
    ProjectModel m = threeFilms();
    const int last = m.maxIndex;
    // remove returns the row that becomes current; removing the last row selects the one above it.
    EXPECT_EQ(rowlist::remove(m, last), last - 1);
    EXPECT_EQ(m.maxIndex, last - 1);
}

TEST(RowList, MovedRowKeepsEveryValueAndMovingBackRestoresTheProject) {
    ProjectModel m = threeFilms();
    const ProjectModel before = m;
    // A move by one place swaps the row with its neighbour and returns the row's new index.
    EXPECT_EQ(rowlist::move(m, 1, +1), 2);
    EXPECT_EQ(m.row(2), before.row(1));
    EXPECT_EQ(m.row(1), before.row(2));
    ASSERT_TRUE(rowlist::move(m, 2, -1));
    EXPECT_TRUE(sameRowsAndTotals(m, before));
}

TEST(RowList, InsertThenDeleteGivesTheSameRowsAndTotals) {
    ProjectModel m = threeFilms();
    const ProjectModel before = m;
    ASSERT_TRUE(rowlist::insert(m, 1));
    EXPECT_EQ(rowlist::remove(m, 1), 1);
    EXPECT_TRUE(sameRowsAndTotals(m, before));
}

struct Refused {
    const char* what;
    int rows;
    bool (*op)(ProjectModel&);
};

TEST(RowList, OperationsOutsideTheLimitsChangeNothing) {
    // Each operation returns an optional, and no value means the request was refused. The model
    // must also compare equal to its copy taken before.
    const Refused cases[] = {
        {"insert into 100 rows", 100,
         [](ProjectModel& m) { return rowlist::insert(m, 0).has_value(); }},
        {"append to 100 rows", 100,
         [](ProjectModel& m) { return rowlist::insert(m, m.rowCount()).has_value(); }},
        {"insert past the end", 5,
         [](ProjectModel& m) { return rowlist::insert(m, 6).has_value(); }},
        {"insert before the start", 5,
         [](ProjectModel& m) { return rowlist::insert(m, -1).has_value(); }},
        {"delete the only row", 1,
         [](ProjectModel& m) { return rowlist::remove(m, 0).has_value(); }},
        {"delete past the end", 5,
         [](ProjectModel& m) { return rowlist::remove(m, 5).has_value(); }},
        {"move the first row up", 5,
         [](ProjectModel& m) { return rowlist::move(m, 0, -1).has_value(); }},
        {"move the last row down", 5,
         [](ProjectModel& m) { return rowlist::move(m, 4, +1).has_value(); }},
        {"move by two", 5, [](ProjectModel& m) { return rowlist::move(m, 1, 2).has_value(); }},
    };
    for (const Refused& c : cases) {
        // newProject takes the highest index, so a project of n rows is built with n - 1.
        ProjectModel m = newProject(c.rows - 1);
        const ProjectModel before = m;
        EXPECT_FALSE(c.op(m)) << c.what;
        EXPECT_EQ(m, before) << c.what;
    }
    // The limits themselves are allowed.
    ProjectModel m = newProject(98);
    // With 99 rows, appending at index 99 is allowed and reaches the 100-row limit.
    EXPECT_TRUE(rowlist::insert(m, 99));
    EXPECT_EQ(m.rowCount(), 100);
}

TEST(RowList, HoldsDataWhenTheUserEnteredSomething) {
    struct Case {
        const char* what;
        void (*change)(ProjectModel&);
        bool holds;
    };
    // A row counts as holding data only after a user change: its own name, a duration, an audio
    // track, a menu type or exclusion. A generated name or a plain move or insert does not count.
    const Case cases[] = {
        {"a fresh row", [](ProjectModel&) {}, false},
        {"a fresh row moved elsewhere", [](ProjectModel& m) { rowlist::move(m, 2, -1); }, false},
        {"an inserted row", [](ProjectModel& m) { rowlist::insert(m, 2); }, false},
        {"a name of its own",
         [](ProjectModel& m) { m.row(2).ContentName = m.row(2).EditFieldName = "Trailer"; }, true},
        {"a duration", [](ProjectModel& m) { buildRow(m, 2, {.seconds = 60}); }, true},
        {"an audio track", [](ProjectModel& m) { buildRow(m, 2, {.audio = {3}}); }, true},
        {"a menu", [](ProjectModel& m) { buildRow(m, 2, {.contentType = catalog::kMotionMenu}); },
         true},
        {"left out of the totals", [](ProjectModel& m) { m.row(2).ContentBerechne = false; }, true},
    };
    for (const Case& c : cases) {
        ProjectModel m = newProject(4);
        c.change(m);
        // The totals are recalculated before holdsData is asked.
        berechneContent(m);
        EXPECT_EQ(rowlist::holdsData(m, 2), c.holds) << c.what;
    }
}

} // namespace
