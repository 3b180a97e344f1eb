#pragma once
// The command line of quorvex, read before the application object exists: --help and --version
// answer without a display, an unknown option is a usage error, and Qt's own options (-platform,
// -style, -session the session manager adds ...) are handed on to the application object.

#include <QStringList>

#include <optional>
#include <string>
#include <vector>

struct CommandLine {
    enum class Action { Run, Help, Version, UsageError };
    Action action = Action::Run;
    // The project files named, absolute (a name after "--" may start with "-"); the window opens
    // the first.
    QStringList files;
    // UsageError: what is wrong, in a few words.
    std::string error;
    // The program's name and Qt's options with their values, as the application object takes
    // them (argc and argv; the array ends with a null pointer). Both must outlive that object.
    int qtArgc = 0;
    std::vector<char*> qtArgv;
};

// Reads the arguments as the system gives them (argv[0] is the program).
CommandLine readCommandLine(int argc, char** argv);

// The help and version texts, in the user's language.
std::string commandLineHelp();
std::string commandLineVersion();

// What an action other than Run prints, and where, and the exit status (0, or 64 for a usage
// error); nothing for Run.
struct CommandLineAnswer {
    std::string text;
    bool toStandardError = false;
    int status = 0;
};
std::optional<CommandLineAnswer> answerOf(const CommandLine& command);
