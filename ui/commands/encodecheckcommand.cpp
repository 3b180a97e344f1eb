/*
 * Runs the encode check for one document. The menu item or the result window supplies paths,
 * checkFiles turns them into a list of distinct files and hands it to a MediaReadJob, and
 * batchRead folds the results into the measured and unreadable lists before endBatch removes the
 * job. A non-null job_ is the only reading state: while it is set, new batches are refused with a
 * beep and the menu item is disabled. recheck recomputes check_ from the project, the measurements
 * and the hand assignments, but only while the result window is visible or a batch reads.
 */
#include "ui/commands/encodecheckcommand.h"

#include "engine/projectmodel.h"
#include "media/mediaendings.h"
#include "print/reportrender.h"
#include "texts/sprachmodul.h"
#include "ui/commands/mediareadjob.h"
#include "ui/commands/menuitem.h"
#include "ui/commands/recentfiles.h"
#include "ui/commands/systemfilename.h"
#include "ui/controls/widgettext.h"
#include "ui/dialogs/encodecheckwindow.h"
#include "ui/document.h"
#include "ui/editcontroller.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QProgressDialog>
#include <QTimer>

#include <algorithm>
#include <filesystem>

namespace {

using namespace CheckTexts;

// The platform dialog behind currentDialog: a chosen folder becomes a one-element list, and a
// cancelled dialog of either kind yields an empty list, which chooseAndCheck treats as nothing to
// do.
QStringList platformDialog(QWidget* parent, EncodeCheckCommand::Choose what) {
    if (what == EncodeCheckCommand::Choose::Folder) {
        const QString folder = QFileDialog::getExistingDirectory(parent, qs(kFolderDialogTitle()),
                                                                 RecentFiles::lastFolder());
        return folder.isEmpty() ? QStringList() : QStringList{folder};
    }
    return QFileDialog::getOpenFileNames(parent, qs(kWindowTitle()), RecentFiles::lastFolder(),
                                         mediaFilesFilter());
}

// A function-local static holds the dialog, so setDialog swaps it for every command at once, and
// it starts as the platform dialog on first use.
EncodeCheckCommand::Dialog& currentDialog() {
    static EncodeCheckCommand::Dialog dialog = platformDialog;
    return dialog;
}

// The files to measure, each once and as the system names it: a folder's media files in its
// place.
std::vector<std::string> filesOf(const QStringList& paths) {
    // Files are compared as strings and kept in order of first appearance, so the same path named
    // twice is measured once.
    std::vector<std::string> files;
    const auto add = [&files](std::string f) {
        if (std::find(files.begin(), files.end(), f) == files.end()) files.push_back(std::move(f));
    };
    for (const QString& p : paths) {
        std::string path = systemFileName(p).toStdString();
        // The error_code overload keeps a missing or unreadable path from throwing; is_directory
        // then returns false and the path is added as a file for the helper to report.
        std::error_code error;
        if (std::filesystem::is_directory(path, error))
            for (std::string& f : media::mediaFilesInFolder(path)) add(std::move(f));
        else
            add(std::move(path));
    }
    return files;
}

// Removes every entry for a path; FileAssignment keeps its path in `file`, the measurement types
// in `path`, and the field is chosen at compile time.
template <typename Item> void forget(std::vector<Item>& items, const std::string& path) {
    std::erase_if(items, [&path](const Item& i) {
        if constexpr (std::is_same_v<Item, FileAssignment>)
            return i.file == path;
        else
            return i.path == path;
    });
}

} // namespace

EncodeCheckCommand::EncodeCheckCommand(Document& document, QWidget* window)
    : QObject(window), document_(document), window_(window) {
    setObjectName(QStringLiteral("EncodeCheckCommand"));
    item_ = makeMenuItem(this, "fileCheckEncodes", kMenuCheckEncodes());
    connect(item_, &QAction::triggered, this, &EncodeCheckCommand::checkWithDialog);
    // The check follows the plan: an edit, an undo or another project changes what it compares.
    connect(&document_, &Document::changed, this, &EncodeCheckCommand::recheck);
    connect(&document_, &Document::projectReplaced, this, &EncodeCheckCommand::recheck);
    connect(&document_, &Document::nameChanged, this, &EncodeCheckCommand::recheck);
}

// The helper of a batch still being read ends with the window.
EncodeCheckCommand::~EncodeCheckCommand() = default;

EncodeCheckWindow* EncodeCheckCommand::resultWindow() const {
    return results_;
}

EncodeCheckCommand::Dialog EncodeCheckCommand::setDialog(Dialog dialog) {
    return std::exchange(currentDialog(), std::move(dialog));
}

// Creates the result window once and wires its requests back to this command; results_ is a
// QPointer, so if the window is destroyed the next call builds and wires a new one.
void EncodeCheckCommand::showResults() {
    if (!results_) {
        results_ = new EncodeCheckWindow(report::localeDecimalSeparator(), window_);
        connect(results_, &EncodeCheckWindow::addFilesRequested, this,
                [this] { chooseAndCheck(Choose::Files); });
        connect(results_, &EncodeCheckWindow::addFolderRequested, this,
                [this] { chooseAndCheck(Choose::Folder); });
        connect(results_, &EncodeCheckWindow::filesDropped, this, &EncodeCheckCommand::checkFiles);
        connect(results_, &EncodeCheckWindow::rowChosen, this,
                [this](const QByteArray& file, int row) { assign(file.toStdString(), row); });
        connect(results_, &EncodeCheckWindow::useRealRatesRequested, this,
                &EncodeCheckCommand::useRealRates);
        connect(results_, &EncodeCheckWindow::clearRequested, this, &EncodeCheckCommand::clear);
    }
    results_->setReading(reading());
    results_->show();
    // recheck runs after show() because it skips a hidden window; showing is what brings a window
    // that missed edits while closed up to date.
    recheck();
    results_->raise();
    results_->activateWindow();
}

void EncodeCheckCommand::checkWithDialog() {
    showResults();
    if (!reading()) chooseAndCheck(Choose::Files);
}

void EncodeCheckCommand::chooseAndCheck(Choose what) {
    // The dialog sits over the result window once it exists, otherwise over the calculation
    // window.
    const QStringList paths =
        currentDialog()(results_ ? static_cast<QWidget*>(results_) : window_, what);
    if (!paths.isEmpty()) checkFiles(paths);
}

bool EncodeCheckCommand::reading() const {
    return job_ != nullptr;
}

bool EncodeCheckCommand::checkFiles(const QStringList& paths) {
    showResults();
    // Only one batch at a time: job_ stays set until endBatch clears it.
    if (reading()) {
        QApplication::beep();
        return false;
    }
    std::vector<std::string> files = filesOf(paths);
    if (files.empty()) {
        QApplication::beep();
        return false;
    }
    // batchFiles_ keeps the display form of each file, in the helper's reading order, for the
    // progress label.
    batchFiles_.clear();
    for (const std::string& f : files)
        batchFiles_ << fileNameFromSystem(QByteArray::fromStdString(f));
    job_ = new MediaReadJob(MediaReadJob::helperCommand(),
                            media::HelperBatch(media::Operation::Measure, std::move(files)), this);
    connect(job_, &MediaReadJob::progressed, this, &EncodeCheckCommand::batchProgressed);
    connect(job_, &MediaReadJob::finished, this, &EncodeCheckCommand::batchRead);
    item_->setEnabled(false);
    results_->setReading(true);
    // The progress window appears only if the batch still reads after kProgressAfterMs;
    // showProgress returns at once when the batch has already ended.
    QTimer::singleShot(kProgressAfterMs, this, &EncodeCheckCommand::showProgress);
    job_->start();
    return true;
}

void EncodeCheckCommand::showProgress() {
    if (!reading() || progress_) return;
    // Not modal: the windows go on answering while the files are read.
    progress_ = new QProgressDialog(results_ ? static_cast<QWidget*>(results_) : window_);
    progress_->setObjectName(QStringLiteral("CheckProgress"));
    progress_->setWindowTitle(qs(kWindowTitle()));
    progress_->setCancelButtonText(qs(MediaTexts::kProgressCancel()));
    // One large file shows that it is being read; several, how many are.
    progress_->setRange(0, batchFiles_.size() > 1 ? int(batchFiles_.size()) : 0);
    // With automatic reset and close off, reaching the maximum neither resets nor hides the
    // dialog; endBatch removes it.
    progress_->setAutoReset(false);
    progress_->setAutoClose(false);
    progress_->setWindowModality(Qt::NonModal);
    connect(progress_, &QProgressDialog::canceled, this, &EncodeCheckCommand::cancelBatch);
    batchProgressed();
    progress_->show();
}

void EncodeCheckCommand::batchProgressed() {
    if (!progress_ || !job_) return;
    // The position is clamped to the last index, so once every file is read the label still names
    // one: with 4 files, position 4 gives min(4, 3) = 3 and shows 4 of 4.
    const std::size_t at = std::min(job_->batch().position(), job_->batch().size() - 1);
    progress_->setLabelText(qs(kProgressReading())
                                .arg(at + 1)
                                .arg(batchFiles_.size())
                                .arg(QFileInfo(batchFiles_[qsizetype(at)]).fileName()));
    if (progress_->maximum() > 0) progress_->setValue(int(job_->batch().position()));
}

void EncodeCheckCommand::cancelBatch() {
    // Cancel ends the helper and the batch; measured_ keeps what it held, since only batchRead
    // adds to it.
    if (job_) job_->cancel();
    endBatch();
}

void EncodeCheckCommand::endBatch() {
    // deleteLater, because this runs from a signal of the job or of the progress dialog itself.
    if (job_) job_->deleteLater();
    job_ = nullptr;
    if (progress_) progress_->deleteLater();
    progress_ = nullptr;
    item_->setEnabled(true);
    if (results_) results_->setReading(false);
    recheck();
    emit batchEnded();
}

void EncodeCheckCommand::batchRead() {
    // A file measured again replaces what it held before.
    for (media::MeasureResult& r : media::measureResults(job_->batch())) {
        if (auto* error = std::get_if<media::ProbeError>(&r)) {
            forget(measured_, error->path);
            forget(unreadable_, error->path);
            unreadable_.push_back(std::move(*error));
        } else {
            auto& file = std::get<media::MeasuredFile>(r);
            forget(measured_, file.path);
            forget(unreadable_, file.path);
            measured_.push_back(std::move(file));
        }
    }
    endBatch();
}

void EncodeCheckCommand::assign(const std::string& file, int row) {
    // Any earlier assignment of the file is dropped first; a row out of range, such as -1, leaves
    // the file unassigned.
    forget(assignments_, file);
    if (row >= 0 && row < document_.project().rowCount()) assignments_.push_back({row, file});
    recheck();
}

void EncodeCheckCommand::clear() {
    if (reading()) return;
    measured_.clear();
    unreadable_.clear();
    assignments_.clear();
    recheck();
}

void EncodeCheckCommand::recheck() {
    // Edits come one a keystroke: without the result window in sight there is nothing to show,
    // and showing it checks again.
    if (!results_ || (!results_->isVisible() && !reading())) return;
    const ProjectModel& m = document_.project();
    // A row a file was put on that the project no longer has leaves the file to its name.
    std::erase_if(assignments_, [&m](const FileAssignment& a) { return a.row >= m.rowCount(); });
    check_ = checkEncodes(m, measured_, assignments_);
    if (results_) results_->showCheck(m, document_.name(), check_, unreadable_, assignments_);
}

bool EncodeCheckCommand::useRealRates() {
    if (reading()) return false;
    // A field being typed in takes its text first: the rates go on the project as it is then.
    if (QWidget* f = QApplication::focusWidget(); f && window_->isAncestorOf(f)) f->clearFocus();
    EditController& edits = document_.edits();
    edits.endTyping();
    bool changed = false;
    // The check is recomputed on the project inside the change, so it matches the model being
    // edited rather than check_; changed records whether useRealRates returned anything, and an
    // empty result gives a beep.
    edits.applyChange(kStepUseRealRates(), [&](ProjectModel& p) {
        changed = !::useRealRates(p, checkEncodes(p, measured_, assignments_)).empty();
    });
    if (!changed) QApplication::beep();
    return changed;
}
