/*
 * Prepares text for terminal columns: hidden characters escaped through displayable, blank runs
 * collapsed, and widths counted in UTF-8 characters for padding.
 */
#include "common/terminaltext.h"

#include "common/displaytext.h"

#include <algorithm>

namespace textutil {

std::string shown(std::string_view text) {
    return displayable(text, ShownIn::Terminal);
}

std::string collapseBlanks(std::string_view text) {
    std::string out;
    for (char c : text) {
        // "  a  b " gives "a b": leading blanks and each blank after a blank are skipped, and the
        // one trailing blank is removed below.
        if (c == ' ' && (out.empty() || out.back() == ' ')) continue;
        out += c;
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

std::size_t widthOf(std::string_view text) {
    // Counts each byte that is not a continuation byte (10xxxxxx), so the two bytes of "ü" count
    // as one.
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

std::string padRight(std::string text, std::size_t width) {
    const std::size_t w = widthOf(text);
    if (w < width) text.append(width - w, ' ');
    return text;
}

std::string padLeft(const std::string& text, std::size_t width) {
    const std::size_t w = widthOf(text);
    return w < width ? std::string(width - w, ' ') + text : text;
}

} // namespace textutil
