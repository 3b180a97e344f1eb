#pragma once
// quorvex-report --check: the encoded files against a project's plan. The files (and the media
// files of a folder given in their place) are measured by the media helper beside
// quorvex-report, one at a time under the memory limit and a deadline that grows with the
// file's size; the comparison is engine/encodecheck.h's.

#include "cli/options.h"

namespace report {

// Reads the project and the files, prints the check on standard output as text or JSON and
// names each file that cannot be read on standard error with the reason. Returns the exit
// status: kExitBadFile when the project or a file could not be read, kExitDiscFull when the
// disc does not fit with the encoded sizes, kExitUsage for an --assign row the project does not
// have, kExitOutputFailed when the report could not be written, else kExitOk.
int runCheck(const Options& options);

} // namespace report
