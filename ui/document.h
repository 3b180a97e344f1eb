#pragma once
// One calculation as a window holds it: the project, the undo history with the edit controller
// that changes it, the file it belongs to and the name shown for it, the unsaved state (the undo
// history's clean state and nothing else) and the recovery copy kept while there are unsaved
// changes; the notes of the rows made from media files live in the project's rows. Every window has
// one; the commands work on it and the views follow its signals. It knows no widget.

#include "engine/edit.h"
#include "engine/projectmodel.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class EditController;
class QTimer;
namespace recovery {
class RecoveryCopy;
}

class Document : public QObject {
    Q_OBJECT
  public:
    // The recovery copy waits for this pause in the changes...
    static constexpr int kRecoveryQuietMs = 1500;
    // ...but is never older than this.
    static constexpr int kRecoveryLatestMs = 4500;

    Document(ProjectModel project, QObject* parent);
    ~Document() override;

    // The project. Every change goes through edits(), or replaces it whole.
    const ProjectModel& project() const { return model_; }
    // For the edit controller's callers and the tests that set a project up by hand.
    ProjectModel& model() { return model_; }
    EditController& edits() { return *edits_; }

    // A different project (a new calculation, a file read): the history starts again from it.
    void replaceProject(ProjectModel project);
    // The project was read from or written to `path` (absolute): it is the document's file now,
    // and what is shown is saved.
    void setFile(const QString& path);
    // A calculation recovered after a crash: no file holds it (it stays modified until saved),
    // Save writes to `originalPath` (Save As when that is empty), it is named `title`, and
    // `copy` is its recovery copy from now on.
    void takeRecovered(ProjectModel project, const QString& originalPath, const QString& title,
                       std::unique_ptr<recovery::RecoveryCopy> copy);

    // The project's file; empty until the project is saved or opened.
    const QString& filePath() const { return filePath_; }
    // The name shown for it: its file's name, a recovered calculation's title, or "Empty
    // Calculation".
    QString name() const;
    // Unsaved changes: the undo history is away from where the project was opened or saved.
    bool isModified() const;

    // Keeps a recovery copy of the unsaved changes in `folder`, written off the edit path shortly
    // after the changes pause and never later than kRecoveryLatestMs after the first change not
    // yet in the copy. The copy goes when nothing is left unsaved and when the document ends
    // (the window has settled its changes by then); a crash leaves it behind.
    void keepRecoveryCopies(const QString& folder);
    // Writes the copy now if one is due (what the timer does).
    void writeRecoveryCopy();
    // The copy's project file, whether or not it exists yet; empty without a folder.
    QString recoveryCopyPath() const;
    // When the copy is due, in ms from now as last scheduled; -1 when none is.
    int recoveryDueInMs() const { return recoveryDueInMs_; }
    // The clock the schedule reads, in ms (a steady clock; tests set their own).
    using Clock = std::function<qint64()>;
    void setRecoveryClock(Clock clock) { clock_ = std::move(clock); }

  signals:
    // An edit, an undo or a redo changed these rows and settings.
    void changed(const EditChanges& changes);
    // Undo or redo of a step that moved the current row (a row inserted, deleted or moved) put
    // it back at `row`.
    void currentRowRestored(int row);
    // An edit changed nothing: the controls it came from show the project again.
    void refused(const Edit& edit);
    // The project is about to be replaced whole (a view's pending input belongs to the old one),
    // and was replaced.
    void aboutToReplaceProject();
    void projectReplaced();
    // The file or the name shown changed.
    void nameChanged();
    void modifiedChanged(bool modified);

  private:
    void recoveryStateChanged();

    ProjectModel model_;
    EditController* edits_;
    QString filePath_;
    // A recovered calculation's name until it is saved.
    QString recoveredTitle_;

    QString recoveryFolder_;
    std::unique_ptr<recovery::RecoveryCopy> recoveryCopy_;
    QTimer* recoveryTimer_ = nullptr;
    Clock clock_;
    // Since the first change that the copy does not hold yet; -1 when it holds them all.
    qint64 recoveryPendingSince_ = -1;
    int recoveryDueInMs_ = -1;
    bool recoveryWarned_ = false;
};
