#pragma once
// Opening and saving a window's document: the open and save dialogs, the progress windows, the
// question before unsaved changes are closed or replaced, and the recent files. A file replaces
// the calculation only when it was read completely, and every failure leaves the document as it
// was: its project, file, name and unsaved-changes mark.

#include "ui/dialogs/savechangesdialog.h"

#include "engine/projectmodel.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class Document;
namespace OpenSaveProject {
struct LoadError;
}
class QMenu;
class QWidget;

// The dialogs of the workflow. The program shows the platform's; tests answer in their place.
struct OpenSaveDialogs {
    // The file to open, starting in `folder`; empty when cancelled.
    std::function<QString(QWidget* parent, const QString& folder)> chooseFileToOpen;
    // The file to save to, suggesting `suggested` (a full path); empty when cancelled.
    std::function<QString(QWidget* parent, const QString& suggested)> chooseFileToSave;
    // Whether to save the changes of the calculation titled `title`.
    std::function<SaveChangesAnswer(QWidget* parent, const QString& title)> askToSaveChanges;
    // The message of a failure.
    std::function<void(QWidget* parent, const QString& message)> showMessage;

    static OpenSaveDialogs platform();
};

class OpenSave : public QObject {
    Q_OBJECT
  public:
    // The workflow of `document`, whose dialogs and messages show over `window` (their parent).
    OpenSave(Document& document, QWidget* window);
    ~OpenSave() override;

    // The dialogs every window's workflow uses from now on; returns the previous ones.
    static OpenSaveDialogs setDialogs(OpenSaveDialogs dialogs);

    // What opening a file does with unsaved changes of the calculation it replaces.
    enum class Unsaved { Ask, Replace };

    // File > Open...: the open dialog, then openFile.
    bool openWithDialog();
    // Reads the file; once it is read completely and the unsaved changes are settled, it
    // replaces the calculation. `Replace` is for a window that has nothing to lose.
    bool openFile(const QString& path, Unsaved unsaved = Unsaved::Ask);
    // An item of File > Open Recent: a file that no longer exists leaves the list with a message.
    bool openRecent(const QString& path);
    // File > Save: to the calculation's file, or Save As when it has none.
    bool save();
    // File > Save As...
    bool saveAs();
    // Before the calculation is closed or replaced: asks while it has unsaved changes. True when
    // it may go (saved, or the user chose not to save); false for Cancel.
    bool settleUnsavedChanges();
    // The session ends (logout): asked once; "Don't Save" lets the window close without asking
    // again unless the calculation changes meanwhile.
    bool settleForSessionEnd();
    // The window is about to close: false while a file is read or written, or when the user
    // cancels the question about unsaved changes.
    bool mayClose();

    // The Open dialog's file types: both forms of a calculation first, then each form, then
    // every file.
    static QStringList openFilters();
    // The message of a file that could not be opened: the message, the file, and why.
    static QString openFailure(const QString& path, const OpenSaveProject::LoadError& error);

    // Tells the user of a failure (a beep and the message), over the window or `parent`.
    void fail(const QString& message);
    static void showFailure(QWidget* parent, const QString& message);

    // Fills File > Open Recent: one item per file, newest first, then "Clear Menu".
    void fillRecentMenu(QMenu* menu);

  private:
    bool write(const QString& path, bool saveAs);

    Document& document_;
    QWidget* window_;
    bool closeWithoutAsking_ = false;
    // A file is being read or written: the progress window lets the event loop run, and nothing
    // may close the window or start another read or write meanwhile.
    bool busy_ = false;
};
