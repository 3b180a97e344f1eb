#include "common/version.h"
#include "engine/newproject.h"
#include "engine/projectmodel.h"
#include "prefs/prefsfile.h"
#include "projectfile/projectreader.h"
#include "projectfile/projectwriter.h"

#include "testfiles.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

using testfiles::readFile;
using testfiles::writeFile;

std::string replaced(std::string text, const std::string& from, const std::string& to) {
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

// The text with the value of every element that holds one, but the version, replaced.
std::string withEveryValue(std::string text, const std::string& value) {
    for (std::size_t end = text.find("</Pref"); end != std::string::npos;
         end = text.find("</Pref", end + 1)) {
        const std::size_t start = text.rfind('>', end) + 1;
        if (text.find_first_not_of(" \t\r\n", start) >= end) continue; // a block, not a value
        text.replace(start, end - start, value);
        end = start + value.size();
    }
    return text;
}

// Every test gets its own configuration folder and its own version text.
class PrefsFile : public ::testing::Test {
  protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() /
                ("quorvex-prefs-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
        config_ = root_ / "config";
        ::setenv("XDG_CONFIG_HOME", config_.c_str(), 1);
        Globals::myVersionShort = "0.5.2";
    }
    void TearDown() override {
        fs::remove_all(root_);
        Globals::myVersionShort = "0.5.2";
    }
    fs::path file() const { return config_ / "quorvex" / "com.quorvexDefault.pref"; }
    std::string defaultText() const {
        return readFile(fs::path(QUORVEX_TEST_DATA) / "prefs" / "default.pref");
    }

    fs::path root_, config_;
};

} // namespace

TEST_F(PrefsFile, PathFollowsXdgConfigHomeThenHome) {
    EXPECT_EQ(prefsFilePath(), file().string());
    ::setenv("XDG_CONFIG_HOME", "", 1);
    const char* home = std::getenv("HOME");
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(prefsFilePath(), std::string(home) + "/.config/quorvex/com.quorvexDefault.pref");
    ::setenv("XDG_CONFIG_HOME", "relative/path", 1); // not absolute: ignored
    EXPECT_EQ(prefsFilePath(), std::string(home) + "/.config/quorvex/com.quorvexDefault.pref");
}

TEST_F(PrefsFile, FirstStartCreatesFolderAndFileWithTheDefaults) {
    ProjectDefaults d;
    d.maxIndex = 50;
    d.prf.prfMenuBildMBit288i = 7;
    d.decimalSeparator = ',';
    PrefsState state;
    ASSERT_FALSE(PrefsSearch(d, state));
    ASSERT_TRUE(fs::exists(file()));
    EXPECT_EQ(readFile(file()), defaultText());
    EXPECT_EQ(d.maxIndex, 19);
    EXPECT_DOUBLE_EQ(d.prf.prfMenuBildMBit288i, 0.585);
    EXPECT_EQ(d.prf, FormatRates{});
    EXPECT_EQ(d.decimalSeparator, ','); // the window's, not a preference of the file

    // The next start reads the same values back.
    ProjectDefaults next;
    next.prf.prfSlideBildMBit288i = 3;
    next.myGBLDiscHeadroomProzent = 8;
    PrefsState again;
    ASSERT_FALSE(PrefsSearch(next, again));
    EXPECT_EQ(next, ProjectDefaults{});
    EXPECT_DOUBLE_EQ(next.prf.prfSlideBildMBit288i, 0.39);
    EXPECT_DOUBLE_EQ(next.prfDVDplusRProzent, 81.63);
    EXPECT_DOUBLE_EQ(next.myGBLDiscHeadroomProzent, 4);
}

TEST_F(PrefsFile, DeletedFileIsCreatedAgain) {
    ProjectDefaults m;
    PrefsState state;
    ASSERT_FALSE(PrefsSearch(m, state));
    fs::remove(file());
    ASSERT_FALSE(PrefsSearch(m, state));
    EXPECT_EQ(readFile(file()), defaultText());
}

TEST_F(PrefsFile, ContentRowsDecideTheRowsOfANewCalculation) {
    struct Case {
        const char* text;
        int maxIndex;
    };
    for (const Case c :
         {Case{"9", 9}, Case{"150", 99}, Case{"-4", 0}, Case{"7.9", 7}, Case{"x", 0}}) {
        writeFile(file(), replaced(defaultText(), "<PrefContentRows>19<",
                                   std::string("<PrefContentRows>") + c.text + "<"));
        ProjectDefaults d;
        PrefsState state;
        ASSERT_FALSE(PrefsSearch(d, state)) << c.text;
        EXPECT_EQ(d.maxIndex, c.maxIndex) << c.text;
    }
    writeFile(file(), replaced(defaultText(), "<PrefContentRows>19<", "<PrefContentRows>9<"));
    ProjectDefaults d;
    PrefsState state;
    ASSERT_FALSE(PrefsSearch(d, state));
    EXPECT_EQ(makeNewProject(d).rowCount(), 10);
}

TEST_F(PrefsFile, ValuesAreReadByPositionWithTheLenientNumberRule) {
    std::string text = defaultText();
    text = replaced(text, "<PrefSubMM576i>0.01<", "<PrefSubMM576i>abc<");
    text = replaced(text, "<PrefSlidePicMBit576i>1.56<", "<PrefSlidePicMBit576i> 2.5e0 MBit<");
    text = replaced(text, "<PrefDiscHeadroom>4<", "<PrefDiscHeadroom>6.5<");
    text = replaced(text, "<Prefs>", "<SomethingElse>"); // names are not checked
    text = replaced(text, "</Prefs>", "</SomethingElse>");
    writeFile(file(), text);
    ProjectDefaults d;
    PrefsState state;
    ASSERT_FALSE(PrefsSearch(d, state));
    EXPECT_DOUBLE_EQ(d.prf.prfSubMM4zu3, 0);
    EXPECT_DOUBLE_EQ(d.prf.prfSlideBildMBit, 2.5);
    EXPECT_DOUBLE_EQ(d.myGBLDiscHeadroomProzent, 6.5);
    // A calculation started from them uses them, the working copies too.
    const ProjectModel m = makeNewProject(d);
    EXPECT_DOUBLE_EQ(m.RawPrf.prfSlideBildMBit, 2.5);
    EXPECT_DOUBLE_EQ(m.myGBLDiscHeadroomProzent, 6.5);
    EXPECT_EQ(m.controls.DiscHeadroomProzent, "6.50");
}

TEST_F(PrefsFile, EveryLineEndAndIndentationReadsTheSame) {
    const std::string lf =
        replaced(defaultText(), "<PrefSubVideo576i>0.01<", "<PrefSubVideo576i>0.03<");
    std::string cr, crlf, flat;
    for (char c : lf) {
        cr += c == '\n' ? '\r' : c;
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
        if (c != '\n' && c != '\t') flat += c;
    }
    for (const std::string& text : {lf, cr, crlf, flat}) {
        writeFile(file(), text);
        ProjectDefaults m;
        PrefsState state;
        ASSERT_FALSE(PrefsSearch(m, state));
        EXPECT_DOUBLE_EQ(m.prf.prfSubVideo4zu3, 0.03);
        EXPECT_DOUBLE_EQ(m.prf.prfSlideBildMBit1080i16zu9, 7.81);
    }
}

TEST_F(PrefsFile, UpdateWritesTheRatesButNeverTheOtherSettings) {
    ProjectModel m;
    PrefsState state;
    ProjectDefaults d;
    ASSERT_FALSE(PrefsSearch(d, state));
    m.prf.prfSubVideo4zu3 = 0.25;
    m.prf.prfMenuBildMBit1080i16zu9 = 12.5;
    m.prfDVDplusRProzent = 70;
    m.myGBLDiscHeadroomProzent = 9;
    m.maxIndex = 40;
    ASSERT_FALSE(PrefsUpdate(m.prf, state));

    const std::string text = readFile(file());
    EXPECT_NE(text.find("<PrefSubVideo576i>0.25</PrefSubVideo576i>"), std::string::npos);
    EXPECT_NE(text.find("<PrefDVDplusRPercent>81.63</PrefDVDplusRPercent>"), std::string::npos);
    EXPECT_NE(text.find("<PrefDiscHeadroom>4</PrefDiscHeadroom>"), std::string::npos);
    EXPECT_NE(text.find("<PrefContentRows>19</PrefContentRows>"), std::string::npos);

    ProjectDefaults next;
    PrefsState again;
    ASSERT_FALSE(PrefsSearch(next, again));
    EXPECT_DOUBLE_EQ(next.prf.prfSubVideo4zu3, 0.25);
    EXPECT_DOUBLE_EQ(next.prf.prfMenuBildMBit1080i16zu9, 12.5);
    EXPECT_DOUBLE_EQ(next.prfDVDplusRProzent, 81.63);
}

TEST_F(PrefsFile, VersionOfTheFileGoesIntoEveryProjectButIsNeverRewritten) {
    writeFile(file(), replaced(defaultText(), "<Version>0.5.2<", "<Version>0.4.7<"));
    ProjectDefaults m;
    PrefsState state;
    ASSERT_FALSE(PrefsSearch(m, state));
    EXPECT_EQ(Globals::myVersionShort, "0.4.7");
    ProjectModel project = makeNewProject();
    EXPECT_NE(OpenSaveProject::bCreateStringProject(project, "d").find("<Version>0.4.7</Version>"),
              std::string::npos);
    ASSERT_FALSE(PrefsUpdate(m.prf, state));
    EXPECT_NE(readFile(file()).find("<Version>0.4.7</Version>"), std::string::npos);
}

TEST_F(PrefsFile, ReadFailuresKeepWhatWasReadBefore) {
    struct Case {
        const char* what;
        std::string text;
        double headroomAfter; // read before the failure or not
        std::string reason = {};
    };
    const std::string good = defaultText();
    const Case cases[] = {
        {"not XML", "<Prefs><Version>", 10, "\nline 1: Start-end tags mismatch"},
        {"empty rate", replaced(good, "<PrefSubMM576i>0.01<", "<PrefSubMM576i><"), 4},
        {"missing rate",
         replaced(good, "<PrefSlidePicMBit1080i16to9>7.81</PrefSlidePicMBit1080i16to9>", ""), 4},
        {"infinite headroom", replaced(good, "<PrefDiscHeadroom>4<", "<PrefDiscHeadroom>1e999<"),
         10},
        {"empty version", replaced(good, "<Version>0.5.2<", "<Version><"), 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeFile(file(), c.text);
        ProjectDefaults m;
        m.myGBLDiscHeadroomProzent = 10;
        PrefsState state;
        EXPECT_EQ(PrefsSearch(m, state), "Error while reading Preferences." + c.reason);
        EXPECT_DOUBLE_EQ(m.myGBLDiscHeadroomProzent, c.headroomAfter);
    }
}

TEST_F(PrefsFile, WhatIsNotARegularFileIsRefusedAndTheDefaultsStay) {
    // A FIFO used to block the start for ever; the test's time limit catches a relapse.
    fs::create_directories(file().parent_path());
    ASSERT_EQ(::mkfifo(file().c_str(), 0644), 0);
    ProjectDefaults d;
    PrefsState state;
    EXPECT_EQ(PrefsSearch(d, state), "Error while reading Preferences.\nnot a regular file");
    EXPECT_EQ(d, ProjectDefaults{});
    EXPECT_TRUE(fs::is_fifo(file()));

    fs::remove(file());
    fs::create_directory(file());
    EXPECT_EQ(PrefsSearch(d, state), "Error while reading Preferences.\nIs a directory");
}

TEST_F(PrefsFile, FolderThatCannotBeCreatedIsAReadError) {
    writeFile(config_ / "quorvex", "a file where the folder belongs");
    ProjectDefaults m;
    PrefsState state;
    EXPECT_EQ(PrefsSearch(m, state), "Error while reading Preferences.\nNot a directory");
}

TEST_F(PrefsFile, WriteFailureIsReportedAndKeepsTheValues) {
    ProjectDefaults m;
    PrefsState state;
    ASSERT_FALSE(PrefsSearch(m, state));
    fs::remove(file());
    fs::create_directory(file()); // something in the way of the file
    m.prf.prfSubVideo4zu3 = 0.5;
    EXPECT_EQ(PrefsUpdate(m.prf, state), "Error while writing Preferences.\nIs a directory");
    EXPECT_DOUBLE_EQ(m.prf.prfSubVideo4zu3, 0.5);
    EXPECT_EQ(PrefsSave(state), "Error while writing Preferences.\nIs a directory");

    PrefsState empty; // no document to update
    empty.path = (root_ / "other.pref").string();
    EXPECT_EQ(PrefsUpdate(m.prf, empty), "Error while writing Preferences.");
    EXPECT_FALSE(fs::exists(empty.path));
}

TEST_F(PrefsFile, ExtremePreferencesGiveCalculationsThatSaveAndOpenAgain) {
    struct Case {
        const char* number; // put into every number of the file
        int maxIndex;
        double subpicture, picture, dvdPlusR, headroom; // what the reader keeps
    };
    const Case cases[] = {
        {"1e300", 99, 3.36, 100, 100, 99.99},
        {"-1e300", 0, 0, 0, 0.4, 0},
        {"no number", 0, 0, 0, 0.4, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        writeFile(file(), withEveryValue(defaultText(), c.number));
        ProjectDefaults d;
        PrefsState state;
        const auto error = PrefsSearch(d, state);
        ASSERT_FALSE(error) << *error;
        EXPECT_EQ(d.maxIndex, c.maxIndex);
        EXPECT_DOUBLE_EQ(d.prf.prfSubVideo4zu3, c.subpicture);
        EXPECT_DOUBLE_EQ(d.prf.prfSlideBildMBit1080i16zu9, c.picture);
        EXPECT_DOUBLE_EQ(d.prfDVDplusRProzent, c.dvdPlusR);
        EXPECT_DOUBLE_EQ(d.myGBLDiscHeadroomProzent, c.headroom);

        const ProjectModel m = makeNewProject(d);
        const std::string formatted = OpenSaveProject::bCreateStringProject(m, "d");
        for (const std::string& saved : {formatted, OpenSaveProject::projectFormText(m, "d")}) {
            const auto r = OpenSaveProject::readProjectText(saved, ProjectModel{});
            ASSERT_TRUE(r.ok()) << r.error.oneLine();
            EXPECT_EQ(projectDefaultsOf(*r.model), projectDefaultsOf(m));
        }
    }
}

TEST_F(PrefsFile, StartValuesAreWrittenWithTheRatesAndReadAtTheNextStart) {
    ProjectDefaults d;
    PrefsState state;
    ASSERT_FALSE(PrefsSearch(d, state));
    ASSERT_FALSE(PrefsSetStartValues(29, 75.5, state));
    ASSERT_FALSE(PrefsUpdate(d.prf, state));
    EXPECT_EQ(PrefsText(state), readFile(file()));

    ProjectDefaults next;
    PrefsState again;
    ASSERT_FALSE(PrefsSearch(next, again));
    EXPECT_EQ(next.maxIndex, 29);
    EXPECT_DOUBLE_EQ(next.prfDVDplusRProzent, 75.5);
    EXPECT_DOUBLE_EQ(next.myGBLDiscHeadroomProzent, 4);

    // A document without the elements is left as it is.
    writeFile(file(), replaced(defaultText(), "<PrefDVDplusRPercent>81.63</PrefDVDplusRPercent>",
                               "<PrefDVDplusRPercent/>"));
    PrefsState broken;
    PrefsSearch(next, broken);
    const std::string before = PrefsText(broken);
    EXPECT_EQ(PrefsSetStartValues(29, 75.5, broken), "Error while writing Preferences.");
    EXPECT_EQ(PrefsText(broken), before);
}
