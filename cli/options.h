#pragma once
// The command line of quorvex-report. Each option is one entry of a table, so a new output
// (another file format, another section) is one more entry and one more field here.

#include "engine/catalogues.h"

#include <optional>
#include <string>
#include <vector>

namespace report {

struct Options {
    std::string file;   // the project file to report on
    bool json = false;  // JSON instead of the text report
    std::string saveTo; // write the project again to this file (form by its ending)
    std::string pdfTo;  // write the printed report to this file as PDF
    bool fit = false;   // fit the rates to the disc first and report the fitted calculation
    bool discs = false; // compare the disc types instead of the budget report
    // Print the encoder targets in this format instead of the report.
    std::string targets;
    bool help = false;
    bool version = false;
    // --probe: the rows media files would make, instead of a project's budget
    bool probe = false;
    std::vector<std::string> media;               // the media files of --probe
    int discTypeID = catalog::kDefaultDiscTypeID; // --disc: the disc the rows are made for
    bool ntsc = false;                            // --ntsc: the rows are made for NTSC, not PAL
};

// Exit codes: 0 done, 1 the report was printed but writing an output failed, 2 the project file
// (with --probe: a media file) could not be read, 3 --fit could not fit the project (nothing
// written), 64 the command line is wrong.
inline constexpr int kExitOk = 0;
inline constexpr int kExitOutputFailed = 1;
inline constexpr int kExitBadFile = 2;
inline constexpr int kExitNotFitted = 3;
inline constexpr int kExitUsage = 64;

// Parses the arguments (without the program name); on error returns the message to print.
std::optional<std::string> parseOptions(const std::vector<std::string>& args, Options& out);

// The help, in the user's language.
std::string usageText();
// --version: the program, its version and its licence.
std::string versionText();
// A usage error's message followed, on the same line, by where to read how it is right.
std::string withHelpHint(const std::string& message);

} // namespace report
