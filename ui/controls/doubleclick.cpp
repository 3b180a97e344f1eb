/*
 * Measures time in sixtieths of a second, from the steady clock unless a source was set, and
 * judges double clicks against the release that opened the current sequence.
 */
#include "ui/controls/doubleclick.h"

#include <QGuiApplication>
#include <QStyleHints>

#include <chrono>

namespace {

constexpr std::int64_t kTicksPerSecond = 60;

std::function<std::int64_t()>& tickSource() {
    static std::function<std::int64_t()> source;
    return source;
}

} // namespace

namespace doubleclick {

std::int64_t ticks() {
    if (const auto& source = tickSource()) return source();
    using namespace std::chrono;
    const auto sinceStart = steady_clock::now().time_since_epoch();
    // 1000 ms gives 60 ticks; 16 ms truncates to 0.
    return duration_cast<milliseconds>(sinceStart).count() * kTicksPerSecond / 1000;
}

std::int64_t intervalTicks() {
    return std::int64_t{QGuiApplication::styleHints()->mouseDoubleClickInterval()} *
           kTicksPerSecond / 1000;
}

void setTickSource(std::function<std::int64_t()> source) {
    tickSource() = std::move(source);
}

} // namespace doubleclick

bool DoubleClickRule::wasDoubleClick() {
    const std::int64_t now = doubleclick::ticks();
    // With a 500 ms interval (30 ticks), a release 31 ticks after the sequence start opens a new
    // sequence.
    if (!clicked_ || now - sequenceStart_ > doubleclick::intervalTicks()) {
        clicked_ = true;
        sequenceStart_ = now;
        return false;
    }
    return true;
}
