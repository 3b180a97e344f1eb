#include "presentation/sliderknob.h"

#include <algorithm>

int knobLeftForPercent(int trackLeft, double p, int trackWidth, int knobWidth) {
    // A knob dragged to a pixel must be shown on that pixel again: 25 / 150 * 100 comes back
    // as 24.999... px, which would truncate one pixel short.
    constexpr double kRoundingSlack = 1e-9;
    return trackLeft + static_cast<int>((trackWidth + 1 - knobWidth) / 100.0 * p + kRoundingSlack);
}

double percentForKnobLeft(int knobLeft, int trackLeft, int trackWidth, int knobWidth) {
    return static_cast<double>(knobLeft - trackLeft) / (trackWidth + 1 - knobWidth) * 100;
}

int knobLeftForPointer(int pointerX, int trackLeft, int trackWidth, int knobWidth) {
    return std::clamp(pointerX - knobWidth / 2, trackLeft, trackLeft + trackWidth + 1 - knobWidth);
}
