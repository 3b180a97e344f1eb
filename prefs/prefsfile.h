#pragma once
// The preferences file: the defaults of the per-format rates, the DVD+R percentage, the disc
// headroom and the row count of a new calculation, in
// $XDG_CONFIG_HOME/quorvex/com.quorvexDefault.pref (or ~/.config/quorvex/...). The parsed
// document is kept for the whole run; "Save All As Default" writes the rates back into it.

#include "engine/projectdefaults.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

// The preferences of a run: one object, shared by the calculation windows, the preferences
// window and the file code.
struct PrefsState {
    PrefsState();
    ~PrefsState();
    // The parsed document (xmlPrefsDoc); opaque, the XML library stays inside the prefs code.
    struct Document;
    std::unique_ptr<Document> xmlPrefsDoc;
    std::string path; // the file, once resolved
    // The values the search left in effect. When the file could not be read, "Save All As
    // Default" writes a whole new document from them (and the rates of the moment), keeping the
    // unreadable file beside it as "com.quorvexDefault.pref.bad".
    ProjectDefaults inEffect;
    bool replacesUnreadableFile = false;
    // The row count of new calculations (as the index of the last row) chosen in the
    // preferences window during the run: it wins over the file's until the run ends.
    std::optional<int> chosenMaxIndex;
};

// The file's location from the environment; empty when neither XDG_CONFIG_HOME nor HOME is set.
std::string prefsFilePath();

// Each operation returns the message to show when it fails, or nothing: "Error while reading
// Preferences." or "Error while writing Preferences.", and on a second line the file (or
// folder) and the reason ("…/com.quorvexDefault.pref: Permission denied"). With no preferences
// folder at all (neither XDG_CONFIG_HOME nor HOME set) the message says so, and the search
// leaves the built-in defaults. The values go into a ProjectDefaults.
// Locates the file; reads it (PrefsSetToVariables) or creates it (PrefsCreate).
std::optional<std::string> PrefsSearch(ProjectDefaults& d, PrefsState& state);
// The built-in defaults, a fresh document from them, and the file written.
std::optional<std::string> PrefsCreate(ProjectDefaults& d, PrefsState& state);
// The document's values, by position; values read before a failure stay.
std::optional<std::string> PrefsSetToVariables(ProjectDefaults& d, PrefsState& state);
// Writes the document to the file (atomically).
std::optional<std::string> PrefsSave(PrefsState& state);
// The 30 current rates into the document (built anew as above when it is incomplete), then the
// file written as PrefsSave does.
std::optional<std::string> PrefsUpdate(const FormatRates& prf, PrefsState& state);

// Reads a preferences text as PrefsSearch does with an existing file (used by PrefsSearch and by
// the fuzzing of the reader).
std::optional<std::string> PrefsReadText(std::string_view text, ProjectDefaults& d,
                                         PrefsState& state);

// The row count of a new calculation (as the index of its last row) and the DVD+R percentage
// into the document, so that the next PrefsUpdate writes them with the rates. A document the
// search could not read completely is first built anew from the values in effect.
std::optional<std::string> PrefsSetStartValues(int maxIndex, double dvdPlusRPercent,
                                               PrefsState& state);
// The document as the file holds it.
std::string PrefsText(const PrefsState& state);
