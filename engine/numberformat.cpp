#include "numberformat.h"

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

} // namespace

void formatInto(std::string& out, double value, std::string_view pattern, char sep) {
    const Pattern pat = parsePattern(pattern);
    out.clear();
    if (std::isnan(value)) value = 0.0;
    const bool negative = std::signbit(value);
    const double magnitude = std::fabs(value);

    char buf[400];
    std::to_chars_result r;
    if (std::isinf(magnitude)) {
        // No finite digits to print; show the largest finite value rather than letters.
        r = std::to_chars(buf, buf + sizeof buf, std::numeric_limits<double>::max(),
                          std::chars_format::fixed, pat.fracDigits);
    } else {
        r = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::fixed,
                          pat.fracDigits);
    }
    std::string_view digits(buf, static_cast<std::size_t>(r.ptr - buf));
    std::string_view intPart = digits.substr(0, digits.find('.'));
    std::string_view fracPart;
    if (pat.fracDigits > 0) fracPart = digits.substr(intPart.size() + 1);

    // "#" positions print no leading zeros; "0" positions keep a minimum of digits.
    std::size_t firstSignificant = intPart.find_first_not_of('0');
    if (firstSignificant == std::string_view::npos) firstSignificant = intPart.size();
    std::size_t keep = intPart.size() - firstSignificant;
    if (keep < static_cast<std::size_t>(pat.minIntDigits)) keep = static_cast<std::size_t>(pat.minIntDigits);
    std::string_view shownInt = intPart.substr(intPart.size() - std::min(keep, intPart.size()));

    std::size_t fracLen = fracPart.size();
    while (fracLen > static_cast<std::size_t>(pat.minFracDigits) && fracPart[fracLen - 1] == '0')
        --fracLen;
    if (pat.hasSeparator && pat.fracDigits > pat.minFracDigits) fracPart = fracPart.substr(0, fracLen);

    const bool allZero = intPart.find_first_not_of('0') == std::string_view::npos &&
                         fracPart.find_first_not_of('0') == std::string_view::npos;
    if (pat.signAllowed && negative && !allZero) out.push_back('-');
    out.append(shownInt);
    if (!fracPart.empty()) {
        out.push_back(sep);
        out.append(fracPart);
    } else if (pat.hasSeparator && pat.minFracDigits > 0) {
        out.push_back(sep);
    }
    // A pattern without a decimal part and with nothing significant still shows the value.
    if (shownInt.empty() && fracPart.empty()) {
        if (!pat.hasSeparator || pat.fracDigits > pat.minFracDigits) {
            if (out.empty() || out == "-") out = "0";
        }
    }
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
