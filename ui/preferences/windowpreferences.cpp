#include "ui/preferences/windowpreferences.h"

#include "engine/projectmodel.h"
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

ProjectDefaults readStartPreferences(QWidget* parent, PrefsState& state) {
    ProjectDefaults d;
    if (const auto error = PrefsSearch(d, state))
        QMessageBox::warning(parent, QStringLiteral("Quorvex"), QString::fromStdString(*error));
    // A count chosen in the preferences window during the run wins over the file's.
    runRowCount().read = d.maxIndex;
    d.maxIndex = newCalculationMaxIndex().value_or(d.maxIndex);
    return d;
}
