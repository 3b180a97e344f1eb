/*
 * Converts typed time codes to whole seconds and whole seconds back to "hh:mm:ss", with helpers
 * that read a part's leading digits and pad a part to two digits.
 */
#include "engine/timecode.h"

namespace timecode {
namespace {

// The value of a part of the code: its leading digits; a part without any gives 0.
int partValue(std::string_view part) {
    int value = 0;
    for (char c : part) {
        // Reading stops at the first non-digit, so "5a" gives 5.
        if (c < '0' || c > '9') break;
        value = value * 10 + (c - '0');
    }
    return value;
}

void appendTwoDigits(std::string& out, int value) {
    std::string digits = std::to_string(value);
    // Values of 100 or more keep all their digits.
    if (digits.size() < 2) out.append(2 - digits.size(), '0');
    out += digits;
}

} // namespace

int toSeconds(std::string_view text) {
    std::string digits;
    digits.reserve(text.size());
    for (char c : text)
        if (c != ':') digits.push_back(c);
    // Empty input stays empty, so every part reads 0.
    if (!digits.empty() && digits.size() < 6) digits.insert(0, 6 - digits.size(), '0');

    const std::string_view d(digits);
    const int n = static_cast<int>(d.size());
    // Past six characters the middle ones are skipped: "12345678" reads 12, 34 and 78, then
    // carries to 12:35:18.
    int seconds = partValue(n >= 2 ? d.substr(n - 2) : d);
    int minutes = partValue(n >= 4 ? d.substr(2, 2) : (n > 2 ? d.substr(2) : std::string_view{}));
    int hours = partValue(d.substr(0, std::min(2, n)));

    // One carry is enough because a two-digit part is at most 99, and 99 - 60 = 39.
    if (seconds > 59) {
        seconds -= 60;
        minutes += 1;
    }
    if (minutes > 59) {
        minutes -= 60;
        hours += 1;
    }
    if (hours > 99) hours = 99;
    return seconds + 60 * minutes + 3600 * hours;
}

std::string fromSeconds(int value) {
    // Negative input gives "00:00:00".
    if (value < 0) value = 0;
    const int hours = value / 3600;
    const int minutes = value / 60 - 60 * hours;
    // This is value modulo 60: 3725 gives 01:02:05.
    const int seconds = value - 60 * (value / 60);
    std::string out;
    out.reserve(8);
    appendTwoDigits(out, hours);
    out += ':';
    appendTwoDigits(out, minutes);
    out += ':';
    appendTwoDigits(out, seconds);
    return out;
}

} // namespace timecode
