#include "prefs/prefsfile.h"

#include "common/fileio.h"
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

namespace {

constexpr const char* kFolder = "quorvex";
constexpr const char* kFileName = "com.quorvexDefault.pref";
constexpr std::size_t kMaxPrefsBytes = 1024u * 1024u;

constexpr int kPosVersion = 0;
constexpr int kPosContentRows = 5;
constexpr int kPosDVDplusRPercent = 6;
constexpr int kPosDiscHeadroom = 7;
constexpr int kPosFirstRateBlock = 8; // PrefMenu, PrefSubpicture, PrefSlideshow

const char* const kElementNames[] = {
    "Version",         "PrefDisctype",    "PrefVideoType",       "PrefAudioType",
    "PrefContentType", "PrefContentRows", "PrefDVDplusRPercent", "PrefDiscHeadroom",
    "PrefMenu",        "PrefSubpicture",  "PrefSlideshow"};

// The messages, with the system's reason on the next line where there is one.
std::string readError(const std::string& reason = {}) {
    return SprachModul::msgErrorReadPrefs() + (reason.empty() ? "" : "\n" + reason);
}
std::string writeError(const std::string& reason = {}) {
    return SprachModul::msgErrorWritePrefs() + (reason.empty() ? "" : "\n" + reason);
}

pugi::xml_node childAt(pugi::xml_node parent, int pos) {
    pugi::xml_node c = parent.first_child();
    for (int i = 0; c && i < pos; ++i) c = c.next_sibling();
    return c;
}

// The text of an element's first child; nothing when the element or its text is missing.
std::optional<std::string_view> valueOf(pugi::xml_node n) {
    if (!n) return std::nullopt;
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
    if (!std::isfinite(d)) return std::nullopt;
    return range.clamp(d);
}

// The block and position of rate field k within the file's three rate blocks.
std::pair<int, int> ratePosition(int k) {
    if (k < 6) return {kPosFirstRateBlock, k};
    if (k < 24) return {kPosFirstRateBlock + 1, k - 6};
    return {kPosFirstRateBlock + 2, k - 24};
}

// Creates a folder and those above it; the reason when that fails.
std::optional<std::string> makeFolders(const std::string& folder) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (!ec && std::filesystem::is_directory(folder, ec)) return std::nullopt;
    return ec ? ec.message() : std::string(fileio::kNotARegularFile);
}

bool holdsText(pugi::xml_node n) {
    const pugi::xml_node_type t = n.first_child().type();
    return t == pugi::node_pcdata || t == pugi::node_cdata;
}

std::string folderOf(const std::string& path) {
    return path.substr(0, path.find_last_of('/'));
}

void textInto(pugi::xml_node element, const std::string& text) {
    element.append_child(pugi::node_pcdata).set_value(text.c_str());
}

} // namespace

struct PrefsState::Document {
    pugi::xml_document doc;
};

PrefsState::PrefsState() : xmlPrefsDoc(std::make_unique<Document>()) {}
PrefsState::~PrefsState() = default;

std::string prefsFilePath() {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    std::string base;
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
    state.xmlPrefsDoc->doc.reset();
    state.path = prefsFilePath();
    if (state.path.empty()) return readError();

    const fileio::ReadResult file = fileio::readRegularFile(state.path, kMaxPrefsBytes);
    if (file.text) return PrefsReadText(*file.text, d, state);
    if (!file.missing) return readError(file.reason);
    // The preferences folder itself may be missing on a fresh account.
    if (const auto reason = makeFolders(folderOf(state.path))) return readError(*reason);
    return PrefsCreate(d, state);
}

std::optional<std::string> PrefsReadText(std::string_view text, ProjectDefaults& d,
                                         PrefsState& state) {
    if (text.size() > kMaxPrefsBytes) return readError(fileio::tooLargeReason(kMaxPrefsBytes));
    if (const auto f = strictxml::parse(text, state.xmlPrefsDoc->doc))
        return readError("line " + std::to_string(f->line) + ": " + f->detail);
    return PrefsSetToVariables(d, state);
}

std::optional<std::string> PrefsCreate(ProjectDefaults& d, PrefsState& state) {
    ProjectDefaults builtIn;
    builtIn.decimalSeparator = d.decimalSeparator; // the window's, not the file's
    d = builtIn;

    pugi::xml_document& doc = state.xmlPrefsDoc->doc;
    doc.reset();
    pugi::xml_node root = doc.append_child("Prefs");
    for (const char* name : kElementNames) root.append_child(name);
    textInto(childAt(root, kPosVersion), Globals::myVersionShort);
    textInto(childAt(root, kPosContentRows), std::to_string(d.maxIndex));
    textInto(childAt(root, kPosDVDplusRPercent), numfmt::shortestNumber(d.prfDVDplusRProzent));
    textInto(childAt(root, kPosDiscHeadroom), numfmt::shortestNumber(d.myGBLDiscHeadroomProzent));
    const auto& fields = formatRateFields();
    for (int k = 0; k < kFormatRateCount; ++k) {
        const auto [block, pos] = ratePosition(k);
        (void)pos;
        pugi::xml_node e =
            childAt(root, block).append_child(std::string(fields[k].elementName).c_str());
        textInto(e, numfmt::shortestNumber(d.prf.*fields[k].member));
    }
    return PrefsSave(state);
}

std::optional<std::string> PrefsSetToVariables(ProjectDefaults& d, PrefsState& state) {
    const pugi::xml_node root = state.xmlPrefsDoc->doc.document_element();
    if (!root) return readError();

    const auto version = valueOf(childAt(root, kPosVersion));
    if (!version) return readError();
    Globals::myVersionShort = std::string(*version);

    const auto rows = valueOf(childAt(root, kPosContentRows));
    if (!rows) return readError();
    const double rowValue = numfmt::parseLeadingNumber(*rows);
    d.maxIndex = clampMaxIndex(numfmt::truncateToInt(rowValue));

    const auto plusR = realOf(childAt(root, kPosDVDplusRPercent), kDVDplusRPercentRange);
    if (!plusR) return readError();
    d.prfDVDplusRProzent = *plusR;

    const auto headroom = realOf(childAt(root, kPosDiscHeadroom), kDiscHeadroomPercentRange);
    if (!headroom) return readError();
    d.myGBLDiscHeadroomProzent = *headroom;

    const auto& fields = formatRateFields();
    for (int k = 0; k < kFormatRateCount; ++k) {
        const auto [block, pos] = ratePosition(k);
        const auto v = realOf(childAt(childAt(root, block), pos), formatRateRange(fields[k]));
        if (!v) return readError();
        d.prf.*fields[k].member = *v;
    }
    return std::nullopt;
}

std::optional<std::string> PrefsSave(PrefsState& state) {
    if (state.path.empty()) state.path = prefsFilePath();
    if (state.path.empty()) return writeError();
    std::ostringstream out;
    state.xmlPrefsDoc->doc.save(out, "\t", pugi::format_default, pugi::encoding_utf8);
    if (const auto reason = fileio::writeFileAtomically(state.path, out.str()))
        return writeError(*reason);
    return std::nullopt;
}

std::optional<std::string> PrefsUpdate(const FormatRates& prf, PrefsState& state) {
    const pugi::xml_node root = state.xmlPrefsDoc->doc.document_element();
    if (!root) return writeError();
    const auto& fields = formatRateFields();
    // Check first, so that a document without the rate elements is not half updated.
    for (int k = 0; k < kFormatRateCount; ++k) {
        const auto [block, pos] = ratePosition(k);
        if (!holdsText(childAt(childAt(root, block), pos))) return writeError();
    }
    for (int k = 0; k < kFormatRateCount; ++k) {
        const auto [block, pos] = ratePosition(k);
        childAt(childAt(root, block), pos)
            .first_child()
            .set_value(numfmt::shortestNumber(prf.*fields[k].member).c_str());
    }
    return PrefsSave(state);
}
