#pragma once
// The disc usage summary (UpdateGraphicAssets): totals per kind of data in megabits, megabytes and
// gigabytes, used and free space, utilisation and the green/red decision.

#include "engine/catalogues.h"
#include "engine/usagesummary.h"

struct ProjectModel;
struct Row;

// Megabits per category; the rows' part sums the included rows, locked or not, in row order.
using CategoryTotals = std::array<double, kSummaryCategoryCount>;
// Adds one row to totals gathered in row order; `kind` is the kind recognised from its name.
void addRowToCategoryTotals(CategoryTotals& totals, const Row& r, catalog::RowKind kind);

// The used space from the category totals: added in the order of the bar, fraction dropped.
double usedMegabits(const CategoryTotals& totals);
// The rule for green totals: the used space stays strictly below the capacity.
inline bool fitsOnDisc(double used, double capacity) {
    return used < capacity;
}

// Brings myROMMBit up to date and fills m.summary. `rowTotals`, when given, holds the rows' part
// as the calculation gathered it while going over the rows.
void UpdateGraphicAssets(ProjectModel& m, const CategoryTotals* rowTotals = nullptr);
// The summary of the model as it stands, updating `s` in place (its label texts keep their
// storage).
void computeUsageSummary(const ProjectModel& m, UsageSummary& s,
                         const CategoryTotals* rowTotals = nullptr);
