#include "common/displaytext.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

using textutil::displayable;
using textutil::ShownIn;

namespace {

const char* const kFffd = "\xEF\xBF\xBD";

struct Case {
    const char* what;
    std::string text;
    std::string terminal, json, pdf;
};

// Each kind of character that can mislead, as each output shows it.
std::vector<Case> misleadingCases() {
    const std::string ffffd = kFffd;
    return {
        {"plain text and letters of several bytes", "Titel \xC3\xA4 100% \xE2\x82\xAC",
         "Titel \xC3\xA4 100% \xE2\x82\xAC", "Titel \xC3\xA4 100% \xE2\x82\xAC",
         "Titel \xC3\xA4 100% \xE2\x82\xAC"},
        // "E", RIGHT-TO-LEFT OVERRIDE, "gnp.exe", POP DIRECTIONAL FORMATTING shows as "Eexe.png".
        {"right-to-left override", "E\xE2\x80\xAEgnp.exe\xE2\x80\xAC", "E\\u{202e}gnp.exe\\u{202c}",
         "E\\u202egnp.exe\\u202c", "Egnp.exe"},
        {"isolates", "\xE2\x81\xA6x\xE2\x81\xA9", "\\u{2066}x\\u{2069}", "\\u2066x\\u2069", "x"},
        {"escape sequence", "a\x1b]0;x\x07", "a\\u{1b}]0;x\\u{7}", "a\x1b]0;x\x07",
         "a" + ffffd + "]0;x" + ffffd},
        {"tab, line ends, DEL", "row\r\nTotal\tx\x7f", "row\\u{d}\\u{a}Total\\u{9}x\\u{7f}",
         "row\r\nTotal\tx\\u007f", "row" + ffffd + ffffd + "Total" + ffffd + "x" + ffffd},
        {"C1 control next to a no-break space",
         "\xC2\x9b"
         "2J\xC2\xA0",
         "\\u{9b}2J\xC2\xA0", "\\u009b2J\xC2\xA0", ffffd + "2J\xC2\xA0"},
        {"NUL", std::string("\0", 1), "\\u{0}", std::string("\0", 1), ffffd},
        {"zero-width space and byte order mark",
         "a\xE2\x80\x8B"
         "b\xEF\xBB\xBF",
         "a\\u{200b}b\\u{feff}", "a\\u200bb\\ufeff", "ab"},
        {"line separator",
         "a\xE2\x80\xA8"
         "b",
         "a\\u{2028}b", "a\\u2028b", "ab"},
        {"joiners of an emoji stay", "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9",
         "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9",
         "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9",
         "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9"},
        {"tag character beyond the first plane", "a\xF3\xA0\x80\x81", "a\\u{e0001}",
         "a\\udb40\\udc01", "a"},
        {"bytes that are not UTF-8", "a\x9b\xC3", "a\\x9b\\xc3", "a\\ufffd\\ufffd",
         "a" + ffffd + ffffd},
    };
}

} // namespace

TEST(DisplayText, EachOutputShowsWhatWouldMislead) {
    for (const Case& c : misleadingCases()) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(displayable(c.text, ShownIn::Terminal), c.terminal);
        EXPECT_EQ(displayable(c.text, ShownIn::Json), c.json);
        EXPECT_EQ(displayable(c.text, ShownIn::Pdf), c.pdf);
    }
}

// A serialised document stays valid JSON and its strings read back as stored.
TEST(DisplayText, JsonDocumentReadsBackAsStored) {
    const std::string name = "E\xE2\x80\xAEgnp.exe\x7f\xC2\x85\tx\xF3\xA0\x80\x81";
    nlohmann::ordered_json j;
    j["ContentName"] = name;
    j["rows"] = {1, 2};
    const std::string shown = displayable(j.dump(2), ShownIn::Json);
    for (unsigned char c : shown) EXPECT_TRUE(c < 0x80) << "raw byte " << int(c);
    EXPECT_EQ(nlohmann::json::parse(shown)["ContentName"], name);
}

// The report passes a whole document of 100 rows at once: long runs that stand for themselves
// with each misleading text between them, at the very start and at the very end, show as each
// part would alone.
TEST(DisplayText, HundredRowDocumentShowsAsItsParts) {
    const std::vector<Case> cases = misleadingCases();
    const std::string row =
        "{ \"index\": 17, \"ContentTypeBez\": \"Video\", \"myContentMBitTotal\": "
        "23791.604, \"AchtungMinDataRate\": \"\", \"ContentName\": \"";
    using Output = std::string Case::*;
    for (const auto& [where, output] :
         {std::pair<ShownIn, Output>{ShownIn::Terminal, &Case::terminal},
          {ShownIn::Json, &Case::json},
          {ShownIn::Pdf, &Case::pdf}}) {
        std::string document, shown;
        for (std::size_t i = 0; i < 100; ++i) {
            const Case& c = cases[i % cases.size()];
            const std::string filler = i == 0 ? "" : row;
            document += filler + c.text;
            shown += filler + c.*output;
        }
        SCOPED_TRACE(static_cast<int>(where));
        EXPECT_EQ(displayable(document, where), shown);
    }
}

// A string written for a JSON document reads as the serialiser's string shown for JSON; bytes
// that are not UTF-8, which the serialiser refuses, become U+FFFD escapes.
TEST(DisplayText, JsonStringIsTheSerialisersStringShown) {
    std::vector<Case> cases = misleadingCases();
    std::string controls;
    for (char c = 0; c < 0x20; ++c) controls += c;
    cases.push_back({"quote, backslash and every C0 control", "\"a\\b\"" + controls, "", "", ""});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string written;
        textutil::appendJsonString(written, c.text);
        if (c.text == "a\x9b\xC3")
            EXPECT_EQ(written, c.json);
        else
            EXPECT_EQ('"' + written + '"',
                      displayable(nlohmann::json(c.text).dump(), ShownIn::Json));
    }
}
