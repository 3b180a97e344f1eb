#pragma once
// Where a slider's knob stands for a value of the disc settings, which keep a knob as the
// percentage p of its range. A knob of width K on a track at L of width W sits at
// L + (W + 1 - K) / 100 * p (whole pixels), so its last pixel may lie one past the track; a knob
// at x stands for p = (x - L) / (W + 1 - K) * 100.

inline constexpr int kSliderTrackWidth = 159;
inline constexpr int kSliderKnobWidth = 10;
// How far the knob's left edge travels.
inline constexpr int kSliderTravel = kSliderTrackWidth + 1 - kSliderKnobWidth;

int knobLeftForPercent(int trackLeft, double p, int trackWidth = kSliderTrackWidth,
                       int knobWidth = kSliderKnobWidth);
double percentForKnobLeft(int knobLeft, int trackLeft, int trackWidth = kSliderTrackWidth,
                          int knobWidth = kSliderKnobWidth);
// A knob dragged to pointer x: its centre under the pointer, kept on the track.
int knobLeftForPointer(int pointerX, int trackLeft, int trackWidth = kSliderTrackWidth,
                       int knobWidth = kSliderKnobWidth);
