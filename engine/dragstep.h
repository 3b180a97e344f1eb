#pragma once
// One step of a drag field, of its arrows or of a slider turned by the wheel, as the Edit that
// makes it. The step is taken from the project as it is, so the window never computes a value:
// it says which way and whether the large (Shift) step is wanted.

#include "engine/edit.h"

#include <optional>

struct ProjectModel;

// A duration (EditKind::Duration), mixed-angle duration (MixedAngleDuration) or average rate
// (Average) of `row`, one step up (direction > 0) or down. Durations step by 1 s, 60 s when
// `large`, and stay within 0 .. 99:59:59 (the mixed-angle duration's rule keeps it within the
// row's duration); the rate steps by 0.01 or 1 from its field's text and is limited by the
// calculation. Nothing for another kind or a row out of range.
std::optional<Edit> dragStepEdit(const ProjectModel& m, EditKind kind, int row, int direction,
                                 bool large);

// A slider (DiscHeadroomSlider ...) one step of 1 % of its range, 10 % when `large`, kept
// within its track. Nothing for another kind.
std::optional<Edit> sliderStepEdit(const ProjectModel& m, EditKind kind, int direction, bool large);

// Where the knob of a slider stands, 0 .. 100.
double sliderPercent(const ProjectModel& m, EditKind kind);
