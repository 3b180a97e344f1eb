#include "prefs/prefsfile.h"

#include "common/fileio.h"
#include "common/version.h"
#include "engine/formatrates.h"
#include "engine/numberformat.h"
#include "engine/projectmodel.h"
#include "texts/sprachmodul.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <sys/stat.h>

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

std::string readError() {
    return SprachModul::msgErrorReadPrefs();
}
std::string writeError() {
    return SprachModul::msgErrorWritePrefs();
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

// The lenient number of a rate or percent; a value beyond a double's range cannot be used.
std::optional<double> realOf(pugi::xml_node n) {
    const auto v = valueOf(n);
    if (!v) return std::nullopt;
    const double d = numfmt::parseLeadingNumber(*v);
    if (!std::isfinite(d)) return std::nullopt;
    return d;
}

// The block and position of rate field k within the file's three rate blocks.
std::pair<int, int> ratePosition(int k) {
    if (k < 6) return {kPosFirstRateBlock, k};
    if (k < 24) return {kPosFirstRateBlock + 1, k - 6};
    return {kPosFirstRateBlock + 2, k - 24};
}

bool makeFolders(const std::string& folder) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    return !ec && std::filesystem::is_directory(folder, ec);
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

std::optional<std::string> PrefsSearch(ProjectModel& m, PrefsState& state) {
    state.xmlPrefsDoc.reset();
    state.path = prefsFilePath();
    if (state.path.empty()) return readError();

    struct stat st {};
    if (::stat(state.path.c_str(), &st) == 0) {
        const auto text = fileio::readWholeFile(state.path, kMaxPrefsBytes);
        if (!text) return readError();
        return PrefsReadText(*text, m, state);
    }
    // The preferences folder itself may be missing on a fresh account.
    if (!makeFolders(folderOf(state.path))) return readError();
    return PrefsCreate(m, state);
}

std::optional<std::string> PrefsReadText(std::string_view text, ProjectModel& m,
                                         PrefsState& state) {
    state.xmlPrefsDoc.reset();
    if (!state.xmlPrefsDoc.load_buffer(text.data(), text.size(), pugi::parse_default,
                                       pugi::encoding_utf8))
        return readError();
    return PrefsSetToVariables(m, state);
}

std::optional<std::string> PrefsCreate(ProjectModel& m, PrefsState& state) {
    m.maxIndex = ProjectModel::kDefaultMaxIndex;
    m.myGBLDiscHeadroomProzent = 4;
    m.prfDVDplusRProzent = 81.63;
    m.prf = FormatRates{};

    pugi::xml_document& doc = state.xmlPrefsDoc;
    doc.reset();
    pugi::xml_node root = doc.append_child("Prefs");
    for (const char* name : kElementNames) root.append_child(name);
    textInto(childAt(root, kPosVersion), Globals::myVersionShort);
    textInto(childAt(root, kPosContentRows), std::to_string(m.maxIndex));
    textInto(childAt(root, kPosDVDplusRPercent), numfmt::shortestNumber(m.prfDVDplusRProzent));
    textInto(childAt(root, kPosDiscHeadroom), numfmt::shortestNumber(m.myGBLDiscHeadroomProzent));
    const auto& fields = formatRateFields();
    for (int k = 0; k < kFormatRateCount; ++k) {
        const auto [block, pos] = ratePosition(k);
        (void)pos;
        pugi::xml_node e =
            childAt(root, block).append_child(std::string(fields[k].elementName).c_str());
        textInto(e, numfmt::shortestNumber(m.prf.*fields[k].member));
    }
    return PrefsSave(state);
}

std::optional<std::string> PrefsSetToVariables(ProjectModel& m, PrefsState& state) {
    const pugi::xml_node root = state.xmlPrefsDoc.document_element();
    if (!root) return readError();

    const auto version = valueOf(childAt(root, kPosVersion));
    if (!version) return readError();
    Globals::myVersionShort = std::string(*version);

    const auto rows = valueOf(childAt(root, kPosContentRows));
    if (!rows) return readError();
    const double rowValue = numfmt::parseLeadingNumber(*rows);
    m.maxIndex = clampMaxIndex(numfmt::truncateToInt(rowValue));

    const auto plusR = realOf(childAt(root, kPosDVDplusRPercent));
    if (!plusR) return readError();
    m.prfDVDplusRProzent = *plusR;

    const auto headroom = realOf(childAt(root, kPosDiscHeadroom));
    if (!headroom) return readError();
    m.myGBLDiscHeadroomProzent = *headroom;
    m.controls.DiscHeadroomProzent = numfmt::generalNumber(*headroom);

    const auto& fields = formatRateFields();
    for (int k = 0; k < kFormatRateCount; ++k) {
        const auto [block, pos] = ratePosition(k);
        const auto v = realOf(childAt(childAt(root, block), pos));
        if (!v) return readError();
        m.prf.*fields[k].member = *v;
    }
    m.RawPrf = m.prf;
    return std::nullopt;
}

std::optional<std::string> PrefsSave(PrefsState& state) {
    if (state.path.empty()) state.path = prefsFilePath();
    if (state.path.empty()) return writeError();
    if (fileio::writeFileAtomically(state.path, PrefsText(state))) return writeError();
    return std::nullopt;
}

std::string PrefsText(const PrefsState& state) {
    std::ostringstream out;
    state.xmlPrefsDoc.save(out, "\t", pugi::format_default, pugi::encoding_utf8);
    return out.str();
}

std::optional<std::string> PrefsUpdate(const ProjectModel& m, PrefsState& state) {
    const pugi::xml_node root = state.xmlPrefsDoc.document_element();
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
            .set_value(numfmt::shortestNumber(m.prf.*fields[k].member).c_str());
    }
    return PrefsSave(state);
}

std::optional<std::string> PrefsSetStartValues(int maxIndex, double dvdPlusRPercent,
                                               PrefsState& state) {
    const pugi::xml_node root = state.xmlPrefsDoc.document_element();
    const pugi::xml_node rows = childAt(root, kPosContentRows);
    const pugi::xml_node plusR = childAt(root, kPosDVDplusRPercent);
    if (!root || !holdsText(rows) || !holdsText(plusR)) return writeError();
    rows.first_child().set_value(std::to_string(clampMaxIndex(maxIndex)).c_str());
    plusR.first_child().set_value(numfmt::shortestNumber(dvdPlusRPercent).c_str());
    return std::nullopt;
}
