/*
 * Opens and saves a Document's project file, asks about unsaved changes and fills the recent files
 * menu. Dialogs and messages come from an OpenSaveDialogs held in a function-local static, which
 * tests swap with setDialogs. Reads and writes run under a Busy guard that sets busy_ and a wait
 * cursor, and any further open or write is refused while busy_ is set. openFile reads into a
 * separate model before asking about unsaved changes, so the project is replaced only after a
 * successful read and the user's consent. closeWithoutAsking_ carries a session-end answer to the
 * next close, as long as the undo stack stays where it was.
 */
#include "ui/commands/opensave.h"

#include "engine/projectmodel.h"
#include "projectfile/projectreader.h"
#include "projectfile/projectwriter.h"
#include "texts/sprachmodul.h"
#include "ui/commands/menuitem.h"
#include "ui/commands/recentfiles.h"
#include "ui/commands/systemfilename.h"
#include "ui/controls/widgettext.h"
#include "ui/dialogs/progresswindow.h"
#include "ui/document.h"
#include "ui/editcontroller.h"
#include "ui/windowlayout.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <QScreen>
#include <QUndoStack>

namespace {

// While a file is read or written: the busy pointer, and the flag that keeps others out.
class Busy {
  public:
    // Sets the flag and the wait cursor, and the destructor restores both. A message shown after
    // the guard's scope therefore appears with the normal cursor and with busy_ clear.
    explicit Busy(bool& flag) : flag_(flag) {
        flag_ = true;
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~Busy() {
        QApplication::restoreOverrideCursor();
        flag_ = false;
    }
    // A copy would restore the cursor and clear the flag twice.
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;

  private:
    bool& flag_;
};

// The two file types, project form first.
QStringList fileTypeFilters() {
    // Order matters: index 0 is the project form and index 1 the XML form, which the save dialog
    // relies on.
    return {qs(SprachModul::dlgQVXProjectFileName()) + QStringLiteral(" (*.qvxproj)"),
            qs(SprachModul::dlgQVXXMLFileName()) + QStringLiteral(" (*.xml)")};
}

// The platform's dialog where it has one; Qt's own list is given room for all its columns.
void sizeForColumns(QFileDialog& d) {
    d.setViewMode(QFileDialog::Detail);
    // kFileDialogSize, shrunk to the available area of the dialog's screen when it has one.
    QSize size = windowlayout::kFileDialogSize;
    if (const QScreen* screen = d.screen())
        size = size.boundedTo(screen->availableGeometry().size());
    d.resize(size);
}

// Returns an empty string on cancel, which openWithDialog takes as nothing to open.
QString platformOpenDialog(QWidget* parent, const QString& folder) {
    QFileDialog d(parent, qs(SprachModul::DlgOpenTitle()), folder);
    d.setAcceptMode(QFileDialog::AcceptOpen);
    d.setFileMode(QFileDialog::ExistingFile);
    d.setNameFilters(OpenSave::openFilters());
    sizeForColumns(d);
    d.setLabelText(QFileDialog::FileName, qs(SprachModul::DlgOpenPromptText()));
    if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty()) return {};
    return d.selectedFiles().first();
}

QString platformSaveDialog(QWidget* parent, const QString& suggested) {
    QFileDialog d(parent, qs(SprachModul::DlgSaveAsTitle()));
    d.setAcceptMode(QFileDialog::AcceptSave);
    d.setFileMode(QFileDialog::AnyFile);
    const QStringList filters = fileTypeFilters();
    d.setNameFilters(filters);
    sizeForColumns(d);
    d.setLabelText(QFileDialog::FileName, qs(SprachModul::DlgSaveAsPromptText()));
    // A name typed without an ending takes the ending of the chosen type.
    const auto suffixFor = [filters](const QString& filter) {
        return filter == filters[1] ? QStringLiteral("xml") : QStringLiteral("qvxproj");
    };
    // The suggested name picks the starting type, ignoring case. "plan.xml" starts on the XML
    // filter, while "plan" or "plan.qvxproj" starts on the project filter.
    const QString filter =
        filters[suggested.endsWith(QLatin1String("xml"), Qt::CaseInsensitive) ? 1 : 0];
    d.selectNameFilter(filter);
    d.setDefaultSuffix(suffixFor(filter));
    // Choosing another type changes the ending added to a name typed without one.
    QObject::connect(&d, &QFileDialog::filterSelected, &d,
                     [&d, suffixFor](const QString& f) { d.setDefaultSuffix(suffixFor(f)); });
    const QFileInfo s(suggested);
    // The suggested path gives the dialog both its folder and its preselected file name.
    d.setDirectory(s.absolutePath());
    d.selectFile(s.fileName());
    if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty()) return {};
    return d.selectedFiles().first();
}

void platformMessage(QWidget* parent, const QString& message) {
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Quorvex"), message, QMessageBox::Ok,
                    parent);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

OpenSaveDialogs& currentDialogs() {
    // Initialized with the platform dialogs on first use; setDialogs replaces it.
    static OpenSaveDialogs dialogs = OpenSaveDialogs::platform();
    return dialogs;
}

std::string fileSystemPath(const QString& path) {
    return systemFileName(path).toStdString();
}

} // namespace

QStringList OpenSave::openFilters() {
    const QStringList types = fileTypeFilters();
    // The combined filter comes first, so the open dialog starts showing both project forms.
    return QStringList{qs(AppTexts::kFileTypeCalculations()) + QStringLiteral(" (*.qvxproj *.xml)")}
           << types << qs(SprachModul::dlgAllFiles()) + QStringLiteral(" (*)");
}

OpenSaveDialogs OpenSaveDialogs::platform() {
    return {platformOpenDialog, platformSaveDialog, &SaveChangesDialog::ask, platformMessage};
}

OpenSave::OpenSave(Document& document, QWidget* window)
    : QObject(window), document_(document), window_(window) {
    setObjectName(QStringLiteral("OpenSave"));
    // "Don't Save" at the end of a session holds only while nothing changes.
    connect(document_.edits().undoStack(), &QUndoStack::indexChanged, this,
            [this] { closeWithoutAsking_ = false; });
}

OpenSave::~OpenSave() = default;

OpenSaveDialogs OpenSave::setDialogs(OpenSaveDialogs dialogs) {
    // Returns the previous dialogs so that a test can restore them.
    return std::exchange(currentDialogs(), std::move(dialogs));
}

// --- Open ----------------------------------------------------------------------------------------

bool OpenSave::openWithDialog() {
    const QString path = currentDialogs().chooseFileToOpen(window_, RecentFiles::lastFolder());
    // An empty path means the dialog was cancelled.
    if (path.isEmpty()) return false;
    return openFile(path, Unsaved::Ask);
}

bool OpenSave::openFile(const QString& path, Unsaved unsaved) {
    // A read or write already in progress refuses this one.
    if (busy_) return false;
    // Made absolute so that the document and the recent list hold one form of the path.
    const QString full = QFileInfo(path).absoluteFilePath();
    OpenSaveProject::LoadResult read;
    {
        // Busy and the progress window live only in this block. Both are gone before a failure
        // message or the unsaved-changes question appears.
        const Busy busy(busy_);
        ProgressWindow progress(ProgressWindow::Kind::Load, window_);
        progress.setProgress(-1, QFileInfo(full).fileName());
        progress.showOver(window_);
        read = OpenSaveProject::readProjectFile(
            fileSystemPath(full), document_.project(),
            [&progress](int percent, std::string_view s) {
                progress.setProgress(percent, QString::fromUtf8(s.data(), qsizetype(s.size())));
            });
    }
    // A failed read leaves the open project and its file untouched.
    if (!read.ok()) {
        fail(openFailure(full, read.error));
        return false;
    }
    // Asked only after a successful read; Cancel here throws away the new model and keeps the
    // current project.
    if (unsaved == Unsaved::Ask && !settleUnsavedChanges()) return false;
    document_.replaceProject(std::move(*read.model));
    document_.setFile(full);
    RecentFiles::add(full);
    return true;
}

bool OpenSave::openRecent(const QString& path) {
    // A recent file that no longer exists is dropped from the list and reported, and no read is
    // attempted.
    if (!QFileInfo::exists(path)) {
        RecentFiles::remove(path);
        fail(qs(SprachModul::msgRecentFileMissing()) + QStringLiteral(":\n") +
             QDir::toNativeSeparators(path));
        return false;
    }
    return openFile(path, Unsaved::Ask);
}

// --- Save ----------------------------------------------------------------------------------------

bool OpenSave::save() {
    // A document that was never saved goes through Save As.
    if (document_.filePath().isEmpty()) return saveAs();
    return write(document_.filePath(), false);
}

bool OpenSave::saveAs() {
    const QString file = document_.filePath();
    // Starts in the current file's folder, or else the last folder used, and suggests the
    // document's name there.
    const QString folder =
        file.isEmpty() ? RecentFiles::lastFolder() : QFileInfo(file).absolutePath();
    const QString path =
        currentDialogs().chooseFileToSave(window_, QDir(folder).filePath(document_.name()));
    if (path.isEmpty()) return false;
    return write(QFileInfo(path).absoluteFilePath(), true);
}

bool OpenSave::write(const QString& path, bool saveAs) {
    using namespace OpenSaveProject;
    if (busy_) return false;
    const SaveKind kind = saveAs ? SaveKind::SaveAs : SaveKind::Save;
    const ProjectModel& m = document_.project();
    std::optional<std::string> error;
    // The form is decided by the file name's ending alone.
    if (!fileVariantFor(QFileInfo(path).fileName().toStdString())) {
        // An ending that names no form: the message, and nothing is written.
        error = saveProjectFile(m, fileSystemPath(path), kind, {});
    } else {
        const Busy busy(busy_);
        ProgressWindow progress(ProgressWindow::Kind::Save, window_);
        progress.setProgress(0, {});
        progress.showOver(window_);
        // Only a real write runs under Busy with a progress window and gets the date text.
        error = saveProjectFile(m, fileSystemPath(path), kind, currentDateText());
    }
    // On failure the document keeps its old file path and the recent list is unchanged.
    if (error) {
        fail(qs(*error));
        return false;
    }
    document_.setFile(path);
    RecentFiles::add(path);
    return true;
}

// --- Unsaved changes -----------------------------------------------------------------------------

bool OpenSave::settleUnsavedChanges() {
    // Loops until nothing is unsaved. For example, Save followed by a cancelled Save As leaves the
    // changes in place, so the question comes again.
    while (document_.isModified()) {
        QApplication::beep();
        switch (currentDialogs().askToSaveChanges(window_, document_.name())) {
        case SaveChangesAnswer::DontSave:
            return true;
        case SaveChangesAnswer::Cancel:
            return false;
        case SaveChangesAnswer::Save:
            // A save that was cancelled or failed leaves the changes unsaved: ask again.
            save();
            break;
        }
    }
    return true;
}

bool OpenSave::settleForSessionEnd() {
    const bool settled = settleUnsavedChanges();
    // Remembered so that the close following a session end does not ask a second time.
    closeWithoutAsking_ = settled;
    return settled;
}

bool OpenSave::mayClose() {
    // Refused while busy. The remembered answer is used at most once, because exchange clears it
    // as it is read.
    return !busy_ && (std::exchange(closeWithoutAsking_, false) || settleUnsavedChanges());
}

// --- Messages ------------------------------------------------------------------------------------

QString OpenSave::openFailure(const QString& path, const OpenSaveProject::LoadError& error) {
    // The message, then the file the command line names, with everything the command line says
    // about the cause (a parse error's own words too).
    QString text = qs(error.dialogText()) + QStringLiteral("\n\n") + QDir::toNativeSeparators(path);
    // The extra detail line is added only for parse errors that carry one.
    if (error.parseError && !error.detail.empty()) text += QStringLiteral("\n") + qs(error.detail);
    return text;
}

void OpenSave::fail(const QString& message) {
    showFailure(window_, message);
}

void OpenSave::showFailure(QWidget* parent, const QString& message) {
    // Beeps, then shows the message over parent through the current dialogs.
    QApplication::beep();
    currentDialogs().showMessage(parent, message);
}

// --- Recent files --------------------------------------------------------------------------------

void OpenSave::fillRecentMenu(QMenu* menu) {
    // Rebuilt from RecentFiles each time the menu is filled.
    menu->clear();
    const QString home = QDir::homePath();
    for (const QString& path : RecentFiles::files()) {
        QString shown = QDir::toNativeSeparators(path);
        // A path under the home folder is shown with "~", so home plus "/work/a.qvxproj" reads
        // "~/work/a.qvxproj".
        if (path.startsWith(home + QLatin1Char('/')))
            shown = QStringLiteral("~") + shown.mid(home.size());
        QAction* a = menu->addAction(shown);
        // An "&" in a file name is no shortcut marker.
        a->setText(shown.replace(QLatin1Char('&'), QStringLiteral("&&")));
        keepWithoutMnemonic(a);
        // The stored path is captured, not the shortened text shown in the menu.
        connect(a, &QAction::triggered, this, [this, path] { openRecent(path); });
    }
    menu->addSeparator();
    QAction* clear = menu->addAction(qs(AppTexts::kMenuClearRecent()));
    clear->setObjectName(QStringLiteral("fileClearRecent"));
    // Disabled while the list is empty; the separator is added in either case.
    clear->setEnabled(!RecentFiles::files().isEmpty());
    connect(clear, &QAction::triggered, this, [] { RecentFiles::clear(); });
}
