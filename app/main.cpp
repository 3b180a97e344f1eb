#include "app/app.h"
#include "app/commandline.h"

#include <cstdio>

int main(int argc, char** argv) {
    // Before the application object, which needs a display: --help, --version and usage errors
    // answer without one.
    CommandLine command = readCommandLine(argc, argv);
    if (const auto answer = answerOf(command)) {
        std::fputs(answer->text.c_str(), answer->toStandardError ? stderr : stdout);
        return answer->status;
    }
    App app(command.qtArgc, command.qtArgv.data());
    app.openWindow();
    app.offerRecovery();
    app.openArguments(command.files);
    return app.exec();
}
