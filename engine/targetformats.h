#pragma once
// The encoder targets of a project as text, in each format a user can ask for: a CSV table, a
// JSON document, and shell scripts that run ffmpeg or HandBrakeCLI at the planned rates. The
// command-line report prints these texts; a window writes them to the file the user chooses,
// scripts with their run bit.

#include <optional>
#include <span>
#include <string>
#include <string_view>

struct EncoderTargets;
struct ProjectModel;

enum class TargetFormat { Csv, Json, Ffmpeg, HandBrake };

struct TargetFormatInfo {
    TargetFormat format;
    std::string_view name;   // as the command line names it: "csv", "json", "ffmpeg", "handbrake"
    std::string_view suffix; // the file name's ending, without the dot
    bool script;             // a shell script: written with its run bit
    // The localized name of the file type, for the filter of a save dialog.
    const std::string& (*fileTypeName)();
};

// Every format, in the order a save dialog offers them.
std::span<const TargetFormatInfo> targetFormats();
const TargetFormatInfo& targetFormatInfo(TargetFormat format);
// The format of a command-line name, exactly as listed (lower case).
std::optional<TargetFormat> targetFormatNamed(std::string_view name);
// The names, for a message: "csv, json, ffmpeg, handbrake".
std::string targetFormatNames();

// The file name a save dialog suggests for the targets of the project at `projectPath` (empty
// for a project never saved): the project's folder and name without its ending, then
// "-targets.csv", "-targets.json", "-ffmpeg.sh" or "-handbrake.sh".
std::string targetsFileName(std::string_view projectPath, TargetFormat format);

// A header line, then one line per target, fields separated by ",", lines ended by CR LF and
// fields quoted where RFC 4180 requires it.
std::string targetsCsv(const EncoderTargets& t);
// {"project": {...}, "disc": {...}, "targets": [...]}, two blanks of indentation, UTF-8.
std::string targetsJson(const EncoderTargets& t);

// The targets in `format`.
std::string targetsText(const EncoderTargets& t, TargetFormat format);
// The same for a calculated project.
std::string targetsText(const ProjectModel& m, TargetFormat format);
