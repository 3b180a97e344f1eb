#pragma once
// The XML parsing of the program's two file readers (project file and preferences file). It
// exposes pugixml, so only the readers' .cpp files include it; no header of the program does.
//
// Only well-formed documents pass: valid UTF-8, at most one XML declaration and only at the very
// start, one root element with nothing after it but whitespace, comments and processing
// instructions, no document type declaration, no attribute given twice on one element, and no
// entity but the five of XML and character references. Whitespace-only text
// is dropped. Characters that XML 1.0 forbids (C0 controls other than TAB, LF and CR, U+FFFE,
// U+FFFF), raw or as references such as "&#0;" and "&#27;", become U+FFFD, so that no text the
// program holds can cut a value short, drive a terminal or make a file it saves unreadable.

#include <pugixml.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace strictxml {

struct ParseFailure {
    int line = 0;        // 1-based; CR, LF and CR LF each end a line
    std::string element; // the element open there, or empty
    std::string detail;  // what is wrong, in a few words
};

// Parses `text` into `doc` (which is reset first).
std::optional<ParseFailure> parse(std::string_view text, pugi::xml_document& doc);

} // namespace strictxml
