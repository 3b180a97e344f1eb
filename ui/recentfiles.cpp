/*
 * Keeps the recent-file list, newest first, and the folder of the last added file in QSettings.
 * Every read drops empty entries and anything beyond kMaxFiles.
 */
#include "ui/recentfiles.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace RecentFiles {
namespace {

const QString kFilesKey = QStringLiteral("RecentFiles/files");
const QString kFolderKey = QStringLiteral("RecentFiles/lastFolder");

QString normalised(const QString& path) {
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

void store(const QStringList& list) {
    QSettings().setValue(kFilesKey, list);
}

} // namespace

QStringList files() {
    QStringList list = QSettings().value(kFilesKey).toStringList();
    list.removeAll(QString());
    while (list.size() > kMaxFiles) list.removeLast();
    return list;
}

void add(const QString& path) {
    const QString p = normalised(path);
    QStringList list = files();
    // Removing before prepending moves a file opened again to the front without duplicating it:
    // [a, b, c] plus b gives [b, a, c].
    list.removeAll(p);
    list.prepend(p);
    while (list.size() > kMaxFiles) list.removeLast();
    store(list);
    QSettings().setValue(kFolderKey, QFileInfo(p).absolutePath());
}

void remove(const QString& path) {
    QStringList list = files();
    list.removeAll(normalised(path));
    store(list);
}

void clear() {
    store({});
}

QString lastFolder() {
    const QString folder = QSettings().value(kFolderKey).toString();
    // If the stored folder is empty or no longer a directory, the home folder is used.
    return !folder.isEmpty() && QFileInfo(folder).isDir() ? folder : QDir::homePath();
}

} // namespace RecentFiles
