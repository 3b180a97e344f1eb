/*
 * Checks the project writer's output against a reference file and against its own reader. It
 * covers the CR-only formatted form, the preparation pass that makes a model match what is
 * written, version and name escaping, and the XML-declared project form. It also covers how a file
 * name's last three characters choose the form, and saving through real files. Two helpers support
 * the tests: splitOnCR compares texts line by line, and TempDir gives each test its own folder,
 * removed afterwards. Tests that change Globals::myVersionShort put it back before asserting,
 * since it is process-wide.
 */
#include "reference.h"

#include "common/fileio.h"
#include "common/version.h"
#include "projectfile/projectreader.h"
#include "projectfile/projectwriter.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <filesystem>
#include <vector>

using namespace OpenSaveProject;
namespace fs = std::filesystem;

namespace {

// Cuts at every CR; the loop also runs at i == size, so the piece after the last CR is always
// pushed. For example, "a\rb\r" gives {"a", "b", ""}, and text with no CR gives one line.
std::vector<std::string> splitOnCR(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i)
        if (i == text.size() || text[i] == '\r') {
            lines.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    return lines;
}

// Folder named by process id and a counter, so TempDirs in one process or in parallel test
// processes never share a path; everything in it is removed on destruction.
struct TempDir {
    fs::path path;
    TempDir() {
        path = fs::temp_directory_path() /
               ("quorvex-writer-" + std::to_string(::getpid()) + "-" + std::to_string(counter()++));
        fs::create_directories(path);
    }
    ~TempDir() { fs::remove_all(path); }
    // Function-local static shared by all TempDirs; the post-increment hands out 0, 1, 2 and so
    // on.
    static int& counter() {
        static int n = 0;
        return n;
    }
    std::string file(const std::string& name) const { return (path / name).string(); }
};

} // namespace

// The date line is only checked for its indent and tag, since currentDateText differs from run to
// run.
TEST(ProjectWriter, FormattedFormMatchesTheExpectedFileExceptTheDate) {
    ProjectModel m = fixture::referenceProject();
    const std::string written = bCreateStringProject(m, currentDateText());
    const std::string expected =
        fixture::readFile(fixture::dataPath("projectfile/reference-formatted.xml"));
    ASSERT_FALSE(expected.empty());

    const auto got = splitOnCR(written);
    const auto want = splitOnCR(expected);
    // Sizes are checked first so the loop below cannot index past either vector.
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        if (want[i].find("<ProjectDate>") != std::string::npos) {
            // rfind with position 0 is a prefix test: the tag must start the line after two tabs.
            EXPECT_EQ(got[i].rfind("\t\t<ProjectDate>", 0), 0u);
            continue;
        }
        EXPECT_EQ(got[i], want[i]) << "line " << i + 1;
    }
    // The formatted form separates lines with CR alone and ends right after the root's end tag.
    EXPECT_EQ(written.find('\n'), std::string::npos);
    EXPECT_EQ(written.back(), '>'); // no CR after the root's end tag
}

TEST(ProjectWriter, PreparationPassChangesTheModelAsWritten) {
    ProjectModel m = fixture::referenceProject();
    m.row(0).audio(2).Bez = "";
    m.row(0).audio(2).Sec = 77;
    m.row(0).audio(3).Sec = 12; // a used track always carries the video's duration
    m.row(2).SekundeVideoString = "12:00:00";
    m.row(1).SekundeMixedAngleString[4].clear();
    // Kept unprepared to show the writer produces identical text whether or not the preparation
    // pass ran.
    const ProjectModel unprepared = m;
    const std::string written = bCreateStringProject(m, "d");
    // Writing leaves the model alone; the preparation pass makes it what the file holds.
    EXPECT_EQ(bCreateStringProject(unprepared, "d"), written);
    // Still empty after writing, proving bCreateStringProject did not alter the model.
    EXPECT_EQ(m.NameEFAuthor, "");
    prepareForSaving(m);
    EXPECT_EQ(bCreateStringProject(m, "d"), written);

    EXPECT_EQ(m.NameEFAuthor, "Unknown");
    EXPECT_EQ(m.NameEFProjet, "Tom & Jerry <Director's Cut>"); // the model keeps the typed name
    // An audio track with an empty name is written as "Not set" with zero seconds.
    EXPECT_EQ(m.row(0).audio(2).Bez, "Not set");
    EXPECT_EQ(m.row(0).audio(2).Sec, 0);
    EXPECT_EQ(m.row(0).audio(2).SecString, "00:00:00");
    EXPECT_EQ(m.row(0).audio(3).Sec, m.row(0).SekundeVideo);
    EXPECT_EQ(m.row(0).audio(3).SecString, m.row(0).SekundeVideoString);
    EXPECT_EQ(m.row(2).SekundeVideoString, "00:00:00"); // still menu of 0 s
    EXPECT_EQ(m.row(1).SekundeMixedAngleString[4], "00:00:00");
}

TEST(ProjectWriter, DvdPlusRFlagIsTakenFromItsBox) {
    ProjectModel m = fixture::referenceProject();
    m.myDVDplusR = false; // stale: the box decides
    const std::string text = bCreateStringProject(m, "d");
    EXPECT_NE(text.find("<ProjectDVDplusR>True</ProjectDVDplusR>"), std::string::npos);
    prepareForSaving(m);
    EXPECT_TRUE(m.myDVDplusR);
}

TEST(ProjectWriter, VersionElementCarriesTheShortVersionText) {
    ProjectModel m = fixture::referenceProject();
    const std::string saved = Globals::myVersionShort;
    Globals::myVersionShort = "0.4.1";
    const std::string text = bCreateStringProject(m, "d");
    Globals::myVersionShort = saved;
    // The version element sits on its own CR-separated line, one tab deep.
    EXPECT_NE(text.find("\r\t<Version>0.4.1</Version>\r"), std::string::npos);
}

TEST(ProjectWriter, NameEscapingIsOrderedAndReversible) {
    EXPECT_EQ(escapeName("a&b<c>d"), "a%26b%3Cc%3Ed");
    // A lone "%" passes through unchanged; only "&", "<" and ">" are escaped.
    EXPECT_EQ(escapeName("100%"), "100%");
    EXPECT_EQ(unescapeName("a%26b%3Cc%3Ed"), "a&b<c>d");
    // "%" is not escaped: a typed "%3C" comes back as "<".
    EXPECT_EQ(unescapeName(escapeName("x%3Cy")), "x<y");
    // "%263C" turns into "&3C", not into "<": "%26" is undone first.
    EXPECT_EQ(unescapeName("%263C"), "&3C");
}

TEST(ProjectWriter, TextsThatTheReaderWouldLoseAreWrittenWithReferences) {
    ProjectModel m = fixture::referenceProject();
    m.row(0).VideoTypeBez = "A&B";
    m.row(1).ContentName = "   ";
    const std::string text = bCreateStringProject(m, "d");
    // "&" in a text field is written as an entity, so the reader gets "A&B" back.
    EXPECT_NE(text.find("<ContentVideoTypeName>A&amp;B</ContentVideoTypeName>"), std::string::npos);
    // A blank name is written as the name field's default.
    EXPECT_NE(text.find("<ContentName>Title 2</ContentName>"), std::string::npos);
    const LoadResult back = readProjectText(text, ProjectModel{});
    ASSERT_TRUE(back.ok()) << back.error.oneLine();
    EXPECT_EQ(back.model->row(0).VideoTypeBez, "A&B");
}

TEST(ProjectWriter, ProjectFormHasTheSameTreeAsTheFormattedForm) {
    ProjectModel m = fixture::referenceProject();
    const std::string formatted = bCreateStringProject(m, "d");
    const std::string form = projectFormText(m, "d");
    // The project form uses no CR, unlike the formatted form.
    EXPECT_EQ(form.find('\r'), std::string::npos);
    EXPECT_EQ(form.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>", 0), 0u);

    // Both texts are parsed and saved raw, so indentation and line ends drop out; equal strings
    // mean equal trees.
    pugi::xml_document a, b;
    ASSERT_TRUE(a.load_string(formatted.c_str()));
    ASSERT_TRUE(b.load_string(form.c_str()));
    std::ostringstream sa, sb;
    a.save(sa, "", pugi::format_raw);
    b.save(sb, "", pugi::format_raw);
    EXPECT_EQ(sa.str(), sb.str());
}

TEST(ProjectWriter, FileVariantFollowsTheLastThreeCharacters) {
    struct Case {
        const char* name;
        std::optional<FileVariant> variant;
    };
    const Case cases[] = {
        {"film.qvxproj", FileVariant::ProjectForm},
        {"film.QVXPROJ", FileVariant::ProjectForm},
        {"filmroj", FileVariant::ProjectForm},
        {"film.xml", FileVariant::Formatted},
        {"film.XML", FileVariant::Formatted},
        {"film", std::nullopt},
        {"film.txt", std::nullopt},
        {"ml", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(fileVariantFor(c.name), c.variant) << c.name;
    EXPECT_EQ(lastThreeCharacters("film"), "ilm");
    // A name shorter than three characters is returned whole.
    EXPECT_EQ(lastThreeCharacters("ab"), "ab");
}

TEST(ProjectWriter, SaveWritesTheFormTheEndingChooses) {
    TempDir dir;
    ProjectModel m = fixture::referenceProject();

    // saveProjectFile returns nothing on success and the message text on failure.
    ASSERT_FALSE(saveProjectFile(m, dir.file("a.XML"), SaveKind::SaveAs, "d"));
    const std::string formatted = fixture::readFile(dir.file("a.XML"));
    EXPECT_NE(formatted.find('\r'), std::string::npos);
    EXPECT_EQ(formatted.find('\n'), std::string::npos);

    ASSERT_FALSE(saveProjectFile(m, dir.file("a.qvxproj"), SaveKind::Save, "d"));
    EXPECT_EQ(fixture::readFile(dir.file("a.qvxproj")), projectFormText(m, "d"));

    // Replacing an existing file leaves no temporary file behind.
    ASSERT_FALSE(saveProjectFile(m, dir.file("a.qvxproj"), SaveKind::Save, "d"));
    // Only a.XML and a.qvxproj remain, so the replacing save cleaned up after itself.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path), fs::directory_iterator{}), 2);
}

TEST(ProjectWriter, UnknownEndingWritesNothing) {
    TempDir dir;
    ProjectModel m = fixture::referenceProject();
    // The message names the last three characters, so "film" reports "ilm".
    EXPECT_EQ(saveProjectFile(m, dir.file("film.txt"), SaveKind::SaveAs, "d"),
              "Unknown File-Format: txt");
    EXPECT_EQ(saveProjectFile(m, dir.file("film"), SaveKind::SaveAs, "d"),
              "Unknown File-Format: ilm");
    // A plain Save with an unknown ending gives the general save error instead.
    EXPECT_EQ(saveProjectFile(m, dir.file("film.txt"), SaveKind::Save, "d"),
              "Error while saving File.");
    EXPECT_TRUE(fs::is_empty(dir.path));
}

TEST(ProjectWriter, FailedWriteReportsAnErrorAndKeepsThePreviousFile) {
    TempDir dir;
    ProjectModel m = fixture::referenceProject();
    // A missing parent folder gives the general message with the system's error text after a
    // newline.
    EXPECT_EQ(saveProjectFile(m, dir.file("missing/film.xml"), SaveKind::SaveAs, "d"),
              "Error while saving File.\nNo such file or directory");

    // A folder in the way of the file: nothing is replaced.
    fs::create_directory(dir.file("taken.xml"));
    EXPECT_EQ(saveProjectFile(m, dir.file("taken.xml"), SaveKind::Save, "d"),
              "Error while saving File.\nIs a directory");
    EXPECT_TRUE(fs::is_directory(dir.file("taken.xml")));

    // writeFileAtomically returns false on success and true on failure. The failed write into a
    // missing folder must leave keep.txt's old content in place.
    ASSERT_FALSE(fileio::writeFileAtomically(dir.file("keep.txt"), "old"));
    EXPECT_TRUE(fileio::writeFileAtomically(dir.file("nowhere/keep.txt"), "new"));
    EXPECT_EQ(fixture::readFile(dir.file("keep.txt")), "old");
    ASSERT_FALSE(fileio::writeFileAtomically(dir.file("keep.txt"), "new"));
    EXPECT_EQ(fixture::readFile(dir.file("keep.txt")), "new");
}
