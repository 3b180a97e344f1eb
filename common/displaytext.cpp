#include "common/displaytext.h"

#include "common/textutil.h"

#include <cstdio>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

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

// The end of the run of bytes from `from` on that stand for themselves: those from `lowest` to
// 0x7E. Sixteen at a time where the processor allows.
std::size_t endOfPlainRun(std::string_view text, std::size_t from, unsigned char lowest) {
    const auto plain = [lowest](char c) {
        return static_cast<unsigned char>(static_cast<unsigned char>(c) - lowest) < 0x7F - lowest;
    };
    std::size_t i = from;
#ifdef __SSE2__
    const __m128i shift = _mm_set1_epi8(static_cast<char>(lowest));
    const __m128i limit = _mm_set1_epi8(static_cast<char>(0x7F - lowest));
    for (; i + 16 <= text.size(); i += 16) {
        const __m128i v =
            _mm_sub_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + i)), shift);
        // v - lowest >= 0x7F - lowest, unsigned: the byte needs a look.
        const int look = _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_max_epu8(v, limit), v));
        if (look != 0)
            return i + static_cast<std::size_t>(__builtin_ctz(static_cast<unsigned>(look)));
    }
#endif
    while (i < text.size() && plain(text[i])) ++i;
    return i;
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

// Shows the character that starts at text[i], one that does not stand for itself; the index
// after it.
std::size_t showCharacterAt(std::string& out, std::string_view text, std::size_t i, ShownIn where) {
    char buf[16];
    std::size_t length;
    bool valid;
    const char32_t c = decodeAt(text, i, length, valid);
    if (!valid) {
        if (where == ShownIn::Terminal) {
            std::snprintf(buf, sizeof buf, "\\x%02x", static_cast<unsigned>(c));
            out += buf;
        } else if (where == ShownIn::Json) {
            out += "\\ufffd";
        } else {
            out += kReplacementCharacter;
        }
        return i + length;
    }
    if (!isHiddenCharacter(c)) {
        out += text.substr(i, length);
        return i + length;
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
    return i + length;
}

} // namespace

bool isHiddenCharacter(char32_t c) {
    if (isControl(c)) return true;
    for (const auto& r : kFormatControls)
        if (c >= r.first && c <= r.last) return true;
    return false;
}

std::string displayable(std::string_view text, ShownIn where) {
    // Whole documents pass here: runs of bytes that stand for themselves are copied in one go,
    // and only the bytes around them are decoded. Printable ASCII stands for itself everywhere,
    // and so does a C0 control in JSON; DEL and every non-ASCII byte need a look.
    const unsigned char lowest = where == ShownIn::Json ? 0 : 0x20;
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t run = endOfPlainRun(text, i, lowest);
        out.append(text.data() + i, run - i);
        i = run < text.size() ? showCharacterAt(out, text, run, where) : run;
    }
    return out;
}

void appendJsonString(std::string& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    const auto plain = [](char c) {
        return static_cast<unsigned char>(c - 0x20) < 0x5F && c != '"' && c != '\\';
    };
    for (std::size_t i = 0; i < text.size();) {
        std::size_t run = i;
        while (run < text.size() && plain(text[run])) ++run;
        out.append(text.data() + i, run - i);
        if (run == text.size()) break;
        const auto c = static_cast<unsigned char>(text[run]);
        if (c >= 0x7F) {
            i = showCharacterAt(out, text, run, ShownIn::Json);
            continue;
        }
        i = run + 1;
        out += '\\';
        switch (c) {
        case '\b':
            out += 'b';
            break;
        case '\t':
            out += 't';
            break;
        case '\n':
            out += 'n';
            break;
        case '\f':
            out += 'f';
            break;
        case '\r':
            out += 'r';
            break;
        case '"':
        case '\\':
            out += static_cast<char>(c);
            break;
        default:
            out += "u00";
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
            break;
        }
    }
}

} // namespace textutil
