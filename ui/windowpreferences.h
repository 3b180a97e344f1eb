#pragma once
// The preferences a new calculation starts from: read from the preferences file (or created
// with the built-in defaults) when the window is created.

#include "engine/projectdefaults.h"

struct PrefsState;
class QWidget;

// Reads the preferences file into `state`, creating the file when it does not exist. A failure
// is shown in a message box over `parent`; the values read before it (or the built-in defaults)
// are used.
ProjectDefaults readStartPreferences(QWidget* parent, PrefsState& state);
