#pragma once
// The disc-wide settings: disc type and capacity, disc headroom (percent, megabits, slider),
// data-rate headroom, ROM data of both sides, and the DVD+R reduction. Each operation keeps the
// model's invariants, writes the fields and labels it owns, and recalculates unless the model is
// being reset from a file.

#include <string>

struct ProjectModel;
struct Row;

// Fills the disc-type list and selects DVD-5 through the pop-up's own handler.
void BuildDiscTypePopUp(ProjectModel& m);
// The disc-type pop-up's handler: nothing while resetting; otherwise applies the selected type
// (ShowDiscKapazitaet) and re-derives the headroom from its percent.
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
// The disc headroom as a file holds it: its percent, within what the fields allow (the megabit
// field reaches above the percent field's 99.99), otherwise forced as the percent field forces it.
void applyDiscHeadroomPercent(ProjectModel& m, double percent);
void ROMFieldChange(ProjectModel& m);
void ROMFieldChange2(ProjectModel& m);
void ROMSliderChange(ProjectModel& m, double p);
void ROMSliderChange2(ProjectModel& m, double p);

// myDVDplusR from the DVD+R box, then every row's DVD+R maximum and its label.
void SetDVDPlusR(ProjectModel& m);
// One row's DVD+R maximum and its label, for the project's DVD+R state.
void applyDVDPlusR(const ProjectModel& m, Row& r);
// The DVD+R box changed by the user or by a disc type without the option: unless resetting,
// SetDVDPlusR and recalculate.
void ChbDVDPlusRChanged(ProjectModel& m, bool checked);

// The upper limit of the ROM data of one side: the per-side limit less the disc headroom,
// never below 0.
double romLimitMbit(const ProjectModel& m);

// Slider geometry. A knob of width K on a track at L of width W sits at L + (W + 1 - K) / 100 * p
// (whole pixels); a knob at x stands for p = (x - L) / (W + 1 - K) * 100.
inline constexpr int kSliderTrackWidth = 159;
inline constexpr int kSliderKnobWidth = 10;
int knobLeftForPercent(int trackLeft, double p, int trackWidth = kSliderTrackWidth,
                       int knobWidth = kSliderKnobWidth);
double percentForKnobLeft(int knobLeft, int trackLeft, int trackWidth = kSliderTrackWidth,
                          int knobWidth = kSliderKnobWidth);
// A knob dragged to pointer x: its left is x - 5, kept on the track.
int knobLeftForPointer(int pointerX, int trackLeft, int trackWidth = kSliderTrackWidth,
                       int knobWidth = kSliderKnobWidth);

// The data-rate headroom's upper limit in MBit/s and the disc headroom's percent limit.
inline constexpr double kMaxDataRateHeadroom = 27.9;
inline constexpr double kMaxHeadroomPercent = 99.99;
