#pragma once
// File > Export Encoder Targets...: the planned rates of the rows with video, handed to an
// encoder as a CSV table, a JSON file, an ffmpeg script or a HandBrakeCLI script
// (engine/targetformats.h). A save dialog with one file type per format suggests a name beside
// the project's file; the file is written through the program's one safe output path, a script
// with its run bit. A project without a row to encode says so instead of writing an empty file.

#include "engine/targetformats.h"

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class Document;
class OpenSave;
class QWidget;

class TargetExport : public QObject {
    Q_OBJECT
  public:
    // The file chosen and the format of the file type chosen with it.
    struct Choice {
        QString path;
        TargetFormat format = TargetFormat::Csv;
    };
    // The save dialog: the choice, nothing when cancelled. The program shows the platform's;
    // tests answer in its place. `suggested` is a full path for the first format.
    using Dialog =
        std::function<std::optional<Choice>(QWidget* parent, const QString& projectPath)>;
    static Dialog setDialog(Dialog dialog);

    // The export of `document`'s project, its messages through `files`, over `window`.
    TargetExport(Document& document, OpenSave& files, QWidget* window);

    // The whole command; true when a file was written.
    bool exportTargets();

  private:
    Document& document_;
    OpenSave& files_;
    QWidget* window_;
};
