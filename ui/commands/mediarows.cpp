#include "ui/commands/mediarows.h"

#include "engine/mediarow.h"
#include "engine/projectmodel.h"
#include "media/probeplugin.h"
#include "projectfile/projectwriter.h"
#include "texts/sprachmodul.h"
#include "ui/commands/menuitem.h"
#include "ui/commands/recentfiles.h"
#include "ui/commands/systemfilename.h"
#include "ui/commands/windowdrops.h"
#include "ui/controls/widgettext.h"
#include "ui/editcontroller.h"
#include "ui/projectview.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QLibrary>
#include <QMessageBox>
#include <QMimeData>
#include <QPointer>
#include <QProgressDialog>

#include <vector>

namespace {

QStringList platformDialog(QWidget* parent) {
    using namespace MediaTexts;
    return QFileDialog::getOpenFileNames(
        parent, qs(kDialogTitle()), RecentFiles::lastFolder(),
        qs(kFilterMedia()) +
            QStringLiteral(" (*.mpg *.mpeg *.m2v *.vob *.ts *.m2ts *.mts *.mp4 *.m4v *.mkv *.mov "
                           "*.avi *.wmv *.webm *.264 *.h264 *.ac3 *.eac3 *.dts *.wav *.mp2 "
                           "*.mp3 *.flac *.aac);;") +
            qs(kFilterAll()) + QStringLiteral(" (*)"));
}

void platformMessage(QWidget* parent, const QString& text, bool problem) {
    if (problem) QApplication::beep();
    QMessageBox box(problem ? QMessageBox::Warning : QMessageBox::Information,
                    QStringLiteral("Quorvex"), text, QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

MediaRowCommands::Dialog& currentDialog() {
    static MediaRowCommands::Dialog dialog = platformDialog;
    return dialog;
}
MediaRowCommands::Message& currentMessage() {
    static MediaRowCommands::Message message = platformMessage;
    return message;
}

// Beside the program (the build), else in the library folder of an installed program.
QStringList probePluginPlaces() {
    const QString dir = QCoreApplication::applicationDirPath();
    const QString name = QStringLiteral("/lib") + QLatin1String(media::kProbePluginName);
    return {dir + name, dir + QStringLiteral("/../" QUORVEX_PLUGIN_DIR) + name};
}

// Project files dropped open as a project; only a drop of media files alone adds rows.
bool isProjectFile(const QString& path) {
    return OpenSaveProject::fileVariantFor(QFileInfo(path).fileName().toStdString()).has_value();
}

QStringList droppedMediaFiles(const QMimeData* data) {
    QStringList files;
    if (!data || !data->hasUrls()) return files;
    for (const QUrl& url : data->urls()) {
        if (!url.isLocalFile()) continue;
        if (isProjectFile(url.toLocalFile())) return {};
        files << url.toLocalFile();
    }
    return files;
}

} // namespace

MediaRowCommands::MediaRowCommands(ProjectView& view, QWidget* window)
    : QObject(window), view_(view), window_(window) {
    setObjectName(QStringLiteral("MediaRowCommands"));
    item_ = makeMenuItem(this, "fileAddMediaRows", MediaTexts::kMenuAddMediaRows(),
                         QKeySequence(QStringLiteral("Ctrl+Shift+M")));
    item_->setShortcutContext(Qt::WindowShortcut);
    window->addAction(item_);
    connect(item_, &QAction::triggered, this, &MediaRowCommands::addWithDialog);
    // The window outlives its commands, which go with its children.
    view_.setRowNotes([self = QPointer<MediaRowCommands>(this)](const Row& r) {
        return self ? self->notesFor(r) : QString();
    });
    // Before the open-and-save workflow's filter, which would open a dropped file as a project.
    qApp->installEventFilter(this);
}

MediaRowCommands::~MediaRowCommands() = default;

MediaRowCommands::Dialog MediaRowCommands::setDialog(Dialog dialog) {
    return std::exchange(currentDialog(), std::move(dialog));
}

MediaRowCommands::Message MediaRowCommands::setMessage(Message message) {
    return std::exchange(currentMessage(), std::move(message));
}

QString MediaRowCommands::notesFor(const Row& row) const {
    const auto it = notes_.find(row.ContentName);
    return it == notes_.end() ? QString() : it->second;
}

bool MediaRowCommands::addWithDialog() {
    const QStringList files = currentDialog()(window_);
    return !files.isEmpty() && addFiles(files);
}

bool MediaRowCommands::loadProbe(QString* why) {
    if (probe_) return true;
    for (const QString& place : probePluginPlaces()) {
        QLibrary library(place);
        // Kept loaded for the rest of the run: FFmpeg does not like to be unloaded.
        library.setLoadHints(QLibrary::PreventUnloadHint);
        if (!library.load()) {
            *why = library.errorString();
            continue;
        }
        if (auto f = reinterpret_cast<media::ProbePluginFunction>(
                library.resolve(media::kProbePluginSymbol))) {
            probe_ = f;
            return true;
        }
        *why = library.errorString();
    }
    return false;
}

bool MediaRowCommands::addFiles(const QStringList& paths) {
    using namespace MediaTexts;
    if (paths.isEmpty()) return false;
    const ProjectModel& m = view_.project();
    if (!mediaRowsFit(m, std::size_t(paths.size()))) {
        currentMessage()(window_, qs(kTooManyRows()).arg(paths.size()).arg(m.rowCount()), true);
        return false;
    }
    QString why;
    if (!loadProbe(&why)) {
        currentMessage()(window_, qs(kProbeUnavailable()) + QLatin1Char('\n') + why, true);
        return false;
    }

    const MediaRowTarget target = mediaRowTarget(m);
    std::vector<MediaRow> rows;
    std::vector<media::ProbeError> errors;
    {
        QProgressDialog progress(window_);
        progress.setObjectName(QStringLiteral("MediaProgress"));
        progress.setWindowTitle(qs(kDialogTitle()));
        progress.setCancelButtonText(qs(kProgressCancel()));
        progress.setRange(0, int(paths.size()));
        progress.setMinimumDuration(0);
        progress.setWindowModality(Qt::WindowModal);
        progress.setAutoReset(false);
        const bool shown = paths.size() > kProgressFrom;
        if (shown) progress.show();
        for (qsizetype i = 0; i < paths.size(); ++i) {
            if (shown) {
                progress.setLabelText(qs(kProgressReading())
                                          .arg(i + 1)
                                          .arg(paths.size())
                                          .arg(QFileInfo(paths[i]).fileName()));
                progress.setValue(int(i));
                QCoreApplication::processEvents();
                if (progress.wasCanceled()) return false;
            }
            media::ProbeResult result;
            probe_(systemFileName(paths[i]).constData(), &result);
            if (auto* e = std::get_if<media::ProbeError>(&result)) {
                errors.push_back(*e);
                errors.back().path = paths[i].toStdString();
            } else {
                rows.push_back(mediaRow(std::get<media::MediaInfo>(result), target));
            }
        }
    }
    if (!errors.empty()) currentMessage()(window_, qs(unreadableFilesText(errors)), true);
    if (rows.empty()) return false;

    const int at = std::clamp(view_.currentRow() + 1, 0, m.rowCount());
    bool inserted = false;
    EditController& edits = view_.edits();
    if (QWidget* f = QApplication::focusWidget(); f && window_->isAncestorOf(f)) f->clearFocus();
    edits.endTyping();
    for (const MediaRow& r : rows) {
        QStringList lines;
        for (const std::string& note : r.notes) lines << qs(note);
        if (!lines.isEmpty()) notes_[r.recipe.name.value_or("")] = lines.join(QLatin1Char('\n'));
    }
    edits.applyChange(kStepAddMediaRows(),
                      [&](ProjectModel& p) { inserted = insertMediaRows(p, at, rows); });
    if (!inserted) {
        QApplication::beep();
        return false;
    }
    view_.setCurrentRow(at);
    view_.revealRow(at);
    if (const std::string notes = mediaNotesText(rows); !notes.empty())
        currentMessage()(window_, qs(notes), false);
    return true;
}

bool MediaRowCommands::eventFilter(QObject* watched, QEvent* event) {
    QWidget* target = dragTargetIn(window_, watched, event);
    return target && handleDrop(target, static_cast<QDropEvent*>(event));
}

bool MediaRowCommands::handleDrop(QWidget* target, QDropEvent* drop) {
    // Only on the rows. The drag goes to the innermost widget that takes drops, the window
    // itself for the rows, a text field within them: where it points decides.
    const QWidget* rows = window_->findChild<QWidget*>(QStringLiteral("rowArea"));
    if (!rows || !rows->isVisible()) return false;
    const QPoint at = rows->mapFromGlobal(target->mapToGlobal(drop->position().toPoint()));
    if (!rows->rect().contains(at)) return false;
    const QStringList files = droppedMediaFiles(drop->mimeData());
    if (files.isEmpty()) return false;
    // Read once the drop is over: the drag's source is not kept waiting by the probe.
    takeDrop(drop, this, [this, files] { addFiles(files); });
    return true;
}
