#pragma once
// Row edits that the window's gestures make besides the pop-up operations of the project model:
// the aspect flags with their coupling, the count, the mixed-angle switch and the TV standard.
// Like the model's Set... operations they act on row curIndex and end by recalculating unless
// the model is being reset from a file.

#include <string_view>

struct ProjectModel;

enum class AspectFlag { Wide, Letterbox, PanScan };

// Inverts one aspect flag of row curIndex. Turning 16:9 off turns Letterbox and Pan&Scan off;
// turning Letterbox or Pan&Scan on turns 16:9 on. A menu row then carries one subpicture stream
// per display form, at least one. Does nothing while resetting.
void ToggleAspectFlag(ProjectModel& m, AspectFlag flag);

// Takes the count field's text of row curIndex: the text as the count rule leaves it (empty and
// texts sorting at or before "1" become "1") and the count it stands for.
void SetAnzahlVideo(ProjectModel& m, std::string_view text);

// Switches the mixed-angle part of row curIndex on or off and takes its time again.
void SetMixedAngle(ProjectModel& m, bool on);

// Chooses PAL or NTSC and names every row's video type for it. Nothing is recalculated: the
// standard changes no rate.
void SetTVStandard(ProjectModel& m, bool pal);
