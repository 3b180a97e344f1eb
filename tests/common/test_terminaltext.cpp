#include "common/terminaltext.h"

#include <gtest/gtest.h>

using namespace textutil;

// Names in the report's columns, the targets' CSV and the scripts' comments.
TEST(TerminalText, ControlsAndReorderingMarksAreShown) {
    const struct {
        const char* text;
        const char* shown;
    } cases[] = {
        {"plain", "plain"},
        {"a\nb", "a\\u{a}b"},
        {"\x1b[31mred", "\\u{1b}[31mred"},
        {"\xE2\x80\xAEgnp.exe", "\\u{202e}gnp.exe"},
        {"\xE2\x81\xA6x\xE2\x81\xA9", "\\u{2066}x\\u{2069}"},
        {"\xE2\x80\xA8", "\\u{2028}"},
        {"\xD8\x9C", "\\u{61c}"},
        {"\xC3\x9C"
         "bergang",
         "\xC3\x9C"
         "bergang"},
    };
    for (const auto& c : cases) EXPECT_EQ(shown(c.text), c.shown) << c.text;
}

TEST(TerminalText, BlanksAndWidths) {
    EXPECT_EQ(collapseBlanks("HD H.264    1280 x 720p  "), "HD H.264 1280 x 720p");
    EXPECT_EQ(collapseBlanks("   "), "");
    // A two-byte sequence plus seven ASCII letters gives 8 rather than the 9 bytes, so each
    // multi-byte sequence counts once.
    EXPECT_EQ(widthOf("\xC3\x9C"
                      "bergang"),
              8u);
    EXPECT_EQ(widthOf("\xE6\x97\xA5"), 1u);
    EXPECT_EQ(widthOf(""), 0u);
}
