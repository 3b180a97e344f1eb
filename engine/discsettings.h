#pragma once
// The disc-wide settings: disc type and capacity, disc headroom (percent, megabits, slider),
// data-rate headroom, ROM data of both sides, and the DVD+R reduction. Each operation keeps the
// model's invariants, writes the fields and labels it owns, and recalculates; the settings of a
// file being read go through the same rules without calculating (applyReadDiscSettings).

#include <string>

struct ProjectModel;
struct ProjectSettings;
struct Row;

// What the project's disc type offers: the DVD+R reduction (the DVD+R box is open to edits) and
// ROM data on a second side (the side-2 group is, and its slider has the active look).
bool dvdPlusRAvailable(const ProjectSettings& m);
bool secondRomSideAvailable(const ProjectSettings& m);

// Fills the disc-type list and selects DVD-5 through the pop-up's own handler.
void BuildDiscTypePopUp(ProjectModel& m);
// The disc-type pop-up's handler: applies the selected type (ShowDiscKapazitaet) and re-derives
// the headroom from its percent.
void DiscTypePopUpChanged(ProjectModel& m, int discTypeID);
// Applies the disc type selected in controls.DiscTypePopUp.
void ShowDiscKapazitaet(ProjectModel& m);

// Each way of setting the disc headroom keeps DiscHeadroomValue = maxDiscSpaceMbit x percent / 100,
// as opening the file derives it from the percent; typed megabits come back exactly.
void HeadroomGlobalDiscProzentChange(ProjectModel& m);
void HeadroomGlobalDiscFieldChange(ProjectModel& m);
void HeadroomGlobalDiscSliderChange(ProjectModel& m, double p);
void HeadroomGlobalFieldChange(ProjectModel& m);
void HeadroomGlobalSliderChange(ProjectModel& m, double p);
void ROMFieldChange(ProjectModel& m);
void ROMFieldChange2(ProjectModel& m);
void ROMSliderChange(ProjectModel& m, double p);
void ROMSliderChange2(ProjectModel& m, double p);

// The disc settings as a file holds them (read into the settings: the disc type, the DVD+R
// state, the headroom percent, the data-rate headroom and both sides' ROM data) go through
// their field rules as if typed: the disc type first, so that the loaded side-2 ROM data are
// kept; the headroom by its percent, within what the fields allow (the megabit field reaches
// above the percent field's 99.99). Nothing is cut to the new headroom before the file's own
// ROM data are applied, and nothing is calculated: the reader calculates once every row is read.
void applyReadDiscSettings(ProjectModel& m);

// myDVDplusR from the DVD+R box, then every row's DVD+R maximum and its label.
void SetDVDPlusR(ProjectModel& m);
// One row's DVD+R maximum and its label, for the project's DVD+R state.
void applyDVDPlusR(const ProjectModel& m, Row& r);
// The DVD+R box changed by the user or by a disc type without the option: SetDVDPlusR and
// recalculate.
void ChbDVDPlusRChanged(ProjectModel& m, bool checked);

// The upper limit of the ROM data of one side: the per-side limit less the disc headroom,
// never below 0.
double romLimitMbit(const ProjectModel& m);

// The data-rate headroom's upper limit in MBit/s and the disc headroom's percent limit.
inline constexpr double kMaxDataRateHeadroom = 27.9;
inline constexpr double kMaxHeadroomPercent = 99.99;
