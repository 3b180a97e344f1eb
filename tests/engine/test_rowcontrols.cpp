/*
 * Checks rowControlStates, which turns one row's content into enabled or shown flags for each of
 * its controls. It also checks the helpers that tidy typed counts and empty names. Rows are built
 * with buildRow from a RowRecipe before their flags are read.
 */
#include "engine/rowcontrols.h"
#include "testutil.h"
#include "texts/sprachmodul.h"

#include <gtest/gtest.h>

namespace {

TEST(RowControls, StatesByContentType) {
    struct Case {
        int type;
        bool averageDrag, angles, audio2, subs;
    };
    // Types 0 and 4 enable all four controls. Type 1 keeps only the average rate, and types 2 and
    // 3 enable none of them.
    const Case cases[] = {
        {0, true, true, true, true},     {1, true, false, false, false},
        {2, false, false, false, false}, {3, false, false, false, false},
        {4, true, true, true, true},
    };
    for (const Case& c : cases) {
        ProjectModel m = testutil::newProject();
        RowRecipe s;
        s.contentType = c.type;
        buildRow(m, 0, s);
        const RowControlStates st = rowControlStates(m.row(0));
        EXPECT_EQ(st.averageDrag, c.averageDrag) << c.type;
        EXPECT_EQ(st.maxRateField, c.averageDrag) << c.type;
        EXPECT_EQ(st.anglePopup, c.angles) << c.type;
        EXPECT_EQ(st.audio[1], c.audio2) << c.type;
        EXPECT_TRUE(st.audio[0]);
        EXPECT_EQ(st.subsPopup, c.subs) << c.type;
        // With the recipe's single angle, the mixed-angle box never shows.
        EXPECT_FALSE(st.mixedAngleBox);
    }
}

TEST(RowControls, AngleRuleVideoTypeAndLock) {
    ProjectModel m = testutil::newProject();
    RowRecipe s;
    s.angles = 2;
    // Two angles bring up the mixed-angle box, but its field is enabled only once MixedAngle is
    // set. Video type 8 is 16:9 only, so its 16:9 box is disabled while letterbox stays on.
    s.videoType = 8;
    buildRow(m, 0, s);
    Row& r = m.row(0);
    RowControlStates st = rowControlStates(r);
    EXPECT_TRUE(st.mixedAngleBox);
    EXPECT_FALSE(st.mixedAngleField);
    EXPECT_FALSE(st.box16zu9); // 16:9 only
    EXPECT_TRUE(st.boxLetterbox);
    r.MixedAngle = true;
    EXPECT_TRUE(rowControlStates(r).mixedAngleField);
    // Clearing ContentOpen locks the row, which disables its name, first audio track, aspect icons
    // and track values.
    r.ContentOpen = false;
    st = rowControlStates(r);
    EXPECT_TRUE(st.locked);
    EXPECT_FALSE(st.nameField);
    EXPECT_FALSE(st.audio[0]);
    EXPECT_FALSE(st.aspectIconsOn);
    EXPECT_FALSE(st.trackValues);
}

TEST(RowControls, CountAndNameRules) {
    struct Case {
        const char* typed;
        const char* shown;
        int value;
    };
    // An empty entry, zero, or a leading zero such as "05" shows "1" with value 1. Other counts
    // pass unchanged up to 99999.
    const Case cases[] = {{"", "1", 1},  {"05", "1", 1},   {"0", "1", 1},
                          {"1", "1", 1}, {"10", "10", 10}, {"99999", "99999", 99999},
                          {"2", "2", 2}};
    for (const Case& c : cases) {
        EXPECT_EQ(normalizedCountText(c.typed), c.shown) << c.typed;
        EXPECT_EQ(countValue(c.typed), c.value) << c.typed;
    }
    // An empty name is filled with "Title " and the index plus one, so index 2 gives "Title 3". A
    // typed name is kept.
    EXPECT_EQ(filledNameText("", 2), "Title 3");
    EXPECT_EQ(filledNameText("Intro", 2), "Intro");
}

} // namespace
