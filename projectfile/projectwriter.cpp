#include "projectfile/projectwriter.h"

#include "projectfile/elementnames.h"
#include "common/fileio.h"
#include "common/version.h"
#include "engine/numberformat.h"
#include "engine/projectmodel.h"
#include "engine/rowcontrols.h"
#include "texts/sprachmodul.h"
#include "common/textutil.h"
#include "engine/timecode.h"

#include <pugixml.hpp>

#include <ctime>

namespace OpenSaveProject {
namespace {

constexpr char CR = '\r';
const std::string kNotSet = "Not set";
const std::string kZeroCode = "00:00:00";

// Texts other than the four escaped names come from the catalogues and hold nothing that needs
// markup. A text read from a hand-edited file may, though; it is then written with character
// references so that the saved file can still be opened. Ordinary texts pass unchanged.
bool needsMarkup(std::string_view t) {
    bool allBlank = !t.empty();
    for (char c : t) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '&' || c == '<' || c == '>' || (u < 0x20 && c != '\t')) return true;
        if (c != ' ' && c != '\t') allBlank = false;
    }
    return allBlank; // a blank-only text would be dropped by the reader as whitespace
}

void appendText(std::string& out, std::string_view t) {
    if (!needsMarkup(t)) {
        out.append(t);
        return;
    }
    bool allBlank = true;
    for (char c : t)
        if (c != ' ' && c != '\t') allBlank = false;
    for (char c : t) {
        const auto u = static_cast<unsigned char>(c);
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        default:
            if ((u < 0x20 && c != '\t') || allBlank)
                out += "&#" + std::to_string(u) + ";";
            else
                out += c;
        }
    }
}

// One element line without indentation: <name>value</name> and CR.
void element(std::string& out, int tabs, std::string_view name, std::string_view value) {
    out.append(static_cast<std::size_t>(tabs), '\t');
    out += '<';
    out += name;
    out += '>';
    appendText(out, value);
    out += "</";
    out += name;
    out += '>';
    out += CR;
}

std::string flag(bool b) {
    return b ? "True" : "False";
}
std::string real(double v) {
    return numfmt::shortestNumber(v);
}
std::string whole(int v) {
    return std::to_string(v);
}

std::string notSetBlock(std::string_view block, std::string_view child) {
    std::string s = "<" + std::string(block) + ">" + CR;
    element(s, 3, child, kNotSet);
    s += "\t\t</" + std::string(block) + ">";
    return s;
}

std::string rateBlock(const ProjectModel& m, std::string_view block) {
    std::string s = "<" + std::string(block) + ">" + CR;
    for (const FormatRateField& f : formatRateFields())
        if (f.block == block) element(s, 3, f.elementName, real(m.prf.*f.member));
    s += "\t\t</" + std::string(block) + ">";
    return s;
}

bool isBlank(std::string_view t) {
    for (char c : t)
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') return false;
    return true;
}

void defaultIfBlank(std::string& field, const std::string& fallback) {
    if (isBlank(field)) field = fallback;
}

// The preparation pass of one row: the video time code and the audio tracks.
void prepareRow(Row& r, int index) {
    if (r.SekundeVideo == 0) r.SekundeVideoString = kZeroCode;
    // A row name that the reader would drop as whitespace gets the name field's own default.
    if (isBlank(r.ContentName)) r.ContentName = filledNameText("", index);
    for (int k = 2; k <= 9; ++k)
        if (r.SekundeMixedAngleString[k].empty())
            r.SekundeMixedAngleString[k] = timecode::fromSeconds(r.SekundeMixedAngle[k]);
    if (r.SekundeVideoString.empty()) r.SekundeVideoString = timecode::fromSeconds(r.SekundeVideo);
    for (AudioTrack& t : r.Audio) {
        if (t.Bez.empty() || textutil::equalsIgnoreCase(t.Bez, kNotSet)) {
            t.Bez = kNotSet;
            t.Sec = 0;
            t.SecString = kZeroCode;
        } else {
            t.Sec = r.SekundeVideo;
            t.SecString = r.SekundeVideo == 0 ? kZeroCode : r.SekundeVideoString;
        }
    }
}

// Appends row i's block: two TABs, the block, CR.
void appendRowBlock(std::string& s, const Row& r, int index) {
    const auto& names = rowElementNames();
    s += "\t\t<ProjectContent ID=\"" + whole(index) + "\">" + CR;
    auto put = [&](int pos, std::string_view value) { element(s, 3, names[pos], value); };
    put(kContentID, whole(index));
    put(kContentName, escapeName(r.ContentName));
    put(kContentComputing, flag(r.ContentBerechne));
    put(kContentOpen, flag(r.ContentOpen));
    put(kContentCount, whole(r.AnzahlVideo));
    put(kContentContentTypeID, whole(r.ContentTypeIndex));
    put(kContentContentTypeName, r.ContentTypeBez);
    put(kContentVideoTypeID, whole(r.VideoTypeIndex));
    put(kContentVideoTypeName, r.VideoTypeBez);
    put(kContentVideoTypeMinMBit, real(r.MinDataRate));
    put(kContentVideoTypeMaxMBit, real(r.MaxDataRate));
    put(kContentMinDataRate, kNotSet);
    put(kContentComputedMaxDataRate, real(r.MaxAvarageDataRate));
    put(kContentAvarageDataRate, real(r.AvarageDataRate));
    put(kContentCSS, "NotSet");
    put(kContentAngles, whole(r.Angles));
    put(kMixedAngles, flag(r.MixedAngle));
    put(angleSecondsPos(1), whole(r.SekundeVideo));
    put(angleCodePos(1), r.SekundeVideoString);
    for (int k = 2; k <= 9; ++k) {
        put(angleSecondsPos(k), whole(r.SekundeMixedAngle[k]));
        put(angleCodePos(k), r.SekundeMixedAngleString[k]);
    }
    for (int k = 1; k <= 8; ++k) {
        const AudioTrack& t = r.audio(k);
        put(audioPos(k, kAudioIndex), whole(t.Index));
        put(audioPos(k, kAudioName), t.Bez);
        put(audioPos(k, kAudioKBit), whole(t.MBit));
        put(audioPos(k, kAudioSec), whole(t.Sec));
        put(audioPos(k, kAudioSecString), t.SecString);
    }
    put(kContentLocationSide, kNotSet);
    put(kContentLocationLayer, kNotSet);
    put(kContentSubs16to9, flag(r.SechzehnZuNeun));
    put(kContentSubsLetterbox, flag(r.SechzehnZuNeunLetterbox));
    put(kContentSubsPanScan, flag(r.SechzehnZuNeunPanScan));
    put(kContentSubsCount, whole(r.Subpictures));
    put(kContentSubsSecS1, whole(r.SekundeVideo));
    put(kContentSubsSecStringS1, r.SekundeVideoString);
    put(kComputedMBitVideo, real(r.myContentMBitVideo));
    put(kComputedMBitAudio, real(r.myContentMBitAudio));
    put(kComputedMBitSubs, real(r.myContentMBitSubs));
    put(kComputedMBitTotal, real(r.myContentMBitTotal));
    s += "\t\t</ProjectContent>";
    s += CR;
}

// About what one row block takes, to size the text once.
constexpr std::size_t kRowBlockBytes = 4608;

void appendProjectContent(std::string& s, ProjectModel& m) {
    const int last = clampMaxIndex(m.maxIndex);
    for (int i = 0; i <= last; ++i) {
        prepareRow(m.row(i), i);
        appendRowBlock(s, m.row(i), i);
    }
}

} // namespace

std::string escapeName(std::string_view text) {
    std::string s = textutil::replaceAll(text, "&", "%26");
    s = textutil::replaceAll(s, "<", "%3C");
    return textutil::replaceAll(s, ">", "%3E");
}

std::string unescapeName(std::string_view text) {
    std::string s = textutil::replaceAll(text, "%26", "&");
    s = textutil::replaceAll(s, "%3C", "<");
    return textutil::replaceAll(s, "%3E", ">");
}

std::string currentDateText() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char date[64] = {};
    char time[64] = {};
    std::strftime(date, sizeof date, "%x", &local);
    std::strftime(time, sizeof time, "%X", &local);
    return std::string(date) + "-" + time;
}

std::string aCreateStringPrefDisctype() {
    return notSetBlock("PrefDisctype", "PrefDisctypeID");
}
std::string aCreateStringPrefVideoType() {
    return notSetBlock("PrefVideoType", "PrefVideoTypeID");
}
std::string aCreateStringPrefAudioType() {
    return notSetBlock("PrefAudioType", "PrefAudiotypeID");
}
std::string aCreateStringPrefContentType() {
    return notSetBlock("PrefContentType", "PrefContentTypeID");
}
std::string aCreateStringPrefMenu(const ProjectModel& m) {
    return rateBlock(m, "PrefMenu");
}
std::string aCreateStringPrefSubpicture(const ProjectModel& m) {
    return rateBlock(m, "PrefSubpicture");
}
std::string aCreateStringPrefSlideshow(const ProjectModel& m) {
    return rateBlock(m, "PrefSlideshow");
}

std::string aCreateStringProjectSettings(ProjectModel& m, const std::string& dateText) {
    defaultIfBlank(m.NameEFProjet, SprachModul::prntTxtNewProject());
    defaultIfBlank(m.NameEFAuthor, SprachModul::prntTxtUnknown());
    defaultIfBlank(m.NameEFBeschreibung, SprachModul::prntTxtDescription());
    m.myDVDplusR = m.controls.ChbDVDPlusRChecked;

    const auto& names = settingsElementNames();
    std::string s = std::string("<ProjectSettings>") + CR;
    auto put = [&](int pos, std::string_view value) { element(s, 2, names[pos], value); };
    put(kProjectDate, dateText);
    put(kProjectName, escapeName(m.NameEFProjet));
    put(kProjectAuthor, escapeName(m.NameEFAuthor));
    put(kProjectNotes, escapeName(m.NameEFBeschreibung));
    put(kStandardPAL, flag(m.PAL));
    put(kProjectDiscTypeID, whole(m.DiscTypeID));
    put(kProjectDiscTypeName, m.DiscType);
    put(kProjectDiscMaxMBit, whole(m.maxDiscSpaceMbit));
    put(kProjectDVDplusRPercent, real(m.prfDVDplusRProzent));
    put(kProjectDVDplusR, flag(m.myDVDplusR));
    put(kProjectDiscHeadroomPercent, real(m.myGBLDiscHeadroomProzent));
    put(kProjectDiscHeadroomValue, real(m.DiscHeadroomValue));
    put(kProjectDataRateHeadroom, real(m.myGlobalHeadroomValue));
    put(kProjectRomData1, real(m.myROMMBit1));
    put(kProjectRomData2, real(m.myROMMBit2));
    put(kProjectRomData, real(m.myROMMBit));
    put(kProjectNumberOfContent, whole(m.maxIndex + 1));
    s += "\t</ProjectSettings>";
    return s;
}

std::string aCreateStringProjectContent(ProjectModel& m) {
    std::string s;
    s.reserve(static_cast<std::size_t>(clampMaxIndex(m.maxIndex) + 1) * kRowBlockBytes);
    appendProjectContent(s, m);
    return s;
}

std::string bCreateStringProject(ProjectModel& m, const std::string& dateText) {
    const std::string prefBlocks[] = {
        aCreateStringPrefDisctype(),   aCreateStringPrefVideoType(),
        aCreateStringPrefAudioType(),  aCreateStringPrefContentType(),
        aCreateStringPrefMenu(m),      aCreateStringPrefSubpicture(m),
        aCreateStringPrefSlideshow(m),
    };
    const std::string settings = aCreateStringProjectSettings(m, dateText);

    // The row blocks go straight into the document: it is by far the largest part.
    std::string doc;
    doc.reserve(static_cast<std::size_t>(clampMaxIndex(m.maxIndex) + 1) * kRowBlockBytes + 8192);
    doc += "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>";
    doc += CR;
    doc += "<quorvexProject>";
    doc += CR;
    element(doc, 1, "Version", Globals::myVersionShort);
    doc += "\t<ProjectPrefs>";
    doc += CR;
    for (const std::string& block : prefBlocks) {
        doc += "\t\t";
        doc += block;
        doc += CR;
    }
    doc += "\t</ProjectPrefs>";
    doc += CR;
    doc += '\t';
    doc += settings;
    doc += CR;
    doc += "\t<WholeProjectContent>";
    doc += CR;
    appendProjectContent(doc, m);
    doc += "\t</WholeProjectContent>";
    doc += CR;
    doc += "</quorvexProject>";
    return doc;
}

std::optional<std::string> projectFormText(const std::string& formatted) {
    pugi::xml_document doc;
    const pugi::xml_parse_result ok =
        doc.load_buffer(formatted.data(), formatted.size(),
                        pugi::parse_default | pugi::parse_declaration, pugi::encoding_utf8);
    if (!ok) return std::nullopt;
    struct StringWriter : pugi::xml_writer {
        std::string text;
        void write(const void* data, std::size_t size) override {
            text.append(static_cast<const char*>(data), size);
        }
    } out;
    out.text.reserve(formatted.size());
    doc.save(out, "\t", pugi::format_default, pugi::encoding_utf8);
    return std::move(out.text);
}

std::string lastThreeCharacters(std::string_view fileName) {
    return std::string(fileName.size() <= 3 ? fileName : fileName.substr(fileName.size() - 3));
}

std::optional<FileVariant> fileVariantFor(std::string_view fileName) {
    const std::string ending = lastThreeCharacters(fileName);
    if (textutil::equalsIgnoreCase(ending, "roj")) return FileVariant::ProjectForm;
    if (textutil::equalsIgnoreCase(ending, "xml")) return FileVariant::Formatted;
    return std::nullopt;
}

std::optional<std::string> saveProjectFile(ProjectModel& m, const std::string& path, SaveKind kind,
                                           const std::string& dateText) {
    const auto slash = path.find_last_of('/');
    const std::string_view fileName = slash == std::string::npos
                                          ? std::string_view(path)
                                          : std::string_view(path).substr(slash + 1);
    const auto variant =
        fileVariantFor(kind == SaveKind::SaveAs ? fileName : std::string_view(path));
    if (!variant) {
        if (kind == SaveKind::SaveAs)
            return SprachModul::msgUnknownFileFormat() + ": " + lastThreeCharacters(fileName);
        return SprachModul::msgErrorSaveFile();
    }
    const std::string formatted = bCreateStringProject(m, dateText);
    std::string text;
    if (*variant == FileVariant::ProjectForm) {
        auto form = projectFormText(formatted);
        if (!form) return SprachModul::msgErrorSaveFile();
        text = std::move(*form);
    } else {
        text = formatted;
    }
    if (fileio::writeFileAtomically(path, text)) return SprachModul::msgErrorSaveFile();
    return std::nullopt;
}

} // namespace OpenSaveProject
