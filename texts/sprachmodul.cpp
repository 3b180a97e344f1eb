/*
 * Serves every localized text through one accessor per table row, generated from the X-macro
 * tables, each caching its string in its own static slot. The shared state holds the language, a
 * lookup counter and a generation number. An accessor looks its text up again only when its slot's
 * generation differs from the current one, so setLanguage, by bumping the generation, makes every
 * accessor resolve anew on its next call. The lookup reads the German table only when the language
 * is exactly "de" and otherwise returns the built-in English.
 */
#include "texts/sprachmodul.h"

#include <cstdlib>
#include <string>
#include <unordered_map>

namespace SprachModul {
namespace {

struct State {
    // Evaluated when state() first builds the object, so the environment is read on the first text
    // access or language call, not at program start.
    std::string language = languageFromEnvironment();
    std::size_t lookups = 0;
    unsigned generation = 1; // bumped by setLanguage; a cache slot of an older generation is stale
};

State& state() {
    // Constructed once, on first use, and shared by every accessor through fetch.
    static State s;
    return s;
}

// German values by full key, built once.
const std::unordered_map<std::string_view, std::string_view>& germanTable() {
    // Keys carry the same prefixes the accessors below pass to fetch; a prefix that differed here
    // would never match, and that text would stay English. The en column is dropped because
    // English comes from each accessor's fallback.
    static const std::unordered_map<std::string_view, std::string_view> table = {
#define QVX_TEXT(name, en, de) {"SprachModul." #name, de},
#include "texts/sprachmodul_table.inc"
#undef QVX_TEXT
#define QVX_APP_TEXT(name, en, de) {"App." #name, de},
#include "texts/app_texts_table.inc"
#undef QVX_APP_TEXT
#define QVX_REPORT_TEXT(name, en, de) {"Report." #name, de},
#include "texts/report_texts_table.inc"
#undef QVX_REPORT_TEXT
#define QVX_MEDIA_TEXT(name, en, de) {"Media." #name, de},
#include "texts/media_texts_table.inc"
#undef QVX_MEDIA_TEXT
#define QVX_COMMANDLINE_TEXT(name, en, de) {"CommandLine." #name, de},
#include "texts/commandline_texts_table.inc"
#undef QVX_COMMANDLINE_TEXT
#define QVX_READER_TEXT(name, en, de) {"Reader." #name, de},
#include "texts/reader_texts_table.inc"
#undef QVX_READER_TEXT
    };
    return table;
}

struct Slot {
    // Starts at 0 while State::generation starts at 1, so each slot resolves on its first fetch.
    unsigned generation = 0;
    std::string text;
};

// Returns a reference into the slot: after a language change the next call overwrites that string
// in place, while copies taken earlier keep the old text.
const std::string& fetch(Slot& slot, std::string_view key, std::string_view english) {
    if (slot.generation != state().generation) {
        slot.text = lookup(key, english);
        slot.generation = state().generation;
    }
    return slot.text;
}

} // namespace

// Stored as given; lookup compares against exactly "de", so "DE" or "de_DE" passed here yields
// English.
void setLanguage(std::string_view code) {
    state().language = std::string(code);
    ++state().generation;
}

const std::string& language() {
    return state().language;
}

std::string languageFromEnvironment() {
    // Only the first non-empty variable decides, even if a later one names German: LANGUAGE=en
    // with LANG=de_DE gives "default", while LANGUAGE unset and LC_ALL=de_DE.UTF-8 gives "de".
    for (const char* var : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(var);
        if (value == nullptr || *value == '\0') continue;
        std::string_view v(value);
        return (v.size() >= 2 && (v[0] == 'd' || v[0] == 'D') && (v[1] == 'e' || v[1] == 'E'))
                   ? "de"
                   : "default";
    }
    // Reached when all four variables are unset or empty.
    return "default";
}

std::size_t lookupCount() {
    return state().lookups;
}

std::string lookup(std::string_view key, std::string_view fallback) {
    // Counted on every call, whatever the language and whether the key is found; through fetch
    // that is once per accessor per generation.
    ++state().lookups;
    if (state().language == "de") {
        const auto& table = germanTable();
        if (auto it = table.find(key); it != table.end()) return std::string(it->second);
    }
    return std::string(fallback);
}

// One accessor per table row; the de column is unused here because German comes from germanTable.
#define QVX_TEXT(name, en, de)                                                                     \
    const std::string& name() {                                                                    \
        static Slot slot;                                                                          \
        return fetch(slot, "SprachModul." #name, en);                                              \
    }
#include "texts/sprachmodul_table.inc"
#undef QVX_TEXT

} // namespace SprachModul

namespace AppTexts {
// Each text namespace repeats this pattern with its own prefix, which must match the one its
// entries get in germanTable.
#define QVX_APP_TEXT(name, en, de)                                                                 \
    const std::string& name() {                                                                    \
        static SprachModul::Slot slot;                                                             \
        return SprachModul::fetch(slot, "App." #name, en);                                         \
    }
#include "texts/app_texts_table.inc"
#undef QVX_APP_TEXT
} // namespace AppTexts

namespace ReportTexts {
#define QVX_REPORT_TEXT(name, en, de)                                                              \
    const std::string& name() {                                                                    \
        static SprachModul::Slot slot;                                                             \
        return SprachModul::fetch(slot, "Report." #name, en);                                      \
    }
#include "texts/report_texts_table.inc"
#undef QVX_REPORT_TEXT
} // namespace ReportTexts

namespace MediaTexts {
#define QVX_MEDIA_TEXT(name, en, de)                                                               \
    const std::string& name() {                                                                    \
        static SprachModul::Slot slot;                                                             \
        return SprachModul::fetch(slot, "Media." #name, en);                                       \
    }
#include "texts/media_texts_table.inc"
#undef QVX_MEDIA_TEXT
} // namespace MediaTexts

namespace CommandLineTexts {
#define QVX_COMMANDLINE_TEXT(name, en, de)                                                         \
    const std::string& name() {                                                                    \
        static SprachModul::Slot slot;                                                             \
        return SprachModul::fetch(slot, "CommandLine." #name, en);                                 \
    }
#include "texts/commandline_texts_table.inc"
#undef QVX_COMMANDLINE_TEXT
} // namespace CommandLineTexts

namespace ReaderTexts {
// Last of the generated sets; its "Reader." keys resolve the same way as the others.
#define QVX_READER_TEXT(name, en, de)                                                              \
    const std::string& name() {                                                                    \
        static SprachModul::Slot slot;                                                             \
        return SprachModul::fetch(slot, "Reader." #name, en);                                      \
    }
#include "texts/reader_texts_table.inc"
#undef QVX_READER_TEXT
} // namespace ReaderTexts
