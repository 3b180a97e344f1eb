#include "reference.h"

#include "projectfile/projectreader.h"
#include "projectfile/projectwriter.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace OpenSaveProject;
namespace fs = std::filesystem;

namespace {

std::vector<std::string> projectFiles() {
    std::vector<std::string> files;
    for (const char* folder : {"/resources/examples", "/tests/data/projectfile"})
        for (const auto& e : fs::directory_iterator(std::string(QUORVEX_SOURCE_DIR) + folder))
            files.push_back(e.path().string());
    return files;
}

// What a user can see of a calculation: every number the window and the report show.
void expectSameCalculation(const ProjectModel& a, const ProjectModel& b) {
    EXPECT_EQ(a.maxIndex, b.maxIndex);
    EXPECT_EQ(a.DiscTypeID, b.DiscTypeID);
    EXPECT_EQ(a.prf, b.prf);
    EXPECT_EQ(a.summary.total, b.summary.total);
    EXPECT_EQ(a.summary.used, b.summary.used);
    EXPECT_EQ(a.summary.utilisationText, b.summary.utilisationText);
    EXPECT_EQ(a.myROMMBit, b.myROMMBit);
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
    ASSERT_GE(files.size(), 4u);
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        const LoadResult first = readProjectFile(file, ProjectModel{});
        ASSERT_TRUE(first.ok()) << first.error.oneLine();
        ProjectModel m = *first.model;
        const std::string formatted = bCreateStringProject(m, "d");
        for (const std::string& text : {formatted, *projectFormText(formatted)}) {
            const LoadResult again = readProjectText(text, ProjectModel{});
            ASSERT_TRUE(again.ok()) << again.error.oneLine();
            expectSameCalculation(*first.model, *again.model);
            ProjectModel copy = *again.model;
            EXPECT_EQ(bCreateStringProject(copy, "d"), formatted);
        }
    }
}

TEST(ProjectRoundTrip, ExamplesAreWhatTheWriterWrites) {
    for (const char* name :
         {"feature-film-dvd9.qvxproj", "concert-hd30.qvxproj", "slideshow-dvd5.xml"}) {
        SCOPED_TRACE(name);
        const std::string path = std::string(QUORVEX_SOURCE_DIR) + "/resources/examples/" + name;
        const std::string onDisk = fixture::readFile(path);
        const LoadResult r = readProjectText(onDisk, ProjectModel{});
        ASSERT_TRUE(r.ok()) << r.error.oneLine();
        ProjectModel m = *r.model;
        const auto date = onDisk.find("<ProjectDate>") + 13;
        const std::string dateText = onDisk.substr(date, onDisk.find('<', date) - date);
        const std::string formatted = bCreateStringProject(m, dateText);
        EXPECT_EQ(fileVariantFor(name) == FileVariant::Formatted ? formatted
                                                                 : *projectFormText(formatted),
                  onDisk);
    }
}

TEST(ProjectRoundTrip, SavingTwiceWritesUnusedTracksTheSameWay) {
    ProjectModel m = fixture::referenceProject();
    const std::string once = bCreateStringProject(m, "d");
    EXPECT_EQ(bCreateStringProject(m, "d"), once);
    ProjectModel opened = *readProjectText(once, ProjectModel{}).model;
    EXPECT_EQ(bCreateStringProject(opened, "d"), once);
}
