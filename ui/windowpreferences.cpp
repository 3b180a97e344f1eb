/*
 * Fills project defaults through PrefsSearch, shows any error text it returns in a warning box,
 * and returns the defaults either way.
 */
#include "ui/windowpreferences.h"

#include "prefs/prefsfile.h"

#include <QMessageBox>

ProjectDefaults readStartPreferences(QWidget* parent, PrefsState& state) {
    ProjectDefaults d;
    // A set result holds the message, and d is still returned with whatever it holds.
    if (const auto error = PrefsSearch(d, state))
        QMessageBox::warning(parent, QStringLiteral("Quorvex"), QString::fromStdString(*error));
    return d;
}
