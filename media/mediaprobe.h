#pragma once
// The media probe: reads which streams a media file holds and their parameters (codec, picture
// size, frame rate, channels, sample rate, bits, bit rate, duration) with FFmpeg's libavformat,
// into the plain value of engine/mediainfo.h. It reads headers and lets the library look into
// the first seconds of the file, within bounds of bytes, media time and wall-clock time; it
// decodes no picture, opens no other file the media file names, and never writes.
//
// Everything FFmpeg says on its own is kept quiet: a file that cannot be read comes back as a
// ProbeError with the reason, and the program decides how to tell the user.

#include "engine/mediainfo.h"

#include <cstdint>
#include <string>

namespace media {

struct ProbeLimits {
    std::int64_t probeBytes = 5'000'000;          // what the stream analysis reads at most
    std::int64_t analyzeMicroseconds = 5'000'000; // and how much of the media's time
    int deadlineMilliseconds = 10'000;            // one file, from opening to its value
};

// Reads one file. Only regular files are read: a folder, a FIFO or a device is refused at once.
ProbeResult probeFile(const std::string& path, const ProbeLimits& limits = {});

} // namespace media
