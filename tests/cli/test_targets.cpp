// quorvex-report --targets: the encoder targets of the examples as the program prints them, the
// fitted rates with --fit, and the generated ffmpeg commands run through a real ffmpeg.

#include "engine/calculation.h"
#include "engine/encodertargets.h"
#include "engine/fittodisc.h"
#include "engine/projectmodel.h"
#include "engine/targetformats.h"
#include "engine/targetscripts.h"
#include "projectfile/projectreader.h"
#include "projectfile/projectwriter.h"
#include "rfc4180.h"
#include "testfiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The digits of "<option><digits>k" in a command line, or nothing.
std::string kbpsAfter(const std::string& line, const std::string& option) {
    const std::size_t at = line.find(option);
    if (at == std::string::npos) return {};
    const std::size_t from = at + option.size();
    std::size_t to = from;
    while (to < line.size() && line[to] >= '0' && line[to] <= '9') ++to;
    if (to == from || to >= line.size() || line[to] != 'k') return {};
    return line.substr(from, to - from);
}

struct Outcome {
    int exitCode = -1;
    std::string out;
    std::string err;
};

class Targets : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("quorvex-targets-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // A shell command line in the test's folder; standard error apart.
    Outcome shell(const std::string& command) {
        const fs::path err = dir_ / "stderr.txt";
        Outcome r;
        FILE* p = ::popen(("cd " + shellQuoted(dir_.string()) + " && timeout 120 " + command +
                           " 2>" + shellQuoted(err.string()))
                              .c_str(),
                          "r");
        char buf[4096];
        std::size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
        const int status = ::pclose(p);
        r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.err = testfiles::readFile(err);
        return r;
    }
    Outcome report(const std::string& args) {
        return shell(shellQuoted(QUORVEX_REPORT_BIN) + " " + args);
    }
    std::string file(const std::string& name) const { return (dir_ / name).string(); }

    fs::path dir_;
};

std::string example(const char* name) {
    return std::string(QUORVEX_SOURCE_DIR) + "/resources/examples/" + name;
}

ProjectModel loadExample(const char* name) {
    OpenSaveProject::LoadResult r = OpenSaveProject::readProjectFile(example(name), ProjectModel{});
    EXPECT_TRUE(r.ok()) << name;
    return r.ok() ? *r.model : ProjectModel{};
}

double plannedVideoMegabits(const ProjectModel& m) {
    double sum = 0;
    for (int i = 0; i <= m.maxIndex; ++i) {
        const Row& r = m.row(i);
        const catalog::RowKind k = r.kind();
        if (r.ContentBerechne &&
            (k == catalog::RowKind::Video || k == catalog::RowKind::MotionMenu ||
             k == catalog::RowKind::Transition))
            sum += r.myContentMBitVideo;
    }
    return sum;
}

bool ffmpegHas(const std::string& what) {
    FILE* p = ::popen("ffmpeg -hide_banner -encoders 2>/dev/null", "r");
    if (!p) return false;
    std::string list;
    char buf[4096];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) list.append(buf, n);
    return ::pclose(p) == 0 && list.find(" " + what + " ") != std::string::npos;
}

constexpr const char* kExamples[] = {"feature-film-dvd9.qvxproj", "slideshow-dvd5.xml",
                                     "concert-hd30.qvxproj"};

} // namespace

// What the program prints is what the engine makes of the project, every CSV reads back under
// RFC 4180, and the targets take no more than the plan's video, and less by rounding down only.
TEST_F(Targets, ExamplesPrintTheirTargetsWithinThePlan) {
    for (const char* name : kExamples) {
        SCOPED_TRACE(name);
        const Outcome r = report("--targets csv " + shellQuoted(example(name)));
        ASSERT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(r.err, "");
        const ProjectModel m = loadExample(name);
        const EncoderTargets t = encoderTargets(m);
        EXPECT_EQ(r.out, targetsCsv(t));
        const auto records = rfc4180::parse(r.out);
        ASSERT_TRUE(records);
        EXPECT_EQ(records->size(), t.targets.size() + 1);

        double targets = 0;
        double allowance = 0;
        for (const EncoderTarget& e : t.targets) {
            targets += e.averageKbps / 1000.0 * e.encodedSeconds();
            allowance += 0.001 * e.encodedSeconds();
        }
        EXPECT_LE(targets, plannedVideoMegabits(m) + 1e-6);
        EXPECT_GT(targets, plannedVideoMegabits(m) - allowance);
    }
    // The concert's locked row and its four angles.
    const Outcome concert = report("--targets csv " + shellQuoted(example("concert-hd30.qvxproj")));
    for (const char* line :
         {"0,Concert,video,HD MPEG-2 1920 x 1080i,mpeg2,6300,990,1,4,14000,21416,PCM 1536;AC-3 "
          "448,2\r\n",
          "5,Encore (final mix),video,HD MPEG-2 1920 x 1080i,mpeg2,510,0,1,1,18000,22683,PCM "
          "4608;DTS 1509,2\r\n"})
        EXPECT_NE(concert.out.find(line), std::string::npos) << line << concert.out;
}

TEST_F(Targets, FitExportsTheFittedRates) {
    ProjectModel fitted = loadExample("feature-film-dvd9.qvxproj");
    ASSERT_TRUE(fitToDisc(fitted).fitted());
    const Outcome r =
        report("--fit --targets json " + shellQuoted(example("feature-film-dvd9.qvxproj")));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, targetsJson(encoderTargets(fitted)));
    EXPECT_NE(r.out.find("\"averageKbps\": 5980"), std::string::npos) << r.out;

    // A fit that cannot be made gives no targets at all: they would not be the ones asked for.
    ProjectModel overfull = loadExample("slideshow-dvd5.xml");
    overfull.row(3).SekundeVideo = 36000;
    berechneContent(overfull);
    ASSERT_FALSE(OpenSaveProject::saveProjectFile(overfull, file("overfull.qvxproj"),
                                                  OpenSaveProject::SaveKind::SaveAs, "x"));
    const Outcome failed = report("--fit --targets csv " + shellQuoted(file("overfull.qvxproj")));
    EXPECT_EQ(failed.exitCode, 3);
    EXPECT_EQ(failed.out, "");
    EXPECT_NE(failed.err.find("does not fit"), std::string::npos) << failed.err;
}

TEST_F(Targets, UnknownFormatOrCombinationIsAUsageError) {
    const std::string film = " " + shellQuoted(example("feature-film-dvd9.qvxproj"));
    const struct {
        std::string args;
        const char* message;
    } cases[] = {
        {"--targets xml" + film,
         "quorvex-report: unknown encoder-target format xml (one of csv, json, ffmpeg, handbrake)"},
        {"--targets=CSV" + film, "unknown encoder-target format CSV"},
        {"--targets" + film, "no project file given"}, // the file was taken as the format
        {"--targets csv --json" + film, "--targets and --json cannot be combined"},
        {"--discs --targets csv" + film, "--targets and --discs cannot be combined"},
    };
    for (const auto& c : cases) {
        const Outcome r = report(c.args);
        EXPECT_EQ(r.exitCode, 64) << c.args;
        EXPECT_EQ(r.out, "") << c.args;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.args << "\n" << r.err;
    }
    for (const TargetFormatInfo& f : targetFormats()) {
        const Outcome r = report("--targets=" + std::string(f.name) + film);
        EXPECT_EQ(r.exitCode, 0) << f.name << r.err;
        EXPECT_FALSE(r.out.empty()) << f.name;
    }
}

// The feature film's script is valid shell, and its commands encode: one second of a test
// picture goes through both passes of an MPEG-2 row (PAL and NTSC DVD targets) and of an H.264
// row, at the rates the script names.
TEST_F(Targets, FfmpegScriptPassesTheShellAndItsPassesEncode) {
    const Outcome script =
        report("--targets ffmpeg " + shellQuoted(example("feature-film-dvd9.qvxproj")));
    ASSERT_EQ(script.exitCode, 0) << script.err;
    testfiles::writeFile(file("film.sh"), script.out);
    const Outcome syntax = shell("sh -n film.sh");
    ASSERT_EQ(syntax.exitCode, 0) << syntax.err;

    if (::system("command -v ffmpeg >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "ffmpeg is not installed: the generated commands were not run";

    const struct {
        const char* example;
        const char* variable;
        const char* encoder;
    } rows[] = {
        {"feature-film-dvd9.qvxproj", "INPUT_Main_Feature", "mpeg2video"},
        {"slideshow-dvd5.xml", "INPUT_Birthday_Party", "mpeg2video"},
        {"concert-hd30.qvxproj", "INPUT_Backstage", "libx264"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.variable);
        if (!ffmpegHas(row.encoder)) {
            ADD_FAILURE() << "this ffmpeg has no " << row.encoder << " encoder";
            continue;
        }
        const Outcome generated = report("--targets ffmpeg " + shellQuoted(example(row.example)));
        ASSERT_EQ(generated.exitCode, 0);
        const std::string source = "-i \"$" + std::string(row.variable) + "\"";
        std::istringstream lines(generated.out);
        int passes = 0;
        bool filmBranch = false; // the commands for FILM=1 come first
        for (std::string line; std::getline(lines, line);) {
            if (line.rfind("if [ \"$FILM\" = 1 ]", 0) == 0) filmBranch = true;
            if (line == "else" || line == "fi") filmBranch = false;
            // "encode ROW OUTPUT ffmpeg ...": the command alone is run here.
            const auto command = line.find(" ffmpeg ");
            if (filmBranch || line.find("encode ") == std::string::npos ||
                command == std::string::npos || line.find(source) == std::string::npos)
                continue;
            line = line.substr(command + 1);
            ++passes;
            line.replace(line.find(source), source.size(),
                         "-f lavfi -i testsrc=duration=1:size=176x144:rate=25");
            const Outcome pass = shell(line);
            ASSERT_EQ(pass.exitCode, 0) << line << "\n" << pass.err;
            // The encoder was set to the rates the line names: ffmpeg states them per stream.
            const std::string average = kbpsAfter(line, "-b:v ");
            const std::string maximum = kbpsAfter(line, "-maxrate:v ");
            ASSERT_FALSE(average.empty() || maximum.empty()) << line;
            const std::string cpb =
                "cpb: bitrate max/min/avg: " + maximum + "000/0/" + average + "000";
            EXPECT_NE(pass.err.find(cpb), std::string::npos) << cpb << "\n" << pass.err;
        }
        EXPECT_EQ(passes, 2);
        // The second pass wrote the elementary stream named by the row's stem.
        bool wrote = false;
        for (const auto& entry : fs::directory_iterator(dir_))
            if (entry.path().stem() == std::string(row.variable).substr(6) &&
                entry.path().extension() != ".sh")
                wrote = fs::file_size(entry.path()) > 0;
        EXPECT_TRUE(wrote);
    }
}

// Names print safely in every format: JSON escapes a reordering mark as --json does, the CSV shows
// it as the text report does and keeps a spreadsheet from reading a name as a formula.
TEST_F(Targets, NamesPrintSafely) {
    ProjectModel m = loadExample("slideshow-dvd5.xml");
    m.row(3).ContentName = "\xE2\x80\xAEgnp.exe";
    m.row(4).ContentName = "=1+1";
    ASSERT_FALSE(OpenSaveProject::saveProjectFile(m, file("names.qvxproj"),
                                                  OpenSaveProject::SaveKind::SaveAs, "x"));
    const Outcome json = report("--targets json " + shellQuoted(file("names.qvxproj")));
    ASSERT_EQ(json.exitCode, 0) << json.err;
    EXPECT_NE(json.out.find("\"name\": \"\\u202egnp.exe\""), std::string::npos) << json.out;
    EXPECT_EQ(json.out.find("\xE2\x80\xAE"), std::string::npos);
    const Outcome csv = report("--targets csv " + shellQuoted(file("names.qvxproj")));
    ASSERT_EQ(csv.exitCode, 0) << csv.err;
    EXPECT_NE(csv.out.find("\r\n3,\\u{202e}gnp.exe,video,"), std::string::npos) << csv.out;
    EXPECT_NE(csv.out.find("\r\n4,'=1+1,video,"), std::string::npos) << csv.out;
}

// The README shows each example's CSV as the program prints it (without the CRs).
TEST_F(Targets, ReadmeShowsTheExamplesCsvAsPrinted) {
    const std::string readme = testfiles::readFile(std::string(QUORVEX_SOURCE_DIR) + "/README.md");
    for (const char* name : kExamples) {
        SCOPED_TRACE(name);
        const std::string command =
            "$ quorvex-report --targets csv resources/examples/" + std::string(name) + "\n";
        const auto begin = readme.find(command);
        ASSERT_NE(begin, std::string::npos);
        const auto textBegin = begin + command.size();
        const auto end = std::min(readme.find("\n$ ", textBegin), readme.find("\n```", textBegin));
        std::string printed = report("--targets csv " + shellQuoted(example(name))).out;
        std::erase(printed, '\r');
        EXPECT_EQ(readme.substr(textBegin, end + 1 - textBegin), printed);
    }
}
