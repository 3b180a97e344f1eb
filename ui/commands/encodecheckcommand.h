#pragma once
// File > Check Encoded Files...: the files an encoder wrote, measured by the media helper
// (every packet read, in a process of its own, as ui/commands/mediareadjob.h runs it), set
// against the document's plan row by row in the result window (ui/dialogs/encodecheckwindow.h).
// Files come from the file dialog, a folder, a drop on the result window or a drop on the
// calculation window with Ctrl held. The check follows the project as it changes; files put on a
// row by hand stay there. Use Real Rates gives the checked rows the rates their files have, as
// one undo step. A batch still reading after half a second shows a progress window whose Cancel
// ends the helper at once and keeps what was measured before.

#include "engine/encodecheck.h"
#include "media/helperprocess.h"

#include <QObject>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <vector>

class Document;
class EncodeCheckWindow;
class MediaReadJob;
class QAction;
class QProgressDialog;
class QWidget;

class EncodeCheckCommand : public QObject {
    Q_OBJECT
  public:
    static constexpr int kProgressAfterMs = 500;

    // The command on `document`, its result window over `window`.
    EncodeCheckCommand(Document& document, QWidget* window);
    ~EncodeCheckCommand() override;

    QAction* menuItem() const { return item_; }

    // The dialog for files, or for a folder; the program shows the platform's, tests answer in
    // its place. Returns the previous one.
    enum class Choose { Files, Folder };
    using Dialog = std::function<QStringList(QWidget* parent, Choose what)>;
    static Dialog setDialog(Dialog dialog);

    // The menu item: shows the result window and asks for files.
    void checkWithDialog();
    // Shows the result window and measures the files, a folder's media files in its place; a
    // file checked before is measured again. False when nothing is read (no file, or a batch
    // is still being read).
    bool checkFiles(const QStringList& paths);
    bool reading() const;

    // Puts a file (as the system names it) on a row; -1: back to its name's row, if any.
    void assign(const std::string& file, int row);
    // Forgets every file.
    void clear();
    // One undo step; false (and a beep) when no checked row has all its video files.
    bool useRealRates();

    // The check as the result window shows it (while the window is closed, as it last showed it).
    const EncodeCheck& check() const { return check_; }
    // The result window, once shown.
    EncodeCheckWindow* resultWindow() const;

  signals:
    // A batch is over: measured, or cancelled.
    void batchEnded();

  private:
    void showResults();
    void recheck();
    void showProgress();
    void batchProgressed();
    void batchRead();
    void cancelBatch();
    void endBatch();
    void chooseAndCheck(Choose what);

    Document& document_;
    QWidget* window_;
    QAction* item_;
    QPointer<EncodeCheckWindow> results_;
    QPointer<MediaReadJob> job_;
    QPointer<QProgressDialog> progress_;
    QStringList batchFiles_; // as the system names them
    std::vector<media::MeasuredFile> measured_;
    std::vector<media::ProbeError> unreadable_;
    std::vector<FileAssignment> assignments_;
    EncodeCheck check_;
};
