#pragma once
// How a row looks, beyond its values: its panel picture and the help texts of its fields. Pure
// functions of the row, so the window only applies them.

#include <string>
#include <string_view>

struct Row;

// The panel picture of row j: locked rows and rows of "No Video" inactive; otherwise video-like
// or menu pictures; odd rows light, even rows dark; "EN" pictures unless the language is "de".
// An unrecognised content-type label keeps `current`.
std::string rowBackdropName(const Row& r, int j, std::string_view languageCode,
                            const std::string& current = {});
// Every panel's picture while the window is inactive.
std::string inactiveBackdropName(std::string_view languageCode);

// Help texts that follow the row's content type at each pointer entry. Lines are separated by
// "\n". The mixed-angle field keeps its previous text for menu and slideshow rows.
std::string countFieldHelp(const Row& r);
std::string timeFieldHelp(const Row& r);
std::string mixedAngleFieldHelp(const Row& r, const std::string& previous);
// The average-rate field's help; for a locked row held at its maximum, also why it shows the
// maximum, with the kept rate in the given decimal separator.
std::string averageFieldHelp(const Row& r, char decimalSeparator);

// The tool tips of a row's lock and light, a "\r" of the texts made a line break.
std::string lockHelp();
std::string lightHelp();
