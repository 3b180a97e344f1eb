#include "ui/commands/crashrecovery.h"

#include "recovery/recoverystore.h"
#include "texts/sprachmodul.h"
#include "ui/commands/opensave.h"
#include "ui/controls/widgettext.h"
#include "ui/dialogs/recoverdialog.h"
#include "ui/editcontroller.h"
#include "ui/projectview.h"

#include <QTimer>
#include <QUndoStack>

#include <algorithm>

CrashRecovery::CrashRecovery(ProjectView& view, OpenSave& files, const QString& folder,
                             QObject* parent)
    : QObject(parent), view_(view), files_(files), folder_(folder),
      copy_(std::make_unique<recovery::RecoveryCopy>(folder)), timer_(new QTimer(this)) {
    setObjectName(QStringLiteral("CrashRecovery"));
    timer_->setSingleShot(true);
    connect(timer_, &QTimer::timeout, this, &CrashRecovery::writeNow);
    QUndoStack* stack = view_.edits().undoStack();
    connect(stack, &QUndoStack::indexChanged, this, &CrashRecovery::changed);
    connect(stack, &QUndoStack::cleanChanged, this, &CrashRecovery::changed);
}

// The window ends once its changes are saved or the user chose not to save them.
CrashRecovery::~CrashRecovery() {
    copy_->remove();
}

QString CrashRecovery::copyPath() const {
    return folder_ + QLatin1Char('/') + copy_->id() + QStringLiteral(".qvxproj");
}

void CrashRecovery::changed() {
    if (!view_.edits().isModified()) {
        timer_->stop();
        pendingSince_.invalidate();
        copy_->remove();
        return;
    }
    if (!pendingSince_.isValid()) pendingSince_.start();
    schedule();
}

void CrashRecovery::schedule() {
    const qint64 left = kLatestMs - pendingSince_.elapsed();
    timer_->start(int(std::clamp<qint64>(left, 0, kQuietMs)));
}

void CrashRecovery::writeNow() {
    timer_->stop();
    if (!pendingSince_.isValid() || !view_.edits().isModified()) return;
    pendingSince_.invalidate();
    const auto error = copy_->write(view_.project(), files_.filePath(), files_.documentTitle());
    // The user's work is not at stake here, only its safety net: said once, not at every change.
    if (error && !std::exchange(warned_, true))
        qWarning("Quorvex: no recovery copy of the unsaved changes: %s", qPrintable(*error));
    if (!error) warned_ = false;
}

bool CrashRecovery::offerOrphanedCopies(QWidget* parent) {
    recovery::RecoveryStore store(folder_);
    for (;;) {
        const std::vector<recovery::CopyInfo> copies = store.orphanedCopies();
        if (copies.empty()) return false;
        RecoverDialog dialog(parent, copies);
        dialog.exec();
        const QString id = dialog.selectedId();
        if (dialog.answer() == RecoverAnswer::Later || id.isEmpty()) return false;
        if (dialog.answer() == RecoverAnswer::Discard) {
            store.discard(id);
            continue;
        }
        recovery::Recovered r = store.take(id, view_.project());
        if (!r.ok()) {
            const auto it = std::find_if(copies.begin(), copies.end(),
                                         [&id](const auto& c) { return c.id == id; });
            files_.fail(qs(AppTexts::kRecoverFailed()).arg(it->title) + QLatin1Char('\n') +
                        r.error);
            continue;
        }
        files_.takeRecovered(std::move(*r.model), r.info.originalPath, r.info.title);
        // The copy comes with the calculation and already holds it: this window replaces it
        // from the next change on. Taken only now, so that no step of the taking removes it.
        copy_->remove();
        copy_ = std::move(r.copy);
        timer_->stop();
        pendingSince_.invalidate();
        return true;
    }
}
