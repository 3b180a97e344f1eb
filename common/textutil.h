#pragma once
// Small text helpers shared by the engine and the file modules.

#include <initializer_list>
#include <string>
#include <string_view>

namespace textutil {

inline char asciiLower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Text comparisons of the program disregard letter case.
inline bool equalsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (asciiLower(a[i]) != asciiLower(b[i])) return false;
    return true;
}

inline bool endsWithIgnoreCase(std::string_view text, std::string_view ending) {
    return text.size() >= ending.size() &&
           equalsIgnoreCase(text.substr(text.size() - ending.size()), ending);
}

// Replaces every occurrence of `from` (not empty) by `to`, scanning left to right.
inline std::string replaceAll(std::string_view text, std::string_view from, std::string_view to) {
    std::string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    while (true) {
        std::size_t hit = text.find(from, pos);
        if (hit == std::string_view::npos) break;
        out.append(text.substr(pos, hit - pos));
        out.append(to);
        pos = hit + from.size();
    }
    out.append(text.substr(pos));
    return out;
}

// A localized text with "%1" to "%9" replaced by the values in their order, in one pass: a value
// that holds "%2" itself stays as it is. A place without a value stays too.
std::string filled(std::string_view text, std::initializer_list<std::string_view> values);

// U+FFFD, put in place of characters that XML 1.0 forbids.
inline constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD";

// The length of the character that starts at text[i] if XML 1.0 forbids it (a C0 control other
// than TAB, LF and CR; U+FFFE or U+FFFF in UTF-8), otherwise 0.
inline std::size_t forbiddenXmlCharAt(std::string_view text, std::size_t i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x20) return c == '\t' || c == '\n' || c == '\r' ? 0 : 1;
    if (c == 0xEF && i + 2 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0xBF &&
        (static_cast<unsigned char>(text[i + 2]) & 0xFE) == 0xBE)
        return 3;
    return 0;
}

// Whether a text holds a character that XML 1.0 forbids.
bool hasForbiddenXmlChars(std::string_view text);
// The text with each character that XML 1.0 forbids replaced by U+FFFD.
std::string withoutForbiddenXmlChars(std::string_view text);

// The text as well-formed UTF-8: each ill-formed part (a stray byte, a cut or overlong sequence,
// a surrogate) becomes U+FFFD. File names on disk are bytes, not necessarily UTF-8.
std::string validUtf8(std::string_view text);

} // namespace textutil
