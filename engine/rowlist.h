#pragma once
// Rows added, removed and reordered. A project has 1 to 100 rows; each operation keeps every
// value of the rows it moves, calculates the project and returns the row it leaves in the
// moved-to place (the window makes it its current row), or nothing when it cannot.

#include <optional>

struct ProjectModel;

namespace rowlist {

// Whether another row fits (fewer than 100 rows).
bool canInsert(const ProjectModel& m);
// Whether a row may go (more than one row).
bool canDelete(const ProjectModel& m);
// Whether row `from` can move by `by` rows (-1 up, +1 down) and stay within the rows.
bool canMove(const ProjectModel& m, int from, int by);

// A fresh row before row `at` (`at` = the row count appends), named as a new calculation names
// the row at its place unless a row has that name already: then "Name N" with the first number
// no row's name has. Returns `at`; changes nothing when it cannot.
std::optional<int> insert(ProjectModel& m, int at);
// Removes row `at`; the rows below move up. Returns the row now at `at`, or the new last row.
std::optional<int> remove(ProjectModel& m, int at);
// Moves row `from` by `by` rows, swapping it with its neighbour. Returns its new place.
std::optional<int> move(ProjectModel& m, int from, int by);

// Whether row `i` holds anything a user entered: a value other than a fresh row's, or a name of
// its own. Such a row is asked about before it is deleted.
bool holdsData(const ProjectModel& m, int i);

} // namespace rowlist
