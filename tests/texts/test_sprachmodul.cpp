/*
 * Tests the text lookup of SprachModul and its companion tables: English values under "default",
 * German under "de", caching of fetched texts, fallback for unknown languages and keys, and
 * picking a language from environment variables. Every test that changes the language holds a
 * LanguageGuard, so the next test starts in "default". The table tests define a macro and then
 * include a table file, so each entry of the table expands to its own checks without being listed
 * here.
 */
#include "texts/sprachmodul.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// The language is set through a static call and outlives a test, so this puts "default" back when
// a test ends, even one that stops early on a failed assertion.
struct LanguageGuard {
    ~LanguageGuard() { SprachModul::setLanguage("default"); }
};

TEST(SprachModul, EnglishValuesAndDefaultLanguage) {
    LanguageGuard guard;
    SprachModul::setLanguage("default");
    EXPECT_EQ(SprachModul::txtTransition(), "Transition");
    EXPECT_EQ(SprachModul::txtAchtungMinDataRate(), "The allowed min. Datarate was undershoot!");
    EXPECT_EQ(SprachModul::msgErrorNotAquorvexFile(), "This is not a Quorvex Project-File");
    EXPECT_EQ(SprachModul::helpCanvasSchloss(), "");
    EXPECT_EQ(SprachModul::kCurLang(), "default");
    EXPECT_EQ(AppTexts::kMenuOpen(), "Open...");
    EXPECT_EQ(AppTexts::kMenuAbout(), "About Quorvex");
}

// The unused first fetch fills the cache.
TEST(SprachModul, SecondFetchUsesTheCache) {
    LanguageGuard guard;
    SprachModul::setLanguage("default");
    (void)SprachModul::txtEmptyCalculation();
    // Two later fetches must then return the very same stored string, shown by equal addresses,
    // and add nothing to lookupCount.
    const auto before = SprachModul::lookupCount();
    const std::string& a = SprachModul::txtEmptyCalculation();
    const std::string& b = SprachModul::txtEmptyCalculation();
    EXPECT_EQ(&a, &b);
    EXPECT_EQ(SprachModul::lookupCount(), before);
}

TEST(SprachModul, GermanTableCoversTheKeysAndKeepsTransitionNamesEqual) {
    LanguageGuard guard;
    SprachModul::setLanguage("de");
    EXPECT_EQ(SprachModul::kCurLang(), "de");
    // In German, a transition's text, its help text and its print text are all expected to be one
    // string.
    EXPECT_EQ(SprachModul::txtTransition(), SprachModul::helpTransition());
    EXPECT_EQ(SprachModul::prntTxtTransition(), SprachModul::txtTransition());
    EXPECT_NE(SprachModul::txtEmptyCalculation(), "Empty Calculation");
    // Below, each table entry becomes a lookup with "\x01" as the fallback, a value no entry would
    // equal, so a key without a German entry fails its comparison.
    EXPECT_EQ(AppTexts::kMenuQuit(), "Beenden");
    // Every key has a German entry: a lookup by key never falls back.
#define QVX_TEXT(name, en, de)                                                                     \
    EXPECT_EQ(SprachModul::lookup("SprachModul." #name, "\x01"), de) << #name;
#include "texts/sprachmodul_table.inc"
#undef QVX_TEXT
}

// The command-line report's texts: each in German, with the places of its values kept.
TEST(SprachModul, ReportTextsHaveGermanWithTheirPlaceholders) {
    LanguageGuard guard;
    SprachModul::setLanguage("de");
    EXPECT_EQ(ReportTexts::kLocked(), "[gesperrt]");
    // Records whether %1 and %2 appear, e.g. "%1 of %2" gives {true, true}. English and German
    // must agree, so a translation can neither drop nor add a value's place.
    auto placeholders = [](std::string_view t) {
        return std::pair{t.find("%1") != std::string_view::npos,
                         t.find("%2") != std::string_view::npos};
    };
#define QVX_REPORT_TEXT(name, en, de)                                                              \
    EXPECT_EQ(SprachModul::lookup("Report." #name, "\x01"), de) << #name;                          \
    EXPECT_EQ(placeholders(en), placeholders(de)) << #name;
#include "texts/report_texts_table.inc"
#undef QVX_REPORT_TEXT
    // Switching back shows that the same getter follows the language at each call.
    SprachModul::setLanguage("default");
    EXPECT_EQ(ReportTexts::kLocked(), "[locked]");
}

// The texts of rows from media files: each in German, every value's place kept.
TEST(SprachModul, MediaTextsHaveGermanWithTheirPlaceholders) {
    LanguageGuard guard;
    SprachModul::setLanguage("de");
    // Marks the presence of %1 to %4 as a four-character string: "%2 and %4" gives "0101". Only
    // presence counts, not order or repeats.
    auto placeholders = [](std::string_view t) {
        std::string found;
        for (const char* p : {"%1", "%2", "%3", "%4"})
            found += t.find(p) != std::string_view::npos ? '1' : '0';
        return found;
    };
#define QVX_MEDIA_TEXT(name, en, de)                                                               \
    EXPECT_EQ(SprachModul::lookup("Media." #name, "\x01"), de) << #name;                           \
    EXPECT_EQ(placeholders(en), placeholders(de)) << #name;
#include "texts/media_texts_table.inc"
#undef QVX_MEDIA_TEXT
    EXPECT_EQ(MediaTexts::kStepAddMediaRows(), "Zeilen aus Mediendateien hinzufügen");
    SprachModul::setLanguage("default");
    EXPECT_EQ(MediaTexts::kStepAddMediaRows(), "Add Rows from Media Files");
}

// The command lines' texts and the readers' reasons: each in German, every value's place kept.
TEST(SprachModul, CommandLineAndReaderTextsHaveGermanWithTheirPlaceholders) {
    LanguageGuard guard;
    SprachModul::setLanguage("de");
    // The same check with three places, shared by both tables below.
    auto placeholders = [](std::string_view t) {
        std::string found;
        for (const char* p : {"%1", "%2", "%3"})
            found += t.find(p) != std::string_view::npos ? '1' : '0';
        return found;
    };
#define QVX_COMMANDLINE_TEXT(name, en, de)                                                         \
    EXPECT_EQ(SprachModul::lookup("CommandLine." #name, "\x01"), de) << #name;                     \
    EXPECT_EQ(placeholders(en), placeholders(de)) << #name;
#include "texts/commandline_texts_table.inc"
#undef QVX_COMMANDLINE_TEXT
#define QVX_READER_TEXT(name, en, de)                                                              \
    EXPECT_EQ(SprachModul::lookup("Reader." #name, "\x01"), de) << #name;                          \
    EXPECT_EQ(placeholders(en), placeholders(de)) << #name;
#include "texts/reader_texts_table.inc"
#undef QVX_READER_TEXT
    EXPECT_EQ(ReaderTexts::kTextOutsideRoot(), "Text außerhalb des Wurzelelements");
    SprachModul::setLanguage("default");
    EXPECT_EQ(ReaderTexts::kTextOutsideRoot(), "text outside the root element");
}

TEST(SprachModul, UnknownLanguageAndUnknownKeyFallBackToEnglish) {
    LanguageGuard guard;
    // "fr" has no table, so texts fall back to English and the current language reads "default".
    SprachModul::setLanguage("fr");
    EXPECT_EQ(SprachModul::txtTitle(), "Title");
    EXPECT_EQ(SprachModul::kCurLang(), "default");
    SprachModul::setLanguage("de");
    // With a known language, an unknown key returns the fallback the caller passed.
    EXPECT_EQ(SprachModul::lookup("SprachModul.noSuchKey", "fallback"), "fallback");
}

// Per the cases, "de:en" in LANGUAGE gives "de"; an empty LANGUAGE lets LC_ALL decide; only LANG
// set still gives "de"; "en" in LANGUAGE gives "default" even though LC_ALL and LANG are German;
// nothing set gives "default".
TEST(SprachModul, LanguageFromEnvironmentTakesTheFirstSetVariable) {
    struct Case {
        const char* language;
        const char* lcAll;
        const char* lang;
        const char* expected;
    };
    const Case cases[] = {
        {"de:en", "C", "en_US.UTF-8", "de"},     {"", "de_DE.UTF-8", "en_US", "de"},
        {nullptr, nullptr, "de_AT.UTF-8", "de"}, {"en", "de_DE", "de_DE", "default"},
        {nullptr, nullptr, nullptr, "default"},
    };
    for (const Case& c : cases) {
        // A null value unsets the variable instead of setting it to an empty string.
        auto set = [](const char* var, const char* v) { v ? setenv(var, v, 1) : unsetenv(var); };
        set("LANGUAGE", c.language);
        set("LC_ALL", c.lcAll);
        // Cleared in every case, so a value from the machine running the tests cannot change the
        // outcome.
        unsetenv("LC_MESSAGES");
        set("LANG", c.lang);
        EXPECT_EQ(SprachModul::languageFromEnvironment(), c.expected)
            << (c.language ? c.language : "-") << " " << (c.lcAll ? c.lcAll : "-");
    }
}

} // namespace
