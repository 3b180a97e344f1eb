#include "engine/numberformat.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <system_error>

namespace numfmt {
namespace {

__extension__ typedef unsigned __int128 Wide;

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

constexpr double kExactPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                  1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                  1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr std::uint64_t kExactMantissaLimit = std::uint64_t{1} << 53;

// A plain decimal as read: its value and how it was written.
struct PlainDecimal {
    double value = 0.0;
    std::uint64_t mantissa = 0; // all its digits as one integer
    int intDigits = 0;          // digits before the point
    int fracDigits = 0;         // digits after it
    char point = 0;             // the point as written; 0 without one
    bool leadingZero = false;   // the first digit before the point is 0
    bool bare = false;          // no blanks or sign before the digits, nothing after them
};

// The usual typed or written value ("9.80", "4699,63"): digits with at most one point and no
// exponent, few enough for a double. Then one division gives the correctly rounded value, the
// same as from_chars, without the general scan. Returns false for anything else.
bool readPlainDecimal(std::string_view t, bool commaIsPoint, PlainDecimal& d) {
    std::size_t i = 0;
    while (i < t.size() && (t[i] == ' ' || t[i] == '\t' || t[i] == '\r' || t[i] == '\n')) ++i;
    bool negative = false;
    const bool sign = i < t.size() && (t[i] == '+' || t[i] == '-');
    if (sign) negative = t[i++] == '-';
    const std::size_t first = i;
    std::uint64_t mantissa = 0;
    int digits = 0;
    for (; i < t.size(); ++i) {
        const char c = t[i];
        if (c >= '0' && c <= '9') {
            const auto digit = static_cast<std::uint64_t>(c - '0');
            if (mantissa > (kExactMantissaLimit - digit) / 10) return false;
            mantissa = mantissa * 10 + digit;
            ++digits;
        } else if (d.point == 0 && (c == '.' || (commaIsPoint && c == ','))) {
            d.point = c;
            d.intDigits = digits;
        } else {
            break;
        }
    }
    if (d.point == 0) d.intDigits = digits;
    d.fracDigits = digits - d.intDigits;
    if (digits == 0 || d.fracDigits > 22) return false;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) return false;
    const double magnitude = static_cast<double>(mantissa) / kExactPow10[d.fracDigits];
    d.value = negative ? -magnitude : magnitude;
    d.mantissa = mantissa;
    d.leadingZero = d.intDigits > 0 && t[first] == '0';
    d.bare = first == 0 && i == t.size();
    return true;
}

// Whether formatInto(d.value, pat, sep) writes exactly the text d was read from. Only patterns
// whose decimals are all "0" positions are considered, with the text carrying that many decimals:
// below 2^52 such a mantissa comes back unchanged from the division and the rounding.
bool writesBack(const PlainDecimal& d, const Pattern& pat, char sep) {
    constexpr std::uint64_t kRoundTripLimit = std::uint64_t{1} << 52;
    if (!d.bare || d.mantissa >= kRoundTripLimit) return false;
    if (pat.minFracDigits != pat.fracDigits || d.fracDigits != pat.fracDigits) return false;
    if (d.point != (d.fracDigits > 0 ? sep : 0)) return false;
    if (d.intDigits == 0) return pat.minIntDigits == 0;
    // A leading 0 only as the whole integer part of a value below one, where the pattern has a
    // "0" there or shows nothing else.
    if (d.leadingZero) return d.intDigits == 1 && (pat.minIntDigits > 0 || d.fracDigits == 0);
    return true;
}

// Values below 2^53 with up to 19 decimals are rounded in integers: the scaled value then fits
// 128 bits. Everything else goes through to_chars.
constexpr int kQuickMaxFrac = 19;
constexpr double kQuickLimit = 9007199254740992.0; // 2^53

constexpr std::array<std::uint64_t, kQuickMaxFrac + 1> kPow5 = [] {
    std::array<std::uint64_t, kQuickMaxFrac + 1> p{};
    p[0] = 1;
    for (std::size_t i = 1; i < p.size(); ++i) p[i] = p[i - 1] * 5;
    return p;
}();

constexpr std::uint64_t kSignBit = std::uint64_t{1} << 63;
constexpr int kSmallMaxFrac = 4;
constexpr std::uint64_t kSmallLimitBits = std::uint64_t{1023 + 49} << 52; // 2^49

// The rounded units of a magnitude below 2^49 (given by its bits) for up to four decimals: the
// product mantissa x 5^k stays below 2^63 and is then shifted right by at least k bits.
inline std::uint64_t smallUnits(std::uint64_t bits, int fracDigits) {
    const auto biasedExponent = static_cast<int>(bits >> 52);
    std::uint64_t mantissa = bits & ((std::uint64_t{1} << 52) - 1);
    int exponent = -1074;
    if (biasedExponent != 0) {
        mantissa |= std::uint64_t{1} << 52;
        exponent = biasedExponent - 1075;
    }
    const std::uint64_t product = mantissa * kPow5[static_cast<std::size_t>(fracDigits)];
    const int dropped = -(exponent + fracDigits);
    if (dropped == 0) return product;
    if (dropped >= 64) return 0; // product < 2^63: less than half a unit
    const std::uint64_t units = product >> dropped;
    const std::uint64_t rest = product - (units << dropped);
    const std::uint64_t half = std::uint64_t{1} << (dropped - 1);
    return units + (rest > half || (rest == half && (units & 1) != 0));
}

// magnitude x 10^fracDigits rounded to an integer from the exact binary value, a tie to even.
// magnitude = mantissa x 2^e, so the product is mantissa x 5^k x 2^(e+k): exact in 128 bits, and
// in 64 bits while 5^k < 2^11 and the fraction bits are dropped.
inline Wide scaledUnits(double magnitude, int fracDigits) {
    const auto bits = std::bit_cast<std::uint64_t>(magnitude);
    const int biasedExponent = static_cast<int>(bits >> 52);
    std::uint64_t mantissa = bits & ((std::uint64_t{1} << 52) - 1);
    int exponent = -1074;
    if (biasedExponent != 0) {
        mantissa |= std::uint64_t{1} << 52;
        exponent = biasedExponent - 1075;
    }
    const int shift = exponent + fracDigits;
    if (fracDigits <= 4 && shift < 0) {
        const std::uint64_t product = mantissa * kPow5[static_cast<std::size_t>(fracDigits)];
        const int dropped = -shift;
        if (dropped >= 64) return 0; // product < 2^63: less than half a unit
        const std::uint64_t units = product >> dropped;
        const std::uint64_t rest = product - (units << dropped);
        const std::uint64_t half = std::uint64_t{1} << (dropped - 1);
        return units + (rest > half || (rest == half && (units & 1) != 0));
    }
    const Wide product = static_cast<Wide>(mantissa) * kPow5[static_cast<std::size_t>(fracDigits)];
    if (shift >= 0) return product << shift;
    const int dropped = -shift;
    if (dropped >= 128) return 0; // product < 2^97: less than half a unit
    const Wide units = product >> dropped;
    const Wide rest = product - (units << dropped);
    const Wide half = Wide{1} << (dropped - 1);
    return units + (rest > half || (rest == half && (units & 1) != 0));
}

constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// Digit pairs are cut off in 32 bits where the value allows: dividing a 32-bit value by 100 is a
// multiply and a shift, a 64-bit one costs several more steps.
template <typename Unsigned> inline char* writePairsBefore(char* p, Unsigned& v, int pairs) {
    for (; pairs > 0; --pairs) {
        const auto pair = static_cast<std::size_t>(v % 100) * 2;
        v /= 100;
        p -= 2;
        std::memcpy(p, kDigitPairs + pair, 2);
    }
    return p;
}

template <typename Unsigned> inline char* writeAllDigitsBefore(char* p, Unsigned v) {
    while (v >= 100) p = writePairsBefore(p, v, 1);
    if (v >= 10) return writePairsBefore(p, v, 1);
    *--p = static_cast<char>('0' + v);
    return p;
}

// Writes the decimal digits of v so that they end at `end`; returns where they begin.
inline char* writeDigitsBefore(char* end, std::uint64_t v) {
    char* p = end;
    if (v > 0xFFFFFFFFu) {
        // The eight lowest digits in 32 bits, the rest (below 2^37) on its own.
        auto low = static_cast<std::uint32_t>(v % 100000000);
        v /= 100000000;
        p = writePairsBefore(p, low, 4);
        if (v > 0xFFFFFFFFu) return writeAllDigitsBefore(p, v);
    }
    return writeAllDigitsBefore(p, static_cast<std::uint32_t>(v));
}

// Writes the lowest `count` digits of v (zeros where v has none) so that they end at `end`, and
// takes them off v; returns where they begin.
template <typename Unsigned> inline char* writeLowDigitsBefore(char* end, Unsigned& v, int count) {
    char* p = writePairsBefore(end, v, count / 2);
    if (count % 2 != 0) {
        *--p = static_cast<char>('0' + v % 10);
        v /= 10;
    }
    return p;
}

// Label suffixes (" MBit", " % ") are a few characters: fixed-size moves, overlapping where the
// length is odd, cost less than a call.
inline void copyShort(char* dst, std::string_view s) {
    const std::size_t n = s.size();
    if (n >= 8) {
        std::memcpy(dst, s.data(), n);
    } else if (n >= 4) {
        std::memcpy(dst, s.data(), 4);
        std::memcpy(dst + n - 4, s.data() + n - 4, 4);
    } else if (n >= 2) {
        std::memcpy(dst, s.data(), 2);
        std::memcpy(dst + n - 2, s.data() + n - 2, 2);
    } else if (n == 1) {
        dst[0] = s[0];
    }
}

// The digits of `units`, at least `minDigits` of them (zeros in front), ending at `end`.
inline char* writeUnitsBefore(char* end, Wide units, int minDigits) {
    constexpr std::uint64_t kChunk = 10000000000000000000ull; // 10^19
    char* p = end;
    while (units > std::numeric_limits<std::uint64_t>::max()) {
        char* const chunkEnd = p;
        p = writeDigitsBefore(p, static_cast<std::uint64_t>(units % kChunk));
        while (chunkEnd - p < 19) *--p = '0';
        units /= kChunk;
    }
    p = writeDigitsBefore(p, static_cast<std::uint64_t>(units));
    while (end - p < minDigits) *--p = '0';
    return p;
}

constexpr std::array<std::uint64_t, 20> kPow10u = [] {
    std::array<std::uint64_t, 20> p{};
    p[0] = 1;
    for (std::size_t i = 1; i < p.size(); ++i) p[i] = p[i - 1] * 10;
    return p;
}();

int decimalDigitCount(std::uint64_t v) {
    // bit width x log10(2) gives the count or one more; the table decides.
    const int guess = (std::bit_width(v) * 1233) >> 12;
    return guess + (guess < 20 && v >= kPow10u[static_cast<std::size_t>(guess)]);
}

// The usual case, rounded units that fit 64 bits: the text is sized first and then written
// backwards straight into `out`, so that a label keeps its storage and no copy is made.
void composeInto(std::string& out, std::uint64_t units, bool negative, const Pattern& pat, char sep,
                 std::string_view suffix) {
    const bool zero = units == 0;
    // Trailing zeros at "#" positions of the fraction are dropped.
    int shown = pat.fracDigits;
    while (shown > pat.minFracDigits && units % 10 == 0) {
        units /= 10;
        --shown;
    }
    const bool separator = shown > 0 || (pat.hasSeparator && pat.minFracDigits > 0);
    // "#" positions print no leading zeros; a "0" position shows the zero of a value below one.
    const int intDigits = std::max(decimalDigitCount(units) - shown, 0);
    const bool leadingZero = intDigits == 0 && pat.minIntDigits > 0;
    const bool sign = pat.signAllowed && negative && !zero;
    std::size_t length =
        static_cast<std::size_t>(sign + intDigits + leadingZero + separator + shown);
    // A pattern with nothing significant left to show (an integer pattern, or one whose
    // decimals are all optional) still shows the value.
    const bool lone = length == 0;
    length += lone;

    out.resize(length + suffix.size());
    char* const begin = out.data();
    char* p = begin + length;
    copyShort(p, suffix);
    if (units <= 0xFFFFFFFFu) {
        auto small = static_cast<std::uint32_t>(units);
        p = writeLowDigitsBefore(p, small, shown);
        units = small;
    } else {
        p = writeLowDigitsBefore(p, units, shown);
    }
    if (separator) *--p = sep;
    if (intDigits > 0) p = writeDigitsBefore(p, units);
    if (leadingZero || lone) *--p = '0';
    if (sign) *--p = '-';
}

// Capacity for the digits of the largest double with the most decimals a pattern may ask for.
constexpr std::size_t kDigitCapacity = 310 + Pattern::kMaxFracDigits + 2;

// The rest: values from 2^53 on (whole numbers), many decimals, or rounded units beyond 64 bits.
// The rounded magnitude is spelled as plain digits first (integer part, at least one digit, then
// the decimals) and the pattern applied to that spelling.
void formatFromDigits(std::string& out, double magnitude, bool negative, const Pattern& pat,
                      char sep, std::string_view suffix) {
    char buf[kDigitCapacity];
    const int k = pat.fracDigits;
    const char* begin = buf;
    const char* end = buf + kDigitCapacity;
    if (magnitude < kQuickLimit && k <= kQuickMaxFrac) {
        begin = writeUnitsBefore(buf + kDigitCapacity, scaledUnits(magnitude, k), k + 1);
    } else {
        const auto r =
            std::to_chars(buf, buf + kDigitCapacity, magnitude, std::chars_format::fixed, k);
        char* last = r.ptr;
        if (k > 0) {
            char* const point = last - k - 1;
            std::memmove(point, point + 1, static_cast<std::size_t>(k));
            --last;
        }
        end = last;
    }
    const char* const point = end - k;

    const char* intBegin = begin;
    while (intBegin < point && *intBegin == '0') ++intBegin;
    const char* const firstSignificant = intBegin;
    if (point - intBegin < pat.minIntDigits) intBegin = std::max(begin, point - pat.minIntDigits);

    const char* fracEnd = end;
    while (fracEnd > point + pat.minFracDigits && fracEnd[-1] == '0') --fracEnd;

    bool allZero = firstSignificant == point;
    for (const char* c = point; allZero && c < end; ++c) allZero = *c == '0';

    std::string text;
    if (pat.signAllowed && negative && !allZero) text += '-';
    text.append(intBegin, point);
    if (fracEnd > point || (pat.hasSeparator && pat.minFracDigits > 0)) {
        text += sep;
        text.append(point, fracEnd);
    }
    if (text.empty()) text = "0";
    out.assign(text);
    out.append(suffix);
}

} // namespace

void formatInto(std::string& out, double value, const Pattern& pat, char sep,
                std::string_view suffix) {
    const auto bits = std::bit_cast<std::uint64_t>(value);
    const std::uint64_t magnitudeBits = bits & ~kSignBit;
    const bool negative = bits != magnitudeBits;
    std::uint64_t units = 0;
    // Finite magnitudes below 2^49 with up to four decimals, nearly every label: the rounded
    // units fit 63 bits. NaN and infinity, whose bits lie above, take the general path.
    if (magnitudeBits < kSmallLimitBits && pat.fracDigits <= kSmallMaxFrac) {
        units = smallUnits(magnitudeBits, pat.fracDigits);
    } else {
        if (std::isnan(value)) return formatInto(out, 0.0, pat, sep, suffix);
        double magnitude = std::fabs(value);
        // No finite digits for infinity; show the largest finite value rather than letters.
        if (std::isinf(magnitude)) magnitude = std::numeric_limits<double>::max();
        const Wide wide = magnitude < kQuickLimit && pat.fracDigits <= kQuickMaxFrac
                              ? scaledUnits(magnitude, pat.fracDigits)
                              : ~Wide{0};
        if (wide > std::numeric_limits<std::uint64_t>::max())
            return formatFromDigits(out, magnitude, negative, pat, sep, suffix);
        units = static_cast<std::uint64_t>(wide);
    }
    composeInto(out, units, negative, pat, sep, suffix);
}

std::string format(double value, const Pattern& pattern, char sep) {
    std::string out;
    formatInto(out, value, pattern, sep);
    return out;
}

std::string format(double value, std::string_view pattern, char sep) {
    return format(value, Pattern(pattern), sep);
}

double parseLeadingNumber(std::string_view text) {
    PlainDecimal d;
    if (readPlainDecimal(text, false, d)) return d.value;
    return convertSpan(numberSpan(text));
}

bool hasLeadingNumber(std::string_view text) {
    return !numberSpan(text).empty();
}

double parseTypedNumber(std::string_view text) {
    PlainDecimal d;
    if (readPlainDecimal(text, true, d)) return d.value;
    if (text.find(',') == std::string_view::npos) return convertSpan(numberSpan(text));
    std::string copy(text);
    for (char& c : copy)
        if (c == ',') c = '.';
    return convertSpan(numberSpan(copy));
}

double parseTypedNumber(std::string_view text, const Pattern& pattern, char sep,
                        bool& textIsFormatted) {
    PlainDecimal d;
    if (readPlainDecimal(text, true, d)) {
        textIsFormatted = writesBack(d, pattern, sep);
        return d.value;
    }
    textIsFormatted = false;
    return parseTypedNumber(text);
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
