#pragma once
// Fit to disc: the highest common average rate that still leaves the disc green, and how the
// project fares on each of the disc types.
//
// Rows taking part are the included, unlocked Video and Transition rows (or only one of them).
// Each gets the common rate x held within its own range as its two-decimal average-rate text:
// from its minimum rate rounded up to the cent to its maximum average rate rounded down to the
// cent (a maximum a representation error below a cent counts as that cent: 28.759999999999998
// is 28.76). x is the largest rate on the cent grid for which the normal calculation keeps the
// totals green; a row that x would take below its minimum is held at its minimum while the
// others take the rest. Then, in row order, each row at x is raised once to x + 0.01 where the
// disc still fits. The fit fails only when every taking-part row at its minimum overfills.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct ProjectModel;

// What holds a row's rate after a fit.
enum class FitLimit {
    DiscSpace,   // a higher rate would overfill the disc
    MaximumRate, // the row is at its maximum average rate
    MinimumRate, // the common rate lies below the row's minimum: the row is held at its minimum
    Fixed,       // locked, excluded, not a Video or Transition row, or not the row being fitted
};

enum class FitOutcome {
    Fitted,
    NothingToFit, // no row takes part
    DoesNotFit,   // even every row at its minimum overfills the disc; nothing was changed
};

struct FitRow {
    FitLimit limitedBy = FitLimit::Fixed;
    double rateBefore = 0; // AvarageDataRate before the fit
    double rate = 0;       // and after it (the same when the fit failed)
};

struct FitResult {
    FitOutcome outcome = FitOutcome::NothingToFit;
    int commonRateHundredths = 0; // x, in hundredths of a MBit/s
    bool allAtMaximum = false;    // every taking-part row reached its maximum
    std::vector<FitRow> rows;     // one per row, 0..maxIndex
    int rowsChanged = 0;          // rows whose average-rate text changed
    double used = 0;              // megabits after the fit, or as the project stands
    double free = 0;
    double overMbit = 0; // DoesNotFit: how far every row at its minimum overfills the disc

    bool fitted() const { return outcome == FitOutcome::Fitted; }
    double commonRate() const { return commonRateHundredths / 100.0; }
};

// The range in cents a row takes part with: its minimum rounded up, its maximum average rate
// rounded down, allowing for the representation error.
std::int64_t minimumRateCents(double minimumRate);
std::int64_t maximumRateCents(double maximumRate);

// Fits the project (or only row `onlyRow`) to its disc. The model is left fitted and calculated
// when the result is Fitted, and exactly as it was otherwise.
FitResult fitToDisc(ProjectModel& m, std::optional<int> onlyRow = {});

// One disc type for the project as it stands: what choosing it in the disc-type pop-up would show
// (the model itself for the current type), and the common rate a fit would give there.
struct DiscComparison {
    int discTypeID = 0;
    std::string name; // the catalogue name, runs of blanks included
    int capacityMbit = 0;
    double used = 0;
    double free = 0;
    double utilisation = 0; // percent
    bool fits = false;
    bool current = false;
    std::optional<double> fitRate; // MBit/s; none when a fit would fail or no row takes part
    bool fitAllAtMaximum = false;  // there every taking-part row would reach its maximum
};

// Every disc type in catalogue order. The model is not changed.
std::vector<DiscComparison> compareDiscs(const ProjectModel& m);

// The localized name of a limit ("disc space", "maximum rate", "minimum rate", "fixed").
const std::string& fitLimitText(FitLimit limit);
// The localized one-line outcome of a fit, numbers with the given decimal separator.
std::string fitMessage(const FitResult& result, char decimalSeparator);
