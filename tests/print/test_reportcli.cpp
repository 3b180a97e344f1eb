// quorvex-report FILE --pdf OUT, run as a script would run it, on the feature-film example.

#include "projectfile/projectreader.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

std::string commandOutput(const std::string& command, int* status = nullptr) {
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return out;
    char buffer[4096];
    std::size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
    const int rc = pclose(pipe);
    if (status) *status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    return out;
}

const std::string kExample = QUORVEX_SOURCE_DIR "/resources/examples/feature-film-dvd9.qvxproj";

TEST(ReportCli, FeatureFilmExampleAsPdf) {
    const auto pdf = std::filesystem::temp_directory_path() / "quorvex-cli-featurefilm.pdf";
    std::filesystem::remove(pdf);
    int status = -1;
    // No display and no platform chosen: the program picks the offscreen one itself.
    commandOutput("env -u QT_QPA_PLATFORM -u DISPLAY '" QUORVEX_REPORT_EXE "' '" + kExample +
                      "' --pdf '" + pdf.string() + "' > /dev/null 2>&1",
                  &status);
    ASSERT_EQ(status, 0);
    ASSERT_TRUE(std::filesystem::exists(pdf));

    const std::string info = commandOutput("pdfinfo '" + pdf.string() + "'");
    EXPECT_NE(info.find("A4"), std::string::npos) << info;

    const std::string text = commandOutput("pdftotext -enc UTF-8 '" + pdf.string() + "' -");
    ASSERT_FALSE(text.empty()) << "pdftotext (poppler-utils) is needed";
    const auto loaded = OpenSaveProject::readProjectFile(kExample, ProjectModel{});
    ASSERT_TRUE(loaded.ok());
    const ProjectModel& m = *loaded.model;
    EXPECT_NE(text.find(m.NameEFProjet), std::string::npos);
    for (const char* t : {"Disc-Space", "Page 1", "calculate with Quorvex vers. 0.5.2 BETA"})
        EXPECT_NE(text.find(t), std::string::npos) << t;
    int printed = 0;
    for (int i = 0; i <= m.maxIndex; ++i) {
        if (m.row(i).myContentMBitTotal <= 0) continue;
        EXPECT_NE(text.find(m.row(i).ContentName), std::string::npos) << m.row(i).ContentName;
        ++printed;
    }
    EXPECT_GT(printed, 5);
    std::filesystem::remove(pdf);
}

TEST(ReportCli, UnwritablePdfFailsWithStatusOne) {
    int status = -1;
    const std::string err = commandOutput("'" QUORVEX_REPORT_EXE "' '" + kExample +
                                              "' --pdf /nonexistent-folder/x.pdf 2>&1 >/dev/null",
                                          &status);
    EXPECT_EQ(status, 1);
    EXPECT_NE(err.find("x.pdf"), std::string::npos) << err;
}

} // namespace
