// Prints the MIME type Qt's QMimeDatabase gives each file named, one line each ("FILE TYPE"), so
// that a test can ask it under the XDG_DATA_DIRS of its choice.

#include <QMimeDatabase>
#include <QString>

#include <cstdio>

int main(int argc, char** argv) {
    const QMimeDatabase db;
    for (int i = 1; i < argc; ++i)
        std::printf("%s %s\n", argv[i],
                    qPrintable(db.mimeTypeForFile(QString::fromLocal8Bit(argv[i])).name()));
    return 0;
}
