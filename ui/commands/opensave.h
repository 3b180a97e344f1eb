#pragma once
// Opening and saving the window's calculation: the open and save dialogs, the progress windows,
// the question before unsaved changes are closed or replaced, the window's title and file, the
// recent files and files dropped on the window. A file replaces the calculation only when it was
// read completely, and every failure leaves the window as it was: its project, rows, title, file
// and unsaved-changes mark.

#include "ui/dialogs/savechangesdialog.h"

#include "engine/projectmodel.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class ProjectView;
namespace OpenSaveProject {
struct LoadError;
}
class QMenu;
class QDropEvent;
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
    // The workflow of the project `view` shows in `window`, whose title and unsaved-changes
    // mark it keeps, whose closing it checks and onto which files may be dropped.
    OpenSave(ProjectView& view, QWidget* window);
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

    // The Open dialog's file types: both forms of a calculation first, then each form, then
    // every file.
    static QStringList openFilters();
    // The message of a file that could not be opened: the message, the file, and why.
    static QString openFailure(const QString& path, const OpenSaveProject::LoadError& error);

    // A calculation recovered after a crash: it shows with `title`, marked modified, and Save
    // writes to `originalPath` (Save As when that is empty).
    void takeRecovered(ProjectModel project, const QString& originalPath, const QString& title);

    // The calculation's name in the title bar, without the unsaved-changes mark.
    QString documentTitle() const;
    // Tells the user of a failure (a beep and the message).
    void fail(const QString& message);

    // Fills File > Open Recent: one item per file, newest first, then "Clear Menu".
    void fillRecentMenu(QMenu* menu);

    // The project's file; empty until the project is saved or opened.
    const QString& filePath() const { return filePath_; }
    // Whether the project has changes that are not saved.
    bool hasUnsavedChanges() const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    bool write(const QString& path, bool saveAs);
    void takeProject(std::unique_ptr<ProjectModel> project, const QString& path);
    void showFile(const QString& path);
    bool handleDrop(QDropEvent* drop);

    ProjectView& view_;
    QWidget* window_;
    QString filePath_;
    bool closeWithoutAsking_ = false;
    // A file is being read or written: the progress window lets the event loop run, and nothing
    // may close the window or start another read or write meanwhile.
    bool busy_ = false;
};
