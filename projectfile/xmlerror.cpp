/*
 * Locates an XML parse failure for a message and checks text encoding. lineAt counts line ends up
 * to a byte offset. elementAt replays the tags before that offset on a stack of open names.
 * firstInvalidUtf8 walks the text one UTF-8 sequence at a time. The three functions share no state
 * and may be called in any order, and each bounds its reads to the text it is given.
 */
#include "projectfile/xmlerror.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace xmlerror {

int lineAt(std::string_view text, std::size_t offset) {
    if (offset > text.size()) offset = text.size();
    int line = 1;
    for (std::size_t i = 0; i < offset; ++i) {
        if (text[i] == '\n') {
            ++line;
        } else if (text[i] == '\r') {
            ++line;
            if (i + 1 < offset && text[i + 1] == '\n') ++i; // CR LF is one line end
        }
    }
    return line;
}

// Only the text before offset is scanned, so a tag the offset cuts in half is read as far as it
// goes. Comments, CDATA sections, declarations and processing instructions are skipped whole, and
// an end tag pops the top name without comparing it. Example: "<a><b/><c>x</c>" read to its end
// leaves only "a" open, so "a" is returned.
std::string elementAt(std::string_view text, std::size_t offset) {
    if (offset > text.size()) offset = text.size();
    const std::string_view t = text.substr(0, offset);
    std::vector<std::string_view> open;
    auto skipTo = [&](std::size_t from, std::string_view end) {
        const std::size_t hit = t.find(end, from);
        // A construct with no terminator consumes the rest of the text, which ends the loop.
        return hit == std::string_view::npos ? t.size() : hit + end.size();
    };
    auto isNameEnd = [](char c) {
        return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '/' || c == '>';
    };
    std::size_t i = 0;
    while ((i = t.find('<', i)) != std::string_view::npos) {
        const std::string_view rest = t.substr(i);
        if (rest.substr(0, 4) == "<!--") {
            i = skipTo(i + 4, "-->");
        } else if (rest.substr(0, 9) == "<![CDATA[") {
            i = skipTo(i + 9, "]]>");
        } else if (rest.size() > 1 && (rest[1] == '!' || rest[1] == '?')) {
            i = skipTo(i + 2, ">");
        } else if (rest.size() > 1 && rest[1] == '/') {
            // An end tag that the error cuts short still belongs to the open element.
            if (t.find('>', i + 2) == std::string_view::npos) break;
            if (!open.empty()) open.pop_back();
            i = skipTo(i + 2, ">");
        } else {
            std::size_t j = i + 1;
            while (j < t.size() && !isNameEnd(t[j])) ++j;
            const std::string_view name = t.substr(i + 1, j - i - 1);
            // A quoted attribute value may contain '>', so the search for the tag's end ignores it
            // while a quote is open.
            char quote = 0;
            while (j < t.size() && (quote || t[j] != '>')) {
                if (quote && t[j] == quote)
                    quote = 0;
                else if (!quote && (t[j] == '"' || t[j] == '\''))
                    quote = t[j];
                ++j;
            }
            // A tag cut off before its '>' does not count as self-closing, so its name is still
            // pushed as open.
            const bool selfClosing = j < t.size() && j > i + 1 && t[j - 1] == '/';
            if (!selfClosing && !name.empty()) open.push_back(name);
            i = j < t.size() ? j + 1 : t.size();
        }
    }
    return open.empty() ? std::string() : std::string(open.back());
}

// Returns the lead byte's offset when the sequence fails. It fails on lead bytes C0, C1 and F5 to
// FF, a sequence cut short by the end, or a bad continuation byte. It also fails on an overlong
// form (below min), a code point past 10FFFF, or a surrogate. Example: E0 80 80 decodes to 0,
// which is below 0x800, so the E0's offset is returned.
std::optional<std::size_t> firstInvalidUtf8(std::string_view text) {
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n) {
        // Project files are nearly all ASCII: skip it eight bytes at a time.
        while (i + 8 <= n) {
            std::uint64_t word;
            std::memcpy(&word, s + i, 8);
            // A word with any high bit set holds a non-ASCII byte, and the byte-wise code below
            // then finds it.
            if (word & 0x8080808080808080ull) break;
            i += 8;
        }
        if (i >= n) break;
        const unsigned char c = s[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        int len;
        unsigned int cp;
        unsigned int min;
        if (c >= 0xC2 && c <= 0xDF)
            len = 2, cp = c & 0x1F, min = 0x80;
        else if (c >= 0xE0 && c <= 0xEF)
            len = 3, cp = c & 0x0F, min = 0x800;
        else if (c >= 0xF0 && c <= 0xF4)
            len = 4, cp = c & 0x07, min = 0x10000;
        else
            return i;
        if (i + static_cast<std::size_t>(len) > n) return i;
        for (int k = 1; k < len; ++k) {
            const unsigned char cc = s[i + static_cast<std::size_t>(k)];
            if ((cc & 0xC0) != 0x80) return i;
            cp = (cp << 6) | (cc & 0x3F);
        }
        if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return i;
        i += static_cast<std::size_t>(len);
    }
    return std::nullopt;
}

} // namespace xmlerror
