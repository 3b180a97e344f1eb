#pragma once
// Text laid out for a terminal or a plain text file: the report's columns, the encoder targets'
// CSV and the comments of their scripts.

#include <cstddef>
#include <string>
#include <string_view>

namespace textutil {

// Text from a file or a name typed by a user: control and reordering characters are shown as
// "\u{202e}", never sent (see displayable).
std::string shown(std::string_view text);

// The catalogue's names carry runs of blanks meant for a proportional font: one blank for each
// run, none at the end.
std::string collapseBlanks(std::string_view text);

// Columns count characters, not bytes: names and German texts carry letters of several bytes.
std::size_t widthOf(std::string_view text);
// The text with blanks after it (padRight) or before it (padLeft) up to `width` characters.
std::string padRight(std::string text, std::size_t width);
std::string padLeft(const std::string& text, std::size_t width);

} // namespace textutil
