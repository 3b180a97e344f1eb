#pragma once
// How the project form was first made: the formatted form parsed and printed again by the XML
// library. The writer builds it directly now; the tests hold it to these bytes.

#include "common/textutil.h"

#include <pugixml.hpp>

#include <string>

namespace fixture {

inline std::string reserialised(const std::string& formatted) {
    pugi::xml_document doc;
    if (!doc.load_buffer(formatted.data(), formatted.size(),
                         pugi::parse_default | pugi::parse_declaration, pugi::encoding_utf8))
        return "(the formatted text does not parse)";
    struct StringWriter : pugi::xml_writer {
        std::string text;
        void write(const void* data, std::size_t size) override {
            text.append(static_cast<const char*>(data), size);
        }
    } out;
    doc.save(out, "\t", pugi::format_default, pugi::encoding_utf8);
    // The library writes a CR inside a text as it is; its own line ends are LF.
    return textutil::replaceAll(out.text, "\r", "&#13;");
}

} // namespace fixture
