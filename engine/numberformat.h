#pragma once
// Number patterns ("######.00", "########.000", "-###.00", "####.####", ...) and the parsing of
// typed numbers.
//
// In a pattern "#" prints a digit only where the value has a significant one (0.5 under
// "######.00" prints ".50", 0 prints ".00"), "0" always prints a digit, "." stands for the
// decimal separator, and a leading "-" lets negative values carry a minus sign; a pattern
// without it prints the magnitude only. Integer digits beyond the pattern's are never cut.
// Values are rounded from their exact binary value, a tie away from zero (0.125 under
// "######.00" shows ".13").

#include <string>
#include <string_view>

namespace numfmt {

// A pattern read once, so that code formatting many numbers keeps it as a constant.
struct Pattern {
    static constexpr int kMaxFracDigits = 64; // further "#"/"0" after the separator are ignored

    bool signAllowed = false;
    int minIntDigits = 0;  // "0" positions in the integer part
    int fracDigits = 0;    // positions after the separator
    int minFracDigits = 0; // leading "0" positions after the separator
    // Only "#" before the separator and only "0" after it, no sign ("######.00"): the shape of
    // every label of the calculation, which takes a shorter path.
    bool plainDecimals = false;

    constexpr explicit Pattern(std::string_view p) {
        std::size_t i = 0;
        if (!p.empty() && p[0] == '-') {
            signAllowed = true;
            i = 1;
        }
        for (; i < p.size() && p[i] != '.'; ++i)
            if (p[i] == '0') ++minIntDigits;
        bool leadingZeros = true;
        for (++i; i < p.size() && fracDigits < kMaxFracDigits; ++i) {
            ++fracDigits;
            if (p[i] == '0' && leadingZeros)
                ++minFracDigits;
            else
                leadingZeros = false;
        }
        plainDecimals =
            !signAllowed && minIntDigits == 0 && fracDigits > 0 && minFracDigits == fracDigits;
    }
};

std::string format(double value, std::string_view pattern, char decimalSeparator = '.');
std::string format(double value, const Pattern& pattern, char decimalSeparator = '.');
// The same followed by `suffix`, written into `out` (reusing its storage): the calculation
// formats several hundred labels per run.
void formatInto(std::string& out, double value, const Pattern& pattern, char decimalSeparator,
                std::string_view suffix = {});

// A typed number: every "," read as ".", then the longest leading decimal number (optional
// sign, digits, fraction, exponent; blanks before it skipped); 0 when there is none. Values
// beyond the range of a double read as +/- infinity.
double parseTypedNumber(std::string_view text);
// The same, also telling whether `text` is exactly what formatInto writes for the number read
// with `pattern` and `decimalSeparator`: code that writes a number back can then keep the text.
double parseTypedNumber(std::string_view text, const Pattern& pattern, char decimalSeparator,
                        bool& textIsFormatted);
// parseTypedNumber without the comma rule, as numbers in files are read.
double parseLeadingNumber(std::string_view text);
// Whether the text starts with a number at all (after blanks).
bool hasLeadingNumber(std::string_view text);

// A double converted to a 32-bit integer by dropping the fraction; saturates at the limits.
int truncateToInt(double value);

// The general decimal conversion used on labels: at most 15 significant digits, no trailing
// zeros (9.8 shows as "9.8", 9.8 x 0.8163 as "7.99974").
std::string generalNumber(double value);
// The shortest text that reads back as exactly the same double ("." as decimal point).
std::string shortestNumber(double value);

} // namespace numfmt
