#pragma once
// The example projects that ship with the program, for File > Open Example: in "examples/" beside
// the program's folder in the build tree, and in "share/quorvex/examples" once installed.

#include <QString>
#include <QStringList>

// The folders the examples may lie in for a program in `programFolder`, in the order they are
// tried.
QStringList exampleFolders(const QString& programFolder);

// The project files (.qvxproj and .xml) of the first of `folders` that holds any, as absolute
// paths sorted by name; empty when none does.
QStringList exampleProjects(const QStringList& folders);

// The examples of the running program.
QStringList installedExampleProjects();
