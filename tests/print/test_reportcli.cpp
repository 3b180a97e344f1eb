// quorvex-report FILE --pdf OUT, run as a script would run it, on the feature-film example.

#include "projectfile/projectreader.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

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

// One word for the shell that runs the test's commands, whatever `s` holds.
std::string shellQuoted(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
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

// The Blu-ray example as a PDF: its disc, formats and the numbers worked out by hand (the
// feature's maximum min(40, 48 - 10.28 - 0.2) - 0.5; the used space 394 107.56 taken down to
// whole megabits as the window shows it, and the free space from that).
TEST(ReportCli, BluRayExampleAsPdf) {
    const std::string example = QUORVEX_SOURCE_DIR "/resources/examples/feature-film-bd50.qvxproj";
    const auto pdf = std::filesystem::temp_directory_path() / "quorvex-cli-bluray.pdf";
    std::filesystem::remove(pdf);
    int status = -1;
    commandOutput("env -u QT_QPA_PLATFORM -u DISPLAY LANGUAGE=en '" QUORVEX_REPORT_EXE "' '" +
                      example + "' --pdf '" + pdf.string() + "' > /dev/null 2>&1",
                  &status);
    ASSERT_EQ(status, 0);
    const std::string text = commandOutput("pdftotext -enc UTF-8 '" + pdf.string() + "' -");
    ASSERT_FALSE(text.empty()) << "pdftotext (poppler-utils) is needed";
    for (const char* t : {"BD-50", "400404.00 MBit", "394107.00 MBit", "6297.00 MBit",
                          "37.02 MBit/s", "268944.00", "BD MPEG-2 1920 x 1080", "DTS-HD MA", "9000",
                          "Lighthouse Tour", "Photo Gallery", "11.7200 MBit", "Page 2"})
        EXPECT_NE(text.find(t), std::string::npos) << t << "\n" << text;
    // The Format column keeps the DTS-HD MA rate whole instead of cutting it.
    EXPECT_EQ(text.find("\u2026"), std::string::npos) << text;
    std::filesystem::remove(pdf);
}

TEST(ReportCli, FittedPdfShowsTheFittedRates) {
    const auto pdf = std::filesystem::temp_directory_path() / "quorvex-cli-fitted.pdf";
    int status = -1;
    commandOutput("'" QUORVEX_REPORT_EXE "' --fit '" + kExample + "' --pdf '" + pdf.string() +
                      "' > /dev/null 2>&1",
                  &status);
    ASSERT_EQ(status, 0);
    const std::string text = commandOutput("pdftotext -enc UTF-8 '" + pdf.string() + "' -");
    EXPECT_NE(text.find("5.98 MBit/s"), std::string::npos) << text; // the main feature, fitted
    EXPECT_EQ(text.find("5.60 MBit/s"), std::string::npos) << text; // and as the file has it
    std::filesystem::remove(pdf);
}

// quorvex-report runs the helper that lies beside it: a copy of the program in a folder of its
// own, with a stand-in helper that records what it is given, shows how it is run.
class PdfHelperRun : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("quorvex-pdfhelper-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
        std::filesystem::copy_file(QUORVEX_REPORT_EXE, dir_ / "quorvex-report");
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // A helper that keeps its arguments (one a line) and its standard input, then runs `then`.
    void helper(const std::string& then) {
        const auto path = dir_ / "quorvex-report-pdf";
        std::ofstream(path)
            << "#!/bin/sh\n"
               "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$(dirname \"$0\")/args\"\n"
               "cat > \"$(dirname \"$0\")/stdin\"\n"
            << then << "\n";
        std::filesystem::permissions(path, std::filesystem::perms::owner_all);
    }
    std::string report(const std::string& args, int& status) {
        return commandOutput(
            "'" + (dir_ / "quorvex-report").string() + "' " + args + " 2>&1 >/dev/null", &status);
    }
    std::string read(const std::string& name) {
        std::ifstream in(dir_ / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    std::filesystem::path dir_;
};

TEST_F(PdfHelperRun, HelperGetsTheFileAndTheStepsAsArgumentsNeverThroughAShell) {
    helper("exit 0");
    const std::string out = (dir_ / "it's $(touch pwned); a b.pdf").string();
    int status = -1;
    const std::string err = report("--fit --save '" + (dir_ / "copy.xml").string() + "' '" +
                                       kExample + "' --pdf " + shellQuoted(out),
                                   status);
    EXPECT_EQ(status, 0) << err;
    EXPECT_EQ(read("args"), "--fit\n--as-saved\n--\n" + out + "\n");
    std::ifstream example(kExample, std::ios::binary);
    EXPECT_EQ(read("stdin"), std::string(std::istreambuf_iterator<char>(example), {}));
    EXPECT_FALSE(std::filesystem::exists(dir_ / "pwned"));
}

TEST_F(PdfHelperRun, FailuresOfTheHelperAreReportedWithStatusOne) {
    struct Case {
        const char* then; // what the helper does after reading; nullptr: there is no helper
        std::string message;
    };
    const Case cases[] = {
        {"echo 'quorvex-report: out.pdf: Cannot write' >&2; exit 1",
         "quorvex-report: out.pdf: Cannot write\n"},
        {"exit 7", "quorvex-report: out.pdf: quorvex-report-pdf failed with exit code 7\n"},
        {"kill -SEGV $$",
         "quorvex-report: out.pdf: quorvex-report-pdf was ended by signal 11 (Segmentation "
         "fault)\n"},
        {nullptr, "quorvex-report: out.pdf: cannot run " + (dir_ / "quorvex-report-pdf").string() +
                      ": No such file or directory\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.then ? c.then : "no helper");
        std::filesystem::remove(dir_ / "quorvex-report-pdf");
        if (c.then) helper(c.then);
        int status = -1;
        EXPECT_EQ(report("'" + kExample + "' --pdf out.pdf", status), c.message);
        EXPECT_EQ(status, 1);
    }
}

// Names reach the PDF's title and its drawn text without their controls and invisible format
// characters, and a successful run says nothing, even where XDG_RUNTIME_DIR is unset (cron).
TEST(ReportCli, PdfShowsNamesWithoutControlsAndSaysNothing) {
    const auto dir = std::filesystem::temp_directory_path() /
                     ("quorvex-cli-names-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::ifstream in(kExample, std::ios::binary);
    std::string text(std::istreambuf_iterator<char>(in), {});
    const auto name = text.find("<ProjectName>") + 13;
    text.replace(name, text.find('<', name) - name,
                 "Plan&#9;\xE2\x80\xAE"
                 "fdp.exe\xC2\x85x");
    const auto project = dir / "names.qvxproj";
    std::ofstream(project, std::ios::binary) << text;
    const auto pdf = dir / "names.pdf";

    int status = -1;
    const std::string err =
        commandOutput("env -u XDG_RUNTIME_DIR -u QT_QPA_PLATFORM '" QUORVEX_REPORT_EXE "' " +
                          shellQuoted(project.string()) + " --pdf " + shellQuoted(pdf.string()) +
                          " 2>&1 >/dev/null",
                      &status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(err, "");
    const std::string shown = "Plan\xEF\xBF\xBD"
                              "fdp.exe\xEF\xBF\xBDx";
    const std::string info = commandOutput("pdfinfo -enc UTF-8 " + shellQuoted(pdf.string()));
    const auto title = info.find("Title:");
    ASSERT_NE(title, std::string::npos) << info;
    const std::string titleLine = info.substr(title, info.find('\n', title) - title);
    EXPECT_EQ(titleLine.substr(titleLine.find_first_not_of(' ', 6)), shown) << titleLine;
    const std::string drawn =
        commandOutput("pdftotext -enc UTF-8 " + shellQuoted(pdf.string()) + " -");
    EXPECT_NE(drawn.find(shown), std::string::npos) << drawn;
    for (const std::string* out : {&info, &drawn}) {
        EXPECT_EQ(out->find("\xE2\x80\xAE"), std::string::npos);
        EXPECT_EQ(out->find("\xC2\x85"), std::string::npos);
    }
    std::filesystem::remove_all(dir);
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
