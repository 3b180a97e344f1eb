#pragma once
// Runs a batch (media/helperbatch.h) with the media helper as a child process, waiting for each
// reply: for a program that has nothing else to do meanwhile (quorvex-report). The child gets
// the memory limit before it starts, one file at a time and at most the deadline for each; a
// child that is late is killed and a new one takes the rest of the files. The window does the
// same with QProcess, without waiting.

#include "media/helperbatch.h"
#include "media/readpolicy.h"

#include <string>
#include <vector>

namespace media {

struct HelperCommand {
    std::vector<std::string> argv; // the program's path first
    int deadlineMs = kFileDeadlineMs;
};

// Runs the batch to its end.
void runBatch(const HelperCommand& command, HelperBatch& batch);

} // namespace media
