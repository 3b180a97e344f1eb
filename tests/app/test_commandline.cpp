// The command line of quorvex: what it reads from the arguments, and what the program answers
// without a display.

#include "app/commandline.h"
#include "texts/sprachmodul.h"

#include <gtest/gtest.h>

#include <QDir>

#include <sys/wait.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

CommandLine read(std::vector<std::string> args) {
    // readCommandLine keeps pointers into argv for the application object: they must live on.
    static std::vector<std::vector<std::string>> kept;
    kept.push_back(std::move(args));
    static std::vector<std::vector<char*>> argvs;
    std::vector<char*> argv{const_cast<char*>("quorvex")};
    for (std::string& a : kept.back()) argv.push_back(a.data());
    argv.push_back(nullptr);
    argvs.push_back(argv);
    return readCommandLine(static_cast<int>(argvs.back().size()) - 1, argvs.back().data());
}

std::vector<std::string> qtArguments(const CommandLine& c) {
    std::vector<std::string> out;
    for (int i = 0; i < c.qtArgc; ++i) out.emplace_back(c.qtArgv[static_cast<std::size_t>(i)]);
    EXPECT_EQ(c.qtArgv.back(), nullptr);
    return out;
}

QString absolute(const char* name) {
    return QDir::current().absoluteFilePath(QString::fromUtf8(name));
}

TEST(CommandLine, FilesAndQtOptions) {
    struct Case {
        std::vector<std::string> args;
        QStringList files;
        std::vector<std::string> qt; // after the program's name
    };
    const Case cases[] = {
        {{}, {}, {}},
        {{"plan.qvxproj"}, {absolute("plan.qvxproj")}, {}},
        {{"/tmp/a.xml", "b.qvxproj"}, {QStringLiteral("/tmp/a.xml"), absolute("b.qvxproj")}, {}},
        // Qt's options go to Qt with their values, whether written with one dash or two.
        {{"-platform", "offscreen", "plan.qvxproj"},
         {absolute("plan.qvxproj")},
         {"-platform", "offscreen"}},
        {{"--style=Fusion", "-reverse", "-session", "1234_5", "x.xml"},
         {absolute("x.xml")},
         {"--style=Fusion", "-reverse", "-session", "1234_5"}},
        // After "--" a name that starts with "-" is a file, and Qt sees none of it.
        {{"--", "-reverse", "--help"}, {absolute("-reverse"), absolute("--help")}, {}},
    };
    for (const Case& c : cases) {
        const CommandLine r = read(c.args);
        EXPECT_EQ(r.action, CommandLine::Action::Run);
        EXPECT_EQ(r.files, c.files);
        std::vector<std::string> qt{"quorvex"};
        qt.insert(qt.end(), c.qt.begin(), c.qt.end());
        EXPECT_EQ(qtArguments(r), qt);
    }
}

TEST(CommandLine, HelpVersionAndUsageErrors) {
    struct Case {
        std::vector<std::string> args;
        CommandLine::Action action;
        std::string error;
    };
    using A = CommandLine::Action;
    const Case cases[] = {
        {{"--help"}, A::Help, ""},
        {{"-h", "plan.qvxproj"}, A::Help, ""},
        {{"-?"}, A::Help, ""},
        {{"--version"}, A::Version, ""},
        {{"plan.qvxproj", "-v"}, A::Version, ""},
        {{"--bogus"}, A::UsageError, "unknown option --bogus"},
        {{"-x", "plan.qvxproj"}, A::UsageError, "unknown option -x"},
        {{"--bogus=1"}, A::UsageError, "unknown option --bogus"},
        // Bytes that are not UTF-8 are named, escaped, as typed.
        {{"--b\xe4"
          "d"},
         A::UsageError,
         "unknown option --b\\xe4d"},
        {{"-platform"}, A::UsageError, "-platform needs a value"},
        {{"--version=2"}, A::UsageError, "--version takes no value"},
        // An unknown option is refused even beside --help.
        {{"--help", "--bogus"}, A::UsageError, "unknown option --bogus"},
    };
    for (const Case& c : cases) {
        const CommandLine r = read(c.args);
        EXPECT_EQ(r.action, c.action) << c.args.front();
        EXPECT_EQ(r.error, c.error) << c.args.front();
    }
}

struct Outcome {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Runs the program without a display (and without Qt's platform set): what answers here needs
// none; a window would fail to start.
Outcome run(const std::string& args, const char* language = "en") {
    const std::string errFile = testing::TempDir() + "/quorvex-commandline-err.txt";
    const std::string command =
        std::string("env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM ") +
        "LANGUAGE=" + language + " timeout 20 " + QUORVEX_PROGRAM + " " + args + " 2>" + errFile;
    Outcome r;
    FILE* p = ::popen(command.c_str(), "r");
    char buf[4096];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
    const int status = ::pclose(p);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (FILE* e = std::fopen(errFile.c_str(), "r")) {
        while ((n = std::fread(buf, 1, sizeof buf, e)) > 0) r.err.append(buf, n);
        std::fclose(e);
    }
    return r;
}

std::string firstLine(const std::string& s) {
    return s.substr(0, s.find('\n'));
}

TEST(CommandLine, AnswersWithoutADisplay) {
    struct Case {
        const char* args;
        const char* language;
        int exitCode;
        std::string firstLine; // of standard output for status 0, of standard error otherwise
    };
    const std::string hint = ". Try 'quorvex --help'.";
    const Case cases[] = {
        {"--help", "en", 0, "Usage: quorvex [OPTIONS] [FILE]"},
        {"-h", "de", 0, "Aufruf: quorvex [OPTIONEN] [DATEI]"},
        {"--version", "en", 0, "quorvex 0.5.2 BETA"},
        {"-v", "de", 0, "quorvex 0.5.2 BETA"},
        {"--bogus", "en", 64, "quorvex: unknown option --bogus" + hint},
        {"--bogus", "de", 64, "quorvex: unbekannte Option --bogus. Mehr mit 'quorvex --help'."},
        {"-platform", "en", 64, "quorvex: -platform needs a value" + hint},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.args) + " (" + c.language + ")");
        const Outcome r = run(c.args, c.language);
        EXPECT_EQ(r.exitCode, c.exitCode);
        if (c.exitCode == 0) {
            EXPECT_EQ(firstLine(r.out), c.firstLine);
            EXPECT_EQ(r.err, "");
        } else {
            EXPECT_EQ(r.err, c.firstLine + "\n") << "one line";
            EXPECT_EQ(r.out, "");
        }
    }
    // The help names each option of its own.
    const std::string help = run("--help").out;
    for (const char* option : {"-h, --help", "-v, --version", "--  ", "-platform"})
        EXPECT_NE(help.find(option), std::string::npos) << option;
}

} // namespace
