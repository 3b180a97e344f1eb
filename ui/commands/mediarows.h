#pragma once
// File > Add Rows from Media Files... (Ctrl+Shift+M) and media files dropped on the window: one
// Video row per file after the current row, with the file's duration, video type, audio tracks
// and subtitle streams, as one undo step. The files are read by the media probe, which the window
// loads only now (media/probeplugin.h), behind a progress window with Cancel when there are more
// than a few. Files that cannot be read are listed in one message and add nothing; the notes of
// the mapping come in one message and stay in the new rows' help text for as long as the document
// lives (they are not part of the project file).

#include "engine/mediainfo.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <string>

class Document;
class ProjectView;
class QAction;
class QWidget;

class MediaRowCommands : public QObject {
    Q_OBJECT
  public:
    // More files than this read behind a progress window.
    static constexpr int kProgressFrom = 3;

    // The command on `document`, adding after the current row of `view` in `window`.
    MediaRowCommands(Document& document, ProjectView& view, QWidget* window);
    ~MediaRowCommands() override;

    QAction* menuItem() const { return item_; }

    // The file dialog for several files, then addFiles. The program shows the platform's;
    // tests answer in its place. Returns the previous dialog.
    using Dialog = std::function<QStringList(QWidget* parent)>;
    static Dialog setDialog(Dialog dialog);
    // The messages: files that cannot be read and refusals (`problem`), and the notes.
    using Message = std::function<void(QWidget* parent, const QString& text, bool problem)>;
    static Message setMessage(Message message);
    bool addWithDialog();
    // Reads the files and adds their rows after the current row. True when rows were added.
    bool addFiles(const QStringList& paths);

  private:
    // The probe of one file; nothing when the probe cannot be loaded (`why` says why).
    bool loadProbe(QString* why);

    Document& document_;
    ProjectView& view_;
    QWidget* window_;
    QAction* item_;
    std::function<void(const char*, media::ProbeResult*)> probe_;
};
