#pragma once
// The files last opened or saved, newest first, kept in the program's settings for
// File > Open Recent, and the folder the open and save dialogs start in.

#include <QString>
#include <QStringList>

namespace RecentFiles {

inline constexpr int kMaxFiles = 10;

QStringList files();
// Puts a file first (once) and makes its folder the dialogs' starting folder.
void add(const QString& path);
void remove(const QString& path);
void clear();
// The folder of the last file opened or saved; the home folder before the first.
QString lastFolder();

} // namespace RecentFiles
