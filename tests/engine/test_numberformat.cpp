#include "engine/numberformat.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>

namespace {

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
    };
    for (const FormatCase& c : cases)
        EXPECT_EQ(numfmt::format(c.value, c.pattern, c.sep), c.expected) << c.value << " " << c.pattern;
}

TEST(NumberFormat, TypedNumbers) {
    struct Case {
        const char* text;
        double expected;
    };
    const Case cases[] = {
        {"2,5", 2.5}, {"9.80", 9.8}, {"", 0.0},      {"abc", 0.0}, {"12abc", 12.0},
        {" 7", 7.0},  {".5", 0.5},   {"-3", -3.0},   {"1e3", 1000.0}, {"1e", 1.0},
        {"5.", 5.0},  {"1,2,3", 1.2}, {"+4", 4.0},
    };
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(numfmt::parseTypedNumber(c.text), c.expected) << c.text;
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
        for (int digits : {2, 3, 4}) {
            char exact[400];
            auto r = std::to_chars(exact, exact + sizeof exact, v, std::chars_format::fixed, digits);
            std::string expected(exact, r.ptr);
            if (expected.rfind("0.", 0) == 0) expected.erase(0, 1);
            const std::string pattern = "########." + std::string(static_cast<std::size_t>(digits), '0');
            ASSERT_EQ(numfmt::format(v, pattern), expected) << v << " " << digits;
        }
    }
}

} // namespace
