#include "common/textutil.h"

#include <gtest/gtest.h>

TEST(TextUtil, ForbiddenXmlCharactersBecomeTheReplacementCharacter) {
    struct Case {
        std::string text;
        std::string want;
    };
    const std::string r = "\xEF\xBF\xBD";
    const Case cases[] = {
        {"plain \t\n\r text", "plain \t\n\r text"},
        {std::string("a\0b", 3), "a" + r + "b"},
        {"\x1b[31m\x07", r + "[31m" + r},
        {"\xEF\xBF\xBE\xEF\xBF\xBF", r + r}, // U+FFFE, U+FFFF
        {"\xEF\xBF\xBD \xEF\xBB\xBF", "\xEF\xBF\xBD \xEF\xBB\xBF"},
        {"\xC3\xA4\x7f\xC2\x9b", "\xC3\xA4\x7f\xC2\x9b"}, // DEL and C1 are allowed in XML 1.0
    };
    for (const Case& c : cases) {
        EXPECT_EQ(textutil::withoutForbiddenXmlChars(c.text), c.want) << c.text;
        EXPECT_EQ(textutil::hasForbiddenXmlChars(c.text), c.want != c.text) << c.text;
    }
}

// Long texts are looked at in blocks: a forbidden character is found wherever it stands, also
// across the end of a block, and allowed ones around it change nothing.
TEST(TextUtil, ForbiddenCharacterIsFoundAtEveryPlaceOfALongText) {
    const std::string allowed = "ab\t\n\r\xEF\xBB\xBF\x7f";
    std::string base;
    while (base.size() < 200) base += allowed;
    EXPECT_FALSE(textutil::hasForbiddenXmlChars(base));
    for (const std::string& bad :
         {std::string(1, '\0'), std::string("\x1b"), std::string("\xEF\xBF\xBF")})
        for (std::size_t at = 0; at + bad.size() <= base.size(); ++at) {
            std::string text = base;
            text.replace(at, bad.size(), bad);
            EXPECT_TRUE(textutil::hasForbiddenXmlChars(text)) << at;
        }
}

// Bytes that are no UTF-8 (a Latin-1 file name, a cut sequence, an overlong form, a surrogate)
// become U+FFFD, one for each broken part; well-formed text stays as it is.
TEST(TextUtil, IllFormedUtf8BecomesTheReplacementCharacter) {
    struct Case {
        std::string text;
        std::string want;
    };
    const std::string r = "\xEF\xBF\xBD";
    const Case cases[] = {
        {"Caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x8E\xAC", "Caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x8E\xAC"},
        {"Caf\xE9.mpg", "Caf" + r + ".mpg"},                  // Latin-1
        {"a\xE2\x82", "a" + r},                               // cut at the end: one part
        {"\xE2\x82x", r + "x"},                               // cut before another character
        {"\xC0\xAF", r + r},                                  // overlong "/"
        {"\xE0\x80\xAF", r + r + r},                          // overlong, three bytes
        {"\xED\xA0\x80", r + r + r},                          // a surrogate
        {"\xF4\x90\x80\x80", r + r + r + r},                  // past U+10FFFF
        {"\x80\xBF", r + r},                                  // continuation bytes alone
        {std::string("\0\x7f", 2), std::string("\0\x7f", 2)}, // ASCII, controls too
    };
    for (const Case& c : cases) EXPECT_EQ(textutil::validUtf8(c.text), c.want) << c.text;
}

TEST(TextUtil, FilledPutsEachValueInItsPlaceOnce) {
    EXPECT_EQ(textutil::filled("Track %1: %2 as %3.", {"2", "aac", "AC-3"}),
              "Track 2: aac as AC-3.");
    EXPECT_EQ(textutil::filled("%2 before %1", {"a", "b"}), "b before a");
    // A value that looks like a place is not filled again.
    EXPECT_EQ(textutil::filled("%1 and %2", {"50%2", "x"}), "50%2 and x");
    EXPECT_EQ(textutil::filled("100% of %1, %3", {"disc"}), "100% of disc, %3");
}
