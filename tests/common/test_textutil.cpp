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
