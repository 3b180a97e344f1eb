#include "engine/numberformat.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace {

// The exact decimal expansion of a double's magnitude (every double has a finite one; 1100
// decimals hold the longest), as integer and fraction digits.
struct ExactDecimal {
    bool negative = false;
    std::string integer;
    std::string fraction;

    explicit ExactDecimal(double value) {
        if (std::isnan(value)) value = 0.0;
        negative = std::signbit(value);
        double magnitude = std::fabs(value);
        if (std::isinf(magnitude)) magnitude = std::numeric_limits<double>::max();
        static char buf[1500];
        const auto r =
            std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::fixed, 1100);
        const std::string text(buf, r.ptr);
        const auto point = text.find('.');
        integer = text.substr(0, point);
        fraction = text.substr(point + 1);
    }
};

// The pattern rules applied plainly to the exact expansion: round to the pattern's decimals (a
// tie away from zero), drop "#" zeros, place sign and separator.
std::string referenceFormat(const ExactDecimal& x, const numfmt::Pattern& pat, char sep) {
    const auto k = static_cast<std::size_t>(pat.fracDigits);
    std::string digits = x.integer + x.fraction.substr(0, k);
    const std::string rest = x.fraction.substr(k);
    if (rest[0] >= '5') { // a tie included
        std::size_t i = digits.size();
        while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
        if (i == 0)
            digits.insert(digits.begin(), '1');
        else
            ++digits[i - 1];
    }
    std::string integer = digits.substr(0, digits.size() - k);
    std::string fraction = digits.substr(digits.size() - k);
    integer.erase(0, std::min(integer.find_first_not_of('0'), integer.size()));
    const bool zero = integer.empty() && fraction.find_first_not_of('0') == std::string::npos;
    if (integer.empty() && pat.minIntDigits > 0) integer = "0";
    while (fraction.size() > static_cast<std::size_t>(pat.minFracDigits) && fraction.back() == '0')
        fraction.pop_back();
    std::string out = pat.signAllowed && x.negative && !zero ? "-" : "";
    out += integer;
    if (!fraction.empty()) out += sep + fraction;
    return out.empty() ? "0" : out;
}

struct FormatCase {
    double value;
    const char* pattern;
    char sep;
    const char* expected;
};

TEST(NumberFormat, Patterns) {
    const FormatCase cases[] = {
        {0.5, "######.00", '.', ".50"},
        {0.0, "######.00", '.', ".00"},
        {9.352, "######.00", '.', "9.35"},
        {33667.2, "######.00", '.', "33667.20"},
        {1234567.891, "######.00", '.', "1234567.89"}, // integer digits are never cut
        {-3.5, "######.00", '.', "3.50"},              // no "-": magnitude only
        {-3.5, "-###.00", '.', "-3.50"},
        {-0.001, "-###.00", '.', ".00"},
        {4.3772, "########.000", '.', "4.377"},
        {0.17509, "########.00", '.', ".18"},
        {1504, "########.00", ',', "1504,00"},
        {0.0025, "####.####", '.', ".0025"},
        {1.56, "###.##", '.', "1.56"},
        {2.5, "###.##", '.', "2.5"},
        {0.01, "########.0000", '.', ".0100"},
        {-5, "-#", '.', "-5"},
        {27.9, "#########.00", '.', "27.90"},
        {-10931.2, "-########.00", '.', "-10931.20"},
        // Ties (exact in binary) round away from zero.
        {0.125, "######.00", '.', ".13"},
        {4699.625, "########.00", ',', "4699,63"},
        {-0.125, "-###.00", '.', "-.13"},
        {2.5, "#", '.', "3"},
        {-2.5, "-#", '.', "-3"},
        {0.0625, "####.###", '.', ".063"},
        {1.005, "######.00", '.', "1.00"}, // just below the tie in binary
    };
    for (const FormatCase& c : cases)
        EXPECT_EQ(numfmt::format(c.value, c.pattern, c.sep), c.expected)
            << c.value << " " << c.pattern;
}

TEST(NumberFormat, TypedNumbers) {
    struct Case {
        const char* text;
        double expected;
    };
    const Case cases[] = {
        {"2,5", 2.5}, {"9.80", 9.8},  {"", 0.0},    {"abc", 0.0},    {"12abc", 12.0},
        {" 7", 7.0},  {".5", 0.5},    {"-3", -3.0}, {"1e3", 1000.0}, {"1e", 1.0},
        {"5.", 5.0},  {"1,2,3", 1.2}, {"+4", 4.0},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(numfmt::parseTypedNumber(c.text), c.expected) << c.text;
    EXPECT_TRUE(std::isinf(numfmt::parseTypedNumber("1e400")));
    EXPECT_EQ(numfmt::parseTypedNumber("1e-400"), 0.0);
    EXPECT_DOUBLE_EQ(numfmt::parseLeadingNumber("2,5"), 2.0); // files use "." only
}

TEST(NumberFormat, GeneralAndShortestForms) {
    EXPECT_EQ(numfmt::generalNumber(9.8), "9.8");
    EXPECT_EQ(numfmt::generalNumber(9.8 * (81.63 / 100)), "7.99974");
    EXPECT_EQ(numfmt::generalNumber(2.0), "2");
    for (double v : {0.585, 9.352, 81.63, 1e-7, 5465.6, 0.1 + 0.2})
        EXPECT_EQ(numfmt::parseLeadingNumber(numfmt::shortestNumber(v)), v);
    EXPECT_EQ(numfmt::truncateToInt(7.9), 7);
    EXPECT_EQ(numfmt::truncateToInt(-7.9), -7);
    EXPECT_EQ(numfmt::truncateToInt(1e12), 2147483647);
}

} // namespace

namespace {

// The quick path for ordinary values must agree digit for digit with the exact conversion.
TEST(NumberFormat, QuickPathMatchesExactRounding) {
    std::uint64_t state = 88172645463325252ull;
    auto next = [&] {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return state;
    };
    for (int i = 0; i < 200000; ++i) {
        const double scale = std::pow(10.0, static_cast<int>(next() % 9) - 3);
        double v = static_cast<double>(next() % 100000000) / 1000.0 * scale;
        if (i % 7 == 0) v = static_cast<double>(next() % 100000) / 200.0; // exact ties
        const ExactDecimal exact(v);
        for (int digits : {2, 3, 4}) {
            const std::string pattern =
                "########." + std::string(static_cast<std::size_t>(digits), '0');
            const std::string expected = referenceFormat(exact, numfmt::Pattern(pattern), '.');
            ASSERT_EQ(numfmt::format(v, pattern), expected) << v << " " << digits;
        }
    }
}

} // namespace

namespace {

std::uint64_t nextRandom(std::uint64_t& state) {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    return state;
}

// Values of every kind the formatter must get right: label-like decimals of all sizes, exact
// binary ties and their neighbours, the edges between its fast and general paths, random bit
// patterns, and the special values.
std::vector<double> formatterValues() {
    std::vector<double> values = {0.0,
                                  -0.0,
                                  std::numeric_limits<double>::quiet_NaN(),
                                  std::numeric_limits<double>::infinity(),
                                  -std::numeric_limits<double>::infinity(),
                                  std::numeric_limits<double>::max(),
                                  std::numeric_limits<double>::denorm_min(),
                                  0.125,
                                  4699.625,
                                  -2.5};
    for (double edge : {0x1p32 / 100, 0x1p32 / 1000, 0x1p32 / 10000, 0x1p49, 0x1p53, 0x1p64 / 100,
                        1e15, 1e19, 1e-5}) {
        double below = edge;
        double above = edge;
        for (int i = 0; i < 4; ++i) {
            values.push_back(below = std::nextafter(below, 0.0));
            values.push_back(above = std::nextafter(above, 1e300));
        }
    }
    std::uint64_t state = 0x9E3779B97F4A7C15ull;
    for (int i = 0; i < 5000; ++i) {
        const double decimal = static_cast<double>(nextRandom(state) % 1000000000) /
                               std::pow(10.0, static_cast<int>(nextRandom(state) % 12)) *
                               std::pow(10.0, static_cast<int>(nextRandom(state) % 10) - 2);
        // An exact tie at 1 to 25 decimals: an odd multiple of 2^-(k+1), scaled by a power of two.
        const int k = 1 + static_cast<int>(nextRandom(state) % 25);
        const double tie = std::ldexp(static_cast<double>(nextRandom(state) % 100000000 | 1),
                                      -(k + 1) - static_cast<int>(nextRandom(state) % 3));
        // A decimal midpoint as the nearest double, just off the tie.
        const double nearTie =
            (static_cast<double>(nextRandom(state) % 10000000) + 0.5) / std::pow(10.0, k);
        std::uint64_t bits = nextRandom(state) & 0x7FEFFFFFFFFFFFFFull; // finite
        double random = 0;
        std::memcpy(&random, &bits, sizeof random);
        for (double v : {decimal, tie, nearTie, random}) {
            values.push_back(i % 2 != 0 ? -v : v);
            values.push_back(std::nextafter(v, 0.0));
            values.push_back(std::nextafter(v, 1e300));
        }
    }
    return values;
}

// The formatter against the plain reference over many values, every kind of pattern (including
// more decimals than its integer paths take) and both separators.
TEST(NumberFormat, MatchesThePatternRulesOnTheExactValue) {
    const char* patterns[] = {"######.00",
                              "########.000",
                              "-###.00",
                              "####.####",
                              "-########0.00",
                              "###.##",
                              "########.0000",
                              "-#",
                              "0.0",
                              "#",
                              "00.#",
                              "-#.0000000000000000000",
                              "#.0000000000000000000000##"};
    std::string out = "reused";
    for (double v : formatterValues()) {
        const ExactDecimal exact(v);
        for (const char* patternText : patterns) {
            const numfmt::Pattern pattern(patternText);
            for (char sep : {'.', ','}) {
                const std::string expected = referenceFormat(exact, pattern, sep);
                ASSERT_EQ(numfmt::format(v, patternText, sep), expected) << v << " " << patternText;
                numfmt::formatInto(out, v, pattern, sep, " MBit");
                ASSERT_EQ(out, expected + " MBit") << v << " " << patternText;
            }
        }
    }
}

// A text the parse reports as already formatted must be exactly what formatting its number gives;
// the usual field texts are reported so.
TEST(NumberFormat, TextReportedAsFormattedComesBackUnchanged) {
    struct Case {
        const char* text;
        const char* pattern;
        char sep;
        bool formatted;
    };
    const Case cases[] = {
        {"9.80", "######.00", '.', true},   {".50", "######.00", '.', true},
        {"0.50", "######.00", '.', false},  {"9,80", "######.00", ',', true},
        {"9.80", "######.00", ',', false},  {"9.8", "######.00", '.', false},
        {"9.800", "######.00", '.', false}, {" 9.80", "######.00", '.', false},
        {"-9.80", "-###.00", '.', false},   {"9.80x", "######.00", '.', false},
        {"0.5", "0.0", '.', true},          {"0", "#", '.', true},
        {"09.80", "######.00", '.', false}, {"12", "###.##", '.', false},
    };
    for (const Case& c : cases) {
        bool formatted = !c.formatted;
        numfmt::parseTypedNumber(c.text, numfmt::Pattern(c.pattern), c.sep, formatted);
        EXPECT_EQ(formatted, c.formatted) << c.text << " " << c.pattern;
    }

    const char alphabet[] = "0123456789.,- e+:/";
    std::uint64_t state = 12345;
    int formattedTexts = 0;
    for (int i = 0; i < 200000; ++i) {
        std::string text;
        if (i % 2 == 0) {
            const auto length = 1 + nextRandom(state) % 18;
            for (std::uint64_t j = 0; j < length; ++j)
                text += alphabet[nextRandom(state) % (sizeof alphabet - 1)];
        } else {
            // Shaped like a label: digits, a point, two or three decimals.
            text =
                std::to_string(nextRandom(state) % 100000000000000ull >> (nextRandom(state) % 48));
            if (nextRandom(state) % 4 == 0) text.insert(0, "0");
            text += nextRandom(state) % 2 != 0 ? '.' : ',';
            text += std::to_string(100 + nextRandom(state) % 900).substr(nextRandom(state) % 2);
            // Now and then a character just beside the digits.
            if (nextRandom(state) % 8 == 0) text[nextRandom(state) % text.size()] = ":/"[i % 4 / 2];
        }
        for (const char* patternText : {"######.00", "#####.000", "0.0", "#", "-###.000"}) {
            const numfmt::Pattern pattern(patternText);
            for (char sep : {'.', ','}) {
                bool formatted = false;
                const double v = numfmt::parseTypedNumber(text, pattern, sep, formatted);
                EXPECT_EQ(v, numfmt::parseTypedNumber(text)) << text;
                if (formatted) {
                    ASSERT_EQ(numfmt::format(v, pattern, sep), text) << patternText;
                    ++formattedTexts;
                }
            }
        }
    }
    EXPECT_GT(formattedTexts, 10000); // the label-shaped texts did reach the claim
}

} // namespace
