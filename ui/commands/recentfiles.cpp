/*
 * Keeps the recent-files list and the dialogs' starting folder in the program's INI settings file.
 * Each call opens that file afresh, so no list is held in memory between calls. Every path is made
 * absolute and cleaned before it is stored or compared, and the list read back is trimmed to
 * kMaxFiles.
 */
#include "ui/commands/recentfiles.h"

#include "ui/preferences/programsettings.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace RecentFiles {
namespace {

const QString kFilesKey = QStringLiteral("RecentFiles/files");
const QString kFolderKey = QStringLiteral("RecentFiles/lastFolder");

QSettings programSettings() {
    return QSettings(programSettingsPath(), QSettings::IniFormat);
}

// Makes "docs/../a.qvx" and its absolute form the same string, so that removeAll in add and remove
// finds a file however its path was written.
QString normalised(const QString& path) {
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

// The list as kept, at most kMaxFiles long.
QStringList filesIn(const QSettings& settings) {
    QStringList list = settings.value(kFilesKey).toStringList();
    // A hand-edited file may hold empty entries or more than kMaxFiles of them; neither reaches
    // the menu.
    list.removeAll(QString());
    while (list.size() > kMaxFiles) list.removeLast();
    return list;
}

} // namespace

QStringList files() {
    return filesIn(programSettings());
}

// Each change reads and writes the settings once: the file is written when the object goes.
void add(const QString& path) {
    const QString p = normalised(path);
    QSettings settings = programSettings();
    QStringList list = filesIn(settings);
    // Removing before prepending keeps a file in the list once: [A, B, C] with B added becomes [B,
    // A, C].
    list.removeAll(p);
    list.prepend(p);
    while (list.size() > kMaxFiles) list.removeLast();
    settings.setValue(kFilesKey, list);
    settings.setValue(kFolderKey, QFileInfo(p).absolutePath());
}

void remove(const QString& path) {
    QSettings settings = programSettings();
    QStringList list = filesIn(settings);
    list.removeAll(normalised(path));
    settings.setValue(kFilesKey, list);
}

void clear() {
    programSettings().setValue(kFilesKey, QStringList());
}

QString lastFolder() {
    const QString folder = programSettings().value(kFolderKey).toString();
    // A stored folder that was deleted or emptied falls back to the home folder, so a dialog never
    // starts in a missing folder.
    return !folder.isEmpty() && QFileInfo(folder).isDir() ? folder : QDir::homePath();
}

} // namespace RecentFiles
