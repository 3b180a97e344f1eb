/*
 * Finds the shipped example projects by trying candidate folders relative to the program's own
 * folder and taking the first one that holds any project files.
 */
#include "ui/commands/exampleprojects.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#ifndef QUORVEX_EXAMPLES_FROM_PROGRAM
// A build may define another path; the default is resolved against the program folder, so a
// program in /p/bin finds /p/share/quorvex/examples.
#define QUORVEX_EXAMPLES_FROM_PROGRAM "../share/quorvex/examples"
#endif

QStringList exampleFolders(const QString& programFolder) {
    const QDir dir(programFolder);
    // The build tree keeps the examples beside bin/; an installation under share/.
    return {QDir::cleanPath(dir.filePath(QStringLiteral("../examples"))),
            QDir::cleanPath(dir.filePath(QStringLiteral(QUORVEX_EXAMPLES_FROM_PROGRAM)))};
}

QStringList exampleProjects(const QStringList& folders) {
    for (const QString& folder : folders) {
        const QFileInfoList found =
            QDir(folder).entryInfoList({QStringLiteral("*.qvxproj"), QStringLiteral("*.xml")},
                                       QDir::Files | QDir::Readable, QDir::Name | QDir::IgnoreCase);
        QStringList paths;
        for (const QFileInfo& f : found) paths << f.absoluteFilePath();
        // A folder without project files falls through to the next, so the build tree's folder is
        // used only when it holds examples.
        if (!paths.isEmpty()) return paths;
    }
    return {};
}

QStringList installedExampleProjects() {
    return exampleProjects(exampleFolders(QCoreApplication::applicationDirPath()));
}
