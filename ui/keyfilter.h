#pragma once
// What the window's typed-value fields do with a key: pass it to the field, commit the field
// (Return or keypad Enter), or swallow it. Keys that only move the cursor or select always pass.
// Pure functions of the key event so that every rule can be checked without a window. The fields
// test the key of the event rather than which keys are held down.

class QKeyEvent;

enum class KeyVerdict { Pass, Commit, Swallow };

enum class KeyField {
    Count,   // a row's count: digits only
    Setting, // the five settings fields: digits and the decimal separators
    Time,    // a row's duration or mixed-angle duration, typed as digits without colons
    Average, // a row's average rate
};

// The verdict for a key press in a field of the given kind. `resetting` makes the field take
// every key unchanged; the caller sets it for the fields that do so while a file is read.
KeyVerdict typedValueKey(const QKeyEvent& event, KeyField field, bool resetting = false);
