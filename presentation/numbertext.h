#pragma once
// The project writes the numbers in its texts with a point, as its files and reports do. The
// window shows them with the user's decimal separator, and what the user types into a number field
// reaches the project with a point again (either separator may be typed).

#include <string>
#include <string_view>

// `text` with every point shown as `decimalSeparator`: for texts that are numbers with their unit
// ("12.50", "4512.00 MB", "max: 4.377 GB"), never for names.
std::string shownNumberText(std::string_view text, char decimalSeparator);

// A typed number as the project reads it: every comma a point.
std::string typedNumberText(std::string_view text);
