#pragma once
// berechneContent: the per-row calculation of rates and megabits, the menu totals and the
// one-gigabyte menu limit, followed by the usage summary. Every edit runs it in full.
//
// The results are a function of the project's values, not of its history: the settings, the
// per-format rates and each row's values (for a locked row the rate it keeps) decide every
// rate, megabit, warning and total. After any sequence of edits the model holds what opening its
// saved file gives, and what any other order of edits reaching the same values gives. So a
// locked row keeps only its average rate (no fit, clamp or setting moves it) and is calculated
// like every other row with that rate, held within its limits; and every edit ends settled
// (calculateSettled): a rate the calculation clamped and wrote back with two decimals has been
// read back from its field, as opening the file reads it.

struct ProjectModel;
struct Row;

// Three passes over rows 0..maxIndex (angle durations; rates, clamps, megabits and warnings;
// the menu limit), then the usage summary (UpdateGraphicAssets).
void berechneContent(ProjectModel& m);

// Whether another run would leave every rate as it is: each open row's field reads back, held
// within the row's limits, as the rate the last run gave it.
bool averageFieldsSettled(const ProjectModel& m);
// Runs berechneContent once more when the last run left a field that reads back differently
// (a clamped rate written with two decimals): after it the project is what its file opens as.
// Returns whether it ran.
bool settleAverageFields(ProjectModel& m);
// berechneContent, settled.
void calculateSettled(ProjectModel& m);

// Pass 1 for one row: angles 3..9 copy angle 2's duration up to the angle count, the others are
// cleared; one angle clears angle 2.
void angleDurations(Row& r);

// The chosen average rate clamped into the row's limits (MaxAvarageDataRate, then MinDataRate),
// as every calculation does it. For a locked row, the rate it is calculated with: its kept
// rate (AvarageDataRate) held within its limits.
double clampedAverageRate(const Row& r, double chosen);

// The video megabits of a Video or Transition row at rate V: the main part plus the part of the
// further angles, each product evaluated left to right. Fit to disc predicts the calculation's
// totals with it, so both must share these exact operations.
struct VideoMegabits {
    double total = 0;
    double angle = 0; // myContentMBitVideoAngle
};
VideoMegabits videoLikeMegabits(const Row& r, double V);
