#include "ui/windowpreferences.h"

#include "prefs/prefsfile.h"

#include <QMessageBox>

namespace {

// The count the file gave the last window, and the one chosen in the preferences window.
struct RunRowCount {
    std::optional<int> read, chosen;
};

RunRowCount& runRowCount() {
    static RunRowCount count;
    return count;
}

} // namespace

std::optional<int> newCalculationMaxIndex() {
    const RunRowCount& c = runRowCount();
    return c.chosen ? c.chosen : c.read;
}

void setNewCalculationMaxIndex(int maxIndex) {
    runRowCount().chosen = clampMaxIndex(maxIndex);
}

StartPreferences readStartPreferences(QWidget* parent, PrefsState& state) {
    // The reader writes into a model; a scratch one carries the values over.
    ProjectModel scratch;
    if (const auto error = PrefsSearch(scratch, state))
        QMessageBox::warning(parent, QStringLiteral("Quorvex"), QString::fromStdString(*error));
    StartPreferences p;
    // A count chosen in the preferences window during the run wins over the file's.
    runRowCount().read = scratch.maxIndex;
    p.maxIndex = newCalculationMaxIndex().value_or(scratch.maxIndex);
    p.rates = scratch.prf;
    p.discHeadroomPercent = scratch.myGBLDiscHeadroomProzent;
    p.dvdPlusRPercent = scratch.prfDVDplusRProzent;
    return p;
}
