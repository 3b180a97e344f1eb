#pragma once
// Small text helpers shared by the engine and the file modules.

#include <string>
#include <string_view>

namespace textutil {

inline char asciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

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

} // namespace textutil
