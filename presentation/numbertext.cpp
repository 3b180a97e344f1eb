/*
 * Converts number texts between the project's point form and the shown form: one direction
 * replaces points, the other replaces commas.
 */
#include "presentation/numbertext.h"

#include <algorithm>

std::string shownNumberText(std::string_view text, char decimalSeparator) {
    std::string shown(text);
    if (decimalSeparator != '.') std::replace(shown.begin(), shown.end(), '.', decimalSeparator);
    return shown;
}

std::string typedNumberText(std::string_view text) {
    std::string typed(text);
    std::replace(typed.begin(), typed.end(), ',', '.');
    return typed;
}
