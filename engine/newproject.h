#pragma once
// A new calculation: the initial values of the settings and the rows, the construction the window
// makes when it opens an empty project, the row a new calculation has at a place, and the
// preferences a calculation takes over and carries.

#include "engine/projectdefaults.h"
#include "engine/projectmodel.h"

// Initial values of the settings and of rows 0 to 99 (names "Name 0", "Name 1", ...).
void SetContentVariables(ProjectModel& m);
// Its two halves, for a model that is built row by row (the file reader builds only the rows the
// file holds): the settings alone, and the initial values of one row.
void SetContentSettings(ProjectModel& m);
Row initialContentRow(int index);
// The model side of building a new project: rows 0..maxIndex named "Name 1", "Name 2", ...,
// the video types shown for the standard, DVD-5 selected, the headroom applied and the project
// calculated.
void OpenEmptyProject(ProjectModel& m);
// The row a new calculation with `m`'s settings (its TV standard and DVD+R state)
// has at `position` ("Name 3" at position 2), before it is calculated.
Row newCalculationRow(const ProjectModel& m, int position);
// A whole new project: the initial values, then the construction above, with the given
// preferences (the built-in ones by default).
ProjectModel makeNewProject(const ProjectDefaults& defaults = {});
// The same with the built-in preferences and `maxIndex` + 1 rows.
ProjectModel makeNewProject(int maxIndex);

// The defaults a model carries.
ProjectDefaults projectDefaultsOf(const ProjectModel& m);
// Puts the defaults into a model: the row count (kept within the rows that exist), the rates,
// the two percentages and the separator.
void applyProjectDefaults(ProjectModel& m, const ProjectDefaults& d);
