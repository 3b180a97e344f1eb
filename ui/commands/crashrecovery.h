#pragma once
// Crash recovery for one window: while its calculation has unsaved changes, a recovery copy of it
// (recovery/recoverystore.h) is written off the edit path, shortly after the changes pause and
// never later than kLatestMs after the first change not yet in the copy. The copy goes when
// nothing is left unsaved (saved, undone back to the saved state, a file opened in its place) and
// when the window ends, which only happens after the user settled the changes; a crash leaves it
// behind. At start-up the copies that windows which are gone left behind are offered.

#include <QElapsedTimer>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class OpenSave;
class ProjectView;
class QTimer;
class QWidget;
namespace recovery {
class RecoveryCopy;
}

class CrashRecovery : public QObject {
    Q_OBJECT
  public:
    // The copy waits for this pause in the changes...
    static constexpr int kQuietMs = 1500;
    // ...but is never older than this.
    static constexpr int kLatestMs = 4500;

    // Keeps the copies of the calculation `view` shows, whose file and title `files` keeps, in
    // `folder` (recovery::defaultFolder() for the program).
    CrashRecovery(ProjectView& view, OpenSave& files, const QString& folder, QObject* parent);
    ~CrashRecovery() override;

    // At start-up: offers the copies of windows that are gone, over `parent`. Returns whether one
    // was recovered into the window.
    bool offerOrphanedCopies(QWidget* parent);

    // Writes the copy now if one is due (what the timer does).
    void writeNow();
    // The copy's project file, whether or not it exists yet.
    QString copyPath() const;

  private:
    void changed();
    void schedule();

    ProjectView& view_;
    OpenSave& files_;
    QString folder_;
    std::unique_ptr<recovery::RecoveryCopy> copy_;
    QTimer* timer_;
    // Since the first change that the copy does not hold yet; invalid when it holds them all.
    QElapsedTimer pendingSince_;
    bool warned_ = false;
};
