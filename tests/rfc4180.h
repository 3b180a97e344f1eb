#pragma once
// A strict RFC 4180 reader for the tests: records end with CR LF (the last one may end without),
// fields are separated by ",", a field is either plain (no quote, CR or LF in it) or wholly in
// double quotes with each quote inside doubled. Anything else is refused.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rfc4180 {

using Record = std::vector<std::string>;

inline std::optional<std::vector<Record>> parse(std::string_view text) {
    std::vector<Record> records;
    std::size_t i = 0;
    while (i < text.size()) {
        Record record;
        while (true) {
            std::string field;
            if (i < text.size() && text[i] == '"') {
                ++i;
                while (true) {
                    if (i >= text.size()) return std::nullopt; // unterminated
                    if (text[i] == '"') {
                        if (i + 1 < text.size() && text[i + 1] == '"') {
                            field += '"';
                            i += 2;
                            continue;
                        }
                        ++i;
                        break;
                    }
                    field += text[i++];
                }
            } else {
                while (i < text.size() && text[i] != ',' && text[i] != '\r' && text[i] != '\n') {
                    if (text[i] == '"') return std::nullopt; // a quote inside a plain field
                    field += text[i++];
                }
            }
            record.push_back(std::move(field));
            if (i >= text.size()) break;
            if (text[i] == ',') {
                ++i;
                continue;
            }
            if (text.substr(i, 2) == "\r\n") {
                i += 2;
                break;
            }
            return std::nullopt; // a bare LF or CR, or text after a closing quote
        }
        records.push_back(std::move(record));
    }
    return records;
}

} // namespace rfc4180
