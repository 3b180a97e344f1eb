/*
 * Reads a media::HelperBatch through an external helper process without blocking, one request at a
 * time. start launches the helper, or emits finished at once when the batch is already done.
 * sendCurrent writes the current request and arms the single-shot deadline, and complete stdout
 * lines go to HelperBatch::replied. A helper that exits, fails to start or misses its deadline is
 * killed and its outcome is recorded in the batch. fileDone then finishes the batch, sends the
 * next request to the running helper, or starts a fresh helper.
 */
#include "ui/commands/mediareadjob.h"

#include "media/mediaendings.h"
#include "media/readpolicy.h"
#include "texts/sprachmodul.h"
#include "ui/commands/systemfilename.h"
#include "ui/controls/widgettext.h"

#include <QCoreApplication>
#include <QStringList>

namespace {

// A function-local static shared by helperCommand and setHelperCommand; while it is empty, the
// program's own helper is used.
std::optional<media::HelperCommand>& standIn() {
    static std::optional<media::HelperCommand> command;
    return command;
}

} // namespace

media::HelperCommand MediaReadJob::helperCommand() {
    if (standIn()) return *standIn();
    // The helper lies beside the program, in the build and installed alike.
    const QString path = QCoreApplication::applicationDirPath() + QLatin1Char('/') +
                         QLatin1String(media::kHelperProgramName);
    // The first member gets just the helper's path; any other members of the command keep their
    // defaults.
    return {{systemFileName(path).toStdString()}};
}

std::optional<media::HelperCommand>
MediaReadJob::setHelperCommand(std::optional<media::HelperCommand> command) {
    // std::exchange hands back the previous override, and passing std::nullopt returns to the
    // program's own helper.
    return std::exchange(standIn(), std::move(command));
}

MediaReadJob::MediaReadJob(media::HelperCommand command, media::HelperBatch batch, QObject* parent)
    : QObject(parent), command_(std::move(command)), batch_(std::move(batch)) {
    // Single-shot, so each sendCurrent gives exactly one file one deadline, and fileDone's stop
    // cancels it.
    deadline_.setSingleShot(true);
    connect(&deadline_, &QTimer::timeout, this, &MediaReadJob::deadlinePassed);
}

MediaReadJob::~MediaReadJob() {
    endHelper();
}

void MediaReadJob::start() {
    // An already done batch emits finished before start returns, so callers must connect their
    // signals first.
    if (batch_.done()) {
        emit finished();
        return;
    }
    startHelper();
}

// endHelper disconnects the process, so no helperFinished, progressed or finished follows a
// cancel.
void MediaReadJob::cancel() {
    deadline_.stop();
    endHelper();
}

void MediaReadJob::startHelper() {
    // A partial line left by a killed helper must not be joined to the new helper's first reply.
    buffer_.clear();
    process_ = new QProcess(this);
    // argv must not be empty: its first entry is the program and the rest are its arguments.
    process_->setProgram(QString::fromStdString(command_.argv.front()));
    QStringList args;
    for (std::size_t i = 1; i < command_.argv.size(); ++i)
        args << QString::fromStdString(command_.argv[i]);
    process_->setArguments(args);
    // Only stdout carries replies; the helper's stderr goes straight to this program's stderr.
    process_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Runs in the child process before the helper program is executed.
    process_->setChildProcessModifier([] { media::limitHelperProcess(); });
    connect(process_, &QProcess::readyReadStandardOutput, this, &MediaReadJob::readReplies);
    connect(process_, &QProcess::finished, this, &MediaReadJob::helperFinished);
    connect(process_, &QProcess::errorOccurred, this, &MediaReadJob::helperFailed);
    process_->start(QIODevice::ReadWrite);
    // If a start failure was already handled inside start, process_ is null here and nothing is
    // written.
    if (process_) sendCurrent();
}

void MediaReadJob::sendCurrent() {
    process_->write(QByteArray::fromStdString(batch_.currentRequest()));
    // The clock starts when the request is written, with the batch's per-file deadline derived
    // from the command's deadlineMs.
    deadline_.start(batch_.currentDeadlineMs(command_.deadlineMs));
}

void MediaReadJob::readReplies() {
    if (process_ && takeReplies(process_->readAllStandardOutput())) fileDone();
}

// For example, an empty buffer plus the bytes "a\nb" gives replied("a"), keeps "b" for the next
// read and returns true. Lines that arrive after the batch is done stay in buffer_.
bool MediaReadJob::takeReplies(const QByteArray& bytes) {
    buffer_ += bytes;
    bool taken = false;
    for (qsizetype end; !batch_.done() && (end = buffer_.indexOf('\n')) >= 0; taken = true) {
        batch_.replied(buffer_.left(end).toStdString());
        buffer_.remove(0, end + 1);
    }
    return taken;
}

void MediaReadJob::helperFinished(int exitCode, QProcess::ExitStatus status) {
    if (!process_) return;
    // Replies it wrote before it ended count; a helper that answered and then ended was not asked
    // about the next file yet, which goes to a new one.
    const bool replied = takeReplies(process_->readAllStandardOutput());
    endHelper();
    // A helper is blamed for the current file only if it gave no reply. A crash is reported
    // through endedBySignal and a normal exit through endedByExit, both with exitCode.
    if (!batch_.done() && !replied)
        batch_.helperEnded(status == QProcess::CrashExit ? media::endedBySignal(exitCode)
                                                         : media::endedByExit(exitCode));
    fileDone();
}

void MediaReadJob::helperFailed(QProcess::ProcessError error) {
    // Only FailedToStart is handled here; any other error is left to the finished signal or the
    // deadline.
    if (error != QProcess::FailedToStart || !process_) return;
    // Read before endHelper deletes the process.
    const std::string reason = process_->errorString().toStdString();
    endHelper();
    batch_.helperUnavailable(reason);
    fileDone();
}

void MediaReadJob::deadlinePassed() {
    // Ignores a timeout that arrives after the helper or the batch has ended.
    if (!process_ || batch_.done()) return;
    const int deadlineMs = batch_.currentDeadlineMs(command_.deadlineMs);
    endHelper();
    batch_.timedOut(deadlineMs);
    fileDone();
}

// The next file to a helper that still runs, or to a new one; or the batch is over.
void MediaReadJob::fileDone() {
    // Stopped first so the previous file's deadline cannot fire; sendCurrent rearms it for the
    // next file.
    deadline_.stop();
    emit progressed();
    if (batch_.done()) {
        endHelper();
        emit finished();
    } else if (process_) {
        sendCurrent();
    } else {
        startHelper();
    }
}

void MediaReadJob::endHelper() {
    if (!process_) return;
    // process_ is cleared before anything else, so handlers that run meanwhile see no helper. The
    // disconnect keeps the kill's finished signal away from helperFinished.
    QProcess* process = std::exchange(process_, nullptr);
    process->disconnect(this);
    // Killed, it ends at once: the wait only collects it.
    process->kill();
    // Waits at most one second, then deletes the process either way.
    process->waitForFinished(1000);
    delete process;
}

// For example, the endings mp4 and mkv give "<media text> (*.mp4 *.mkv);;<all text> (*)".
QString mediaFilesFilter() {
    QStringList patterns;
    for (const std::string_view ending : media::mediaFileEndings())
        patterns << QStringLiteral("*.") + QLatin1String(ending.data(), qsizetype(ending.size()));
    return qs(MediaTexts::kFilterMedia()) + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) +
           QStringLiteral(");;") + qs(MediaTexts::kFilterAll()) + QStringLiteral(" (*)");
}
