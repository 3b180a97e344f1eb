#include "common/displaytext.h"

#include "common/textutil.h"

#include <cstdio>

namespace textutil {
namespace {

// The invisible format characters (Unicode category Cf) that change how the text around them is
// ordered or shown, or hide text. The joiners U+200C and U+200D are left: scripts and emoji
// need them, and they cannot reorder or hide anything. The visible prepended marks of Cf
// (U+0600 …) are left too.
constexpr struct {
    char32_t first, last;
} kFormatControls[] = {
    {0x00AD, 0x00AD},   {0x061C, 0x061C},   {0x180E, 0x180E},   {0x200B, 0x200B},
    {0x200E, 0x200F},   {0x2028, 0x202E},   {0x2060, 0x2064},   {0x2066, 0x206F},
    {0xFEFF, 0xFEFF},   {0xFFF9, 0xFFFB},   {0x13430, 0x1343F}, {0x1BCA0, 0x1BCA3},
    {0x1D173, 0x1D17A}, {0xE0001, 0xE0001}, {0xE0020, 0xE007F},
};

bool isControl(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

// The character that starts at text[i] and its length; a byte that does not start a well-formed
// UTF-8 sequence gives length 1 and `valid` false.
char32_t decodeAt(std::string_view text, std::size_t i, std::size_t& length, bool& valid) {
    const auto b = [&](std::size_t k) { return static_cast<unsigned char>(text[i + k]); };
    const unsigned char c = b(0);
    valid = true;
    length = 1;
    if (c < 0x80) return c;
    std::size_t n;
    char32_t cp;
    char32_t min;
    if (c >= 0xC2 && c <= 0xDF)
        n = 2, cp = c & 0x1F, min = 0x80;
    else if (c >= 0xE0 && c <= 0xEF)
        n = 3, cp = c & 0x0F, min = 0x800;
    else if (c >= 0xF0 && c <= 0xF4)
        n = 4, cp = c & 0x07, min = 0x10000;
    else
        n = 0, cp = 0, min = 0;
    if (n == 0 || i + n > text.size()) {
        valid = false;
        return c;
    }
    for (std::size_t k = 1; k < n; ++k) {
        if ((b(k) & 0xC0) != 0x80) {
            valid = false;
            return c;
        }
        cp = (cp << 6) | (b(k) & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        valid = false;
        return c;
    }
    length = n;
    return cp;
}

void appendJsonEscape(std::string& out, char32_t c) {
    char buf[16];
    if (c < 0x10000) {
        std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned>(c));
    } else {
        const char32_t v = c - 0x10000;
        std::snprintf(buf, sizeof buf, "\\u%04x\\u%04x", static_cast<unsigned>(0xD800 + (v >> 10)),
                      static_cast<unsigned>(0xDC00 + (v & 0x3FF)));
    }
    out += buf;
}

} // namespace

bool isHiddenCharacter(char32_t c) {
    if (isControl(c)) return true;
    for (const auto& r : kFormatControls)
        if (c >= r.first && c <= r.last) return true;
    return false;
}

std::string displayable(std::string_view text, ShownIn where) {
    // Whole documents pass here (the JSON report): runs of bytes that stand for themselves are
    // copied in one go, and only the bytes around them are decoded. Printable ASCII stands for
    // itself everywhere, and so does a C0 control in JSON; DEL and every non-ASCII byte need a
    // look.
    const unsigned char lowest = where == ShownIn::Json ? 0 : 0x20;
    const auto asIs = [lowest](char c) {
        return static_cast<unsigned char>(static_cast<unsigned char>(c) - lowest) < 0x7F - lowest;
    };
    std::string out;
    out.reserve(text.size());
    char buf[16];
    for (std::size_t i = 0; i < text.size();) {
        std::size_t run = i;
        while (run < text.size() && asIs(text[run])) ++run;
        out.append(text.data() + i, run - i);
        i = run;
        if (i == text.size()) break;
        std::size_t length;
        bool valid;
        const char32_t c = decodeAt(text, i, length, valid);
        const std::string_view raw = text.substr(i, length);
        i += length;
        if (!valid) {
            if (where == ShownIn::Terminal) {
                std::snprintf(buf, sizeof buf, "\\x%02x", static_cast<unsigned>(c));
                out += buf;
            } else if (where == ShownIn::Json) {
                out += "\\ufffd";
            } else {
                out += kReplacementCharacter;
            }
            continue;
        }
        if (!isHiddenCharacter(c)) {
            out += raw;
            continue;
        }
        switch (where) {
        case ShownIn::Terminal:
            std::snprintf(buf, sizeof buf, "\\u{%x}", static_cast<unsigned>(c));
            out += buf;
            break;
        case ShownIn::Json:
            appendJsonEscape(out, c);
            break;
        case ShownIn::Pdf:
            if (isControl(c)) out += kReplacementCharacter;
            break;
        }
    }
    return out;
}

} // namespace textutil
