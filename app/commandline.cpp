#include "app/commandline.h"

#include "common/displaytext.h"
#include "common/textutil.h"
#include "common/version.h"
#include "texts/sprachmodul.h"
#include "ui/commands/systemfilename.h"

#include <QCommandLineParser>
#include <QFileInfo>

#include <string_view>

namespace {

constexpr int kExitUsage = 64;
constexpr const char* kProgram = "quorvex";

// The options Qt's application object reads itself (QGuiApplication, QApplication and the X11
// platform's), with one dash or two; the session manager restarts the program with -session.
struct QtOption {
    const char* name;
    bool takesValue;
};
constexpr QtOption kQtOptions[] = {
    {"platform", true},
    {"platformpluginpath", true},
    {"platformtheme", true},
    {"plugin", true},
    {"qwindowgeometry", true},
    {"qwindowicon", true},
    {"qwindowtitle", true},
    {"session", true},
    {"display", true},
    {"geometry", true},
    {"title", true},
    {"icon", true},
    {"name", true},
    {"visual", true},
    {"style", true},
    {"stylesheet", true},
    {"qmljsdebugger", true},
    {"reverse", false},
    {"widgetcount", false},
    {"nograb", false},
    {"dograb", false},
    {"sync", false},
    {"testability", false},
};

const QtOption* qtOptionNamed(std::string_view name) {
    for (const QtOption& o : kQtOptions)
        if (name == o.name) return &o;
    return nullptr;
}

// An option's name as the parser reads it: without its dashes and without "=value".
std::string_view optionName(std::string_view token) {
    token.remove_prefix(token.rfind("--", 0) == 0 ? 2 : 1);
    return token.substr(0, token.find('='));
}

bool isOption(std::string_view token) {
    return token.size() > 1 && token[0] == '-';
}

// The option as typed, without its value, shown safely on a terminal.
std::string shownOption(std::string_view token) {
    return textutil::displayable(std::string(token.substr(0, token.find('='))),
                                 textutil::ShownIn::Terminal);
}

// Why the parser refused the arguments, said as the other usage errors are.
std::string refusal(const QCommandLineParser& parser, int argc, char** argv) {
    const QStringList unknown = parser.unknownOptionNames();
    for (int i = 1; i < argc && std::string_view(argv[i]) != "--"; ++i) {
        const std::string_view token = argv[i];
        if (!isOption(token)) continue;
        const std::string_view name = optionName(token);
        if (!unknown.isEmpty()) {
            // Decoded as the parser was given it.
            const QByteArray bytes(name.data(), static_cast<qsizetype>(name.size()));
            if (fileNameFromSystem(bytes) == unknown.first())
                return textutil::filled(CommandLineTexts::kUnknownOption(), {shownOption(token)});
            continue;
        }
        const QtOption* qt = qtOptionNamed(name);
        const bool inlineValue = token.find('=') != std::string_view::npos;
        if (inlineValue && !(qt && qt->takesValue))
            return textutil::filled(CommandLineTexts::kOptionTakesNoValue(), {shownOption(token)});
        if (qt && qt->takesValue && !inlineValue && i + 1 == argc)
            return textutil::filled(CommandLineTexts::kOptionNeedsValue(),
                                    {shownOption(token), CommandLineTexts::kValueName()});
    }
    return parser.errorText().toStdString();
}

// The arguments the application object is given: the program and Qt's options, each with its
// value, in their order.
void collectQtArguments(int argc, char** argv, CommandLine& out) {
    out.qtArgv.push_back(argv[0]);
    for (int i = 1; i < argc && std::string_view(argv[i]) != "--"; ++i) {
        const std::string_view token = argv[i];
        if (!isOption(token)) continue;
        const QtOption* qt = qtOptionNamed(optionName(token));
        if (!qt) continue;
        out.qtArgv.push_back(argv[i]);
        if (qt->takesValue && token.find('=') == std::string_view::npos && i + 1 < argc)
            out.qtArgv.push_back(argv[++i]);
    }
    out.qtArgc = static_cast<int>(out.qtArgv.size());
    out.qtArgv.push_back(nullptr);
}

} // namespace

CommandLine readCommandLine(int argc, char** argv) {
    CommandLine out;
    QStringList arguments;
    // The names as the system gives them: QCoreApplication::arguments() would lose the bytes of
    // a file name that are not UTF-8 (and there is no application object yet).
    for (int i = 0; i < argc; ++i) arguments << fileNameFromSystem(QByteArray(argv[i]));
    if (arguments.isEmpty()) arguments << QString::fromLatin1(kProgram);

    QCommandLineParser parser;
    // Qt's options are single-dash words (-platform, -style): read every word as one option.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help(
        QStringList{QStringLiteral("h"), QStringLiteral("help"), QStringLiteral("?")});
    const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")});
    parser.addOption(help);
    parser.addOption(version);
    for (const QtOption& o : kQtOptions) {
        QCommandLineOption option(QString::fromLatin1(o.name));
        if (o.takesValue) option.setValueName(QStringLiteral("value"));
        parser.addOption(option);
    }
    if (!parser.parse(arguments)) {
        out.action = CommandLine::Action::UsageError;
        out.error = refusal(parser, argc, argv);
        return out;
    }
    if (parser.isSet(help)) {
        out.action = CommandLine::Action::Help;
        return out;
    }
    if (parser.isSet(version)) {
        out.action = CommandLine::Action::Version;
        return out;
    }
    for (const QString& file : parser.positionalArguments())
        if (!file.isEmpty()) out.files << QFileInfo(file).absoluteFilePath();
    collectQtArguments(argc, argv, out);
    return out;
}

std::string commandLineHelp() {
    using namespace CommandLineTexts;
    auto line = [](std::string_view left, const std::string& help) {
        std::string s = "  " + std::string(left);
        s.resize(18, ' ');
        return s + help + "\n";
    };
    return textutil::filled(kWindowUsage(), {kProgram}) + "\n" + kWindowPurpose() + "\n\n" +
           kOptionsHeading() + "\n" + line("-h, --help", kOptionHelp()) +
           line("-v, --version", kOptionVersion()) + line("--", kOptionEndOfOptions()) + "\n" +
           kWindowQtOptions() + "\n";
}

std::string commandLineVersion() {
    return std::string(kProgram) + " " + Globals::myVersion + "\n" +
           CommandLineTexts::kLicenceLine() + "\n";
}

std::optional<CommandLineAnswer> answerOf(const CommandLine& command) {
    switch (command.action) {
    case CommandLine::Action::Run:
        return std::nullopt;
    case CommandLine::Action::Help:
        return CommandLineAnswer{commandLineHelp(), false, 0};
    case CommandLine::Action::Version:
        return CommandLineAnswer{commandLineVersion(), false, 0};
    case CommandLine::Action::UsageError:
        break;
    }
    // One line: what is wrong, and where to read how it is right.
    return CommandLineAnswer{std::string(kProgram) + ": " + command.error + ". " +
                                 textutil::filled(CommandLineTexts::kTryHelp(), {kProgram}) + "\n",
                             true, kExitUsage};
}
