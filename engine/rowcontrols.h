#pragma once
// The states of a row's controls, its background picture, its help texts and the small text
// rules of its fields: pure functions of the row, so the window only applies them.

#include <string>
#include <string_view>

struct Row;

struct RowControlStates {
    bool locked = false;
    bool nameField = true, countField = true, timeField = true; // time field and its drag field
    bool contentLabel = true, videoLabel = true;
    bool averageDrag = true;  // CanvDragFieldAvarage
    bool maxRateField = true; // EditFieldMaxDataRate
    bool anglePopup = true;   // PopupAngles
    bool mixedAngleBox = false;
    bool mixedAngleField = false; // EditFieldMinuteMixedAngle and CanvDragFieldMixedAngle
    bool audio[8] = {true, true, true, true, true, true, true, true}; // STAudio1..8
    bool subsPopup = true;
    bool box16zu9 = true, boxLetterbox = true, boxPanScan = true;
    bool aspectIconsOn = true; // _ON pictures; _OFF while locked
    bool trackValues = true;
};

// States by content type, angle rule and video type; everything but the lock and the light is
// disabled on a locked row.
RowControlStates rowControlStates(const Row& r);

// Whether entry `audioIndex` of the audio pop-up can be chosen for the row: the Blu-ray entries
// only on rows of a Blu-ray video type (the pop-up shows them disabled elsewhere).
bool audioEntryEnabled(const Row& r, int audioIndex);

// The panel picture of row j: locked rows and rows of "No Video" inactive; otherwise video-like
// or menu pictures; odd rows light, even rows dark; "EN" pictures unless the language is "de".
// An unrecognised content-type label keeps `current`.
std::string rowBackdropName(const Row& r, int j, std::string_view languageCode,
                            const std::string& current = {});
// Every panel's picture while the window is inactive.
std::string inactiveBackdropName(std::string_view languageCode);

// Help texts that follow the row's content type at each pointer entry. Lines are separated by
// "\n". The mixed-angle field keeps its previous text for menu and slideshow rows.
std::string countFieldHelp(const Row& r);
std::string timeFieldHelp(const Row& r);
std::string mixedAngleFieldHelp(const Row& r, const std::string& previous);
// The average-rate field's help; for a locked row held at its maximum, also why it shows the
// maximum, with the kept rate in the given decimal separator.
std::string averageFieldHelp(const Row& r, char decimalSeparator);

// The count field's rule: a text that sorts at or before "1" (empty, "1", anything starting with
// "0") becomes "1". Returns the text the field shows afterwards.
std::string normalizedCountText(std::string_view text);
// The count a committed count text stands for.
int countValue(std::string_view text);
// An empty name field is filled with the localized "Title", a blank and the row number + 1.
std::string filledNameText(std::string_view text, int rowIndex);
