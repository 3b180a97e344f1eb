#pragma once
// What an encoded file really holds, as the media helper measures it (media/streamsizes.h): every
// packet of every stream read, without decoding, and the payload summed per stream. Plain values,
// so that the check of the encodes against the plan (engine/encodecheck.h), its tests and the
// reports need no FFmpeg.

#include "engine/mediainfo.h"

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace media {

struct MeasuredStream {
    bool operator==(const MeasuredStream&) const = default;
    StreamKind kind = StreamKind::Other;
    std::string codec;      // FFmpeg's codec name: "mpeg2video", "ac3", ...
    std::int64_t bytes = 0; // the payload of all its packets
    std::int64_t packets = 0;
    // From its first packet's start to its last packet's end; none where the packets carry no
    // time.
    std::optional<std::int64_t> durationMicroseconds;
};

struct MeasuredFile {
    bool operator==(const MeasuredFile&) const = default;
    std::string path;      // as it was given
    std::string container; // FFmpeg's name of the format
    std::int64_t fileBytes = 0;
    std::vector<MeasuredStream> streams; // in the file's order

    std::int64_t payloadBytes() const {
        std::int64_t sum = 0;
        for (const MeasuredStream& s : streams) sum += s.bytes;
        return sum;
    }
    // What the container adds to its streams: headers, packet and index structures, padding.
    std::int64_t overheadBytes() const {
        const std::int64_t overhead = fileBytes - payloadBytes();
        return overhead > 0 ? overhead : 0;
    }
};

using MeasureResult = std::variant<MeasuredFile, ProbeError>;

} // namespace media
