#pragma once
// The preferences a new calculation starts from: read from the preferences file (or created
// with the built-in defaults) when the window is created.

#include "engine/projectdefaults.h"

#include <optional>

struct PrefsState;
class QWidget;

// Reads the preferences file into `state`, creating the file when it does not exist. A failure
// is shown in a message box over `parent`; the values read before it (or the built-in defaults)
// are used.
ProjectDefaults readStartPreferences(QWidget* parent, PrefsState& state);

// The row count (as the index of the last row) new calculations of this run start with: the
// one chosen in the preferences window, else the one the preferences file gave the last window
// that read it; nothing before either.
std::optional<int> newCalculationMaxIndex();
void setNewCalculationMaxIndex(int maxIndex);
