#include "engine/numberformat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace numfmt {
namespace {

struct Pattern {
    bool signAllowed = false;
    int minIntDigits = 0;   // "0" positions in the integer part
    int fracDigits = 0;     // positions after the separator
    int minFracDigits = 0;  // leading "0" positions after the separator
    bool hasSeparator = false;
};

Pattern parsePattern(std::string_view p) {
    Pattern pat;
    std::size_t i = 0;
    if (!p.empty() && p[0] == '-') {
        pat.signAllowed = true;
        i = 1;
    }
    for (; i < p.size() && p[i] != '.'; ++i)
        if (p[i] == '0') ++pat.minIntDigits;
    if (i < p.size()) {
        pat.hasSeparator = true;
        bool leadingZeros = true;
        for (++i; i < p.size(); ++i) {
            ++pat.fracDigits;
            if (p[i] == '0' && leadingZeros) ++pat.minFracDigits;
            else leadingZeros = false;
        }
    }
    return pat;
}

// Scans [sign] digits [. digits] [e [sign] digits] after leading blanks; returns the span.
std::string_view numberSpan(std::string_view t) {
    std::size_t i = 0;
    while (i < t.size() && (t[i] == ' ' || t[i] == '\t' || t[i] == '\r' || t[i] == '\n')) ++i;
    const std::size_t start = i;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    std::size_t digits = 0;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i, ++digits;
    if (i < t.size() && t[i] == '.') {
        ++i;
        while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i, ++digits;
    }
    if (digits == 0) return {};
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < t.size() && (t[j] == '+' || t[j] == '-')) ++j;
        std::size_t expDigits = 0;
        while (j < t.size() && t[j] >= '0' && t[j] <= '9') ++j, ++expDigits;
        if (expDigits > 0) i = j;
    }
    return t.substr(start, i - start);
}

double convertSpan(std::string_view span) {
    if (span.empty()) return 0.0;
    bool negative = false;
    if (span[0] == '+' || span[0] == '-') {
        negative = span[0] == '-';
        span.remove_prefix(1);
    }
    double value = 0.0;
    auto [ptr, ec] = std::from_chars(span.data(), span.data() + span.size(), value);
    (void)ptr;
    if (ec == std::errc::result_out_of_range) {
        // from_chars leaves the value alone then: decide between overflow and underflow by the
        // exponent's sign and size.
        const auto e = span.find_first_of("eE");
        const bool tiny = e != std::string_view::npos && e + 1 < span.size() && span[e + 1] == '-';
        value = tiny ? 0.0 : std::numeric_limits<double>::infinity();
    } else if (ec != std::errc()) {
        value = 0.0;
    }
    return negative ? -value : value;
}

constexpr double kPow10[] = {1, 10, 100, 1000, 10000, 100000, 1000000};

// Fixed-point digits as printf("%.*f") would give them (the exact binary value rounded half to
// even), for the common case of moderate values and few decimals: scale, round, and only fall
// back to the general conversion where the scaled value lies too close to a rounding tie to be
// sure which way the exact value goes.
bool fastFixed(char* buf, double magnitude, int fracDigits, std::to_chars_result& r) {
    if (fracDigits > 6 || !(magnitude < 1e9)) return false;
    const double scaled = magnitude * kPow10[fracDigits];
    // Below 2^32 the scaled product is off by at most half a unit of 2^-20, well inside the
    // tie window below.
    if (!(scaled < 4294967296.0)) return false;
    const double floorPart = std::floor(scaled);
    const double frac = scaled - floorPart;
    if (std::fabs(frac - 0.5) < 1e-6) return false;
    auto units = static_cast<unsigned long long>(frac > 0.5 ? floorPart + 1 : floorPart);

    char tmp[32];
    int n = 0;
    do {
        tmp[n++] = static_cast<char>('0' + units % 10);
        units /= 10;
    } while (units != 0);
    while (n <= fracDigits) tmp[n++] = '0'; // at least one integer digit
    char* out = buf;
    for (int i = n - 1; i >= fracDigits; --i) *out++ = tmp[i];
    if (fracDigits > 0) {
        *out++ = '.';
        for (int i = fracDigits - 1; i >= 0; --i) *out++ = tmp[i];
    }
    r.ptr = out;
    r.ec = std::errc();
    return true;
}

} // namespace

void formatInto(std::string& out, double value, std::string_view pattern, char sep) {
    const Pattern pat = parsePattern(pattern);
    if (std::isnan(value)) value = 0.0;
    const bool negative = std::signbit(value);
    double magnitude = std::fabs(value);
    // No finite digits to print for infinity; show the largest finite value rather than letters.
    if (std::isinf(magnitude)) magnitude = std::numeric_limits<double>::max();

    char buf[400];
    std::to_chars_result r;
    if (!fastFixed(buf, magnitude, pat.fracDigits, r))
        r = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::fixed, pat.fracDigits);
    const char* const end = r.ptr;
    const char* const point = pat.fracDigits > 0 ? end - pat.fracDigits - 1 : end;

    // "#" positions print no leading zeros; "0" positions keep a minimum of digits.
    const char* intBegin = buf;
    while (intBegin < point && *intBegin == '0') ++intBegin;
    const char* const firstSignificant = intBegin;
    if (point - intBegin < pat.minIntDigits) intBegin = std::max<const char*>(buf, point - pat.minIntDigits);

    // Trailing zeros at "#" positions of the fraction are dropped.
    const char* fracBegin = pat.fracDigits > 0 ? point + 1 : end;
    const char* fracEnd = end;
    while (fracEnd > fracBegin + pat.minFracDigits && fracEnd[-1] == '0') --fracEnd;

    bool allZero = firstSignificant == point;
    for (const char* c = fracBegin; allZero && c < end; ++c) allZero = *c == '0';

    char text[420];
    char* o = text;
    if (pat.signAllowed && negative && !allZero) *o++ = '-';
    for (const char* c = intBegin; c < point; ++c) *o++ = *c;
    if (fracEnd > fracBegin || (pat.hasSeparator && pat.minFracDigits > 0)) {
        *o++ = sep;
        for (const char* c = fracBegin; c < fracEnd; ++c) *o++ = *c;
    }
    // A pattern with nothing significant left to show (an integer pattern, or one whose
    // decimals are all optional) still shows the value.
    if (o == text || (o == text + 1 && text[0] == '-')) {
        o = text;
        *o++ = '0';
    }
    out.assign(text, static_cast<std::size_t>(o - text));
}

std::string format(double value, std::string_view pattern, char sep) {
    std::string out;
    formatInto(out, value, pattern, sep);
    return out;
}

double parseLeadingNumber(std::string_view text) { return convertSpan(numberSpan(text)); }

bool hasLeadingNumber(std::string_view text) { return !numberSpan(text).empty(); }

double parseTypedNumber(std::string_view text) {
    if (text.find(',') == std::string_view::npos) return parseLeadingNumber(text);
    std::string copy(text);
    for (char& c : copy)
        if (c == ',') c = '.';
    return parseLeadingNumber(copy);
}

int truncateToInt(double value) {
    if (std::isnan(value)) return 0;
    if (value >= 2147483647.0) return std::numeric_limits<int>::max();
    if (value <= -2147483648.0) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

std::string generalNumber(double value) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 15);
    return std::string(buf, r.ptr);
}

std::string shortestNumber(double value) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, r.ptr);
}

} // namespace numfmt
