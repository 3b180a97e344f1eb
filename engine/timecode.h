#pragma once
// Durations are whole seconds, typed and shown as "hh:mm:ss" time codes.

#include <string>
#include <string_view>

namespace timecode {

inline constexpr int kMaxSeconds = 359999;          // 99:59:59, the longest time code
inline constexpr int kMaxDragSeconds = kMaxSeconds; // the limit of dragging and stepping

// A typed time code to seconds: colons removed, 1 to 5 characters padded on the left with "0"
// to 6, then hours = first two, minutes = characters 3 and 4, seconds = last two characters.
// One carry each from seconds to minutes and minutes to hours; hours stop at 99.
// 1:30 is 90 s, 99:99:99 is 99:40:39, 1234567 is 12:35:07.
int toSeconds(std::string_view text);

// Seconds to "hh:mm:ss", each part padded to at least two digits.
std::string fromSeconds(int seconds);

} // namespace timecode
