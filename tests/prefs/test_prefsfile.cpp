/*
 * Tests how the preferences file is found, created, read, rewritten and reported on when it fails.
 * PrefsSearch fills a ProjectDefaults and a PrefsState from the file, and creates the file from
 * the defaults when it is absent. PrefsSetStartValues and PrefsUpdate then write back through that
 * same state, so every write in these tests follows a search on the same state. A returned
 * optional holds an error message, and an empty one means success. Each test works in its own
 * temporary configuration folder, named through XDG_CONFIG_HOME, and has the global version text
 * reset, because a search overwrites it.
 */
#include "common/version.h"
#include "engine/newproject.h"
#include "engine/projectmodel.h"
#include "prefs/prefsfile.h"
#include "projectfile/projectreader.h"
#include "projectfile/projectwriter.h"
#include "texts/sprachmodul.h"

#include "testfiles.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Runs `f` in a child process, as the user nobody when the suite runs as the superuser, and
// returns what it returned.
template <typename F> std::optional<std::string> inChildAsNobody(F f) {
    // The pipe carries the child's result string to the parent. Without it there is no way to
    // learn what `f` returned, so the helper gives up at once.
    int out[2];
    if (::pipe(out) != 0) return std::nullopt;
    // The child (pid 0) uses `_exit` rather than returning. This skips the exit handlers and
    // unflushed stdio buffers it inherited from the test process, so they do not run or flush a
    // second time.
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(out[0]);
        // The group is dropped before the user, because a process that is no longer the superuser
        // may not change its group. Exit code 2 makes the parent return nullopt.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(2);
        const std::string result = f();
        const bool written =
            ::write(out[1], result.data(), result.size()) == static_cast<ssize_t>(result.size());
        ::_exit(written ? 0 : 3);
    }
    ::close(out[1]);
    // The parent closed its write end just above, so `read` returns 0 once the child has exited,
    // and the loop ends.
    std::string result;
    char buf[4096];
    for (ssize_t n; (n = ::read(out[0], buf, sizeof buf)) > 0;)
        result.append(buf, static_cast<std::size_t>(n));
    ::close(out[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A signal or any non-zero exit, 2 or 3 from the child, gives nullopt. A half-written result
    // therefore never reaches a comparison.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    return result;
}

using testfiles::readFile;
using testfiles::writeFile;

// Only the first occurrence is replaced. When `from` is absent, a non-fatal failure naming it is
// recorded and the text is returned unchanged, so a stale search string cannot pass silently.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

// The text with the value of every element that holds one, but the version, replaced.
std::string withEveryValue(std::string text, const std::string& value) {
    // The version's closing tag is `</Version>`, so it never matches. `</Prefs>` and block ends do
    // match but are skipped below.
    for (std::size_t end = text.find("</Pref"); end != std::string::npos;
         end = text.find("</Pref", end + 1)) {
        // For a leaf element, the nearest `>` before its closing tag ends its opening tag. For
        // example, `<PrefDiscHeadroom>4</PrefDiscHeadroom>` gives the range covering just "4".
        const std::size_t start = text.rfind('>', end) + 1;
        // `find_first_not_of` returns npos or a position past `end` when only whitespace lies
        // between. That is the indentation after a child's closing tag, so the element is a block
        // and is left alone.
        if (text.find_first_not_of(" \t\r\n", start) >= end) continue; // a block, not a value
        text.replace(start, end - start, value);
        // The replacement changes the text's length, so the search resumes from the closing tag's
        // new position.
        end = start + value.size();
    }
    return text;
}

// Every test gets its own configuration folder and its own version text.
class PrefsFile : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id and test name keep parallel runs and separate tests apart. The folder is
        // removed first so leftovers from an aborted run cannot change the outcome.
        root_ = fs::temp_directory_path() /
                ("quorvex-prefs-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
        config_ = root_ / "config";
        ::setenv("XDG_CONFIG_HOME", config_.c_str(), 1);
        // The version in the default file is "0.5.2", so a test that reads it leaves this value
        // unchanged.
        Globals::myVersionShort = "0.5.2";
    }
    void TearDown() override {
        fs::remove_all(root_);
        // This restores the version text that the version test overwrites, so later tests do not
        // see it.
        Globals::myVersionShort = "0.5.2";
    }
    // This is the path that PrefsSearch must use under the fixture's XDG_CONFIG_HOME.
    fs::path file() const { return config_ / "quorvex" / "com.quorvexDefault.pref"; }
    std::string defaultText() const {
        return readFile(fs::path(QUORVEX_TEST_DATA) / "prefs" / "default.pref");
    }

    fs::path root_, config_;
};

} // namespace

// An empty or relative XDG_CONFIG_HOME both fall back to HOME/.config.
TEST_F(PrefsFile, PathFollowsXdgConfigHomeThenHome) {
    EXPECT_EQ(prefsFilePath(), file().string());
    ::setenv("XDG_CONFIG_HOME", "", 1);
    const char* home = std::getenv("HOME");
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(prefsFilePath(), std::string(home) + "/.config/quorvex/com.quorvexDefault.pref");
    ::setenv("XDG_CONFIG_HOME", "relative/path", 1); // not absolute: ignored
    EXPECT_EQ(prefsFilePath(), std::string(home) + "/.config/quorvex/com.quorvexDefault.pref");
}

// With no file, the search succeeds and writes default.pref byte for byte. It overwrites every
// field of `d`, including the values set beforehand: maxIndex goes from 50 to 19, and the rate
// from 7 to 0.585.
TEST_F(PrefsFile, FirstStartCreatesFolderAndFileWithTheDefaults) {
    ProjectDefaults d;
    d.maxIndex = 50;
    d.prf.prfMenuBildMBit288i = 7;
    PrefsState state;
    ASSERT_FALSE(PrefsSearch(d, state));
    ASSERT_TRUE(fs::exists(file()));
    EXPECT_EQ(readFile(file()), defaultText());
    EXPECT_EQ(d.maxIndex, 19);
    EXPECT_DOUBLE_EQ(d.prf.prfMenuBildMBit288i, 0.585);
    EXPECT_EQ(d.prf, FormatRates{});

    // The next start reads the same values back.
    ProjectDefaults next;
    // These values are preset so the test shows that the read replaces them rather than leaving
    // them.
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
    // Out-of-range row counts are clamped (150 becomes 99, -4 becomes 0), fractions are truncated
    // (7.9 becomes 7), and a non-number reads as 0. None of these is an error.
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
    // A maxIndex of 9 gives 10 rows, so the value is the last row's index, not a count.
    EXPECT_EQ(makeNewProject(d).rowCount(), 10);
}

TEST_F(PrefsFile, ValuesAreReadByPositionWithTheLenientNumberRule) {
    std::string text = defaultText();
    // "abc" holds no number and reads as 0, while " 2.5e0 MBit" reads as its leading number 2.5.
    // The elements are matched by position, as the renamed root shows.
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
    // A calculation started from them uses them.
    const ProjectModel m = makeNewProject(d);
    EXPECT_DOUBLE_EQ(m.prf.prfSlideBildMBit, 2.5);
    EXPECT_DOUBLE_EQ(m.myGBLDiscHeadroomProzent, 6.5);
    // The headroom control shows the value with two decimals.
    EXPECT_EQ(m.controls.DiscHeadroomProzent, "6.50");
}

TEST_F(PrefsFile, EveryLineEndAndIndentationReadsTheSame) {
    const std::string lf =
        replaced(defaultText(), "<PrefSubVideo576i>0.01<", "<PrefSubVideo576i>0.03<");
    // `flat` drops only line feeds and tabs, so its elements follow each other without line
    // breaks.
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

// PrefsUpdate writes only `prf`. The file keeps 81.63, 4 and 19, although the model holds 70, 9
// and 40.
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
    // A search copies the file's version into the global version text.
    EXPECT_EQ(Globals::myVersionShort, "0.4.7");
    ProjectModel project = makeNewProject();
    EXPECT_NE(OpenSaveProject::bCreateStringProject(project, "d").find("<Version>0.4.7</Version>"),
              std::string::npos);
    ASSERT_FALSE(PrefsUpdate(m.prf, state));
    // The update writes the version it read, so 0.4.7 stays in the file.
    EXPECT_NE(readFile(file()).find("<Version>0.4.7</Version>"), std::string::npos);
}

TEST_F(PrefsFile, ReadFailuresKeepWhatWasReadBefore) {
    struct Case {
        const char* what;
        std::string text;
        // The fixture file's headroom is 4, and 10 is set before the search. An after-value of 4
        // therefore means the headroom was read before the failure, while 10 means the failure
        // came first, or was the headroom itself.
        double headroomAfter; // read before the failure or not
        std::string reason;
    };
    const std::string good = defaultText();
    const Case cases[] = {
        {"not XML", "<Prefs><Version>", 10, "line 1: Start-end tags mismatch"},
        {"empty rate", replaced(good, "<PrefSubMM576i>0.01<", "<PrefSubMM576i><"), 4,
         "PrefSubpicture/PrefSubMM576i (position 13) is empty"},
        {"missing rate",
         replaced(good, "<PrefSlidePicMBit1080i16to9>7.81</PrefSlidePicMBit1080i16to9>", ""), 4,
         "PrefSlideshow/PrefSlidePicMBit1080i16to9 (position 5) is missing"},
        {"infinite headroom", replaced(good, "<PrefDiscHeadroom>4<", "<PrefDiscHeadroom>1e999<"),
         10, "PrefDiscHeadroom (position 7) holds no finite number"},
        {"empty version", replaced(good, "<Version>0.5.2<", "<Version><"), 10,
         "Version (position 0) is empty"},
        {"document type declaration", "<!DOCTYPE Prefs>" + good, 10,
         "line 1: document type declarations are not supported"},
    };
    // Positions count from 0 among the children of the element's parent, with the version at 0.
    // Values read before the failing element are kept, and the failing one is not stored.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeFile(file(), c.text);
        ProjectDefaults m;
        m.myGBLDiscHeadroomProzent = 10;
        PrefsState state;
        EXPECT_EQ(PrefsSearch(m, state),
                  "Error while reading Preferences.\n" + file().string() + ": " + c.reason);
        EXPECT_DOUBLE_EQ(m.myGBLDiscHeadroomProzent, c.headroomAfter);
    }
}

// Every message says whether reading or writing failed, names the file or folder, and gives the
// reason on its second line.
TEST_F(PrefsFile, MessagesNameTheFileAndTheReason) {
    const std::string read = "Error while reading Preferences.\n";
    const std::string write = "Error while writing Preferences.\n";
    const std::string folder = (config_ / "quorvex").string();
    const std::string path = file().string();
    struct Case {
        const char* what;
        std::function<void()> arrange;
        std::string search;                        // what the search at start-up says
        std::optional<std::string> saveAllDefault; // what "Save All As Default" then says
    };
    const Case cases[] = {
        {"FIFO",
         [&] {
             // Both the search and the update refuse the FIFO as "not a regular file", and the
             // child still finishes.
             fs::create_directories(folder);
             ::mkfifo(path.c_str(), 0644);
         },
         read + path + ": not a regular file", write + path + ": not a regular file"},
        {"folder in the way", [&] { fs::create_directories(path); },
         read + path + ": Is a directory", write + path + ": Is a directory"},
        {"preferences folder cannot be made",
         [&] {
             fs::create_directories(config_);
             // A read-only config folder stops the quorvex folder from being made. The search
             // reports this as a write error naming the folder, since it tries to create the file.
             // The update then names the file, which does not exist.
             fs::permissions(config_, fs::perms(0555));
         },
         write + folder + ": Permission denied", write + path + ": No such file or directory"},
        {"file cannot be read",
         [&] {
             writeFile(path, defaultText());
             // With write-only permissions, the update reports the same Permission denied instead
             // of writing over the unread file.
             fs::permissions(path, fs::perms(0200));
         },
         // Nothing that could not be read is replaced.
         read + path + ": Permission denied", write + path + ": Permission denied"},
        {"write-protected file",
         [&] {
             writeFile(path, defaultText());
             // A read-only file reads without error; only the update fails.
             fs::permissions(path, fs::perms(0444));
         },
         "", write + path + ": Permission denied"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts with no folder at all.
        fs::remove_all(root_);
        c.arrange();
        // As the user nobody when the suite runs as the superuser, whom permissions do not stop.
        fs::permissions(root_, fs::perms::all);
        const auto said = inChildAsNobody([&] {
            ProjectDefaults d;
            PrefsState state;
            // One string carries both results through the pipe. An empty search result and
            // "written" stand for success, and a marker notes a search that left `d` off the
            // defaults.
            std::string out = PrefsSearch(d, state).value_or("") + "|";
            if (d != ProjectDefaults{}) out += "not the defaults|";
            out += PrefsUpdate(d.prf, state).value_or("written");
            return out;
        });
        ASSERT_TRUE(said);
        const auto bar = said->find('|');
        // Any marker falls after the bar, so it breaks the second comparison.
        EXPECT_EQ(said->substr(0, bar), c.search);
        EXPECT_EQ(said->substr(bar + 1), c.saveAllDefault.value_or("written"));
    }
}

TEST_F(PrefsFile, WithoutAnyHomeTheProgramRunsOnTheBuiltInDefaults) {
    // HOME is saved so it can be restored before the checks.
    const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
    ::unsetenv("XDG_CONFIG_HOME");
    ::unsetenv("HOME");
    ProjectDefaults d;
    d.myGBLDiscHeadroomProzent = 9;
    PrefsState state;
    const auto search = PrefsSearch(d, state);
    const auto update = PrefsUpdate(d.prf, state);
    SprachModul::setLanguage("de");
    const auto german = PrefsSearch(d, state);
    SprachModul::setLanguage("default");
    ::setenv("HOME", home.c_str(), 1);
    EXPECT_EQ(search, "Error while reading Preferences.\n"
                      "No preferences folder could be found: neither XDG_CONFIG_HOME nor HOME is "
                      "set.\nQuorvex runs on the built-in defaults.");
    EXPECT_EQ(update, "Error while writing Preferences.\n"
                      "No preferences folder could be found: neither XDG_CONFIG_HOME nor HOME is "
                      "set.");
    EXPECT_EQ(german, "Fehler beim Lesen der Einstellungen.\n"
                      "Es wurde kein Ordner für die Einstellungen gefunden: Weder XDG_CONFIG_HOME "
                      "noch HOME ist gesetzt.\nQuorvex verwendet die eingebauten Standardwerte.");
    // Even the failed search resets `d` to the built-in defaults, replacing the 9 set before.
    EXPECT_EQ(d, ProjectDefaults{});
}

// After a start with a file that could not be read, "Save All As Default" writes a whole new
// file from the values in effect and keeps the one it replaces.
TEST_F(PrefsFile, SaveAllAsDefaultAfterABadFileWritesAWholeFile) {
    // The inserted `<x>` leaves the `</PrefSubMM576i>` that follows without a matching opening
    // tag, so the file is not well-formed.
    const std::string bad =
        replaced(defaultText(), "<PrefSubMM576i>0.01<", "<PrefSubMM576i>oops</PrefSubMM576i><x><");
    // Well-formed, with a headroom of 6 % read before the missing slideshow block.
    std::string cut = replaced(defaultText(), "<PrefDiscHeadroom>4<", "<PrefDiscHeadroom>6<");
    // Everything from the slideshow block onwards is dropped, and the root is closed again.
    cut = cut.substr(0, cut.find("<PrefSlideshow>")) + "</Prefs>";
    for (const std::string& text : {std::string("<Prefs><Version>"), bad, cut}) {
        SCOPED_TRACE(text.substr(0, 40));
        writeFile(file(), text);
        ProjectDefaults d;
        PrefsState state;
        // Every one of these three texts makes the search fail.
        ASSERT_TRUE(PrefsSearch(d, state));
        d.prf.prfSubVideo4zu3 = 0.5;
        ASSERT_FALSE(PrefsSetStartValues(29, 75.5, state));
        ASSERT_FALSE(PrefsUpdate(d.prf, state));
        // The replaced file is kept next to the new one, under the suffix ".bad", with its exact
        // bytes.
        EXPECT_EQ(readFile(file().string() + ".bad"), text);

        ProjectDefaults next;
        PrefsState again;
        ASSERT_FALSE(PrefsSearch(next, again));
        EXPECT_EQ(next.maxIndex, 29);
        EXPECT_DOUBLE_EQ(next.prfDVDplusRProzent, 75.5);
        EXPECT_DOUBLE_EQ(next.prf.prfSubVideo4zu3, 0.5);
        // The headroom written is whatever the failed search left in `d`, for example 6 for the
        // cut file.
        EXPECT_DOUBLE_EQ(next.myGBLDiscHeadroomProzent, d.myGBLDiscHeadroomProzent);
        // The copy is removed so that the next case checks its own.
        fs::remove(file().string() + ".bad");
    }
}

TEST_F(PrefsFile, ExtremePreferencesGiveCalculationsThatSaveAndOpenAgain) {
    struct Case {
        const char* number; // put into every number of the file
        int maxIndex;
        double subpicture, picture, dvdPlusR, headroom; // what the reader keeps
    };
    // 1e300 is finite, so it is clamped rather than rejected, unlike the 1e999 above. A large
    // negative number and a non-number read the same, except that DVD+R keeps a floor of 0.4.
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
        // Both save forms must read back to the same defaults as the model they came from.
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
    // The state holds the whole text that was written.
    EXPECT_EQ(PrefsText(state), readFile(file()));

    ProjectDefaults next;
    PrefsState again;
    ASSERT_FALSE(PrefsSearch(next, again));
    EXPECT_EQ(next.maxIndex, 29);
    EXPECT_DOUBLE_EQ(next.prfDVDplusRProzent, 75.5);
    // Start values cover only the rows and DVD+R percentage, so the headroom stays at 4.
    EXPECT_DOUBLE_EQ(next.myGBLDiscHeadroomProzent, 4);
}
