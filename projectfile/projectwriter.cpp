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

#include <algorithm>
#include <array>
#include <charconv>
#include <ctime>
#include <type_traits>

namespace OpenSaveProject {
namespace {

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

// The formatted form: line ends inside a text are written as references (the form has no LF,
// and a raw CR would come back as LF); characters that XML 1.0 forbids never reach the file.
void appendFormattedText(std::string& out, std::string_view t) {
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

// The bytes the project form does not copy as they are: "&", "<", ">", control characters
// other than TAB and LF, and the first byte of U+FFFE and U+FFFF.
constexpr std::array<bool, 256> kProjectFormSpecial = [] {
    std::array<bool, 256> special{};
    for (int c = 0; c < 0x20; ++c) special[static_cast<std::size_t>(c)] = c != '\t' && c != '\n';
    special['&'] = special['<'] = special['>'] = special[0xEF] = true;
    return special;
}();

bool hasProjectSpecial(std::string_view t) {
    for (char c : t)
        if (kProjectFormSpecial[static_cast<unsigned char>(c)]) return true;
    return false;
}

// The project form, as an XML library prints the tree of the formatted form: the text as read
// back from there, with "&", "<", ">" as entities and a CR as a reference (a reader would turn a
// raw one into LF); LF, TAB and blanks stay as they are.
void appendProjectText(std::string& out, std::string_view t) {
    std::size_t plain = 0; // start of the run not yet copied
    for (std::size_t i = 0; i < t.size(); ++i) {
        const char c = t[i];
        if (!kProjectFormSpecial[static_cast<unsigned char>(c)]) continue;
        const std::size_t forbidden = textutil::forbiddenXmlCharAt(t, i);
        if (static_cast<unsigned char>(c) == 0xEF && !forbidden) continue;
        out.append(t.substr(plain, i - plain));
        if (forbidden) {
            out += textutil::kReplacementCharacter;
            i += forbidden - 1;
        } else if (c == '&') {
            out += "&amp;";
        } else if (c == '<') {
            out += "&lt;";
        } else if (c == '>') {
            out += "&gt;";
        } else {
            out += "&#13;";
        }
        plain = i + 1;
    }
    out.append(t.substr(plain));
}

enum class Form { Formatted, Project };

// Writes the element tree in one of the two forms. Both share the elements, their order and the
// TAB indentation; the formatted form ends lines with CR and writes texts with references, the
// project form ends lines with LF, writes an empty element as "<name />" and ends the document
// with a line end.
class TreeWriter {
  public:
    TreeWriter(std::string& out, Form form)
        : s_(out), form_(form), eol_(form == Form::Formatted ? '\r' : '\n') {}

    void open(int tabs, std::string_view name) {
        startTag(tabs, name);
        s_ += eol_;
    }
    void openRow(int tabs, int id) {
        indent(tabs);
        s_ += "<ProjectContent ID=\"";
        appendNumber(id);
        s_ += "\">";
        s_ += eol_;
    }
    void close(int tabs, std::string_view name) {
        indent(tabs);
        endTag(name);
    }
    // The root's end tag: the formatted form has no line end after it.
    void closeDocument(std::string_view name) {
        s_ += "</";
        s_ += name;
        s_ += '>';
        if (form_ == Form::Project) s_ += eol_;
    }
    void declaration() {
        s_ += "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>";
        s_ += eol_;
    }

    void text(int tabs, std::string_view name, std::string_view value) {
        const bool plain = form_ == Form::Formatted ? !needsMarkup(value)
                                                    : !value.empty() && !hasProjectSpecial(value);
        if (plain) {
            plainElement(tabs, name, value);
            return;
        }
        if (form_ == Form::Project && value.empty()) {
            indent(tabs);
            s_ += '<';
            s_ += name;
            s_ += " />";
            s_ += eol_;
            return;
        }
        startTag(tabs, name);
        if (form_ == Form::Formatted)
            appendFormattedText(s_, value);
        else
            appendProjectText(s_, value);
        endTag(name);
    }
    // Numbers and flags need no markup in either form.
    void whole(int tabs, std::string_view name, int v) { plainElement(tabs, name, v); }
    void real(int tabs, std::string_view name, double v) { plainElement(tabs, name, v); }
    void flag(int tabs, std::string_view name, bool b) {
        plainElement(tabs, name, b ? std::string_view("True") : std::string_view("False"));
    }

  private:
    void indent(int tabs) { s_.append(static_cast<std::size_t>(tabs), '\t'); }
    void startTag(int tabs, std::string_view name) {
        indent(tabs);
        s_ += '<';
        s_ += name;
        s_ += '>';
    }
    void endTag(std::string_view name) {
        s_ += "</";
        s_ += name;
        s_ += '>';
        s_ += eol_;
    }
    // Reals in their shortest round-trip form, as numfmt::shortestNumber writes them.
    template <typename T> void appendNumber(T v) {
        char buf[32];
        const auto r = std::to_chars(buf, buf + sizeof buf, v);
        s_.append(buf, static_cast<std::size_t>(r.ptr - buf));
    }

    // Most elements of a file need no markup: each is put together on the stack and appended at
    // once, which costs much less than appending it piece by piece.
    template <typename Value> void plainElement(int tabs, std::string_view name, Value value) {
        char buf[160];
        const auto tabCount = static_cast<std::size_t>(tabs);
        std::size_t valueSize = 32;
        if constexpr (std::is_same_v<Value, std::string_view>) valueSize = value.size();
        if (tabCount + 2 * name.size() + valueSize + 8 > sizeof buf) {
            startTag(tabs, name);
            appendValue(value);
            endTag(name);
            return;
        }
        char* p = buf;
        for (std::size_t i = 0; i < tabCount; ++i) *p++ = '\t';
        *p++ = '<';
        p = std::copy(name.begin(), name.end(), p);
        *p++ = '>';
        if constexpr (std::is_same_v<Value, std::string_view>)
            p = std::copy(value.begin(), value.end(), p);
        else
            p = std::to_chars(p, p + 32, value).ptr;
        *p++ = '<';
        *p++ = '/';
        p = std::copy(name.begin(), name.end(), p);
        *p++ = '>';
        *p++ = eol_;
        s_.append(buf, static_cast<std::size_t>(p - buf));
    }
    void appendValue(std::string_view v) { s_ += v; }
    template <typename T> void appendValue(T v) { appendNumber(v); }

    std::string& s_;
    Form form_;
    char eol_;
};

void writeNotSetBlock(TreeWriter& w, std::string_view block, std::string_view child) {
    w.open(2, block);
    w.text(3, child, kNotSet);
    w.close(2, block);
}

void writeRateBlock(TreeWriter& w, const ProjectModel& m, std::string_view block) {
    w.open(2, block);
    for (const FormatRateField& f : formatRateFields())
        if (f.block == block) w.real(3, f.elementName, m.prf.*f.member);
    w.close(2, block);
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

// Row i's block, at two TABs.
void writeRow(TreeWriter& w, const Row& r, int index) {
    const auto& names = rowElementNames();
    auto name = [&](int pos) -> std::string_view { return names[static_cast<std::size_t>(pos)]; };
    auto text = [&](int pos, std::string_view value) { w.text(3, name(pos), value); };
    auto whole = [&](int pos, int value) { w.whole(3, name(pos), value); };
    auto real = [&](int pos, double value) { w.real(3, name(pos), value); };
    auto flag = [&](int pos, bool value) { w.flag(3, name(pos), value); };
    w.openRow(2, index);
    whole(kContentID, index);
    const std::string videoCode = writtenVideoCode(r);
    text(kContentName, escapeName(writtenRowName(r, index)));
    flag(kContentComputing, r.ContentBerechne);
    flag(kContentOpen, r.ContentOpen);
    whole(kContentCount, r.AnzahlVideo);
    whole(kContentContentTypeID, r.ContentTypeIndex);
    text(kContentContentTypeName, r.ContentTypeBez());
    whole(kContentVideoTypeID, r.VideoTypeIndex);
    text(kContentVideoTypeName, r.VideoTypeBez);
    real(kContentVideoTypeMinMBit, r.MinDataRate);
    real(kContentVideoTypeMaxMBit, r.MaxDataRate);
    text(kContentMinDataRate, kNotSet);
    real(kContentComputedMaxDataRate, r.MaxAvarageDataRate);
    real(kContentAvarageDataRate, r.AvarageDataRate);
    text(kContentCSS, "NotSet");
    whole(kContentAngles, r.Angles);
    flag(kMixedAngles, r.MixedAngle);
    whole(angleSecondsPos(1), r.SekundeVideo);
    text(angleCodePos(1), videoCode);
    for (int k = 2; k <= 9; ++k) {
        whole(angleSecondsPos(k), r.SekundeMixedAngle[static_cast<std::size_t>(k)]);
        text(angleCodePos(k), writtenAngleCode(r, k));
    }
    for (int k = 1; k <= 8; ++k) {
        const AudioTrack& t = r.audio(k);
        const WrittenTrack written = writtenTrack(r, t);
        whole(audioPos(k, kAudioIndex), t.Index);
        text(audioPos(k, kAudioName), written.name);
        whole(audioPos(k, kAudioKBit), t.MBit);
        whole(audioPos(k, kAudioSec), written.sec);
        text(audioPos(k, kAudioSecString), written.code);
    }
    text(kContentLocationSide, kNotSet);
    text(kContentLocationLayer, kNotSet);
    flag(kContentSubs16to9, r.SechzehnZuNeun);
    flag(kContentSubsLetterbox, r.SechzehnZuNeunLetterbox);
    flag(kContentSubsPanScan, r.SechzehnZuNeunPanScan);
    whole(kContentSubsCount, r.Subpictures);
    whole(kContentSubsSecS1, r.SekundeVideo);
    text(kContentSubsSecStringS1, videoCode);
    real(kComputedMBitVideo, r.myContentMBitVideo);
    real(kComputedMBitAudio, r.myContentMBitAudio);
    real(kComputedMBitSubs, r.myContentMBitSubs);
    real(kComputedMBitTotal, r.myContentMBitTotal);
    w.close(2, "ProjectContent");
}

void writeRows(TreeWriter& w, const ProjectModel& m) {
    const int last = clampMaxIndex(m.maxIndex);
    for (int i = 0; i <= last; ++i) writeRow(w, m.row(i), i);
}

void writeSettings(TreeWriter& w, const ProjectModel& m, const std::string& dateText) {
    const auto& names = settingsElementNames();
    auto name = [&](int pos) -> std::string_view { return names[static_cast<std::size_t>(pos)]; };
    auto real = [&](int pos, double value) { w.real(2, name(pos), value); };
    w.open(1, "ProjectSettings");
    w.text(2, name(kProjectDate), dateText);
    w.text(2, name(kProjectName), escapeName(writtenProjectName(m)));
    w.text(2, name(kProjectAuthor), escapeName(writtenAuthor(m)));
    w.text(2, name(kProjectNotes), escapeName(writtenNotes(m)));
    w.flag(2, name(kStandardPAL), m.PAL);
    w.whole(2, name(kProjectDiscTypeID), m.DiscTypeID);
    w.text(2, name(kProjectDiscTypeName), m.DiscType);
    w.whole(2, name(kProjectDiscMaxMBit), m.maxDiscSpaceMbit);
    real(kProjectDVDplusRPercent, m.prfDVDplusRProzent);
    // The check box decides, whatever the flag last recorded.
    w.flag(2, name(kProjectDVDplusR), m.controls.ChbDVDPlusRChecked);
    real(kProjectDiscHeadroomPercent, m.myGBLDiscHeadroomProzent);
    real(kProjectDiscHeadroomValue, m.DiscHeadroomValue);
    real(kProjectDataRateHeadroom, m.myGlobalHeadroomValue);
    real(kProjectRomData1, m.myROMMBit1);
    real(kProjectRomData2, m.myROMMBit2);
    real(kProjectRomData, m.myROMMBit);
    w.whole(2, name(kProjectNumberOfContent), m.maxIndex + 1);
    w.close(1, "ProjectSettings");
}

// About what one row block takes, to size the text once.
constexpr std::size_t kRowBlockBytes = 4608;

std::string documentText(const ProjectModel& m, const std::string& dateText, Form form) {
    std::string doc;
    doc.reserve(static_cast<std::size_t>(clampMaxIndex(m.maxIndex) + 1) * kRowBlockBytes + 8192);
    TreeWriter w(doc, form);
    w.declaration();
    w.open(0, "quorvexProject");
    w.text(1, "Version", Globals::myVersionShort);
    w.open(1, "ProjectPrefs");
    writeNotSetBlock(w, "PrefDisctype", "PrefDisctypeID");
    writeNotSetBlock(w, "PrefVideoType", "PrefVideoTypeID");
    writeNotSetBlock(w, "PrefAudioType", "PrefAudiotypeID");
    writeNotSetBlock(w, "PrefContentType", "PrefContentTypeID");
    writeRateBlock(w, m, "PrefMenu");
    writeRateBlock(w, m, "PrefSubpicture");
    writeRateBlock(w, m, "PrefSlideshow");
    w.close(1, "ProjectPrefs");
    writeSettings(w, m, dateText);
    w.open(1, "WholeProjectContent");
    writeRows(w, m);
    w.close(1, "WholeProjectContent");
    w.closeDocument("quorvexProject");
    return doc;
}

// One block of the formatted form as the block builders return it: without the indentation of
// its first line and without its last line end.
template <typename Write> std::string formattedBlock(Write write) {
    std::string s;
    TreeWriter w(s, Form::Formatted);
    write(w);
    s.erase(0, s.find('<'));
    if (!s.empty() && s.back() == '\r') s.pop_back();
    return s;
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
    return formattedBlock(
        [](TreeWriter& w) { writeNotSetBlock(w, "PrefDisctype", "PrefDisctypeID"); });
}
std::string aCreateStringPrefVideoType() {
    return formattedBlock(
        [](TreeWriter& w) { writeNotSetBlock(w, "PrefVideoType", "PrefVideoTypeID"); });
}
std::string aCreateStringPrefAudioType() {
    return formattedBlock(
        [](TreeWriter& w) { writeNotSetBlock(w, "PrefAudioType", "PrefAudiotypeID"); });
}
std::string aCreateStringPrefContentType() {
    return formattedBlock(
        [](TreeWriter& w) { writeNotSetBlock(w, "PrefContentType", "PrefContentTypeID"); });
}
std::string aCreateStringPrefMenu(const ProjectModel& m) {
    return formattedBlock([&](TreeWriter& w) { writeRateBlock(w, m, "PrefMenu"); });
}
std::string aCreateStringPrefSubpicture(const ProjectModel& m) {
    return formattedBlock([&](TreeWriter& w) { writeRateBlock(w, m, "PrefSubpicture"); });
}
std::string aCreateStringPrefSlideshow(const ProjectModel& m) {
    return formattedBlock([&](TreeWriter& w) { writeRateBlock(w, m, "PrefSlideshow"); });
}

std::string aCreateStringProjectSettings(const ProjectModel& m, const std::string& dateText) {
    return formattedBlock([&](TreeWriter& w) { writeSettings(w, m, dateText); });
}

std::string aCreateStringProjectContent(const ProjectModel& m) {
    std::string s;
    s.reserve(static_cast<std::size_t>(clampMaxIndex(m.maxIndex) + 1) * kRowBlockBytes);
    TreeWriter w(s, Form::Formatted);
    writeRows(w, m);
    return s;
}

std::string bCreateStringProject(const ProjectModel& m, const std::string& dateText) {
    return documentText(m, dateText, Form::Formatted);
}

std::string projectFormText(const ProjectModel& m, const std::string& dateText) {
    return documentText(m, dateText, Form::Project);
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
    const std::string text = *variant == FileVariant::ProjectForm
                                 ? projectFormText(m, dateText)
                                 : bCreateStringProject(m, dateText);
    if (const auto reason = fileio::writeFileAtomically(path, text))
        return SprachModul::msgErrorSaveFile() + "\n" + *reason;
    return std::nullopt;
}

} // namespace OpenSaveProject
