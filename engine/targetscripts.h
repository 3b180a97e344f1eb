#pragma once
// The encoder targets as POSIX shell scripts whose outputs go onto the disc as they come out.
// Each output's source is a variable INPUT_<name> that the author sets; names from the project
// reach the script only as file names (letters, digits, "_") and, with their control characters
// made visible, inside comments. Every encoder run is checked: a failure, or an output missing
// or empty, stops the script with a message naming the row and the file.

#include <string>
#include <string_view>

struct EncoderTargets;

// Per item and angle of each row, two ffmpeg passes into an elementary video stream made to the
// rules of the disc (see videoStreamRules); per item and audio track an audio file where ffmpeg
// has an encoder for the format. Rows whose codec ffmpeg cannot encode (VC-1) keep their targets
// as a comment.
std::string ffmpegScript(const EncoderTargets& t);
// One HandBrakeCLI run with two passes (1.6 and later) per item and angle of each H.264 row,
// into Matroska under the same Blu-ray rules. MPEG-2 and MPEG-1 rows point to the ffmpeg form:
// HandBrakeCLI makes no stream of theirs a disc program takes.
std::string handbrakeScript(const EncoderTargets& t);

// `text` as one word of a POSIX shell: in single quotes, each "'" written as '\''.
std::string shellQuoted(std::string_view text);
