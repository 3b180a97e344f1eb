#pragma once
// The payload of each stream of an MPEG transport stream (TS, M2TS), counted straight from its
// packets: FFmpeg's transport-stream reader takes about three times as long as copying the file,
// and a disc's streams run to tens of gigabytes. The counting follows that reader's rules, so
// that each stream's bytes are what it would hand on in its packets (FFmpeg 5.1 without the
// codecs' parsers, which hand on the same bytes of a well-formed stream): the payload of each
// PES packet after its header, cut to the length the header gives, a PES of no length split
// where the reader splits it, stuffing and what comes before a stream's first PES start left
// out.
// Which packet identifiers (PIDs) are streams, and what they hold, the reader says when it opens
// the file (media/streamsizes.h). Plain C++: no FFmpeg.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace media {

struct TransportPayload {
    bool operator==(const TransportPayload&) const = default;
    std::int64_t bytes = 0;
    std::int64_t packets = 0; // as the reader hands them on
    // From the first PES's presentation time to the end of the last, the last taken as long
    // as the PES are on average; none with fewer than two times.
    std::optional<std::int64_t> durationMicroseconds;
};

class TransportScanner {
  public:
    // The PIDs to count (0 to 8191; others are ignored), one result each in this order.
    explicit TransportScanner(const std::vector<int>& pids);
    ~TransportScanner();
    TransportScanner(const TransportScanner&) = delete;
    TransportScanner& operator=(const TransportScanner&) = delete;

    // The next `size` bytes of the file (`atEnd`: its last). Returns how many it took: the
    // bytes of a packet that the piece cuts off are left, to come again at the front of the
    // next piece. Until the packet size is known a piece holds at least 64 KiB or the end.
    std::size_t scan(const std::uint8_t* data, std::size_t size, bool atEnd);
    // The file has ended: what is left in a stream's PES counts, as the reader hands it on.
    void finish();

    // The size of a packet as the file stores it: 188, 192 (M2TS) or 204; 0 before it is known.
    int packetSize() const { return packetSize_; }
    std::vector<TransportPayload> results() const;

  private:
    struct Stream;
    void packet(const std::uint8_t* ts);
    bool detectPacketSize(const std::uint8_t* data, std::size_t size, bool atEnd);

    std::vector<Stream> streams_;
    std::vector<std::int16_t> streamOfPid_; // index into streams_, -1 for none
    int packetSize_ = 0;
    bool lostSync_ = true; // the next sync byte counts once the packet after it has one too
    std::size_t skip_ = 0; // bytes of the next piece before its first packet's sync
};

// Counts the streams `pids` of the transport stream open as `fd`, reading it from its start
// with a large buffer; the reason when it cannot be read.
std::variant<std::vector<TransportPayload>, std::string>
scanTransportStream(int fd, const std::vector<int>& pids);
// The same for the bytes of a file in memory, read `bufferBytes` at a time (at least 64 KiB).
std::vector<TransportPayload>
scanTransportBytes(std::string_view bytes, const std::vector<int>& pids, std::size_t bufferBytes);

} // namespace media
