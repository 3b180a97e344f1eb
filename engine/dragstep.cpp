/*
 * Turns one drag, arrow or wheel step into an Edit built from the project's current values, so the
 * step then goes through the same rules as a typed value or a dragged knob. Durations step from
 * the row's seconds and come back as timecode text, the average rate from the text its field
 * shows, and sliders from where their knob stands. Each value is clamped only to its control's own
 * range.
 */
#include "engine/dragstep.h"

#include "engine/numberformat.h"
#include "engine/projectmodel.h"
#include "engine/timecode.h"

#include <algorithm>

namespace {

constexpr int kSmallSeconds = 1, kLargeSeconds = 60;
constexpr double kSmallRate = 0.01, kLargeRate = 1;
constexpr double kSmallPercent = 1, kLargePercent = 10;

int sign(int direction) {
    return direction > 0 ? 1 : -1;
}

// The clamp keeps the result in range, e.g. 30 s stepped down by 60 gives -30, written as the
// timecode of 0 s.
std::string steppedTime(int seconds, int direction, bool large) {
    const int value = seconds + sign(direction) * (large ? kLargeSeconds : kSmallSeconds);
    return timecode::fromSeconds(std::clamp(value, 0, timecode::kMaxDragSeconds));
}

} // namespace

std::optional<Edit> dragStepEdit(const ProjectModel& m, EditKind kind, int row, int direction,
                                 bool large) {
    // Only the row's storage is checked here; editApplies later refuses a row beyond maxIndex.
    if (row < 0 || row >= ProjectModel::kRowCapacity) return std::nullopt;
    const Row& r = m.row(row);
    switch (kind) {
    case EditKind::Duration:
        return Edit::typed(kind, row, steppedTime(r.SekundeVideo, direction, large));
    case EditKind::MixedAngleDuration:
        return Edit::typed(kind, row, steppedTime(r.SekundeMixedAngle2(), direction, large));
    case EditKind::Average: {
        // The rate the field shows, as the calculation will read it back.
        const double value = numfmt::parseTypedNumber(r.EditFieldAvarage) +
                             sign(direction) * (large ? kLargeRate : kSmallRate);
        return Edit::typed(kind, row, numfmt::generalNumber(value));
    }
    default:
        return std::nullopt;
    }
}

double sliderPercent(const ProjectModel& m, EditKind kind) {
    const DiscControls& c = m.controls;
    switch (kind) {
    case EditKind::DiscHeadroomSlider:
        return c.KnobHeadroomDisc;
    case EditKind::DataRateHeadroomSlider:
        return c.KnobHeadroomDataRate;
    case EditKind::RomSlider:
        return c.KnobRomData;
    case EditKind::RomSlider2:
        return c.KnobRomData2;
    default:
        return 0;
    }
}

std::optional<Edit> sliderStepEdit(const ProjectModel& m, EditKind kind, int direction,
                                   bool large) {
    switch (kind) {
    case EditKind::DiscHeadroomSlider:
    case EditKind::DataRateHeadroomSlider:
    case EditKind::RomSlider:
    case EditKind::RomSlider2:
        break;
    default:
        return std::nullopt;
    }
    // A knob at 95 taking a large step up gives 105, kept at 100.
    const double p =
        sliderPercent(m, kind) + sign(direction) * (large ? kLargePercent : kSmallPercent);
    return Edit::slider(kind, std::clamp(p, 0.0, 100.0));
}
