#include "projectfile/projectwriter.h"

#include "common/fileio.h"
#include "common/textutil.h"
#include "common/version.h"
#include "engine/numberformat.h"
#include "engine/projectmodel.h"
#include "engine/rowcontrols.h"
#include "engine/timecode.h"
#include "projectfile/elementnames.h"
#include "texts/sprachmodul.h"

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
    for (std::size_t i = 0; i < t.size(); ++i) {
        const char c = t[i];
        const auto u = static_cast<unsigned char>(c);
        if (c == '&' || c == '<' || c == '>' || (u < 0x20 && c != '\t')) return true;
        if (u == 0xEF && textutil::forbiddenXmlCharAt(t, i)) return true;
        if (c != ' ' && c != '\t') allBlank = false;
    }
    return allBlank; // a blank-only text would be dropped by the reader as whitespace
}

// Line ends inside a text are written as references (the formatted form has no LF, and a raw CR
// would come back as LF); characters that XML 1.0 forbids never reach the file.
void appendText(std::string& out, std::string_view t) {
    if (!needsMarkup(t)) {
        out.append(t);
        return;
    }
    bool allBlank = true;
    for (char c : t)
        if (c != ' ' && c != '\t') allBlank = false;
    for (std::size_t i = 0; i < t.size(); ++i) {
        const char c = t[i];
        if (const std::size_t n = textutil::forbiddenXmlCharAt(t, i)) {
            out += textutil::kReplacementCharacter;
            i += n - 1;
            continue;
        }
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
            if (c == '\n' || c == '\r' || allBlank)
                out += "&#" + std::to_string(static_cast<unsigned char>(c)) + ";";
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

// What a save writes where the model holds a blank or missing text: the written value is always
// what the preparation pass would leave in the model, so writing needs no changed copy.
std::string writtenName(const std::string& field, const std::string& fallback) {
    return isBlank(field) ? fallback : field;
}

std::string writtenProjectName(const ProjectModel& m) {
    return writtenName(m.NameEFProjet, SprachModul::prntTxtNewProject());
}
std::string writtenAuthor(const ProjectModel& m) {
    return writtenName(m.NameEFAuthor, SprachModul::prntTxtUnknown());
}
std::string writtenNotes(const ProjectModel& m) {
    return writtenName(m.NameEFBeschreibung, SprachModul::prntTxtDescription());
}

// A row name that the reader would drop as whitespace gets the name field's own default.
std::string writtenRowName(const Row& r, int index) {
    return isBlank(r.ContentName) ? filledNameText("", index) : r.ContentName;
}

std::string writtenVideoCode(const Row& r) {
    if (r.SekundeVideo == 0) return kZeroCode;
    return r.SekundeVideoString.empty() ? timecode::fromSeconds(r.SekundeVideo)
                                        : r.SekundeVideoString;
}

std::string writtenAngleCode(const Row& r, int k) {
    const std::string& code = r.SekundeMixedAngleString[static_cast<std::size_t>(k)];
    return code.empty() ? timecode::fromSeconds(r.SekundeMixedAngle[static_cast<std::size_t>(k)])
                        : code;
}

// An unused track is written as "Not set", 0 s and "00:00:00"; a used one always carries the
// video's own duration.
struct WrittenTrack {
    std::string name;
    int sec;
    std::string code;
};

WrittenTrack writtenTrack(const Row& r, const AudioTrack& t) {
    if (t.Bez.empty() || textutil::equalsIgnoreCase(t.Bez, kNotSet)) return {kNotSet, 0, kZeroCode};
    return {t.Bez, r.SekundeVideo, writtenVideoCode(r)};
}

// Appends row i's block: two TABs, the block, CR.
void appendRowBlock(std::string& s, const Row& r, int index) {
    const auto& names = rowElementNames();
    s += "\t\t<ProjectContent ID=\"" + whole(index) + "\">" + CR;
    auto put = [&](int pos, std::string_view value) { element(s, 3, names[pos], value); };
    put(kContentID, whole(index));
    const std::string videoCode = writtenVideoCode(r);
    put(kContentName, escapeName(writtenRowName(r, index)));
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
    put(angleCodePos(1), videoCode);
    for (int k = 2; k <= 9; ++k) {
        put(angleSecondsPos(k), whole(r.SekundeMixedAngle[k]));
        put(angleCodePos(k), writtenAngleCode(r, k));
    }
    for (int k = 1; k <= 8; ++k) {
        const AudioTrack& t = r.audio(k);
        const WrittenTrack w = writtenTrack(r, t);
        put(audioPos(k, kAudioIndex), whole(t.Index));
        put(audioPos(k, kAudioName), w.name);
        put(audioPos(k, kAudioKBit), whole(t.MBit));
        put(audioPos(k, kAudioSec), whole(w.sec));
        put(audioPos(k, kAudioSecString), w.code);
    }
    put(kContentLocationSide, kNotSet);
    put(kContentLocationLayer, kNotSet);
    put(kContentSubs16to9, flag(r.SechzehnZuNeun));
    put(kContentSubsLetterbox, flag(r.SechzehnZuNeunLetterbox));
    put(kContentSubsPanScan, flag(r.SechzehnZuNeunPanScan));
    put(kContentSubsCount, whole(r.Subpictures));
    put(kContentSubsSecS1, whole(r.SekundeVideo));
    put(kContentSubsSecStringS1, videoCode);
    put(kComputedMBitVideo, real(r.myContentMBitVideo));
    put(kComputedMBitAudio, real(r.myContentMBitAudio));
    put(kComputedMBitSubs, real(r.myContentMBitSubs));
    put(kComputedMBitTotal, real(r.myContentMBitTotal));
    s += "\t\t</ProjectContent>";
    s += CR;
}

// About what one row block takes, to size the text once.
constexpr std::size_t kRowBlockBytes = 4608;

void appendProjectContent(std::string& s, const ProjectModel& m) {
    const int last = clampMaxIndex(m.maxIndex);
    for (int i = 0; i <= last; ++i) appendRowBlock(s, m.row(i), i);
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

void prepareForSaving(ProjectModel& m) {
    m.NameEFProjet = writtenProjectName(m);
    m.NameEFAuthor = writtenAuthor(m);
    m.NameEFBeschreibung = writtenNotes(m);
    m.myDVDplusR = m.controls.ChbDVDPlusRChecked;
    const int last = clampMaxIndex(m.maxIndex);
    for (int i = 0; i <= last; ++i) {
        Row& r = m.row(i);
        r.ContentName = writtenRowName(r, i);
        r.SekundeVideoString = writtenVideoCode(r);
        for (int k = 2; k <= 9; ++k)
            r.SekundeMixedAngleString[static_cast<std::size_t>(k)] = writtenAngleCode(r, k);
        for (AudioTrack& t : r.Audio) {
            WrittenTrack w = writtenTrack(r, t);
            t.Bez = std::move(w.name);
            t.Sec = w.sec;
            t.SecString = std::move(w.code);
        }
    }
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

std::string aCreateStringProjectSettings(const ProjectModel& m, const std::string& dateText) {
    const auto& names = settingsElementNames();
    std::string s = std::string("<ProjectSettings>") + CR;
    auto put = [&](int pos, std::string_view value) { element(s, 2, names[pos], value); };
    put(kProjectDate, dateText);
    put(kProjectName, escapeName(writtenProjectName(m)));
    put(kProjectAuthor, escapeName(writtenAuthor(m)));
    put(kProjectNotes, escapeName(writtenNotes(m)));
    put(kStandardPAL, flag(m.PAL));
    put(kProjectDiscTypeID, whole(m.DiscTypeID));
    put(kProjectDiscTypeName, m.DiscType);
    put(kProjectDiscMaxMBit, whole(m.maxDiscSpaceMbit));
    put(kProjectDVDplusRPercent, real(m.prfDVDplusRProzent));
    // The check box decides, whatever the flag last recorded.
    put(kProjectDVDplusR, flag(m.controls.ChbDVDPlusRChecked));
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

std::string aCreateStringProjectContent(const ProjectModel& m) {
    std::string s;
    s.reserve(static_cast<std::size_t>(clampMaxIndex(m.maxIndex) + 1) * kRowBlockBytes);
    appendProjectContent(s, m);
    return s;
}

std::string bCreateStringProject(const ProjectModel& m, const std::string& dateText) {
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
    // The library writes a CR inside a text as it is, and a reader turns it into LF; its own line
    // ends are LF, so every CR here belongs to a text.
    if (out.text.find('\r') == std::string::npos) return std::move(out.text);
    return textutil::replaceAll(out.text, "\r", "&#13;");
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

std::optional<std::string> saveProjectFile(const ProjectModel& m, const std::string& path,
                                           SaveKind kind, const std::string& dateText) {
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
    if (const auto reason = fileio::writeFileAtomically(path, text))
        return SprachModul::msgErrorSaveFile() + "\n" + *reason;
    return std::nullopt;
}

} // namespace OpenSaveProject
