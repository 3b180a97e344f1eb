/*
 * Checks that saving a project and opening it again keeps its values. Each example and test
 * fixture is read and written in both text forms: the formatted form from bCreateStringProject and
 * the project form from projectFormText. Each text is read back, compared on the numbers a user
 * sees, and written again to check the formatted bytes do not change. Other tests check that
 * examples on disk equal what the writer makes, and that the project form equals the formatted
 * form reserialised. They also check that writing twice gives the same text, and that randomly
 * built models from a fixed seed survive the round trip.
 */
#include "reference.h"
#include "reserialised.h"

#include "engine/discsettings.h"
#include "engine/newproject.h"
#include "engine/rowoperations.h"
#include "projectfile/projectreader.h"
#include "projectfile/projectwriter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <vector>

using namespace OpenSaveProject;
namespace fs = std::filesystem;

namespace {

// Takes every entry of both folders without filtering by extension, so any file placed there must
// load as a project.
std::vector<std::string> projectFiles() {
    std::vector<std::string> files;
    for (const char* folder : {"/resources/examples", "/tests/data/projectfile"})
        for (const auto& e : fs::directory_iterator(std::string(QUORVEX_SOURCE_DIR) + folder))
            files.push_back(e.path().string());
    return files;
}

// What a user can see of a calculation: every number the window and the report show.
void expectSameCalculation(const ProjectModel& a, const ProjectModel& b) {
    // EXPECT_EQ compares exactly, so each value must come back identical, not merely close.
    EXPECT_EQ(a.maxIndex, b.maxIndex);
    EXPECT_EQ(a.DiscTypeID, b.DiscTypeID);
    EXPECT_EQ(a.prf, b.prf);
    EXPECT_EQ(a.summary.total, b.summary.total);
    EXPECT_EQ(a.summary.used, b.summary.used);
    EXPECT_EQ(a.summary.utilisationText, b.summary.utilisationText);
    EXPECT_EQ(a.myROMMBit, b.myROMMBit);
    // Rows run from 0 through maxIndex inclusive.
    for (int i = 0; i <= a.maxIndex; ++i) {
        const Row& x = a.row(i);
        const Row& y = b.row(i);
        EXPECT_EQ(x.ContentName, y.ContentName) << i;
        EXPECT_EQ(x.myContentMBitTotal, y.myContentMBitTotal) << i;
        EXPECT_EQ(x.AvarageDataRate, y.AvarageDataRate) << i;
        EXPECT_EQ(x.EditFieldAvarage, y.EditFieldAvarage) << i;
        EXPECT_EQ(x.display.EditFieldMaxDataRate, y.display.EditFieldMaxDataRate) << i;
        EXPECT_EQ(x.display.CanvasAchtung, y.display.CanvasAchtung) << i;
        EXPECT_EQ(x.Subpictures, y.Subpictures) << i;
        EXPECT_EQ(x.ContentOpen, y.ContentOpen) << i;
    }
}

} // namespace

TEST(ProjectRoundTrip, EveryExampleAndFixtureReadsBackTheSame) {
    const auto files = projectFiles();
    // Stops a wrong or empty source folder from letting the loop below pass with nothing checked.
    ASSERT_GE(files.size(), 4u);
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        const LoadResult first = readProjectFile(file, ProjectModel{});
        ASSERT_TRUE(first.ok()) << first.error.oneLine();
        ProjectModel m = *first.model;
        // Every write gets the same date text "d", so the outputs can be compared byte for byte.
        const std::string formatted = bCreateStringProject(m, "d");
        // Each form must give the first read's calculation, and its model must write the same
        // formatted bytes again.
        for (const std::string& text : {formatted, projectFormText(m, "d")}) {
            const LoadResult again = readProjectText(text, ProjectModel{});
            ASSERT_TRUE(again.ok()) << again.error.oneLine();
            expectSameCalculation(*first.model, *again.model);
            ProjectModel copy = *again.model;
            EXPECT_EQ(bCreateStringProject(copy, "d"), formatted);
        }
    }
}

TEST(ProjectRoundTrip, ExamplesAreWhatTheWriterWrites) {
    for (const char* name : {"feature-film-dvd9.qvxproj", "concert-hd30.qvxproj",
                             "slideshow-dvd5.xml", "feature-film-bd50.qvxproj"}) {
        SCOPED_TRACE(name);
        const std::string path = std::string(QUORVEX_SOURCE_DIR) + "/resources/examples/" + name;
        const std::string onDisk = fixture::readFile(path);
        const LoadResult r = readProjectText(onDisk, ProjectModel{});
        ASSERT_TRUE(r.ok()) << r.error.oneLine();
        ProjectModel m = *r.model;
        // The date is taken from the file itself, as the text between "<ProjectDate>" (13
        // characters, hence + 13) and the next '<'. The writer then gets the date the file holds,
        // and its whole output can equal the bytes on disk.
        const auto date = onDisk.find("<ProjectDate>") + 13;
        const std::string dateText = onDisk.substr(date, onDisk.find('<', date) - date);
        const std::string formatted = bCreateStringProject(m, dateText);
        // fileVariantFor chooses which of the two writers the example must match byte for byte.
        EXPECT_EQ(fileVariantFor(name) == FileVariant::Formatted ? formatted
                                                                 : projectFormText(m, dateText),
                  onDisk);
    }
}

// The project form was first made by parsing the formatted form and printing it again with the
// XML library; the writer gives those bytes for every file, with a date and without.
TEST(ProjectRoundTrip, ProjectFormIsWhatTheXmlLibraryMadeOfTheFormattedForm) {
    for (const std::string& file : projectFiles()) {
        SCOPED_TRACE(file);
        const LoadResult r = readProjectFile(file, ProjectModel{});
        ASSERT_TRUE(r.ok()) << r.error.oneLine();
        // One real date and an empty one, so output with and without a date is checked.
        for (const char* date : {"12/13/26-12:00:00", ""})
            EXPECT_EQ(projectFormText(*r.model, date),
                      fixture::reserialised(bCreateStringProject(*r.model, date)));
    }
}

// Writing must not change the model: a second write, and a write of the model read back, both give
// the first text.
TEST(ProjectRoundTrip, SavingTwiceWritesUnusedTracksTheSameWay) {
    ProjectModel m = fixture::referenceProject();
    const std::string once = bCreateStringProject(m, "d");
    EXPECT_EQ(bCreateStringProject(m, "d"), once);
    ProjectModel opened = *readProjectText(once, ProjectModel{}).model;
    EXPECT_EQ(bCreateStringProject(opened, "d"), once);
}

namespace {

// The first line (CR-separated) where two formatted texts differ, or empty.
std::string firstDifference(const std::string& a, const std::string& b) {
    // Splits both texts on '\r' and compares them line by line. For a = "x\ry" and b = "x\rz", "x"
    // matches, start becomes 2, and "y | z" is returned.
    std::size_t start = 0;
    while (true) {
        // find gives npos when no CR remains; min clamps it to the size, so the last line runs to
        // the text's end.
        const std::size_t ea = std::min(a.find('\r', start), a.size());
        const std::size_t eb = std::min(b.find('\r', start), b.size());
        if (a.compare(start, ea - start, b, start, eb - start) != 0)
            return a.substr(start, ea - start) + " | " + b.substr(start, eb - start);
        // Stops once either text has no CR left: equal end positions give an empty result, others
        // "(lengths differ)".
        if (ea >= a.size() || eb >= b.size()) return ea == eb ? "" : "(lengths differ)";
        start = ea + 1;
    }
}

// A model as the program could hold it: preferences anywhere within their ranges (often at an
// end), random settings and rows, calculated, some rows locked or excluded.
ProjectModel randomModel(std::mt19937& rng) {
    // uniform_int_distribution includes both ends, so pick(0, 3) gives 0, 1, 2 or 3.
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    auto within = [&](const ValueRange& r) {
        // Each end of the range is chosen one time in four, and a value between the ends one time
        // in two.
        switch (pick(0, 3)) {
        case 0:
            return r.lo;
        case 1:
            return r.hi;
        default:
            return std::uniform_real_distribution<double>(r.lo, r.hi)(rng);
        }
    };
    ProjectDefaults d;
    // One model in four gets the most rows; the others get a last index from 0 to 12.
    d.maxIndex = pick(0, 3) == 0 ? ProjectModel::kMaxRowIndex : pick(0, 12);
    for (const FormatRateField& f : formatRateFields())
        d.prf.*f.member = within(formatRateRange(f));
    d.prfDVDplusRProzent = within(kDVDplusRPercentRange);
    d.myGBLDiscHeadroomProzent = within(kDiscHeadroomPercentRange);
    ProjectModel m = makeNewProject(d);

    SetTVStandard(m, pick(0, 1) == 1);
    DiscTypePopUpChanged(m, pick(0, catalog::kDiscTypeCount - 1));
    // The DVD+R box is changed only when the chosen disc offers it.
    if (dvdPlusRAvailable(m)) ChbDVDPlusRChanged(m, pick(0, 1) == 1);
    // pick(0, 30) / 10.0 gives 0.0 to 3.0 in tenths, written with std::to_string's six decimals
    // (1.2 gives "1.200000"). HeadroomGlobalFieldChange then reads the field as after typing.
    m.controls.HeadroomDataRateMbit = std::to_string(pick(0, 30) / 10.0);
    HeadroomGlobalFieldChange(m);
    m.controls.RomDataValue = std::to_string(pick(0, 5000));
    ROMFieldChange(m);
    // Rows through the operations the window's gestures make, and only where it offers them,
    // each followed by the calculation as an edit is.
    std::vector<int> videoTypes; // every type of the list but its separators
    // Separators in the video type list fail isVideoTypeIndex, so they are never chosen.
    for (int v = 0; v < catalog::kVideoTypeCount; ++v)
        if (catalog::isVideoTypeIndex(v)) videoTypes.push_back(v);
    const int lastVideoType = static_cast<int>(videoTypes.size()) - 1;
    for (int i = 0; i <= m.maxIndex; ++i) {
        const int type = pick(0, catalog::kContentTypeCount - 1);
        // Only video and transition rows get angles, mixed angle, subpictures and tracks 2 to 8;
        // other rows may get track 1 only.
        const bool video = type == catalog::kVideo || type == catalog::kTransition;
        SetContentTypePopUp(m, i, type);
        SetVideoTypePopUp(m, i, videoTypes[static_cast<std::size_t>(pick(0, lastVideoType))]);
        SetAnzahlVideo(m, i, std::to_string(pick(0, 40)));
        SetTCSekundeVideo(m, i, std::to_string(pick(0, 20000)));
        for (AspectFlag f : {AspectFlag::Wide, AspectFlag::Letterbox, AspectFlag::PanScan})
            if (pick(0, 2) == 0) ToggleAspectFlag(m, i, f);
        if (video) {
            SetAnglePopUp(m, i, pick(1, 9));
            // A mixed angle is set only when the row has more than one angle.
            if (m.row(i).Angles > 1 && pick(0, 1) == 1) {
                SetMixedAngle(m, i, true);
                SetTCSekundeMixedAngle(m, i, std::to_string(pick(0, 20000)));
            }
            SetSubpictures(m, i, pick(0, 32));
        }
        for (int k = 1; k <= (video ? 8 : 1); ++k)
            if (pick(0, 2) == 0)
                SetAudioTypePopUp(m, i, k, pick(1, catalog::kAudioFormatCount - 1));
        // The average field is written directly: pick(100, 3000) / 100.0 gives 1.00 to 30.00, e.g.
        // 1234 gives "12.340000".
        m.row(i).EditFieldAvarage = std::to_string(pick(100, 3000) / 100.0);
        // The name holds &, < and >, so the writer must escape them and the reader must restore
        // them.
        SetContentName(m, i,
                       "Row " + std::to_string(i) + " & <" + std::to_string(pick(0, 9)) + ">");
        if (pick(0, 5) == 0) ContentAusschliessen(m, i);
        // Recalculated after each row, as after an edit in the window.
        berechneContent(m);
    }
    // A second pass locks about one row in seven, after all rows have their values, and
    // recalculates after each lock.
    for (int i = 0; i <= m.maxIndex; ++i)
        if (pick(0, 6) == 0) {
            LockUnlock(m, i);
            berechneContent(m);
        }
    return m;
}

} // namespace

TEST(ProjectRoundTrip, RandomValidModelsOpenAgainWithTheirValues) {
    // The fixed seed gives the same 40 models every run, so a failure repeats.
    std::mt19937 rng(20261213);
    for (int n = 0; n < 40; ++n) {
        SCOPED_TRACE("model " + std::to_string(n));
        const ProjectModel m = randomModel(rng);
        const std::string formatted = bCreateStringProject(m, "d");
        for (const std::string& text : {formatted, projectFormText(m, "d")}) {
            const LoadResult r = readProjectText(text, ProjectModel{});
            ASSERT_TRUE(r.ok()) << r.error.oneLine();
            // Besides the calculation, the preferences, data-rate headroom and ROM size must come
            // back as well.
            EXPECT_EQ(projectDefaultsOf(*r.model), projectDefaultsOf(m));
            EXPECT_EQ(r.model->myGlobalHeadroomValue, m.myGlobalHeadroomValue);
            EXPECT_EQ(r.model->myROMMBit, m.myROMMBit);
            expectSameCalculation(m, *r.model);
            // Every value the file holds, rows included, comes back.
            EXPECT_EQ(firstDifference(bCreateStringProject(*r.model, "d"), formatted), "");
        }
    }
}
