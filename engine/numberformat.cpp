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
[[gnu::always_inline]] inline bool readPlainDecimal(std::string_view t, bool commaIsPoint,
                                                    PlainDecimal& d) {
    const char* p = t.data();
    const char* const end = p + t.size();
    while (p != end && (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n')) ++p;
    const bool negative = p != end && *p == '-';
    if (p != end && (*p == '+' || *p == '-')) ++p;
    const char* const first = p;
    std::uint64_t mantissa = 0;
    const char* point = nullptr;
    for (; p != end; ++p) {
        const auto digit = static_cast<unsigned>(*p - '0');
        if (digit <= 9) {
            mantissa = mantissa * 10 + digit;
        } else if (point == nullptr && (*p == '.' || (commaIsPoint && *p == ','))) {
            point = p;
        } else {
            break;
        }
    }
    const auto length = static_cast<int>(p - first);
    const int intDigits = point != nullptr ? static_cast<int>(point - first) : length;
    const int fracDigits = point != nullptr ? length - intDigits - 1 : 0;
    // Fifteen digits always stay below 2^53; longer numbers, and exponents, take the general scan.
    const int digits = intDigits + fracDigits;
    if (digits == 0 || digits > 15) return false;
    if (p != end && (*p == 'e' || *p == 'E')) return false;
    const double magnitude = static_cast<double>(mantissa) / kExactPow10[fracDigits];
    d.value = negative ? -magnitude : magnitude;
    d.mantissa = mantissa;
    d.intDigits = intDigits;
    d.fracDigits = fracDigits;
    d.point = point != nullptr ? *point : 0;
    d.leadingZero = intDigits > 0 && *first == '0';
    d.bare = first == t.data() && p == end;
    return true;
}

// A field as formatInto writes it for a plain-decimal pattern (digits, the separator, the
// pattern's decimals, no leading 0): read straight to the value, the same one the general scan
// gives. At most 15 digits, so the mantissa stays below 2^52.
bool readAsWritten(std::string_view t, const Pattern& pat, char sep, double& value) {
    if (!pat.plainDecimals) return false;
    const std::size_t n = t.size();
    const auto k = static_cast<std::size_t>(pat.fracDigits);
    if (n <= k || n > 16 || t[n - k - 1] != sep || (n > k + 1 && t[0] == '0')) return false;
    std::uint64_t mantissa = 0;
    bool digitsOnly = true;
    for (std::size_t i = 0; i < n; ++i) {
        if (i == n - k - 1) continue;
        const auto digit = static_cast<unsigned>(t[i] - '0');
        digitsOnly &= digit <= 9;
        mantissa = mantissa * 10 + digit;
    }
    if (!digitsOnly) return false;
    value = static_cast<double>(mantissa) / kExactPow10[k];
    return true;
}

// Whether formatInto(d.value, pat, sep) writes exactly the text d was read from. Only patterns
// whose decimals are all "0" positions are considered, with the text carrying that many decimals:
// below 2^52 such a mantissa comes back unchanged from the division and the rounding.
inline bool writesBack(const PlainDecimal& d, const Pattern& pat, char sep) {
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

// Rounding works on the exact binary value: magnitude = mantissa x 2^e, so magnitude x 10^k =
// mantissa x 5^k x 2^(e+k), an integer product shifted by a power of two.
struct Binary {
    std::uint64_t mantissa;
    int exponent;
};

inline Binary binaryOf(std::uint64_t magnitudeBits) {
    const auto biasedExponent = static_cast<int>(magnitudeBits >> 52);
    const std::uint64_t fraction = magnitudeBits & ((std::uint64_t{1} << 52) - 1);
    if (biasedExponent == 0) return {fraction, -1074};
    return {fraction | (std::uint64_t{1} << 52), biasedExponent - 1075};
}

// Drops the lowest `dropped` bits of `product` (at least one), rounding to nearest, a tie up:
// on a magnitude that is away from zero.
template <typename Unsigned> inline Unsigned dropBitsRounded(Unsigned product, int dropped) {
    return (product + (Unsigned{1} << (dropped - 1))) >> dropped;
}

constexpr std::uint64_t kSignBit = std::uint64_t{1} << 63;

// Magnitudes below 2^49 with up to four decimals, nearly every label: mantissa x 5^k stays below
// 2^63 and the exponent e + k is at most 0, so the rounding is done in 64 bits.
constexpr int kSmallMaxFrac = 4;
constexpr std::uint64_t kSmallLimitBits = std::uint64_t{1023 + 49} << 52; // the bits of 2^49

// Larger magnitudes up to 2^53 and up to 19 decimals are rounded in 128 bits; beyond that the
// digits come from to_chars (values from 2^53 on are whole numbers, so nothing is rounded there).
constexpr int kWideMaxFrac = 19;
constexpr double kWideLimit = 9007199254740992.0; // 2^53

constexpr std::array<std::uint64_t, kWideMaxFrac + 1> kPow5 = [] {
    std::array<std::uint64_t, kWideMaxFrac + 1> p{};
    p[0] = 1;
    for (std::size_t i = 1; i < p.size(); ++i) p[i] = p[i - 1] * 5;
    return p;
}();

inline std::uint64_t smallUnits(std::uint64_t magnitudeBits, int fracDigits) {
    const Binary b = binaryOf(magnitudeBits);
    const std::uint64_t product = b.mantissa * kPow5[static_cast<std::size_t>(fracDigits)];
    const int dropped = -(b.exponent + fracDigits);
    if (dropped == 0) return product;
    if (dropped >= 64) return 0; // product < 2^63: less than half a unit
    return dropBitsRounded(product, dropped);
}

Wide wideUnits(double magnitude, int fracDigits) {
    const Binary b = binaryOf(std::bit_cast<std::uint64_t>(magnitude));
    const Wide product =
        static_cast<Wide>(b.mantissa) * kPow5[static_cast<std::size_t>(fracDigits)];
    const int shift = b.exponent + fracDigits;
    if (shift >= 0) return product << shift;
    if (-shift >= 128) return 0; // product < 2^97: less than half a unit
    return dropBitsRounded(product, -shift);
}

constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

template <typename Unsigned> inline char* writePairBefore(char* p, Unsigned& v) {
    const auto pair = static_cast<std::size_t>(v % 100) * 2;
    v /= 100;
    p -= 2;
    std::memcpy(p, kDigitPairs + pair, 2);
    return p;
}

// Writes the lowest `count` decimal digits of v (zeros where v has none) so that they end at
// `end`, and takes them off v; returns where they begin.
template <typename Unsigned> inline char* writeDigitsBefore(char* end, Unsigned& v, int count) {
    char* p = end;
    if (count == 2) return writePairBefore(p, v); // the usual two decimals
    for (; count >= 2; count -= 2) p = writePairBefore(p, v);
    if (count > 0) {
        *--p = static_cast<char>('0' + v % 10);
        v /= 10;
    }
    return p;
}

// Writes all decimal digits of v (none for 0) so that they end at `end`; returns where they begin.
template <typename Unsigned> inline char* writeAllDigitsBefore(char* end, Unsigned v) {
    char* p = end;
    while (v >= 100) p = writePairBefore(p, v);
    if (v >= 10) return writePairBefore(p, v);
    if (v > 0) *--p = static_cast<char>('0' + v);
    return p;
}

constexpr std::array<std::uint64_t, 20> kPow10 = [] {
    std::array<std::uint64_t, 20> p{};
    p[0] = 1;
    for (std::size_t i = 1; i < p.size(); ++i) p[i] = p[i - 1] * 10;
    return p;
}();

inline int decimalDigitCount(std::uint64_t v) {
    // The bit width times log10(2) gives the count or one less; the table decides.
    const int guess = (std::bit_width(v) * 1233) >> 12;
    return guess + (guess < 20 && v >= kPow10[static_cast<std::size_t>(guess)]);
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

// The text of rounded `units` (the value times 10^fracDigits) under the pattern: sized first and
// then written backwards straight into `out`, so that a label keeps its storage.
inline void writeUnits(std::string& out, std::uint64_t units, bool negative, const Pattern& pat,
                       char sep, std::string_view suffix) {
    const bool zero = units == 0;
    // Trailing zeros at "#" positions of the fraction are dropped.
    int shown = pat.fracDigits;
    while (shown > pat.minFracDigits && units % 10 == 0) {
        units /= 10;
        --shown;
    }
    const int digits = decimalDigitCount(units);
    const int intDigits = digits > shown ? digits - shown : 0;
    // "#" positions print no leading zeros; a value below one shows its 0 at a "0" position, or
    // when the pattern would show nothing else.
    const bool leadingZero = intDigits == 0 && (pat.minIntDigits > 0 || shown == 0);
    const bool sign = negative && pat.signAllowed && !zero;
    const auto length =
        static_cast<std::size_t>(sign + intDigits + leadingZero + (shown > 0) + shown);

    out.resize(length + suffix.size());
    char* p = out.data() + length;
    copyShort(p, suffix);
    // Digit pairs are cut off in 32 bits where the value allows: there a division by 100 is one
    // multiplication and a shift.
    if (units <= 0xFFFFFFFFu) {
        auto v = static_cast<std::uint32_t>(units);
        p = writeDigitsBefore(p, v, shown);
        if (shown > 0) *--p = sep;
        p = writeAllDigitsBefore(p, v);
    } else {
        p = writeDigitsBefore(p, units, shown);
        if (shown > 0) *--p = sep;
        p = writeAllDigitsBefore(p, units);
    }
    if (leadingZero) *--p = '0';
    if (sign) *--p = '-';
}

// writeUnits for plain-decimal patterns: no sign, no "#" decimals to drop, and a value below one
// shows no integer digit (".50").
void writePlainUnits(std::string& out, std::uint64_t units, int decimals, char sep,
                     std::string_view suffix) {
    const int digits = decimalDigitCount(units);
    const int intDigits = digits > decimals ? digits - decimals : 0;
    const auto length = static_cast<std::size_t>(intDigits + 1 + decimals);
    out.resize(length + suffix.size());
    char* p = out.data() + length;
    copyShort(p, suffix);
    if (units <= 0xFFFFFFFFu) {
        auto v = static_cast<std::uint32_t>(units);
        p = writeDigitsBefore(p, v, decimals);
        *--p = sep;
        writeAllDigitsBefore(p, v);
    } else {
        p = writeDigitsBefore(p, units, decimals);
        *--p = sep;
        writeAllDigitsBefore(p, units);
    }
}

// Capacity for the digits of the largest double with the most decimals a pattern may ask for,
// with room for a carry in front.
constexpr std::size_t kDigitCapacity = 310 + Pattern::kMaxFracDigits + 3;

// Whether magnitude x 10^k lies exactly halfway between two integers: with magnitude =
// m x 2^e and m's lowest set bit at t, the product is an odd number times 2^(t + e + k).
bool isTie(double magnitude, int k) {
    const Binary b = binaryOf(std::bit_cast<std::uint64_t>(magnitude));
    return b.mantissa != 0 && std::countr_zero(b.mantissa) + b.exponent + k == -1;
}

// Adds one to the decimal digits [begin, end), carrying into the free place before them;
// returns where the digits now begin.
char* roundDigitsUp(char* room, char* begin, char* end) {
    char* p = end;
    while (p != begin && p[-1] == '9') *--p = '0';
    if (p != begin) {
        ++p[-1];
        return begin;
    }
    *room = '1';
    return room;
}

// Every other value: NaN (shown as 0), infinity (as the largest double), magnitudes from 2^49 or
// more than four decimals. The rounded magnitude is spelled as plain digits first (integer part,
// at least one digit, then the decimals) and the pattern applied to that spelling.
void formatGeneral(std::string& out, double value, const Pattern& pat, char sep,
                   std::string_view suffix) {
    if (std::isnan(value)) value = 0.0;
    const bool negative = std::signbit(value);
    double magnitude = std::fabs(value);
    if (std::isinf(magnitude)) magnitude = std::numeric_limits<double>::max();

    const int k = pat.fracDigits;
    char buf[kDigitCapacity];
    const char* begin = buf;
    const char* end = buf + kDigitCapacity;
    if (magnitude < kWideLimit && k <= kWideMaxFrac) {
        Wide units = wideUnits(magnitude, k);
        char* p = buf + kDigitCapacity;
        while (units > std::numeric_limits<std::uint64_t>::max()) {
            constexpr std::uint64_t kChunk = 10000000000000000000ull; // 10^19
            auto low = static_cast<std::uint64_t>(units % kChunk);
            p = writeDigitsBefore(p, low, 19);
            units /= kChunk;
        }
        auto high = static_cast<std::uint64_t>(units);
        p = writeDigitsBefore(p, high, std::max(decimalDigitCount(high), 1));
        while (end - p < k + 1) *--p = '0';
        begin = p;
    } else {
        // to_chars rounds a tie to even. At a tie the value has exactly k + 1 decimals, the last
        // a 5: those are printed exactly, the 5 dropped and the rest rounded up by hand.
        const bool tie = isTie(magnitude, k);
        const auto r = std::to_chars(buf + 1, buf + kDigitCapacity, magnitude,
                                     std::chars_format::fixed, k + tie);
        char* last = r.ptr - tie;
        if (k + tie > 0) {
            char* const point = r.ptr - k - tie - 1;
            std::memmove(point, point + 1, static_cast<std::size_t>(k + tie));
            --last;
        }
        begin = buf + 1;
        if (tie) begin = roundDigitsUp(buf, buf + 1, last);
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
    if (fracEnd > point) {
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
    // NaN and infinity lie above the limit and take the general path.
    if (magnitudeBits >= kSmallLimitBits || pat.fracDigits > kSmallMaxFrac)
        return formatGeneral(out, value, pat, sep, suffix);
    const std::uint64_t units = smallUnits(magnitudeBits, pat.fracDigits);
    if (pat.plainDecimals)
        writePlainUnits(out, units, pat.fracDigits, sep, suffix);
    else
        writeUnits(out, units, bits != magnitudeBits, pat, sep, suffix);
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
    double value = 0.0;
    if (readAsWritten(text, pattern, sep, value)) {
        textIsFormatted = true;
        return value;
    }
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
