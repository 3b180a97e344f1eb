#pragma once
// Media files read by the media helper (media/helperprotocol.h) while the window goes on: the
// helper runs as a QProcess under the memory limit, gets one file at a time and at most the
// deadline for each; a helper that is late is killed and a new one takes the rest, a helper that
// ends is reported for its file. Nothing waits: the replies come through the event loop.
// The decisions are media::HelperBatch's, as in quorvex-report.

#include "media/helperbatch.h"
#include "media/helperprocess.h"

#include <QByteArray>
#include <QObject>
#include <QProcess>
#include <QString>
#include <QTimer>

#include <optional>

class MediaReadJob : public QObject {
    Q_OBJECT
  public:
    MediaReadJob(media::HelperCommand command, media::HelperBatch batch, QObject* parent);
    // Ends a helper that still runs.
    ~MediaReadJob() override;

    void start();
    // Ends the helper at once; nothing is emitted after.
    void cancel();

    const media::HelperBatch& batch() const { return batch_; }

    // The helper the window runs and its deadline: the program's own, beside this program,
    // unless a test put a stand-in here (setHelperCommand returns the previous one).
    static media::HelperCommand helperCommand();
    static std::optional<media::HelperCommand>
    setHelperCommand(std::optional<media::HelperCommand> command);

  signals:
    // A file has its outcome (batch().position() files have).
    void progressed();
    // Every file has its outcome.
    void finished();

  private:
    void startHelper();
    void sendCurrent();
    void readReplies();
    // Takes the complete reply lines among what the helper wrote; whether there was one.
    bool takeReplies(const QByteArray& bytes);
    void helperFinished(int exitCode, QProcess::ExitStatus status);
    void helperFailed(QProcess::ProcessError error);
    void deadlinePassed();
    void endHelper();
    void fileDone();

    media::HelperCommand command_;
    media::HelperBatch batch_;
    QProcess* process_ = nullptr;
    QByteArray buffer_;
    QTimer deadline_;
};

// The file dialogs' filter for media files (media/mediaendings.h), then all files.
QString mediaFilesFilter();
