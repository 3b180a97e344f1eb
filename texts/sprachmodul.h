#pragma once
// Localized texts. Every user-visible text is fetched by key, once, and cached for the run.
// English is built in; German is shipped as the second language and chosen at start from the
// user's language settings. A lookup never fails: an unknown language answers in English.

#include <cstddef>
#include <string>
#include <string_view>

namespace SprachModul {

#define QVX_TEXT(name, en, de) const std::string& name();
#include "texts/sprachmodul_table.inc"
#undef QVX_TEXT

// The language the texts are fetched in: "de" for German, anything else means English.
// Changing it clears every cached text (a running window keeps what it already fetched).
void setLanguage(std::string_view code);
const std::string& language();

// The language code of the user's environment: the first set of LANGUAGE, LC_ALL,
// LC_MESSAGES and LANG, reduced to "de" when it starts with "de", else "default".
std::string languageFromEnvironment();

// How many times the localization table was consulted (each entry at most once per language).
std::size_t lookupCount();

// The text of a full key ("SprachModul.txtTitle", "App.kMenuFile") in the current language,
// or the fallback when the key is unknown there.
std::string lookup(std::string_view key, std::string_view fallback);

} // namespace SprachModul

namespace AppTexts {
#define QVX_APP_TEXT(name, en, de) const std::string& name();
#include "texts/app_texts_table.inc"
#undef QVX_APP_TEXT
} // namespace AppTexts

// The texts of the command-line report.
namespace ReportTexts {
#define QVX_REPORT_TEXT(name, en, de) const std::string& name();
#include "texts/report_texts_table.inc"
#undef QVX_REPORT_TEXT
} // namespace ReportTexts

// The texts of rows made from media files: the notes of the mapping, their report and the
// window's command for them.
namespace MediaTexts {
#define QVX_MEDIA_TEXT(name, en, de) const std::string& name();
#include "texts/media_texts_table.inc"
#undef QVX_MEDIA_TEXT
} // namespace MediaTexts

// The texts of the two programs' command lines: help, version and usage errors.
namespace CommandLineTexts {
#define QVX_COMMANDLINE_TEXT(name, en, de) const std::string& name();
#include "texts/commandline_texts_table.inc"
#undef QVX_COMMANDLINE_TEXT
} // namespace CommandLineTexts

// Why the project or preferences file could not be read.
namespace ReaderTexts {
#define QVX_READER_TEXT(name, en, de) const std::string& name();
#include "texts/reader_texts_table.inc"
#undef QVX_READER_TEXT
} // namespace ReaderTexts
