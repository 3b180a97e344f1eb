#include "app/app.h"
#include "ui/commands/systemfilename.h"

int main(int argc, char** argv) {
    App app(argc, argv);
    // The file names as the system gives them (QApplication has taken its own options out):
    // QCoreApplication::arguments() loses the bytes of a name that are not UTF-8.
    QStringList files;
    for (int i = 1; i < argc; ++i) files << fileNameFromSystem(QByteArray(argv[i]));
    app.openWindow();
    app.offerRecovery();
    app.openArguments(files);
    return app.exec();
}
