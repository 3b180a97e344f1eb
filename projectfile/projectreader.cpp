#include "projectfile/projectreader.h"

#include "common/fileio.h"
#include "common/textutil.h"
#include "engine/calculation.h"
#include "engine/discsettings.h"
#include "engine/newproject.h"
#include "engine/numberformat.h"
#include "engine/rowoperations.h"
#include "engine/timecode.h"
#include "projectfile/elementnames.h"
#include "projectfile/internal/strictxml.h"
#include "projectfile/projectwriter.h"
#include "texts/sprachmodul.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstring>

namespace OpenSaveProject {

std::string LoadError::dialogText() const {
    if (parseError)
        return message + ": \n\n" + SprachModul::msgErrorInLine() + ": " + std::to_string(line) +
               "\n" + SprachModul::msgErrorInKnot() + ": " + node;
    if (node.empty() && detail.empty()) return message;
    // A reason of the system (or the size limit) goes on the next line.
    if (node.empty()) return message + "\n" + detail;
    std::string s = message + "\n\n";
    if (!node.empty()) s += node;
    if (!detail.empty()) s += (node.empty() ? "" : ": ") + detail;
    return s;
}

std::string LoadError::oneLine() const {
    if (parseError) {
        std::string s =
            message + ": " + textutil::filled(ReaderTexts::kAtLine(), {std::to_string(line)});
        if (!node.empty()) s += ", " + textutil::filled(ReaderTexts::kInElement(), {node});
        if (!detail.empty()) s += ": " + detail;
        return s;
    }
    std::string s = message;
    if (!node.empty()) s += ": " + node;
    if (!detail.empty()) s += (node.empty() ? ": " : " ") + detail;
    return s;
}

namespace {

// No rate, size or percent of a disc plan comes near this; larger values in a file are kept at
// it, so that the sums stay finite. The preferences carried in a file have ranges of their own,
// the same that the preferences reader holds to.
constexpr ValueRange kAnyReal{-1e9, 1e9};

// Carries the first failure out of the nested reading steps; it never leaves this file.
struct Failure {
    LoadError error;
};

// An element named by its place among its siblings: "ProjectSettings/ProjectAuthor (position 2)".
std::string atPosition(const std::string& element, int pos) {
    return textutil::filled(ReaderTexts::kAtPosition(), {element, std::to_string(pos)});
}

LoadError elementError(std::string node, std::string detail) {
    LoadError e;
    e.message = SprachModul::msgErrorLoad();
    e.node = std::move(node);
    e.detail = std::move(detail);
    return e;
}

// The children of a node by position, as a reader that counts every child sees them.
template <std::size_t N>
int childrenInto(pugi::xml_node parent, std::array<pugi::xml_node, N>& out) {
    int n = 0;
    for (pugi::xml_node c = parent.first_child(); c && n < static_cast<int>(N);
         c = c.next_sibling())
        out[static_cast<std::size_t>(n++)] = c;
    for (std::size_t k = static_cast<std::size_t>(n); k < N; ++k) out[k] = pugi::xml_node();
    return n;
}

bool startsNonFinite(std::string_view t) {
    std::size_t i = 0;
    while (i < t.size() && (t[i] == ' ' || t[i] == '\t' || t[i] == '\r' || t[i] == '\n')) ++i;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    const std::string_view rest = t.substr(i);
    return rest.size() >= 3 && (textutil::equalsIgnoreCase(rest.substr(0, 3), "nan") ||
                                textutil::equalsIgnoreCase(rest.substr(0, 3), "inf"));
}

// Reads the values of one block; the first failure is recorded and reading stops.
class BlockReader {
  public:
    // `where(pos)` names the element at a position for messages.
    BlockReader(std::function<std::string(int)> where) : where_(std::move(where)) {}

    std::string_view text(pugi::xml_node n, int pos) {
        if (!n) fail(pos, ReaderTexts::kIsMissing());
        const char* v = n.first_child().value();
        if (!v || !*v) fail(pos, ReaderTexts::kIsEmpty());
        return v;
    }
    // Numbers out of their range are forced into it, as typing them into their fields would;
    // only a text whose number lies beyond a double has no value to force.
    double real(pugi::xml_node n, int pos, const ValueRange& range = kAnyReal) {
        return range.clamp(finite(n, pos));
    }
    // `clamped`, when given, tells whether the file's number lay outside lo .. hi.
    int whole(pugi::xml_node n, int pos, int lo = INT_MIN, int hi = INT_MAX,
              bool* clamped = nullptr) {
        const double w = std::trunc(finite(n, pos));
        const double kept = std::clamp(w, static_cast<double>(lo), static_cast<double>(hi));
        if (clamped) *clamped = kept != w;
        return static_cast<int>(kept);
    }
    // A catalogue entry or the row count: a number outside lo .. hi names nothing.
    int choice(pugi::xml_node n, int pos, int lo, int hi) {
        const double w = std::trunc(finite(n, pos));
        if (w < lo || w > hi) fail(pos, ReaderTexts::kOutOfRange());
        return static_cast<int>(w);
    }
    bool flag(pugi::xml_node n, int pos) {
        return textutil::equalsIgnoreCase(text(n, pos), "True");
    }

    [[noreturn]] void fail(int pos, std::string what) {
        throw Failure{elementError(where_(pos), std::move(what))};
    }

    // The element at a position must carry the name the writer writes there (letter case
    // disregarded, as for the root): a file with an element missing, added or moved would
    // otherwise read every later value into the wrong field.
    void expectName(pugi::xml_node n, int pos, std::string_view name) {
        if (!n) fail(pos, ReaderTexts::kIsMissing());
        // The writer's own spelling first: the comparison without regard to case is only for
        // hand-edited files.
        const char* found = n.name();
        if (std::strncmp(found, name.data(), name.size()) == 0 && found[name.size()] == '\0')
            return;
        if (n.type() != pugi::node_element) fail(pos, ReaderTexts::kExpectedNotText());
        if (!textutil::equalsIgnoreCase(found, name))
            fail(pos, textutil::filled(ReaderTexts::kExpectedNot(), {found}));
    }

  private:
    double finite(pugi::xml_node n, int pos) {
        const std::string_view t = text(n, pos);
        const double v = numfmt::parseLeadingNumber(t);
        if (startsNonFinite(t) || !std::isfinite(v)) fail(pos, ReaderTexts::kNoFiniteNumber());
        return v;
    }

    std::function<std::string(int)> where_;
};

class ProjectReader {
  public:
    ProjectReader(ProjectModel& m, const ProgressCallback& progress) : m_(m), progress_(progress) {}

    void read(pugi::xml_node root) {
        report(2, "");
        std::array<pugi::xml_node, 4> top;
        childrenInto(root, top);
        const char* topNames[] = {"Version", "ProjectPrefs", "ProjectSettings",
                                  "WholeProjectContent"};
        BlockReader rootReader([&](int pos) { return std::string(topNames[pos]); });
        for (int i = 0; i < 4; ++i)
            rootReader.expectName(top[static_cast<std::size_t>(i)], i, topNames[i]);
        report(10, "Project Settings");
        rootReader.text(top[0], 0); // the version is read but neither compared nor used
        readRates(top[1]);
        readSettings(top[2]);
        // Only the rows the file holds are built, before the disc settings look at them.
        for (int i = 0; i <= m_.maxIndex; ++i) m_.row(i) = initialContentRow(i);
        applyReadDiscSettings(m_);
        report(50, "Content");
        readRows(top[3]);
        report(90, "Programmoberfläche anpassen");
        report(95, "Fertigstellen");
        // An open row clamped here reads its two-decimal field back in a second run.
        calculateSettled(m_);
        report(100, "Fertig");
    }

  private:
    void report(int percent, std::string_view status) {
        if (progress_) progress_(percent, status);
    }

    void readRates(pugi::xml_node prefs) {
        std::array<pugi::xml_node, 7> blocks;
        childrenInto(prefs, blocks);
        const char* blockNames[] = {"PrefDisctype",    "PrefVideoType", "PrefAudioType",
                                    "PrefContentType", "PrefMenu",      "PrefSubpicture",
                                    "PrefSlideshow"};
        BlockReader br([&](int pos) { return "ProjectPrefs/" + std::string(blockNames[pos]); });
        for (int i = 0; i < 7; ++i)
            br.expectName(blocks[static_cast<std::size_t>(i)], i, blockNames[i]);

        // The fields of a block come in the order of its children: one walk along them.
        int indexInBlock = 0;
        std::string_view currentBlock;
        pugi::xml_node child;
        for (const FormatRateField& f : formatRateFields()) {
            if (f.block != currentBlock) {
                currentBlock = f.block;
                indexInBlock = 0;
                const int blockPos = f.block == "PrefMenu"         ? 4
                                     : f.block == "PrefSubpicture" ? 5
                                                                   : 6;
                child = blocks[static_cast<std::size_t>(blockPos)].first_child();
            } else if (child) {
                child = child.next_sibling();
            }
            const int pos = indexInBlock++;
            BlockReader rr([&](int p) {
                return atPosition(
                    "ProjectPrefs/" + std::string(f.block) + "/" + std::string(f.elementName), p);
            });
            rr.expectName(child, pos, f.elementName);
            m_.prf.*f.member = rr.real(child, pos, formatRateRange(f));
        }
    }

    void readSettings(pugi::xml_node settings) {
        std::array<pugi::xml_node, kSettingsChildren> c;
        childrenInto(settings, c);
        BlockReader br([](int pos) {
            return atPosition(
                "ProjectSettings/" + settingsElementNames()[static_cast<std::size_t>(pos)], pos);
        });
        for (int pos = 0; pos < kSettingsChildren; ++pos)
            br.expectName(c[static_cast<std::size_t>(pos)], pos,
                          settingsElementNames()[static_cast<std::size_t>(pos)]);
        auto at = [&](int pos) { return c[static_cast<std::size_t>(pos)]; };
        m_.NameEFProjet = unescapeName(br.text(at(kProjectName), kProjectName));
        m_.NameEFAuthor = unescapeName(br.text(at(kProjectAuthor), kProjectAuthor));
        m_.NameEFBeschreibung = unescapeName(br.text(at(kProjectNotes), kProjectNotes));
        m_.PAL = br.flag(at(kStandardPAL), kStandardPAL);
        m_.DiscTypeID =
            br.choice(at(kProjectDiscTypeID), kProjectDiscTypeID, 0, catalog::kDiscTypeCount - 1);
        m_.DiscType = std::string(br.text(at(kProjectDiscTypeName), kProjectDiscTypeName));
        m_.maxDiscSpaceMbit = br.whole(at(kProjectDiscMaxMBit), kProjectDiscMaxMBit);
        m_.prfDVDplusRProzent =
            br.real(at(kProjectDVDplusRPercent), kProjectDVDplusRPercent, kDVDplusRPercentRange);
        m_.myDVDplusR = br.flag(at(kProjectDVDplusR), kProjectDVDplusR);
        m_.myGBLDiscHeadroomProzent =
            br.real(at(kProjectDiscHeadroomPercent), kProjectDiscHeadroomPercent);
        m_.myGlobalHeadroomValue = br.real(at(kProjectDataRateHeadroom), kProjectDataRateHeadroom);
        m_.myROMMBit1 = br.real(at(kProjectRomData1), kProjectRomData1);
        m_.myROMMBit2 = br.real(at(kProjectRomData2), kProjectRomData2);
        const int rows = br.choice(at(kProjectNumberOfContent), kProjectNumberOfContent, 1,
                                   ProjectModel::kMaxRowIndex + 1);
        m_.maxIndex = rows - 1;
    }

    void readRows(pugi::xml_node content) {
        const int rows = m_.maxIndex + 1;
        BlockReader br(
            [](int pos) { return "WholeProjectContent/ProjectContent " + std::to_string(pos); });
        pugi::xml_node block = content.first_child();
        for (int i = 0; i < rows; ++i, block = block.next_sibling()) {
            br.expectName(block, i, "ProjectContent");
            readRow(block, i);
            if (progress_)
                report(std::min(89, 50 + 2 * (i + 1)),
                       m_.row(i).ContentTypeBez() + " " + m_.row(i).ContentName);
        }
        // Each row's values once the file is read: a row's DVD+R maximum depends on no other
        // row, so one pass over all of them gives what a pass after every row gave.
        for (int i = 0; i < rows; ++i) refreshRow(m_.row(i));
        SetDVDPlusR(m_);
    }

    void readRow(pugi::xml_node block, int i) {
        std::array<pugi::xml_node, kRowChildren> c;
        childrenInto(block, c);
        BlockReader br([i](int pos) {
            return atPosition("ProjectContent " + std::to_string(i) + "/" +
                                  rowElementNames()[static_cast<std::size_t>(pos)],
                              pos);
        });
        // The elements after the subpicture count are never read: only those before it keep the
        // positions of what is read.
        for (int pos = 0; pos <= kContentSubsCount; ++pos)
            br.expectName(c[static_cast<std::size_t>(pos)], pos,
                          rowElementNames()[static_cast<std::size_t>(pos)]);
        auto at = [&](int pos) { return c[static_cast<std::size_t>(pos)]; };
        Row& r = m_.row(i);
        r.ContentName = unescapeName(br.text(at(kContentName), kContentName));
        r.ContentBerechne = br.flag(at(kContentComputing), kContentComputing);
        r.ContentOpen = br.flag(at(kContentOpen), kContentOpen);
        r.AnzahlVideo = br.whole(at(kContentCount), kContentCount, 0, catalog::kMaxCount);
        r.ContentTypeIndex = br.choice(at(kContentContentTypeID), kContentContentTypeID, 0,
                                       catalog::kContentTypeCount - 1);
        // The name follows the type; the file's text must be there but is not taken.
        br.text(at(kContentContentTypeName), kContentContentTypeName);
        r.VideoTypeIndex = br.choice(at(kContentVideoTypeID), kContentVideoTypeID, 0,
                                     catalog::kVideoTypeCount - 1);
        if (!catalog::isVideoTypeIndex(r.VideoTypeIndex))
            br.fail(kContentVideoTypeID, ReaderTexts::kOutOfRange());
        r.VideoTypeBez = std::string(br.text(at(kContentVideoTypeName), kContentVideoTypeName));
        r.MinDataRate = br.real(at(kContentVideoTypeMinMBit), kContentVideoTypeMinMBit);
        r.MaxDataRate = br.real(at(kContentVideoTypeMaxMBit), kContentVideoTypeMaxMBit);
        r.MaxAvarageDataRate =
            br.real(at(kContentComputedMaxDataRate), kContentComputedMaxDataRate);
        r.AvarageDataRate = br.real(at(kContentAvarageDataRate), kContentAvarageDataRate);
        r.Angles =
            br.whole(at(kContentAngles), kContentAngles, catalog::kMinAngles, catalog::kMaxAngles);
        r.MixedAngle = br.flag(at(kMixedAngles), kMixedAngles);
        // A duration forced into its range gets the time code that shows it.
        auto duration = [&](int secondsPos, int codePos, int& seconds, std::string& code) {
            bool clamped = false;
            seconds = br.whole(at(secondsPos), secondsPos, 0, timecode::kMaxSeconds, &clamped);
            code = std::string(br.text(at(codePos), codePos));
            if (clamped) code = timecode::fromSeconds(seconds);
        };
        duration(angleSecondsPos(1), angleCodePos(1), r.SekundeVideo, r.SekundeVideoString);
        for (int k = 2; k <= catalog::kMaxAngles; ++k) {
            int& seconds = r.SekundeMixedAngle[static_cast<std::size_t>(k)];
            std::string& code = r.SekundeMixedAngleString[static_cast<std::size_t>(k)];
            duration(angleSecondsPos(k), angleCodePos(k), seconds, code);
            // The mixed-angle part lies within the video, and is all of it when switched off.
            if (seconds > r.SekundeVideo || !r.MixedAngle) {
                seconds = r.SekundeVideo;
                code = r.SekundeVideoString;
            }
        }
        for (int k = 1; k <= catalog::kAudioTracks; ++k) {
            AudioTrack& t = r.audio(k);
            t.Index = br.choice(at(audioPos(k, kAudioIndex)), audioPos(k, kAudioIndex), 0,
                                catalog::kAudioFormatCount - 1);
            // The window never puts a Blu-ray format on another row: such a file was edited.
            if (!catalog::audioFormatAllowed(t.Index, r.VideoTypeIndex))
                br.fail(audioPos(k, kAudioIndex), ReaderTexts::kBluRayAudioOnly());
            t.Bez = std::string(br.text(at(audioPos(k, kAudioName)), audioPos(k, kAudioName)));
            // The eight rates are added up as whole numbers.
            t.MBit = br.whole(at(audioPos(k, kAudioKBit)), audioPos(k, kAudioKBit), 0,
                              INT_MAX / catalog::kAudioTracks);
            duration(audioPos(k, kAudioSec), audioPos(k, kAudioSecString), t.Sec, t.SecString);
        }
        r.SechzehnZuNeun = br.flag(at(kContentSubs16to9), kContentSubs16to9);
        r.SechzehnZuNeunLetterbox = br.flag(at(kContentSubsLetterbox), kContentSubsLetterbox);
        r.SechzehnZuNeunPanScan = br.flag(at(kContentSubsPanScan), kContentSubsPanScan);
        r.Subpictures =
            br.whole(at(kContentSubsCount), kContentSubsCount, 0, catalog::kMaxSubpictures);
    }

    // What the window shows of a loaded row, then its content type applied with its own loaded
    // type as the previous one (its maximum shown comes with the DVD+R pass). A locked row keeps
    // the file's rate.
    static void refreshRow(Row& r) {
        r.EditFieldName = r.ContentName;
        r.EditFieldAnzahl = std::to_string(r.AnzahlVideo);
        r.EditFieldAvarage = numfmt::shortestNumber(r.AvarageDataRate);
        r.display.STMinDataRate = numfmt::generalNumber(r.MinDataRate);
        r.PopUpAngleSleep = r.Angles <= 1;
        applyContentType(r, r.ContentTypeIndex);
    }

    ProjectModel& m_;
    const ProgressCallback& progress_;
};

} // namespace

struct ProjectDocument::Impl {
    pugi::xml_document doc;
};

struct ProjectDocumentAccess {
    static pugi::xml_node root(const ProjectDocument& d) { return d.impl_->doc.document_element(); }
};

ProjectDocument::ProjectDocument() : impl_(std::make_unique<Impl>()) {}
ProjectDocument::~ProjectDocument() = default;
ProjectDocument::ProjectDocument(ProjectDocument&&) noexcept = default;
ProjectDocument& ProjectDocument::operator=(ProjectDocument&&) noexcept = default;

std::optional<LoadError> ProjectDocument::parse(std::string_view text) {
    if (!impl_) impl_ = std::make_unique<Impl>();
    impl_->doc.reset();
    if (text.size() > kMaxProjectFileBytes)
        return elementError("", fileio::tooLargeReason(kMaxProjectFileBytes));
    if (auto f = strictxml::parse(text, impl_->doc)) {
        LoadError e;
        e.message = SprachModul::msgErrorLoad();
        e.parseError = true;
        e.line = f->line;
        e.node = std::move(f->element);
        e.detail = std::move(f->detail);
        return e;
    }
    return std::nullopt;
}

namespace {

// What a read takes over from the caller's calculation: the preferences. As constructed, what a
// new calculation with the built-in preferences carries.
struct Carried {
    ProjectDefaults defaults;
};

Carried carriedFrom(const ProjectModel& current) {
    return {projectDefaultsOf(current)};
}

LoadResult loadIntoVariables(const ProjectDocument& doc, const Carried& carried,
                             const ProgressCallback& progress) {
    LoadResult result;
    // The fresh model starts with the caller's preferences (default-initialised: not zero-filled
    // first); the reader fills in only the rows the file holds.
    std::unique_ptr<ProjectModel> fresh(new ProjectModel);
    applyProjectDefaults(*fresh, carried.defaults);
    SetContentSettings(*fresh);
    try {
        ProjectReader(*fresh, progress).read(ProjectDocumentAccess::root(doc));
    } catch (Failure& f) {
        result.error = std::move(f.error);
        return result;
    }
    result.model = std::move(fresh);
    return result;
}

LoadResult checkAndLoad(const ProjectDocument& doc, const Carried& carried,
                        const ProgressCallback& progress) {
    if (!textutil::equalsIgnoreCase(ProjectDocumentAccess::root(doc).name(), "quorvexProject")) {
        LoadResult result;
        result.error.message = SprachModul::msgErrorNotAquorvexFile();
        return result;
    }
    return loadIntoVariables(doc, carried, progress);
}

LoadResult readText(std::string_view text, const Carried& carried,
                    const ProgressCallback& progress) {
    ProjectDocument doc;
    if (auto error = doc.parse(text)) {
        LoadResult result;
        result.error = std::move(*error);
        return result;
    }
    return checkAndLoad(doc, carried, progress);
}

LoadResult readFile(const std::string& path, const Carried& carried,
                    const ProgressCallback& progress) {
    auto text = readProjectFileText(path);
    if (auto* error = std::get_if<LoadError>(&text)) {
        LoadResult result;
        result.error = std::move(*error);
        return result;
    }
    return readText(std::get<std::string>(text), carried, progress);
}

} // namespace

std::variant<std::string, LoadError> readProjectFileText(const std::string& path) {
    fileio::ReadResult file = fileio::readRegularFile(path, kMaxProjectFileBytes);
    if (!file.text) return elementError("", file.reason);
    return std::move(*file.text);
}

LoadResult readProjectText(std::string_view text, const ProjectModel& current,
                           const ProgressCallback& progress) {
    return readText(text, carriedFrom(current), progress);
}

LoadResult readProjectText(std::string_view text) {
    return readText(text, Carried{}, {});
}

LoadResult cCheckLoadedDocument(const ProjectDocument& doc, const ProjectModel& current,
                                const ProgressCallback& progress) {
    return checkAndLoad(doc, carriedFrom(current), progress);
}

LoadResult cLoadIntoVariables(const ProjectDocument& doc, const ProjectModel& current,
                              const ProgressCallback& progress) {
    return loadIntoVariables(doc, carriedFrom(current), progress);
}

LoadResult readProjectFile(const std::string& path, const ProjectModel& current,
                           const ProgressCallback& progress) {
    return readFile(path, carriedFrom(current), progress);
}

LoadResult readProjectFile(const std::string& path) {
    return readFile(path, Carried{}, {});
}

} // namespace OpenSaveProject
