// quorvex-report --probe, run as a separate program on the media FFmpeg made: the rows as JSON
// and text, the exit status of a file that cannot be read, and the command line.

#include "testfiles.h"
#include "testmedia.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <set>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// The outcome of one program run: exitCode stays -1 unless the program exited normally, and out
// and err hold its standard output and standard error.
struct ProcessResult {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Wraps the argument in single quotes, so a path with spaces reaches the program as one argument
// through the shell.
std::string quoted(const std::string& s) {
    return "'" + s + "'";
}

// Builds a shell command in which env sets the language, timeout bounds the run at 20 s, and
// stderr goes to a temp file named by process id while stdout is read through popen. A signal
// death gives -1. A run cut off by timeout reports timeout's own exit status, 124.
ProcessResult run(const std::string& args, const std::string& environment = "LANGUAGE=en") {
    const fs::path err =
        fs::temp_directory_path() / ("quorvex-probe-" + std::to_string(::getpid()) + ".err");
    const std::string command = "env " + environment + " timeout 20 " +
                                std::string(QUORVEX_REPORT_BIN) + " " + args + " 2>" +
                                quoted(err.string());
    ProcessResult r;
    FILE* p = ::popen(command.c_str(), "r");
    char buf[4096];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
    const int status = ::pclose(p);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    // stderr is read only after pclose, once the program has ended and the file is complete. The
    // file is then removed.
    r.err = testfiles::readFile(err);
    fs::remove(err);
    return r;
}

// Quotes the DVD table's files in order. With withDamaged, the damaged file is appended right
// after the first file; on later passes the arguments already contain its name, so it appears once
// and second.
std::string allFiles(bool withDamaged) {
    std::string args;
    for (const testmedia::ExpectedRow& row : testmedia::dvdRows()) {
        args += " " + quoted(testmedia::path(row.file));
        if (withDamaged && args.find(testmedia::kDamaged) == std::string::npos)
            args += " " + quoted(testmedia::path(testmedia::kDamaged));
    }
    return args;
}

// Runs --probe --json with the extra arguments over every table file. It expects exit 0, empty
// stderr, and an array with one object per file in table order, each with exactly the eight keys.
void expectJsonRows(const std::string& args, const std::vector<testmedia::ExpectedRow>& table) {
    const ProcessResult r = run("--probe --json " + args + allFiles(false));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err, "");
    const json rows = json::parse(r.out);
    ASSERT_TRUE(rows.is_array());
    ASSERT_EQ(rows.size(), table.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const testmedia::ExpectedRow& want = table[i];
        const json& row = rows[i];
        std::set<std::string> keys;
        for (auto it = row.begin(); it != row.end(); ++it) keys.insert(it.key());
        EXPECT_EQ(keys, (std::set<std::string>{"file", "name", "seconds", "videoTypeIndex", "audio",
                                               "subpictures", "aspect", "notes"}));
        EXPECT_EQ(row["file"], testmedia::path(want.file));
        EXPECT_EQ(row["name"], fs::path(want.file).stem().string());
        EXPECT_EQ(row["seconds"], want.seconds) << want.file;
        EXPECT_EQ(row["videoTypeIndex"], want.videoType) << want.file;
        EXPECT_EQ(row["audio"].get<std::vector<int>>(), want.audio) << want.file;
        EXPECT_EQ(row["subpictures"], want.subpictures) << want.file;
        // An empty aspect in the table, whose first character is '\0', expects JSON null; any
        // other aspect is expected as its string.
        EXPECT_EQ(row["aspect"], *want.aspect ? json(want.aspect) : json()) << want.file;
        ASSERT_EQ(row["notes"].size(), want.notes.size()) << want.file;
        for (std::size_t k = 0; k < want.notes.size(); ++k)
            EXPECT_TRUE(testmedia::matches(row["notes"][k].get<std::string>(), want.notes[k]))
                << row["notes"][k];
    }
}

TEST(ProbeCli, JsonHasOneObjectPerFileWithThePromisedKeys) {
    // Without --disc, the rows are those of the DVD table; --disc kBD50 switches to the Blu-ray
    // table.
    expectJsonRows("", testmedia::dvdRows());
    expectJsonRows("--disc " + std::to_string(testmedia::kBD50), testmedia::bluRayRows());
}

// The others are still reported; the one that cannot be read is named with its reason.
TEST(ProbeCli, AFileThatCannotBeReadExitsTwo) {
    // The damaged file is the second argument. The run exits 2 and stderr holds exactly one line
    // in the form "quorvex-report: <path>: <reason>", while stdout still holds rows for the four
    // readable files.
    const ProcessResult r = run("--probe --json" + allFiles(true));
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.err, "quorvex-report: " + testmedia::path(testmedia::kDamaged) + ": " +
                         testmedia::kDamagedReason + "\n");
    EXPECT_EQ(json::parse(r.out).size(), testmedia::dvdRows().size());
}

TEST(ProbeCli, TextNamesTheDiscAndEachRowWithItsNotes) {
    const std::string file = testmedia::path("mpeg1-mp2.mpg");
    // Disc index 5 names the DVD-9 in the header. The table's 4 seconds for this file print as
    // 00:00:04, and its 25 frames/s source brings the NTSC note.
    const ProcessResult r = run("--probe --ntsc --disc 5 " + quoted(file));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "Rows for DVD-9 ss/dl 12cm, NTSC\n"
                     "\n" +
                         file +
                         "\n"
                         "  Name:         mpeg1-mp2\n"
                         "  Duration:     00:00:04\n"
                         "  Video type:   SD MPEG-1 352 x 480\n"
                         "  Audio:        MPEG-1  192 kBit/s\n"
                         "  Subpictures:  0\n"
                         "  Note:         PAL source (25 frames/s) in an NTSC project; the row is "
                         "planned as NTSC.\n");

    // Without --disc, the header names the DVD-5, and LANGUAGE=de switches the labels and notes to
    // German.
    const ProcessResult german = run("--probe --ntsc " + quoted(file), "LANGUAGE=de");
    EXPECT_NE(german.out.find("Zeilen für DVD-5 ss/sl 12cm, NTSC"), std::string::npos);
    EXPECT_NE(german.out.find("  Hinweis:     PAL-Quelle (25 Bilder/s) in einem NTSC-Projekt"),
              std::string::npos)
        << german.out;
}

TEST(ProbeCli, WrongCommandLineIsAUsageError) {
    const std::string clip = quoted(testmedia::path("mpeg1-mp2.mpg"));
    const std::pair<std::string, std::string> cases[] = {
        {"--probe", "--probe needs media files"},
        {"--probe --fit " + clip, "--probe and --fit cannot be combined"},
        {"--probe --pdf out.pdf " + clip, "--probe and --pdf cannot be combined"},
        {"--probe --targets csv " + clip, "--probe and --targets cannot be combined"},
        {"--probe --disc 14 " + clip, "--disc needs a disc type index from 0 to 13"},
        {"--probe --disc=4x " + clip, "--disc needs a disc type index from 0 to 13"},
        {"--disc 5 " + clip, "--disc needs --probe"},
        {"--ntsc " + clip, "--ntsc needs --probe"},
    };
    // Every case must exit 64 with its message somewhere in stderr. "--disc=4x" shows that
    // trailing text after the number is refused with the same message as the out-of-range 14.
    for (const auto& [args, message] : cases) {
        const ProcessResult r = run(args);
        EXPECT_EQ(r.exitCode, 64) << args;
        EXPECT_NE(r.err.find(message), std::string::npos) << args << "\n" << r.err;
    }
}

} // namespace
