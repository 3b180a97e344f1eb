#pragma once
// A batch of files for the media helper, one request at a time, and what each file came to,
// whatever the helper does: it answers, takes longer than the deadline (the parent ends it and
// starts a new one for the rest), or ends on its own. The parent (quorvex-report's
// media/helperprocess.h, the window's QProcess) only moves bytes and time; the decisions are
// here, once.

#include "media/helperprotocol.h"

#include <string>
#include <variant>
#include <vector>

namespace media {

// What became of one file: the helper's reply line, or why there is none.
struct HelperFailure {
    bool operator==(const HelperFailure&) const = default;
    std::string reason;
};
using FileOutcome = std::variant<std::string, HelperFailure>;

class HelperBatch {
  public:
    HelperBatch(Operation operation, std::vector<std::string> files);

    bool done() const { return outcomes_.size() == files_.size(); }
    std::size_t size() const { return files_.size(); }
    // The file the helper is asked about now (not done()), counted from 0.
    std::size_t position() const { return outcomes_.size(); }
    const std::string& currentFile() const { return files_[position()]; }
    // The request for the current file, with its line end.
    std::string currentRequest() const;

    // The helper answered the current file.
    void replied(std::string line);
    // The current file took longer than the deadline: the caller ends the helper.
    void timedOut(int deadlineMs);
    // The helper ended before it answered (`how`: crashed with signal 11, exit status 3 ...).
    void helperEnded(const std::string& how);
    // No helper could be started: every file left fails with the reason.
    void helperUnavailable(const std::string& reason);

    const std::vector<FileOutcome>& outcomes() const { return outcomes_; }
    const std::vector<std::string>& files() const { return files_; }

  private:
    Operation operation_;
    std::vector<std::string> files_;
    std::vector<FileOutcome> outcomes_;
};

// How a helper that ended is described: from a wait status (waitpid's) or as Qt tells it.
std::string endedByExit(int status);
std::string endedBySignal(int signal);

// The probe results of a batch of Operation::Probe, in the files' order.
std::vector<ProbeResult> probeResults(const HelperBatch& batch);

} // namespace media
