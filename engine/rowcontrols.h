#pragma once
// Which of a row's controls take a change, and the small text rules of its fields: pure
// functions of the row, which the edits hold to and the window shows. How a row looks (its
// picture, its help texts) is in presentation/rowpresentation.h.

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

// The count field's rule: a text that sorts at or before "1" (empty, "1", anything starting with
// "0") becomes "1". Returns the text the field shows afterwards.
std::string normalizedCountText(std::string_view text);
// The count a committed count text stands for.
int countValue(std::string_view text);
// An empty name field is filled with the localized "Title", a blank and the row number + 1.
std::string filledNameText(std::string_view text, int rowIndex);
