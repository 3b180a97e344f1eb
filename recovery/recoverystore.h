#pragma once
// Recovery copies: while a calculation has unsaved changes its window keeps a copy of it in the
// program's data folder (QStandardPaths::AppDataLocation + "/recovery"), so that a crash loses
// nothing. Each copy is three files named by the copy's id: the project in the project form
// ("<id>.qvxproj", byte for byte what Save would write), what the start-up dialog shows and where
// Save goes ("<id>.info": the original path, the title, the time), and the lock of the window
// that owns the copy ("<id>.lock", a QLockFile). A copy whose lock no running window holds was
// left by a window that is gone, and is offered at the next start.
//
// The folder holds the user's work and decides what a window opens at start-up: it is made for
// the user alone (0700), and one that is not (another owner, wider rights, a link) is refused
// for writing and offering alike. Copies and side files are taken as they are: a link, a FIFO,
// a device or another user's file is never read or written through.
//
// The window's part:
//   - one RecoveryCopy per calculation; write() off the edit path while there are unsaved
//     changes, remove() after Save and when the changes are discarded (closing with "Don't Save",
//     a new calculation in its place);
//   - at start-up RecoveryStore::orphanedCopies(); for each the user's answer: take() (Recover:
//     the calculation opens with the copy's title, marked modified, and Save writes to its
//     original path; the RecoveryCopy that comes with it goes on replacing the same copy),
//     discard() (Discard) or nothing (Later: offered again at the next start).

#include "engine/projectmodel.h"

#include <QDateTime>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

class QLockFile;

namespace recovery {

// What is kept beside a copy.
struct CopyInfo {
    QString id;           // names the copy's files in its folder
    QString originalPath; // the file the calculation was opened from or saved to; empty if none
    QString title;        // the document's name when the copy was written
    QDateTime writtenAt;  // when the copy was written (UTC)
    QString projectName;  // the project's own name (NameEFProjet), which an untitled one goes by
};

// QStandardPaths::AppDataLocation + "/recovery" (the application's name must be set).
QString defaultFolder();

// Why `folder` cannot hold recovery copies (another owner, rights for others, not a folder);
// nothing when it can or does not exist yet.
std::optional<QString> folderProblem(const QString& folder);

// One calculation's copy, owned by its window for as long as the window lives. Nothing is written
// before the first write(). The destructor releases the lock and keeps the files: a window that
// ends without saving or discarding leaves its copy to be offered at the next start.
class RecoveryCopy {
  public:
    explicit RecoveryCopy(const QString& folder = defaultFolder());
    ~RecoveryCopy();
    RecoveryCopy(const RecoveryCopy&) = delete;
    RecoveryCopy& operator=(const RecoveryCopy&) = delete;

    // Writes (or replaces) the copy of `m` as it stands. Returns why it could not, or nothing.
    std::optional<QString> write(const ProjectModel& m, const QString& originalPath,
                                 const QString& title);
    // The same in two steps, for a window that writes off its own thread: the text is taken on
    // the thread that owns the model (about 0.2 ms for 100 rows), the writing (which can wait
    // for a busy disk) may run on another, one write at a time.
    static std::string textOf(const ProjectModel& m);
    std::optional<QString> writeText(const std::string& projectText, const QString& originalPath,
                                     const QString& title, const QString& projectName = {});
    // Deletes the copy, if one was written; the next write() makes it again.
    void remove();

    const QString& id() const { return id_; }
    bool exists() const;

  private:
    friend class RecoveryStore;
    RecoveryCopy(const QString& folder, const QString& id, std::unique_ptr<QLockFile> lock);
    std::optional<QString> lock();

    QString folder_;
    QString id_;
    std::unique_ptr<QLockFile> lock_;
};

// A copy taken over by a new window.
struct Recovered {
    std::unique_ptr<ProjectModel> model; // the calculation, read as opening its file reads it
    CopyInfo info;
    std::unique_ptr<RecoveryCopy> copy; // now the new window's own
    QString error;                      // when nothing could be taken
    bool ok() const { return model != nullptr; }
};

// The copies of one folder, as the start-up of a window sees them.
class RecoveryStore {
  public:
    explicit RecoveryStore(const QString& folder = defaultFolder());

    // The copies whose window is gone (no running window holds their lock), newest first.
    std::vector<CopyInfo> orphanedCopies() const;
    // Takes a copy over: its lock, its calculation (read with the preferences that `current`
    // carries, as opening a file does) and what is kept beside it. Fails while another window
    // holds the copy, or when its project cannot be read (the copy then stays).
    Recovered take(const QString& id, const ProjectModel& current);
    // Deletes a copy whose window is gone; false while a window holds it.
    bool discard(const QString& id);

  private:
    QString folder_;
};

} // namespace recovery
