#include "ui/preferences/programsettings.h"

#include "prefs/prefsfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

QString configFolder() {
    const std::string prefs = prefsFilePath();
    if (!prefs.empty()) return QFileInfo(QString::fromStdString(prefs)).absolutePath();
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/quorvex");
}

void moveOldSettings(const QString& to) {
    const QString from = oldProgramSettingsPath();
    if (QFileInfo::exists(to) || !QFileInfo::exists(from)) return;
    if (!QDir().mkpath(QFileInfo(to).absolutePath()) || !QFile::copy(from, to)) return;
    // Only once the copy is there does the old file go, and its folder if nothing else is in it.
    if (QFile::remove(from)) QDir().rmdir(QFileInfo(from).absolutePath());
}

} // namespace

QString oldProgramSettingsPath() {
    return QFileInfo(configFolder()).absolutePath() + QStringLiteral("/Quorvex/Quorvex.conf");
}

QString programSettingsPath() {
    const QString path = configFolder() + QStringLiteral("/quorvex.conf");
    moveOldSettings(path);
    return path;
}
