#include "common/textutil.h"

#include <cstdio>

namespace textutil {

bool hasForbiddenXmlChars(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i)
        if (forbiddenXmlCharAt(text, i)) return true;
    return false;
}

std::string withoutForbiddenXmlChars(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        if (const std::size_t n = forbiddenXmlCharAt(text, i)) {
            out += kReplacementCharacter;
            i += n;
        } else {
            out += text[i++];
        }
    }
    return out;
}

std::string visibleControls(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    char buf[8];
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '\t') {
            out += "\\t";
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c < 0x20 || c == 0x7F) {
            std::snprintf(buf, sizeof buf, "\\x%02x", c);
            out += buf;
        } else if (c == 0xC2 && i + 1 < text.size() &&
                   static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
                   static_cast<unsigned char>(text[i + 1]) <= 0x9F) {
            // U+0080 to U+009F: some terminals act on these as they do on ESC sequences.
            std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned char>(text[++i]));
            out += buf;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

} // namespace textutil
