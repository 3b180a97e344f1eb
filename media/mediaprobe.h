#pragma once
// The media probe: reads which streams a media file holds and their parameters (codec, picture
// size and aspect, frame rate, channels, sample rate, bits, bit rate, duration) with FFmpeg's
// libavformat, into the plain value of engine/mediainfo.h. It opens the file as media/mediafile.h
// does, reads headers and lets the library look into the first seconds of the file, within
// bounds of bytes and media time; it decodes no picture and never writes. It runs in the media
// helper (quorvex-media-helper), whose parent bounds its time and memory.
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
};

// Reads one file. Only regular files are read: a folder, a FIFO or a device is refused at once;
// so is a file whose format is no author's (media/readpolicy.h) and one in which no complete
// video picture is found.
ProbeResult probeFile(const std::string& path, const ProbeLimits& limits = {});

} // namespace media
