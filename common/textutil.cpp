#include "common/textutil.h"

#include <array>
#include <cstdio>

namespace textutil {

namespace {

// The bytes that may start a character XML 1.0 forbids: the C0 controls but TAB, LF and CR, and
// 0xEF (U+FFFE and U+FFFF begin with it).
constexpr std::array<unsigned char, 256> kMayBeForbidden = [] {
    std::array<unsigned char, 256> t{};
    for (int c = 0; c < 0x20; ++c)
        t[static_cast<std::size_t>(c)] = c != '\t' && c != '\n' && c != '\r';
    t[0xEF] = 1;
    return t;
}();

} // namespace

bool hasForbiddenXmlChars(std::string_view text) {
    // Every file read passes here whole: blocks of bytes are looked up without a branch, and
    // only a block with a suspect byte is looked at closely.
    constexpr std::size_t kBlock = 64;
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    std::size_t i = 0;
    for (; i + kBlock <= text.size(); i += kBlock) {
        unsigned char suspect = 0;
        for (std::size_t k = 0; k < kBlock; ++k) suspect |= kMayBeForbidden[bytes[i + k]];
        if (!suspect) continue;
        for (std::size_t k = i; k < i + kBlock; ++k)
            if (forbiddenXmlCharAt(text, k)) return true;
    }
    for (; i < text.size(); ++i)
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
