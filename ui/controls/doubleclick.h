#pragma once
// Double clicks by the program's own rule rather than the toolkit's: a release counts as a double
// click when it comes within the system's double-click interval of the release that started the
// click sequence, so a quick third click is another double click. Time is counted in ticks
// (sixtieths of a second) of a monotonic clock that the tests may replace.

#include <cstdint>
#include <functional>

namespace doubleclick {

// Ticks since an arbitrary start.
std::int64_t ticks();
// The system's double-click interval in ticks.
std::int64_t intervalTicks();
// Replaces the clock (tests); an empty function restores the real one.
void setTickSource(std::function<std::int64_t()> source);

} // namespace doubleclick

// The double-click rule of one control.
class DoubleClickRule {
  public:
    // Called on every release that counts as a click.
    bool wasDoubleClick();

  private:
    // The release that started the current click sequence; none before the first click, which
    // therefore never counts as a double click.
    std::int64_t sequenceStart_ = 0;
    bool clicked_ = false;
};
