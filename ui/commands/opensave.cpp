#include "ui/commands/opensave.h"

#include "engine/projectmodel.h"
#include "projectfile/projectreader.h"
#include "projectfile/projectwriter.h"
#include "texts/sprachmodul.h"
#include "ui/commands/menuitem.h"
#include "ui/commands/recentfiles.h"
#include "ui/commands/systemfilename.h"
#include "ui/commands/windowdrops.h"
#include "ui/controls/widgettext.h"
#include "ui/dialogs/progresswindow.h"
#include "ui/editcontroller.h"
#include "ui/projectview.h"
#include "ui/windowlayout.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QScreen>
#include <QScrollBar>
#include <QUndoStack>

namespace {

// While a file is read or written: the busy pointer, and the flag that keeps others out.
class Busy {
  public:
    explicit Busy(bool& flag) : flag_(flag) {
        flag_ = true;
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~Busy() {
        QApplication::restoreOverrideCursor();
        flag_ = false;
    }
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;

  private:
    bool& flag_;
};

// The two file types, project form first.
QStringList fileTypeFilters() {
    return {qs(SprachModul::dlgQVXProjectFileName()) + QStringLiteral(" (*.qvxproj)"),
            qs(SprachModul::dlgQVXXMLFileName()) + QStringLiteral(" (*.xml)")};
}

// The platform's dialog where it has one; Qt's own list is given room for all its columns.
void sizeForColumns(QFileDialog& d) {
    d.setViewMode(QFileDialog::Detail);
    QSize size = windowlayout::kFileDialogSize;
    if (const QScreen* screen = d.screen())
        size = size.boundedTo(screen->availableGeometry().size());
    d.resize(size);
}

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
    const QString filter =
        filters[suggested.endsWith(QLatin1String("xml"), Qt::CaseInsensitive) ? 1 : 0];
    d.selectNameFilter(filter);
    d.setDefaultSuffix(suffixFor(filter));
    QObject::connect(&d, &QFileDialog::filterSelected, &d,
                     [&d, suffixFor](const QString& f) { d.setDefaultSuffix(suffixFor(f)); });
    const QFileInfo s(suggested);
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
    static OpenSaveDialogs dialogs = OpenSaveDialogs::platform();
    return dialogs;
}

std::string fileSystemPath(const QString& path) {
    return systemFileName(path).toStdString();
}

// The first local file of a drag, if it carries one.
QString draggedFile(const QMimeData* data) {
    if (!data || !data->hasUrls()) return {};
    for (const QUrl& url : data->urls())
        if (url.isLocalFile()) return url.toLocalFile();
    return {};
}

} // namespace

QStringList OpenSave::openFilters() {
    const QStringList types = fileTypeFilters();
    return QStringList{qs(AppTexts::kFileTypeCalculations()) + QStringLiteral(" (*.qvxproj *.xml)")}
           << types << qs(SprachModul::dlgAllFiles()) + QStringLiteral(" (*)");
}

OpenSaveDialogs OpenSaveDialogs::platform() {
    return {platformOpenDialog, platformSaveDialog, &SaveChangesDialog::ask, platformMessage};
}

OpenSave::OpenSave(ProjectView& view, QWidget* window)
    : QObject(window), view_(view), window_(window) {
    setObjectName(QStringLiteral("OpenSave"));
    // Closing by any way (menu, keys, the title bar, quitting) passes the save-changes check.
    // Files dropped anywhere on the window, also on its fields, open: the drag events go to the
    // innermost widget that takes drops, so the filter watches the whole application.
    window_->setAcceptDrops(true);
    qApp->installEventFilter(this);
    // "Don't Save" at the end of a session holds only while nothing changes.
    connect(view_.edits().undoStack(), &QUndoStack::indexChanged, this,
            [this] { closeWithoutAsking_ = false; });
}

OpenSave::~OpenSave() = default;

OpenSaveDialogs OpenSave::setDialogs(OpenSaveDialogs dialogs) {
    return std::exchange(currentDialogs(), std::move(dialogs));
}

// --- Open ----------------------------------------------------------------------------------------

bool OpenSave::hasUnsavedChanges() const {
    return view_.edits().isModified();
}

bool OpenSave::openWithDialog() {
    const QString path = currentDialogs().chooseFileToOpen(window_, RecentFiles::lastFolder());
    if (path.isEmpty()) return false;
    return openFile(path, Unsaved::Ask);
}

bool OpenSave::openFile(const QString& path, Unsaved unsaved) {
    if (busy_) return false;
    const QString full = QFileInfo(path).absoluteFilePath();
    OpenSaveProject::LoadResult read;
    {
        const Busy busy(busy_);
        ProgressWindow progress(ProgressWindow::Kind::Load, window_);
        progress.setProgress(-1, QFileInfo(full).fileName());
        progress.showOver(window_);
        read = OpenSaveProject::readProjectFile(
            fileSystemPath(full), view_.project(), [&progress](int percent, std::string_view s) {
                progress.setProgress(percent, QString::fromUtf8(s.data(), qsizetype(s.size())));
            });
    }
    if (!read.ok()) {
        fail(openFailure(full, read.error));
        return false;
    }
    if (unsaved == Unsaved::Ask && !settleUnsavedChanges()) return false;
    takeProject(std::move(read.model), full);
    return true;
}

bool OpenSave::openRecent(const QString& path) {
    if (!QFileInfo::exists(path)) {
        RecentFiles::remove(path);
        fail(qs(SprachModul::msgRecentFileMissing()) + QStringLiteral(":\n") +
             QDir::toNativeSeparators(path));
        return false;
    }
    return openFile(path, Unsaved::Ask);
}

void OpenSave::takeProject(std::unique_ptr<ProjectModel> project, const QString& path) {
    view_.setProject(std::move(*project));
    showFile(path);
    view_.edits().markSaved();
}

void OpenSave::takeRecovered(ProjectModel project, const QString& originalPath,
                             const QString& title) {
    view_.setProject(std::move(project));
    filePath_ = originalPath;
    const QString shown = !title.isEmpty()          ? title
                          : !originalPath.isEmpty() ? QFileInfo(originalPath).fileName()
                                                    : qs(SprachModul::txtEmptyCalculation());
    window_->setWindowTitle(titleWithMark(shown));
    // No file holds these changes.
    view_.edits().markUnsaved();
}

// --- Save ----------------------------------------------------------------------------------------

bool OpenSave::save() {
    if (filePath_.isEmpty()) return saveAs();
    return write(filePath_, false);
}

bool OpenSave::saveAs() {
    const QString folder =
        filePath_.isEmpty() ? RecentFiles::lastFolder() : QFileInfo(filePath_).absolutePath();
    const QString path =
        currentDialogs().chooseFileToSave(window_, QDir(folder).filePath(documentTitle()));
    if (path.isEmpty()) return false;
    return write(QFileInfo(path).absoluteFilePath(), true);
}

bool OpenSave::write(const QString& path, bool saveAs) {
    using namespace OpenSaveProject;
    if (busy_) return false;
    const SaveKind kind = saveAs ? SaveKind::SaveAs : SaveKind::Save;
    const ProjectModel& m = view_.project();
    std::optional<std::string> error;
    if (!fileVariantFor(QFileInfo(path).fileName().toStdString())) {
        // An ending that names no form: the message, and nothing is written.
        error = saveProjectFile(m, fileSystemPath(path), kind, {});
    } else {
        const Busy busy(busy_);
        ProgressWindow progress(ProgressWindow::Kind::Save, window_);
        progress.setProgress(0, {});
        progress.showOver(window_);
        error = saveProjectFile(m, fileSystemPath(path), kind, currentDateText());
    }
    if (error) {
        fail(qs(*error));
        return false;
    }
    showFile(path);
    view_.edits().markSaved();
    return true;
}

// --- Unsaved changes -----------------------------------------------------------------------------

bool OpenSave::settleUnsavedChanges() {
    while (hasUnsavedChanges()) {
        QApplication::beep();
        switch (currentDialogs().askToSaveChanges(window_, documentTitle())) {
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
    closeWithoutAsking_ = settled;
    return settled;
}

// --- The window's title and file, messages -------------------------------------------------------

void OpenSave::showFile(const QString& path) {
    filePath_ = path;
    window_->setWindowTitle(titleWithMark(QFileInfo(path).fileName()));
    RecentFiles::add(path);
}

QString OpenSave::openFailure(const QString& path, const OpenSaveProject::LoadError& error) {
    // The message, then the file the command line names, with everything the command line says
    // about the cause (a parse error's own words too).
    QString text = qs(error.dialogText()) + QStringLiteral("\n\n") + QDir::toNativeSeparators(path);
    if (error.parseError && !error.detail.empty()) text += QStringLiteral("\n") + qs(error.detail);
    return text;
}

void OpenSave::fail(const QString& message) {
    QApplication::beep();
    currentDialogs().showMessage(window_, message);
}

QString OpenSave::documentTitle() const {
    return nameOfTitle(window_->windowTitle());
}

// --- Recent files --------------------------------------------------------------------------------

void OpenSave::fillRecentMenu(QMenu* menu) {
    menu->clear();
    const QString home = QDir::homePath();
    for (const QString& path : RecentFiles::files()) {
        QString shown = QDir::toNativeSeparators(path);
        if (path.startsWith(home + QLatin1Char('/')))
            shown = QStringLiteral("~") + shown.mid(home.size());
        QAction* a = menu->addAction(shown);
        // An "&" in a file name is no shortcut marker.
        a->setText(shown.replace(QLatin1Char('&'), QStringLiteral("&&")));
        keepWithoutMnemonic(a);
        connect(a, &QAction::triggered, this, [this, path] { openRecent(path); });
    }
    menu->addSeparator();
    QAction* clear = menu->addAction(qs(AppTexts::kMenuClearRecent()));
    clear->setObjectName(QStringLiteral("fileClearRecent"));
    clear->setEnabled(!RecentFiles::files().isEmpty());
    connect(clear, &QAction::triggered, this, [] { RecentFiles::clear(); });
}

// --- Events: closing and dropped files -----------------------------------------------------------

bool OpenSave::eventFilter(QObject* watched, QEvent* event) {
    if (dragTargetIn(window_, watched, event)) return handleDrop(static_cast<QDropEvent*>(event));
    if (event->type() != QEvent::Close || watched != window_) return false;
    if (!busy_ && (std::exchange(closeWithoutAsking_, false) || settleUnsavedChanges()))
        return false;
    event->ignore();
    return true;
}

bool OpenSave::handleDrop(QDropEvent* drop) {
    const QString file = draggedFile(drop->mimeData());
    if (file.isEmpty()) return false;
    // Opened once the drop is over: the drag's source is not kept waiting by the dialogs.
    takeDrop(drop, this, [this, file] { openFile(file, Unsaved::Ask); });
    return true;
}
