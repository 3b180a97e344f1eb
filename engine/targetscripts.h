#pragma once
// The encoder targets as POSIX shell scripts. Each target's source is a variable
// INPUT_<stem> that the author sets; names from the project reach the script only as file stems
// (letters, digits, "_") and, with their control characters made visible, inside comments.

#include <string>
#include <string_view>

struct EncoderTarget;
struct EncoderTargets;

// Two ffmpeg passes per target: the first into /dev/null, the second into "<stem>.<ending>"
// as an elementary video stream. Rows whose codec ffmpeg cannot encode (VC-1) keep their
// targets as a comment.
std::string ffmpegScript(const EncoderTargets& t);
// One HandBrakeCLI line (1.7 and later) per target, into "<stem>.mkv". Rows whose codec
// HandBrake cannot encode (MPEG-1, VC-1) keep their targets as a comment.
std::string handbrakeScript(const EncoderTargets& t);

// The variable that names a target's source.
std::string inputVariable(const EncoderTarget& target);
// `text` as one word of a POSIX shell: in single quotes, each "'" written as '\''.
std::string shellQuoted(std::string_view text);
// `text` fit for a comment line: control characters (a line break among them) and the
// characters that reorder text on screen are written as escapes.
std::string commentText(std::string_view text);
