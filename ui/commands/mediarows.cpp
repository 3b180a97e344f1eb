#include "ui/commands/mediarows.h"

#include "engine/mediarow.h"
#include "engine/projectmodel.h"
#include "media/probeplugin.h"
#include "texts/sprachmodul.h"
#include "ui/commands/menuitem.h"
#include "ui/commands/recentfiles.h"
#include "ui/commands/systemfilename.h"
#include "ui/controls/widgettext.h"
#include "ui/document.h"
#include "ui/editcontroller.h"
#include "ui/projectview.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QLibrary>
#include <QMessageBox>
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

} // namespace

MediaRowCommands::MediaRowCommands(Document& document, ProjectView& view, QWidget* window)
    : QObject(window), document_(document), view_(view), window_(window) {
    setObjectName(QStringLiteral("MediaRowCommands"));
    item_ = makeMenuItem(this, "fileAddMediaRows", MediaTexts::kMenuAddMediaRows(),
                         QKeySequence(QStringLiteral("Ctrl+Shift+M")));
    item_->setShortcutContext(Qt::WindowShortcut);
    window->addAction(item_);
    connect(item_, &QAction::triggered, this, &MediaRowCommands::addWithDialog);
}

MediaRowCommands::~MediaRowCommands() = default;

MediaRowCommands::Dialog MediaRowCommands::setDialog(Dialog dialog) {
    return std::exchange(currentDialog(), std::move(dialog));
}

MediaRowCommands::Message MediaRowCommands::setMessage(Message message) {
    return std::exchange(currentMessage(), std::move(message));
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
    const ProjectModel& m = document_.project();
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
    EditController& edits = document_.edits();
    if (QWidget* f = QApplication::focusWidget(); f && window_->isAncestorOf(f)) f->clearFocus();
    edits.endTyping();
    for (const MediaRow& r : rows) {
        QStringList lines;
        for (const std::string& note : r.notes) lines << qs(note);
        if (!lines.isEmpty())
            document_.setRowNotes(r.recipe.name.value_or(""), lines.join(QLatin1Char('\n')));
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
