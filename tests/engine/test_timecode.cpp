/*
 * Checks that typed time codes become seconds and that seconds come back as a zero-padded
 * hours:minutes:seconds string, including loose input and out-of-range values.
 */
#include "engine/timecode.h"

#include <gtest/gtest.h>

namespace {

TEST(TimeCode, TypedCodesToSecondsAndBack) {
    struct Case {
        const char* typed;
        int seconds;
        const char* shown;
    };
    // Minutes and seconds above 59 carry over: 99:99:99 is 356400 + 5940 + 99 = 358839 seconds,
    // shown as 99:40:39.
    const Case cases[] = {
        {"1:30", 90, "00:01:30"},         {"90", 90, "00:01:30"}, {"130", 90, "00:01:30"},
        {"99:99:99", 358839, "99:40:39"}, {"", 0, "00:00:00"},    {"1234567", 45307, "12:35:07"},
        {"01:00:00", 3600, "01:00:00"},   {"5", 5, "00:00:05"},   {"00:59:60", 3600, "01:00:00"},
        {"ab:cd:ef", 0, "00:00:00"},      {"1a", 1, "00:00:01"},  {"000100", 60, "00:01:00"},
    };
    for (const Case& c : cases) {
        const int s = timecode::toSeconds(c.typed);
        EXPECT_EQ(s, c.seconds) << c.typed;
        EXPECT_EQ(timecode::fromSeconds(s), c.shown) << c.typed;
    }
}

// Hours widen past two digits at 360000 seconds, and negative input shows as zero.
TEST(TimeCode, SecondsToCode) {
    EXPECT_EQ(timecode::fromSeconds(0), "00:00:00");
    EXPECT_EQ(timecode::fromSeconds(359999), "99:59:59");
    EXPECT_EQ(timecode::fromSeconds(360000), "100:00:00");
    EXPECT_EQ(timecode::fromSeconds(-5), "00:00:00");
}

} // namespace
