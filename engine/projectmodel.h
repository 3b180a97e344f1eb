#pragma once
// The project model: the project's settings, the per-format rates, the disc-setting fields and
// one record per asset row, plus the results of the last calculation. The window owns one for its
// lifetime; the file reader, the command-line report and the tests build their own.
//
// Names follow the model tables of the program (German, misspellings included) so that a rule
// reads the same in the code as in the design notes.
//
// Numbers in the model's texts (fields, labels, totals) are written with a point, as its files and
// reports write them; the window shows them with the user's decimal separator
// (presentation/numbertext.h).

#include "engine/catalogues.h"
#include "engine/formatrates.h"
#include "engine/projectdefaults.h"
#include "engine/usagesummary.h"

#include <array>
#include <string>
#include <vector>

// One audio track of a row. `MBit` holds the format's rate in kilobit per second (an integer,
// despite its name).
struct AudioTrack {
    bool operator==(const AudioTrack&) const = default;
    int Index = 0;
    std::string Bez;
    int MBit = 0;
    int Sec = 0;
    std::string SecString = "00:00:00";
};

// What the calculation shows on a row, recorded so that the window only copies it. A locked row
// keeps the display of its last calculation.
struct RowDisplay {
    bool operator==(const RowDisplay&) const = default;
    std::string EditFieldMaxDataRate;      // the maximum average rate, "######.00"
    std::string StaticTextVideoTrackValue; // megabits, "######.00 MBit"
    std::string StaticTextAudioTrackValue;
    std::string StaticTextSubsTrackValue;
    std::string StaticTextTotalTrackValue;
    std::string STMaxDataRate;      // the DVD+R maximum in the general number form (hidden label)
    std::string STMinDataRate;      // the video type's minimum (hidden label)
    bool CanvasAchtung = false;     // minimum rate undershot
    bool CanvasAchtungSubs = false; // fewer subpicture streams than display forms
    bool CanvasStop4zu3 = false;    // 4:3 menus over one gigabyte
    bool CanvasStop16zu9 = false;   // 16:9 menus over one gigabyte
    // A locked row whose kept rate lies above its maximum: the average-rate field shows the
    // maximum, in the warning colour (averageFieldHelp says why).
    bool averageHeldAtMaximum = false;
};

struct Row {
    bool operator==(const Row&) const = default;
    // Identity and state
    std::string ContentName;
    bool ContentBerechne = true;            // counts in the totals (the row's light)
    bool ContentOpen = true;                // unlocked (the row's lock)
    int ContentTypeIndex = catalog::kVideo; // the row's kind
    int VideoTypeIndex = 1;
    std::string VideoTypeBez = "SD MPEG-2 720 x 576";
    int AnzahlVideo = 1;
    int SekundeVideo = 0;
    std::string SekundeVideoString = "00:00:00";
    int Angles = 1;
    bool MixedAngle = false;
    // Angle k (2..9) at index k; indexes 0 and 1 unused (angle 1 is the main duration).
    std::array<int, 10> SekundeMixedAngle{};
    std::array<std::string, 10> SekundeMixedAngleString{};
    bool PopUpAngleSleep = true;
    int Subpictures = 0;
    bool SechzehnZuNeun = false;
    bool SechzehnZuNeunLetterbox = false;
    bool SechzehnZuNeunPanScan = false;
    std::array<AudioTrack, catalog::kAudioTracks> Audio{}; // track k at Audio[k - 1]
    bool LayerBreak = false;
    bool LayerBreakPossible = false;

    // Rates, MBit/s. AvarageDataRate is the rate the row is calculated with; a locked row keeps
    // it as it was when it was locked (or as its file holds it), whatever its limits are now.
    double AvarageDataRate = 9.8;
    double MinDataRate = 2.0;
    double MaxDataRate = 9.8;
    double MaxDataRateDVDPlusR = 9.8;
    double MaxAvarageDataRate = 9.8;

    // Results of the calculation, megabits
    double myContentMBitVideo = 0;
    double myContentMBitVideoAngle = 0;
    double myContentMBitAudio = 0;
    double myContentMBitSubs = 0;
    double myContentMBitTotal = 0;
    double myContentMBitAudioAngle = 0;
    double myContentMBitSubsAngle = 0;

    // Warnings (empty when none)
    std::string AchtungMinDataRate;
    std::string Achtung4zu3Menu;
    std::string Achtung16zu9Menu;

    // The text of the row's average-rate field: the calculation reads the chosen rate from it
    // and writes the clamped rate back with two decimals.
    std::string EditFieldAvarage = "9.80";
    // The text of the row's name field (kept apart from ContentName: the name field's rules
    // decide when the name is taken over).
    std::string EditFieldName;
    // The text of the count field.
    std::string EditFieldAnzahl = "1";

    RowDisplay display;

    // What the row's media file did not say plainly (engine/mediarow.h), one sentence each: kept
    // with the row through its moves, renames, undo and redo for as long as the window lives,
    // shown in its help text, never saved.
    std::vector<std::string> mediaNotes;

    // The kind and the name it is shown and stored with, both from ContentTypeIndex.
    catalog::RowKind kind() const { return catalog::rowKind(ContentTypeIndex); }
    const std::string& ContentTypeBez() const { return catalog::contentTypeName(ContentTypeIndex); }

    int& SekundeMixedAngle2() { return SekundeMixedAngle[2]; }
    int SekundeMixedAngle2() const { return SekundeMixedAngle[2]; }
    std::string& SekundeMixedAngleString2() { return SekundeMixedAngleString[2]; }
    const std::string& SekundeMixedAngleString2() const { return SekundeMixedAngleString[2]; }
    AudioTrack& audio(int track) { return Audio[static_cast<std::size_t>(track - 1)]; }
    const AudioTrack& audio(int track) const { return Audio[static_cast<std::size_t>(track - 1)]; }
};

// The disc-setting controls whose state the rules read and write: the five value fields (their
// texts), the four slider knobs (as the percentage p of their range), the DVD+R box and the
// capacity and usable-space labels. Whether the DVD+R box and the side-2 ROM data are open to
// edits follows from the disc type (engine/discsettings.h).
struct DiscControls {
    bool operator==(const DiscControls&) const = default;
    std::string DiscHeadroomProzent = "4";
    std::string DiscHeadroomMbit = "0";
    std::string HeadroomDataRateMbit = "0";
    std::string RomDataValue = "0";
    std::string RomDataValue2 = "0";

    double KnobHeadroomDisc = 0; // p, 0..100
    double KnobHeadroomDataRate = 0;
    double KnobRomData = 0;
    double KnobRomData2 = 0;

    bool ChbDVDPlusRChecked = false;

    std::string STMaxMbit;
    std::string STMaxGigabyte;
    std::string STnutzbarMbit;
    std::string STnutzbarMB;
    std::string STNutzbarGB;

    int DiscTypePopUp = catalog::kDefaultDiscTypeID; // the selected entry
};

// Everything of a project but its rows. Kept apart so that the undo history can copy this part
// whole and the rows one by one.
struct ProjectSettings {
    bool operator==(const ProjectSettings&) const = default;
    static constexpr int kDefaultMaxIndex = ProjectDefaults{}.maxIndex;

    // Project settings
    std::string NameEFProjet;
    std::string NameEFAuthor;
    std::string NameEFBeschreibung;
    bool PAL = true;
    int DiscTypeID = catalog::kDefaultDiscTypeID;
    std::string DiscType{catalog::discType(catalog::kDefaultDiscTypeID).name};
    int maxDiscSpaceMbit = 37600;
    int AnzahlLayer = 1;
    bool myDVDplusR = false;
    double prfDVDplusRProzent = ProjectDefaults{}.prfDVDplusRProzent;
    double myGBLDiscHeadroomProzent = ProjectDefaults{}.myGBLDiscHeadroomProzent;
    double DiscHeadroomValue = 0;
    double myGlobalHeadroomValue = 0;
    double myROMMBit1 = 0;
    double myROMMBit2 = 0;
    double myROMMBit = 0;
    double myROMMaxMBit = 37600;

    // Menu totals of the last calculation (included, unlocked menus only)
    double Menu4zu3VideoMbit = 0, Menu4zu3AudioMbit = 0, Menu4zu3SubsMbit = 0,
           Menu4zu3TotalMbit = 0;
    double Menu16zu9VideoMbit = 0, Menu16zu9AudioMbit = 0, Menu16zu9SubsMbit = 0,
           Menu16zu9TotalMbit = 0;

    int maxIndex = kDefaultMaxIndex;

    FormatRates prf; // the rates the calculation uses

    DiscControls controls;

    // The usage summary of the last calculation.
    UsageSummary summary;
};

struct ProjectModel : ProjectSettings {
    bool operator==(const ProjectModel&) const = default;
    static constexpr int kRowCapacity = 101;
    static constexpr int kMaxRowIndex = 99; // rows built: at most 100

    std::array<Row, kRowCapacity> rows{};

    Row& row(int i) { return rows[static_cast<std::size_t>(i)]; }
    const Row& row(int i) const { return rows[static_cast<std::size_t>(i)]; }
    int rowCount() const { return maxIndex + 1; }
};

// Keeps a row index that arrives from outside (preferences, files) within the rows that exist.
int clampMaxIndex(int maxIndex);

// The number of display forms of a row: the aspect flags set (0 to 3).
int displayForms(const Row& r);
// The subpicture stream count of a menu: the aspect flags set, at least 1.
int menuSubpictureCount(const Row& r);

// A new project is built by engine/newproject.h; the operations on a row live in
// engine/rowoperations.h.
