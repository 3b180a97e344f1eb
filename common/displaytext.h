#pragma once
// Text from a file (names, notes, paths) as it may be shown where the reader cannot tell a
// control character from the text around it. Controls (C0, DEL, C1), the bidirectional and other
// invisible format controls (U+202E after "E" makes "gnp.exe" show as "exe.png") and the line
// and paragraph separators never pass as they are. The stored text itself is never changed: the
// window shows names as typed, and the files keep them.

#include <string>
#include <string_view>

namespace textutil {

enum class ShownIn {
    // A terminal: each such character is written as "\u{202e}", a byte that is not UTF-8 as
    // "\x9b".
    Terminal,
    // A serialised JSON document: each such character inside its strings becomes a "\u202e"
    // escape. The document's own line ends stay, and so do C0 controls, which no serialiser
    // leaves unescaped inside a string.
    Json,
    // A PDF's metadata and drawn text: controls become U+FFFD, the invisible format controls are
    // dropped, a byte that is not UTF-8 becomes U+FFFD.
    Pdf,
};

std::string displayable(std::string_view text, ShownIn where);

// Appends the text as the inside of a JSON string: quote, backslash and C0 controls escaped as
// nlohmann::json's dump escapes them, and the rest as displayable shows it in JSON. So a document
// whose strings are written with it reads as displayable(document.dump(), Json).
void appendJsonString(std::string& out, std::string_view text);

// Whether a character is one that displayable never lets through as it is.
bool isHiddenCharacter(char32_t c);

} // namespace textutil
