#pragma once
// Number patterns ("######.00", "########.000", "-###.00", "####.####", ...) and the parsing of
// typed numbers.
//
// In a pattern "#" prints a digit only where the value has a significant one (0.5 under
// "######.00" prints ".50", 0 prints ".00"), "0" always prints a digit, "." stands for the
// decimal separator, and a leading "-" lets negative values carry a minus sign; a pattern
// without it prints the magnitude only. Integer digits beyond the pattern's are never cut.

#include <string>
#include <string_view>

namespace numfmt {

std::string format(double value, std::string_view pattern, char decimalSeparator = '.');
// The same, written into `out` (reusing its storage): the calculation formats many labels.
void formatInto(std::string& out, double value, std::string_view pattern, char decimalSeparator);

// A typed number: every "," read as ".", then the longest leading decimal number (optional
// sign, digits, fraction, exponent; blanks before it skipped); 0 when there is none. Values
// beyond the range of a double read as +/- infinity.
double parseTypedNumber(std::string_view text);
// The same without the comma rule, as numbers in files are read.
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
