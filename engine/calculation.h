#pragma once
// berechneContent: the per-row calculation of rates and megabits, the menu totals and the
// one-gigabyte menu limit, followed by the usage summary. Every edit runs it in full.

struct ProjectModel;
struct Row;

// Three passes over rows 0..maxIndex (angle durations; rates, clamps, megabits and warnings;
// the menu limit), then the usage summary (UpdateGraphicAssets).
void berechneContent(ProjectModel& m);

// Passes 1 and 2 for one row, whether it is locked or not, without touching the menu totals:
// what the calculation does to a row that is open at that moment. The file reader uses it to
// give each row, locked ones included, its results as it is read.
void calculateRow(ProjectModel& m, int index);

// Pass 1 for one row: angles 3..9 copy angle 2's duration up to the angle count, the others are
// cleared; one angle clears angle 2.
void angleDurations(Row& r);

// The chosen average rate clamped into the row's limits (MaxAvarageDataRate, then MinDataRate),
// as every calculation does it.
double clampedAverageRate(const Row& r, double chosen);

// The video megabits of a Video or Transition row at rate V: the main part plus the part of the
// further angles, each product evaluated left to right. Fit to disc predicts the calculation's
// totals with it, so both must share these exact operations.
struct VideoMegabits {
    double total = 0;
    double angle = 0; // myContentMBitVideoAngle
};
VideoMegabits videoLikeMegabits(const Row& r, double V);
