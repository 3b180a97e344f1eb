/*
 * Reads the preferences at start, warning over the parent window on failure, and derives the
 * defaults a new calculation starts from.
 */
#include "ui/preferences/windowpreferences.h"

#include "prefs/prefsfile.h"

#include <QMessageBox>

ProjectDefaults readStartPreferences(QWidget* parent, PrefsState& prefs) {
    ProjectDefaults d;
    if (const auto error = PrefsSearch(d, prefs))
        QMessageBox::warning(parent, QStringLiteral("Quorvex"), QString::fromStdString(*error));
    return newCalculationDefaults(prefs);
}

ProjectDefaults newCalculationDefaults(const PrefsState& prefs) {
    ProjectDefaults d = prefs.inEffect;
    // A row count chosen during the run replaces the file's; with none chosen, the value in effect
    // stays.
    d.maxIndex = prefs.chosenMaxIndex.value_or(d.maxIndex);
    return d;
}
