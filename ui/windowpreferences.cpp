#include "ui/windowpreferences.h"

#include "prefs/prefsfile.h"

#include <QMessageBox>

StartPreferences readStartPreferences(QWidget* parent, PrefsState& state) {
    // The reader writes into a model; a scratch one carries the values over.
    ProjectModel scratch;
    if (const auto error = PrefsSearch(scratch, state))
        QMessageBox::warning(parent, QStringLiteral("Quorvex"), QString::fromStdString(*error));
    StartPreferences p;
    p.maxIndex = scratch.maxIndex;
    p.rates = scratch.prf;
    p.discHeadroomPercent = scratch.myGBLDiscHeadroomProzent;
    p.dvdPlusRPercent = scratch.prfDVDplusRProzent;
    return p;
}
