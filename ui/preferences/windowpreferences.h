#pragma once
// The preferences a new calculation starts from: read from the preferences file (or created
// with the built-in defaults) when the window is created, into the run's one PrefsState.

#include "engine/projectdefaults.h"

struct PrefsState;
class QWidget;

// Reads the preferences file into `prefs`, creating the file when it does not exist. A failure
// is shown in a message box over `parent`; the values read before it (or the built-in defaults)
// are used. Returns newCalculationDefaults(prefs).
ProjectDefaults readStartPreferences(QWidget* parent, PrefsState& prefs);

// What a new calculation starts from: the values in effect, with the row count chosen in the
// preferences window during the run in place of the file's.
ProjectDefaults newCalculationDefaults(const PrefsState& prefs);
