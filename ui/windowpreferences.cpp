#include "ui/windowpreferences.h"

#include "prefs/prefsfile.h"

#include <QMessageBox>

namespace {

std::optional<int>& runMaxIndex() {
    static std::optional<int> maxIndex;
    return maxIndex;
}

} // namespace

std::optional<int> newCalculationMaxIndex() {
    return runMaxIndex();
}

void setNewCalculationMaxIndex(int maxIndex) {
    runMaxIndex() = clampMaxIndex(maxIndex);
}

StartPreferences readStartPreferences(QWidget* parent, PrefsState& state) {
    // The reader writes into a model; a scratch one carries the values over.
    ProjectModel scratch;
    if (const auto error = PrefsSearch(scratch, state))
        QMessageBox::warning(parent, QStringLiteral("Quorvex"), QString::fromStdString(*error));
    StartPreferences p;
    p.maxIndex = scratch.maxIndex;
    // The file is read again for every new calculation; a count chosen since the first wins.
    if (const auto chosen = newCalculationMaxIndex())
        p.maxIndex = *chosen;
    else
        setNewCalculationMaxIndex(p.maxIndex);
    p.rates = scratch.prf;
    p.discHeadroomPercent = scratch.myGBLDiscHeadroomProzent;
    p.dvdPlusRPercent = scratch.prfDVDplusRProzent;
    return p;
}
