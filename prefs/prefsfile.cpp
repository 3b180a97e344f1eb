/*
 * Reads, creates and writes the preferences file through one PrefsState that keeps the parsed XML
 * document for the whole run. PrefsSearch resolves the path, then either parses an existing file
 * through PrefsReadText and PrefsSetToVariables, or makes the folder and writes a fresh file with
 * PrefsCreate, and records the values it left in effect. Elements are found by their position
 * under the root, not by name. PrefsSetStartValues only edits the document and PrefsUpdate sets
 * the rates and saves, so start values reach the file with the next update; both first rebuild an
 * incomplete document, and PrefsSave then keeps the old file as a .bad copy.
 */
#include "prefs/prefsfile.h"

#include "common/fileio.h"
#include "common/textutil.h"
#include "common/version.h"
#include "engine/formatrates.h"
#include "engine/numberformat.h"
#include "engine/projectmodel.h"
#include "projectfile/internal/strictxml.h"
#include "texts/sprachmodul.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <sstream>

// Lets the header hold the document through a unique_ptr without including the XML library.
struct PrefsState::Document {
    pugi::xml_document doc;
};

namespace {

constexpr const char* kFolder = "quorvex";
constexpr const char* kFileName = "com.quorvexDefault.pref";
constexpr std::size_t kMaxPrefsBytes = 1024u * 1024u;

// Indices of the root's children, matching the order of kElementNames; reading and writing go by
// these positions, so reordering that array moves every value.
constexpr int kPosVersion = 0;
constexpr int kPosContentRows = 5;
constexpr int kPosDVDplusRPercent = 6;
constexpr int kPosDiscHeadroom = 7;
constexpr int kPosFirstRateBlock = 8; // PrefMenu, PrefSubpicture, PrefSlideshow

constexpr const char* kUnreadableCopySuffix = ".bad";

// The root's eleven children in file order, also used to name elements in error messages.
const char* const kElementNames[] = {
    "Version",         "PrefDisctype",    "PrefVideoType",       "PrefAudioType",
    "PrefContentType", "PrefContentRows", "PrefDVDplusRPercent", "PrefDiscHeadroom",
    "PrefMenu",        "PrefSubpicture",  "PrefSlideshow"};

// The messages: which of the two failed, then the file or folder and the reason.
std::string readError(const std::string& where, const std::string& reason) {
    return SprachModul::msgErrorReadPrefs() + "\n" + where + ": " + reason;
}
std::string writeError(const std::string& where, const std::string& reason) {
    return SprachModul::msgErrorWritePrefs() + "\n" + where + ": " + reason;
}
std::string noFolderError(const std::string& message) {
    return message + "\n" + SprachModul::msgNoPrefsFolder();
}

// The child at a zero-based index, or a null node when there are fewer; pugixml's null nodes let
// callers chain lookups and test only the end result.
pugi::xml_node childAt(pugi::xml_node parent, int pos) {
    pugi::xml_node c = parent.first_child();
    for (int i = 0; c && i < pos; ++i) c = c.next_sibling();
    return c;
}

// The text of an element's first child; nothing when the element or its text is missing.
std::optional<std::string_view> valueOf(pugi::xml_node n) {
    if (!n) return std::nullopt;
    // A null node or one without text gives an empty string here, hence both tests.
    const char* v = n.first_child().value();
    if (!v || !*v) return std::nullopt;
    return std::string_view(v);
}

// The lenient number of a rate or percent, kept within its range; a value beyond a double's
// range cannot be used.
std::optional<double> realOf(pugi::xml_node n, const ValueRange& range) {
    const auto v = valueOf(n);
    if (!v) return std::nullopt;
    const double d = numfmt::parseLeadingNumber(*v);
    // Infinity or NaN from the lenient parse counts as unreadable; any finite value is clamped
    // into range, never refused.
    if (!std::isfinite(d)) return std::nullopt;
    return range.clamp(d);
}

// Why an element could not be read, for the message: "PrefMenu/PrefMenuPicMBit576i (position 1)
// is empty".
std::string elementReason(pugi::xml_node root, int pos, int child, std::string_view childName) {
    // A nested element is named block/child with its position in the block, a top-level one by its
    // own name and root position; the reason is missing, empty, or otherwise no finite number.
    const std::string element = child >= 0
                                    ? std::string(kElementNames[pos]) + "/" + std::string(childName)
                                    : kElementNames[pos];
    const std::string where = textutil::filled(ReaderTexts::kAtPosition(),
                                               {element, std::to_string(child >= 0 ? child : pos)});
    pugi::xml_node n = childAt(root, pos);
    if (n && child >= 0) n = childAt(n, child);
    if (!n) return where + " " + ReaderTexts::kIsMissing();
    if (!valueOf(n)) return where + " " + ReaderTexts::kIsEmpty();
    return where + " " + ReaderTexts::kNoFiniteNumber();
}

// The block and position of rate field k within the file's three rate blocks.
std::pair<int, int> ratePosition(int k) {
    // Fields 0–5 lie in the first block, 6–23 in the second and 24 onward in the third; field 7,
    // for example, is position 1 of the second block.
    if (k < 6) return {kPosFirstRateBlock, k};
    if (k < 24) return {kPosFirstRateBlock + 1, k - 6};
    return {kPosFirstRateBlock + 2, k - 24};
}

// Creates a folder and those above it; the reason when that fails.
std::optional<std::string> makeFolders(const std::string& folder) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // Success needs both no error and a directory at the path; when something else stands there
    // without an error code, the reason is fileio's non-regular-file text.
    if (!ec && std::filesystem::is_directory(folder, ec)) return std::nullopt;
    return ec ? ec.message() : std::string(fileio::kNotARegularFile);
}

void textInto(pugi::xml_node element, const std::string& text) {
    element.append_child(pugi::node_pcdata).set_value(text.c_str());
}

bool holdsText(pugi::xml_node n) {
    const pugi::xml_node_type t = n.first_child().type();
    return t == pugi::node_pcdata || t == pugi::node_cdata;
}

// Whether the document holds every element that PrefsSetStartValues and PrefsUpdate write.
bool isComplete(const pugi::xml_document& doc) {
    const pugi::xml_node root = doc.document_element();
    // Checks exactly the elements PrefsUpdate and PrefsSetStartValues overwrite through
    // first_child().set_value(), which needs an existing text child; version and headroom are not
    // checked.
    if (!root || !holdsText(childAt(root, kPosContentRows)) ||
        !holdsText(childAt(root, kPosDVDplusRPercent)))
        return false;
    for (int k = 0; k < kFormatRateCount; ++k) {
        const auto [block, pos] = ratePosition(k);
        if (!holdsText(childAt(childAt(root, block), pos))) return false;
    }
    return true;
}

// A fresh document (the tree PrefsCreate writes) from the given values.
void buildDocument(const ProjectDefaults& d, pugi::xml_document& doc) {
    // Reset first so rebuilding a partly read document keeps none of its old nodes.
    doc.reset();
    pugi::xml_node root = doc.append_child("Prefs");
    for (const char* name : kElementNames) root.append_child(name);
    // The global version, which PrefsSetToVariables overwrites with the file's version whenever it
    // reads one.
    textInto(childAt(root, kPosVersion), Globals::myVersionShort);
    textInto(childAt(root, kPosContentRows), std::to_string(d.maxIndex));
    textInto(childAt(root, kPosDVDplusRPercent), numfmt::shortestNumber(d.prfDVDplusRProzent));
    textInto(childAt(root, kPosDiscHeadroom), numfmt::shortestNumber(d.myGBLDiscHeadroomProzent));
    const auto& fields = formatRateFields();
    for (int k = 0; k < kFormatRateCount; ++k) {
        // Rate elements are appended to their block in field order, so each lands at the position
        // ratePosition gives and pos is not needed.
        const auto [block, pos] = ratePosition(k);
        (void)pos;
        pugi::xml_node e =
            childAt(root, block).append_child(std::string(fields[k].elementName).c_str());
        textInto(e, numfmt::shortestNumber(d.prf.*fields[k].member));
    }
}

// After a search that could not read the file, the document is built anew from the values in
// effect, so that "Save All As Default" writes a whole file instead of failing for ever.
void completeDocument(PrefsState& state) {
    pugi::xml_document& doc = state.xmlPrefsDoc->doc;
    // A complete document is left as is, so values edited into it earlier in the run survive.
    if (isComplete(doc)) return;
    buildDocument(state.inEffect, doc);
    state.replacesUnreadableFile = true;
}

std::string folderOf(const std::string& path) {
    return path.substr(0, path.find_last_of('/'));
}

} // namespace

PrefsState::PrefsState() : xmlPrefsDoc(std::make_unique<Document>()) {}
PrefsState::~PrefsState() = default;

std::string prefsFilePath() {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    std::string base;
    // XDG_CONFIG_HOME counts only as an absolute path; otherwise HOME/.config is used, and an
    // unset or empty HOME gives an empty path.
    if (xdg && *xdg == '/') {
        base = xdg;
    } else {
        const char* home = std::getenv("HOME");
        if (!home || !*home) return {};
        base = std::string(home) + "/.config";
    }
    while (base.size() > 1 && base.back() == '/') base.pop_back();
    return base + "/" + kFolder + "/" + kFileName;
}

std::optional<std::string> PrefsSearch(ProjectDefaults& d, PrefsState& state) {
    // Clearing first means a failed read leaves the document empty, so later writers rebuild it.
    state.xmlPrefsDoc->doc.reset();
    state.replacesUnreadableFile = false;
    state.path = prefsFilePath();
    std::optional<std::string> error;
    if (state.path.empty()) {
        d = ProjectDefaults{};
        error =
            noFolderError(SprachModul::msgErrorReadPrefs()) + "\n" + SprachModul::msgBuiltInPrefs();
    } else if (fileio::ReadResult file = fileio::readRegularFile(state.path, kMaxPrefsBytes);
               file.text) {
        error = PrefsReadText(*file.text, d, state);
    } else if (!file.missing) {
        // An existing file that cannot be read is reported and left untouched; d keeps what the
        // caller passed.
        error = readError(state.path, file.reason);
    } else if (const std::string folder = folderOf(state.path);
               const auto reason = makeFolders(folder)) {
        // The preferences folder itself may be missing on a fresh account; not being able to
        // make it is a failure to write.
        error = writeError(folder, *reason);
    } else {
        error = PrefsCreate(d, state);
    }
    // Recorded on every branch, failures included, because completeDocument rebuilds from these
    // values.
    state.inEffect = d;
    return error;
}

std::optional<std::string> PrefsReadText(std::string_view text, ProjectDefaults& d,
                                         PrefsState& state) {
    const std::string where = state.path.empty() ? kFileName : state.path;
    // Checked here too because the text may come from callers other than the size-limited file
    // read.
    if (text.size() > kMaxPrefsBytes)
        return readError(where, fileio::tooLargeReason(kMaxPrefsBytes));
    if (const auto f = strictxml::parse(text, state.xmlPrefsDoc->doc))
        return readError(where,
                         textutil::filled(ReaderTexts::kAtLine(), {std::to_string(f->line)}) +
                             ": " + f->detail);
    return PrefsSetToVariables(d, state);
}

std::optional<std::string> PrefsCreate(ProjectDefaults& d, PrefsState& state) {
    d = ProjectDefaults{};
    buildDocument(d, state.xmlPrefsDoc->doc);
    return PrefsSave(state);
}

std::optional<std::string> PrefsSetToVariables(ProjectDefaults& d, PrefsState& state) {
    const std::string where = state.path.empty() ? kFileName : state.path;
    const pugi::xml_node root = state.xmlPrefsDoc->doc.document_element();
    if (!root) return readError(where, ReaderTexts::kNoRoot());
    auto failed = [&](int pos, int child = -1, std::string_view childName = {}) {
        return readError(where, elementReason(root, pos, child, childName));
    };

    // Values are read in file order and the first failure returns at once; the version read
    // becomes the program-wide Globals::myVersionShort.
    const auto version = valueOf(childAt(root, kPosVersion));
    if (!version) return failed(kPosVersion);
    Globals::myVersionShort = std::string(*version);

    const auto rows = valueOf(childAt(root, kPosContentRows));
    if (!rows) return failed(kPosContentRows);
    // Unlike the percentages, the row count fails only when missing or empty; its leading number
    // is truncated to an integer and clamped.
    const double rowValue = numfmt::parseLeadingNumber(*rows);
    d.maxIndex = clampMaxIndex(numfmt::truncateToInt(rowValue));

    const auto plusR = realOf(childAt(root, kPosDVDplusRPercent), kDVDplusRPercentRange);
    if (!plusR) return failed(kPosDVDplusRPercent);
    d.prfDVDplusRProzent = *plusR;

    const auto headroom = realOf(childAt(root, kPosDiscHeadroom), kDiscHeadroomPercentRange);
    if (!headroom) return failed(kPosDiscHeadroom);
    d.myGBLDiscHeadroomProzent = *headroom;

    const auto& fields = formatRateFields();
    for (int k = 0; k < kFormatRateCount; ++k) {
        const auto [block, pos] = ratePosition(k);
        const auto v = realOf(childAt(childAt(root, block), pos), formatRateRange(fields[k]));
        if (!v) return failed(block, pos, fields[k].elementName);
        d.prf.*fields[k].member = *v;
    }
    return std::nullopt;
}

std::optional<std::string> PrefsSave(PrefsState& state) {
    // A path is resolved here when none was set, as after PrefsReadText without a search.
    if (state.path.empty()) state.path = prefsFilePath();
    if (state.path.empty()) return noFolderError(SprachModul::msgErrorWritePrefs());
    if (state.replacesUnreadableFile) {
        // What could not be read is kept, not lost, when a whole new file replaces it.
        const fileio::ReadResult old = fileio::readRegularFile(state.path, kMaxPrefsBytes);
        const std::string copy = state.path + kUnreadableCopySuffix;
        // A file that exists but cannot be read stops the save before anything is overwritten, as
        // does a failed copy; a missing file has nothing to keep.
        if (!old.text && !old.missing) return writeError(state.path, old.reason);
        if (old.text)
            if (const auto reason = fileio::writeFileAtomically(copy, *old.text))
                return writeError(copy, *reason);
    }
    if (const auto reason = fileio::writeFileAtomically(state.path, PrefsText(state)))
        return writeError(state.path, *reason);
    // Cleared only on success, so a failed save repeats the copy next time and a later save never
    // overwrites the kept copy.
    state.replacesUnreadableFile = false;
    return std::nullopt;
}

std::string PrefsText(const PrefsState& state) {
    std::ostringstream out;
    state.xmlPrefsDoc->doc.save(out, "\t", pugi::format_default, pugi::encoding_utf8);
    return out.str();
}

std::optional<std::string> PrefsUpdate(const FormatRates& prf, PrefsState& state) {
    completeDocument(state);
    const pugi::xml_node root = state.xmlPrefsDoc->doc.document_element();
    const auto& fields = formatRateFields();
    for (int k = 0; k < kFormatRateCount; ++k) {
        const auto [block, pos] = ratePosition(k);
        // Only the rates are set; start values already in the document are saved along with them.
        childAt(childAt(root, block), pos)
            .first_child()
            .set_value(numfmt::shortestNumber(prf.*fields[k].member).c_str());
    }
    return PrefsSave(state);
}

std::optional<std::string> PrefsSetStartValues(int maxIndex, double dvdPlusRPercent,
                                               PrefsState& state) {
    completeDocument(state);
    const pugi::xml_node root = state.xmlPrefsDoc->doc.document_element();
    childAt(root, kPosContentRows)
        .first_child()
        .set_value(std::to_string(clampMaxIndex(maxIndex)).c_str());
    childAt(root, kPosDVDplusRPercent)
        .first_child()
        .set_value(numfmt::shortestNumber(dvdPlusRPercent).c_str());
    // Nothing is written to disk here and no failure is reported; the values reach the file with
    // the next PrefsUpdate.
    return std::nullopt;
}
