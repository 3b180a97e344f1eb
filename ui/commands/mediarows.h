#pragma once
// File > Add Rows from Media Files... (Ctrl+Shift+M) and media files dropped on the window: one
// Video row per file after the current row, with the file's duration, video type, audio tracks,
// subtitle streams and aspect, as one undo step. The files are read by the media helper in a
// process of its own (ui/commands/mediareadjob.h): a file cannot stall or take down the window,
// which goes on answering while they are read. A batch that takes longer than half a second
// shows a progress window whose Cancel ends the helper at once and adds nothing. Files that
// cannot be read are listed in one message and add nothing; the notes of the mapping come in one
// message and stay with their rows (Row::mediaNotes) as their help text.

#include "media/helperprocess.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class Document;
class MediaReadJob;
class ProjectView;
class QAction;
class QProgressDialog;
class QWidget;
struct Row;

class MediaRowCommands : public QObject {
    Q_OBJECT
  public:
    // A batch still reading after this shows the progress window.
    static constexpr int kProgressAfterMs = 500;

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
    // The helper and its deadline; none: the program's own, beside this program. Tests put a
    // stand-in here. Returns the previous one.
    static std::optional<media::HelperCommand>
    setHelperCommand(std::optional<media::HelperCommand> command);

    bool addWithDialog();
    // Starts reading the files; their rows are added after the current row once every file is
    // read. False when nothing is read: too many rows, or a batch is still being read.
    bool addFiles(const QStringList& paths);
    // Whether a batch is being read.
    bool reading() const;

    // The notes of a row added from a media file, for its help text.
    static QString notesFor(const Row& row);

  signals:
    // A batch is over: read and its rows added, or cancelled.
    void batchEnded();

  private:
    void showProgress();
    void batchProgressed();
    void batchRead();
    void cancelBatch();
    void endBatch();

    Document& document_;
    ProjectView& view_;
    QWidget* window_;
    QAction* item_;
    QPointer<MediaReadJob> job_;
    QPointer<QProgressDialog> progress_;
    QStringList paths_; // of the batch, as the user gave them
};
