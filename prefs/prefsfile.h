#pragma once
// The preferences file: the defaults of the per-format rates, the DVD+R percentage, the disc
// headroom and the row count of a new calculation, in
// $XDG_CONFIG_HOME/quorvex/com.quorvexDefault.pref (or ~/.config/quorvex/...). The parsed
// document is kept for the whole run; "Save All As Default" writes the rates back into it.

#include <pugixml.hpp>

#include <optional>
#include <string>
#include <string_view>

struct ProjectModel;

struct PrefsState {
    pugi::xml_document xmlPrefsDoc;
    std::string path; // the file, once resolved
};

// The file's location from the environment; empty when neither XDG_CONFIG_HOME nor HOME is set.
std::string prefsFilePath();

// Each operation returns the message to show when it fails, or nothing.
// Locates the file; reads it (PrefsSetToVariables) or creates it (PrefsCreate).
std::optional<std::string> PrefsSearch(ProjectModel& m, PrefsState& state);
// The built-in defaults into the model, a fresh document from them, and the file written.
std::optional<std::string> PrefsCreate(ProjectModel& m, PrefsState& state);
// The document's values into the model, by position; values read before a failure stay.
std::optional<std::string> PrefsSetToVariables(ProjectModel& m, PrefsState& state);
// Writes the document to the file (atomically).
std::optional<std::string> PrefsSave(PrefsState& state);
// The 30 current rates into the document, then the file written as PrefsSave does.
std::optional<std::string> PrefsUpdate(const ProjectModel& m, PrefsState& state);

// Reads a preferences text into the model as PrefsSearch does with an existing file (used by
// PrefsSearch and by the fuzzing of the reader).
std::optional<std::string> PrefsReadText(std::string_view text, ProjectModel& m, PrefsState& state);

// The row count of a new calculation (as the index of its last row) and the DVD+R percentage
// into the document, so that the next PrefsUpdate writes them with the rates. Nothing changes
// when the document lacks either element.
std::optional<std::string> PrefsSetStartValues(int maxIndex, double dvdPlusRPercent,
                                               PrefsState& state);
// The document as the file holds it.
std::string PrefsText(const PrefsState& state);
