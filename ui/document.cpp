#include "ui/document.h"

#include "recovery/recoverystore.h"
#include "texts/sprachmodul.h"
#include "ui/editcontroller.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QTimer>
#include <QUndoStack>

#include <algorithm>
#include <utility>

Document::Document(ProjectModel project, QObject* parent)
    : QObject(parent), model_(std::move(project)), edits_(new EditController(model_, this)),
      clock_([] { return QDeadlineTimer::current().deadline(); }) {
    setObjectName(QStringLiteral("Document"));
    connect(edits_, &EditController::changed, this, &Document::changed);
    connect(edits_, &EditController::refused, this, &Document::refused);
    connect(edits_, &EditController::currentRowRestored, this, &Document::currentRowRestored);
    connect(edits_, &EditController::modifiedChanged, this, &Document::modifiedChanged);
    edits_->projectReplaced();
}

// The document ends once its window settled the changes: its recovery copy goes with it. The
// history's last signals as it is cleared would reach views that are gone.
Document::~Document() {
    if (recoveryCopy_) recoveryCopy_->remove();
    edits_->undoStack()->blockSignals(true);
    edits_->blockSignals(true);
}

void Document::replaceProject(ProjectModel project) {
    emit aboutToReplaceProject();
    model_ = std::move(project);
    edits_->projectReplaced();
    emit projectReplaced();
}

void Document::setFile(const QString& path) {
    filePath_ = path;
    recoveredTitle_.clear();
    edits_->markSaved();
    emit nameChanged();
}

void Document::takeRecovered(ProjectModel project, const QString& originalPath,
                             const QString& title, std::unique_ptr<recovery::RecoveryCopy> copy) {
    replaceProject(std::move(project));
    filePath_ = originalPath;
    recoveredTitle_ = title;
    // The copy comes with the calculation and already holds it: it is replaced from the next
    // change on. Taken only now, so that no step of the taking removes it.
    if (copy) {
        if (recoveryCopy_) recoveryCopy_->remove();
        recoveryCopy_ = std::move(copy);
    }
    // No file holds these changes.
    edits_->markUnsaved();
    if (recoveryTimer_) recoveryTimer_->stop();
    recoveryPendingSince_ = -1;
    recoveryDueInMs_ = -1;
    emit nameChanged();
}

QString Document::name() const {
    if (!recoveredTitle_.isEmpty()) return recoveredTitle_;
    if (!filePath_.isEmpty()) return QFileInfo(filePath_).fileName();
    return QString::fromStdString(SprachModul::txtEmptyCalculation());
}

bool Document::isModified() const {
    return edits_->isModified();
}

// --- The recovery copy ---------------------------------------------------------------------------

void Document::keepRecoveryCopies(const QString& folder) {
    if (folder.isEmpty() || recoveryTimer_) return;
    recoveryFolder_ = folder;
    if (!recoveryCopy_) recoveryCopy_ = std::make_unique<recovery::RecoveryCopy>(folder);
    recoveryTimer_ = new QTimer(this);
    recoveryTimer_->setSingleShot(true);
    connect(recoveryTimer_, &QTimer::timeout, this, &Document::writeRecoveryCopy);
    QUndoStack* stack = edits_->undoStack();
    connect(stack, &QUndoStack::indexChanged, this, &Document::recoveryStateChanged);
    connect(stack, &QUndoStack::cleanChanged, this, &Document::recoveryStateChanged);
}

QString Document::recoveryCopyPath() const {
    if (!recoveryCopy_) return {};
    return recoveryFolder_ + QLatin1Char('/') + recoveryCopy_->id() + QStringLiteral(".qvxproj");
}

void Document::recoveryStateChanged() {
    if (!isModified()) {
        recoveryTimer_->stop();
        recoveryPendingSince_ = -1;
        recoveryDueInMs_ = -1;
        recoveryCopy_->remove();
        return;
    }
    const qint64 now = clock_();
    if (recoveryPendingSince_ < 0) recoveryPendingSince_ = now;
    const qint64 left = kRecoveryLatestMs - (now - recoveryPendingSince_);
    recoveryDueInMs_ = int(std::clamp<qint64>(left, 0, kRecoveryQuietMs));
    recoveryTimer_->start(recoveryDueInMs_);
}

void Document::writeRecoveryCopy() {
    if (!recoveryTimer_) return;
    recoveryTimer_->stop();
    if (recoveryPendingSince_ < 0 || !isModified()) return;
    recoveryPendingSince_ = -1;
    recoveryDueInMs_ = -1;
    const auto error = recoveryCopy_->write(model_, filePath_, name());
    // The user's work is not at stake here, only its safety net: said once, not at every change.
    if (error && !std::exchange(recoveryWarned_, true))
        qWarning("Quorvex: no recovery copy of the unsaved changes: %s", qPrintable(*error));
    if (!error) recoveryWarned_ = false;
}
