/*
 * Tracks a batch of files handled one at a time by a helper process. Each reply, timeout or end of
 * the helper appends an outcome for the current file, so outcome i belongs to file i, and
 * probeResults later pairs them up. Once done() holds, further events are ignored, and
 * helperUnavailable ends the batch by failing every file still waiting.
 */
#include "media/helperbatch.h"

#include "common/textutil.h"
#include "texts/sprachmodul.h"

#include <cstring>

namespace media {

HelperBatch::HelperBatch(Operation operation, std::vector<std::string> files)
    : operation_(operation), files_(std::move(files)) {
    // Reserved for one outcome per file.
    outcomes_.reserve(files_.size());
}

std::string HelperBatch::currentRequest() const {
    // Each request is one newline-terminated line.
    return requestLine({operation_, currentFile()}) + "\n";
}

void HelperBatch::replied(std::string line) {
    if (!done()) outcomes_.emplace_back(std::move(line));
}

void HelperBatch::timedOut(int deadlineMs) {
    if (done()) return;
    // Whole seconds where the deadline is, as it is outside the tests.
    const std::string limit = deadlineMs % 1000 == 0 ? std::to_string(deadlineMs / 1000) + " s"
                                                     : std::to_string(deadlineMs) + " ms";
    outcomes_.emplace_back(HelperFailure{textutil::filled(MediaTexts::kReadTooLong(), {limit})});
}

void HelperBatch::helperEnded(const std::string& how) {
    if (!done())
        outcomes_.emplace_back(HelperFailure{textutil::filled(MediaTexts::kHelperEnded(), {how})});
}

void HelperBatch::helperUnavailable(const std::string& reason) {
    // Appends the same failure until done() holds, so every file without an outcome gets one.
    while (!done())
        outcomes_.emplace_back(
            HelperFailure{textutil::filled(MediaTexts::kHelperUnavailable(), {reason})});
}

std::string endedByExit(int status) {
    return textutil::filled(MediaTexts::kEndedWithStatus(), {std::to_string(status)});
}

std::string endedBySignal(int signal) {
    // sigabbrev_np gives the name without the SIG prefix, or null for an unknown signal, which is
    // then shown by its number.
    const char* name = ::sigabbrev_np(signal);
    return textutil::filled(MediaTexts::kEndedBySignal(),
                            {name ? std::string("SIG") + name : std::to_string(signal)});
}

std::vector<ProbeResult> probeResults(const HelperBatch& batch) {
    std::vector<ProbeResult> results;
    // Goes over the outcomes only, so files not yet answered get no result.
    for (std::size_t i = 0; i < batch.outcomes().size(); ++i) {
        const std::string& file = batch.files()[i];
        const FileOutcome& o = batch.outcomes()[i];
        if (const auto* failure = std::get_if<HelperFailure>(&o))
            results.emplace_back(ProbeError{file, failure->reason});
        else
            results.push_back(parseProbeReply(std::get<std::string>(o), file));
    }
    return results;
}

} // namespace media
