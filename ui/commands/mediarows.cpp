/*
 * Adds table rows from media files. addFiles refuses while a batch runs or when the rows would not
 * fit, then starts a MediaReadJob with a Probe batch, disables the menu item and schedules a
 * progress dialog after kProgressAfterMs. The job's progressed signal updates that dialog, and
 * finished leads to batchRead. batchRead ends the batch, maps the results onto the project as it
 * is now, reports unreadable files and notes, and inserts the rows as one edit step. The dialog
 * and message functions are function-local statics that tests replace.
 */
#include "ui/commands/mediarows.h"

#include "engine/mediarow.h"
#include "engine/projectmodel.h"
#include "media/helperprotocol.h"
#include "texts/sprachmodul.h"
#include "ui/commands/mediareadjob.h"
#include "ui/commands/menuitem.h"
#include "ui/commands/recentfiles.h"
#include "ui/commands/systemfilename.h"
#include "ui/controls/widgettext.h"
#include "ui/document.h"
#include "ui/editcontroller.h"
#include "ui/projectview.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPointer>
#include <QProgressDialog>
#include <QTimer>

#include <vector>

namespace {

// A multi-file dialog opened in the last used folder; an empty list means it was cancelled.
QStringList platformDialog(QWidget* parent) {
    using namespace MediaTexts;
    return QFileDialog::getOpenFileNames(parent, qs(kDialogTitle()), RecentFiles::lastFolder(),
                                         mediaFilesFilter());
}

// Problems beep and show as warnings, while notes show as information. Plain text keeps file names
// from being read as markup.
void platformMessage(QWidget* parent, const QString& text, bool problem) {
    if (problem) QApplication::beep();
    QMessageBox box(problem ? QMessageBox::Warning : QMessageBox::Information,
                    QStringLiteral("Quorvex"), text, QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

// Function-local statics, so setDialog and setMessage replace them for every instance at once.
MediaRowCommands::Dialog& currentDialog() {
    static MediaRowCommands::Dialog dialog = platformDialog;
    return dialog;
}
MediaRowCommands::Message& currentMessage() {
    static MediaRowCommands::Message message = platformMessage;
    return message;
}
} // namespace

MediaRowCommands::MediaRowCommands(Document& document, ProjectView& view, QWidget* window)
    : QObject(window), document_(document), view_(view), window_(window) {
    setObjectName(QStringLiteral("MediaRowCommands"));
    item_ = makeMenuItem(this, "fileAddMediaRows", MediaTexts::kMenuAddMediaRows(),
                         QKeySequence(QStringLiteral("Ctrl+Shift+M")));
    // The shortcut fires only while its own window is active.
    item_->setShortcutContext(Qt::WindowShortcut);
    window->addAction(item_);
    connect(item_, &QAction::triggered, this, &MediaRowCommands::addWithDialog);
}

// The helper of a batch still being read ends with the window.
MediaRowCommands::~MediaRowCommands() = default;

// Returns the previous dialog so that a test can put it back.
MediaRowCommands::Dialog MediaRowCommands::setDialog(Dialog dialog) {
    return std::exchange(currentDialog(), std::move(dialog));
}

MediaRowCommands::Message MediaRowCommands::setMessage(Message message) {
    return std::exchange(currentMessage(), std::move(message));
}

std::optional<media::HelperCommand>
MediaRowCommands::setHelperCommand(std::optional<media::HelperCommand> command) {
    return MediaReadJob::setHelperCommand(std::move(command));
}

// One note per line; a row without notes gives an empty string.
QString MediaRowCommands::notesFor(const Row& row) {
    QStringList lines;
    for (const std::string& note : row.mediaNotes) lines << qs(note);
    return lines.join(QLatin1Char('\n'));
}

bool MediaRowCommands::addWithDialog() {
    const QStringList files = currentDialog()(window_);
    return !files.isEmpty() && addFiles(files);
}

bool MediaRowCommands::reading() const {
    return job_ != nullptr;
}

bool MediaRowCommands::addFiles(const QStringList& paths) {
    using namespace MediaTexts;
    if (paths.isEmpty()) return false;
    // Only one batch may run at a time, so a second request beeps and reads nothing.
    if (reading()) {
        QApplication::beep();
        return false;
    }
    const ProjectModel& m = document_.project();
    // Checked against the file count before reading; batchRead checks again with the rows that
    // were actually read. The message gets the file count, then the project's row count.
    if (!mediaRowsFit(m, std::size_t(paths.size()))) {
        currentMessage()(window_, qs(kTooManyRows()).arg(paths.size()).arg(m.rowCount()), true);
        return false;
    }
    std::vector<std::string> files;
    for (const QString& p : paths) files.push_back(systemFileName(p).toStdString());
    // paths_ keeps the user's form for labels and messages. Results come back in the same order,
    // so index i names the same file in both.
    paths_ = paths;
    // The helper command is fixed here, so a later setHelperCommand does not affect a running
    // batch.
    job_ = new MediaReadJob(MediaReadJob::helperCommand(),
                            media::HelperBatch(media::Operation::Probe, std::move(files)), this);
    connect(job_, &MediaReadJob::progressed, this, &MediaRowCommands::batchProgressed);
    connect(job_, &MediaReadJob::finished, this, &MediaRowCommands::batchRead);
    item_->setEnabled(false);
    // If the batch ends first, showProgress finds no job and shows nothing.
    QTimer::singleShot(kProgressAfterMs, this, &MediaRowCommands::showProgress);
    job_->start();
    return true;
}

void MediaRowCommands::showProgress() {
    using namespace MediaTexts;
    if (!reading() || progress_) return;
    // Not modal: the window goes on answering while the files are read.
    progress_ = new QProgressDialog(window_);
    progress_->setObjectName(QStringLiteral("MediaProgress"));
    progress_->setWindowTitle(qs(kDialogTitle()));
    progress_->setCancelButtonText(qs(kProgressCancel()));
    progress_->setRange(0, int(paths_.size()));
    // Without auto reset and auto close, the dialog stays at its maximum until endBatch deletes
    // it.
    progress_->setAutoReset(false);
    progress_->setAutoClose(false);
    progress_->setWindowModality(Qt::NonModal);
    connect(progress_, &QProgressDialog::canceled, this, &MediaRowCommands::cancelBatch);
    batchProgressed();
    progress_->show();
}

void MediaRowCommands::batchProgressed() {
    if (!progress_ || !job_) return;
    // Clamped to the last file. With 3 files at position 3, the label reads 3 of 3 and names the
    // third file, while the value is 3. The batch must not be empty.
    const std::size_t at = std::min(job_->batch().position(), job_->batch().size() - 1);
    progress_->setLabelText(qs(MediaTexts::kProgressReading())
                                .arg(at + 1)
                                .arg(paths_.size())
                                .arg(QFileInfo(paths_[qsizetype(at)]).fileName()));
    progress_->setValue(int(job_->batch().position()));
}

void MediaRowCommands::cancelBatch() {
    // cancel kills the helper without any further signal, so nothing is added.
    if (job_) job_->cancel();
    endBatch();
}

void MediaRowCommands::endBatch() {
    // deleteLater is needed because endBatch may run inside the job's own finished emission.
    // Clearing job_ at once makes reading() false from here on.
    if (job_) job_->deleteLater();
    job_ = nullptr;
    if (progress_) progress_->deleteLater();
    progress_ = nullptr;
    item_->setEnabled(true);
    // Emitted here, so listeners hear of the end before batchRead adds the rows.
    emit batchEnded();
}

void MediaRowCommands::batchRead() {
    using namespace MediaTexts;
    // Results and paths are copied before endBatch lets the job go.
    const std::vector<media::ProbeResult> results = media::probeResults(job_->batch());
    const QStringList paths = paths_;
    endBatch();

    // Mapped for the project as it is now: the user may have changed it meanwhile.
    const ProjectModel& m = document_.project();
    const MediaRowTarget target = mediaRowTarget(m);
    std::vector<MediaRow> rows;
    std::vector<media::ProbeError> errors;
    // Unreadable files are collected under the user's path; the readable ones still become rows.
    for (std::size_t i = 0; i < results.size(); ++i) {
        if (const auto* e = std::get_if<media::ProbeError>(&results[i]))
            errors.push_back({paths[qsizetype(i)].toStdString(), e->reason});
        else
            rows.push_back(mediaRow(std::get<media::MediaInfo>(results[i]), target));
    }
    if (!errors.empty()) currentMessage()(window_, qs(unreadableFilesText(errors)), true);
    if (rows.empty()) return;
    if (!mediaRowsFit(m, rows.size())) {
        currentMessage()(window_, qs(kTooManyRows()).arg(rows.size()).arg(m.rowCount()), true);
        return;
    }

    // Rows go after the current row. Current row 4 gives 5, no current row (-1) gives 0, and the
    // position never passes the end.
    const int at = std::clamp(view_.currentRow() + 1, 0, m.rowCount());
    bool inserted = false;
    EditController& edits = document_.edits();
    // Focus leaves any widget inside the window and typing is ended before the change is applied.
    if (QWidget* f = QApplication::focusWidget(); f && window_->isAncestorOf(f)) f->clearFocus();
    edits.endTyping();
    // The lambda records whether insertMediaRows succeeded; on failure the code beeps and the view
    // stays where it was.
    edits.applyChange(kStepAddMediaRows(),
                      [&](ProjectModel& p) { inserted = insertMediaRows(p, at, rows); });
    if (!inserted) {
        QApplication::beep();
        return;
    }
    // The first new row becomes current and is scrolled into view.
    view_.setCurrentRow(at);
    view_.revealRow(at);
    // The mapping notes come as information, without a beep.
    if (const std::string notes = mediaNotesText(rows); !notes.empty())
        currentMessage()(window_, qs(notes), false);
}
