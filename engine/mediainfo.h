#pragma once
// What a media file holds, as the media probe (media/) reads it: plain values without a type of
// the library that read them, so that the mapping to a row (engine/mediarow.h), its tests and the
// reports need no FFmpeg.

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace media {

enum class StreamKind { Video, Audio, Subtitle, Other };

// One stream of a file. Numbers the file does not give are 0.
struct MediaStream {
    bool operator==(const MediaStream&) const = default;
    StreamKind kind = StreamKind::Other;
    std::string codec;   // FFmpeg's codec name: "mpeg2video", "h264", "ac3", "pcm_bluray", ...
    std::string profile; // the codec's profile by name ("DTS-HD MA"), empty when none is known
    int width = 0;       // pixels
    int height = 0;
    int frameRateNum = 0; // frames per second as a fraction
    int frameRateDen = 0;
    int channels = 0;
    int sampleRate = 0;       // Hz
    int bitsPerSample = 0;    // the significant bits of a sample, where the codec has them
    std::int64_t bitRate = 0; // bit/s
    std::optional<std::int64_t> durationMicroseconds;
    bool attachedPicture = false; // a cover picture stored as a video stream: no video
    int aspectNum = 0;            // the picture's display aspect ratio as a fraction (16:9)
    int aspectDen = 0;
};

struct MediaInfo {
    bool operator==(const MediaInfo&) const = default;
    std::string path;      // as it was given
    std::string container; // FFmpeg's name of the format ("mpeg", "mpegts", "matroska,webm")
    std::optional<std::int64_t> durationMicroseconds; // the container's
    bool durationEstimated = false; // the container's duration comes from its bit rate alone
    // Where the streams' data ends, when the file holds less than its header's duration.
    std::optional<std::int64_t> dataEndsMicroseconds;
    std::vector<MediaStream> streams; // in the file's order
};

// A file that could not be read, with the reason (FFmpeg's or the system's words).
struct ProbeError {
    bool operator==(const ProbeError&) const = default;
    std::string path;
    std::string reason;
};

using ProbeResult = std::variant<MediaInfo, ProbeError>;

} // namespace media
