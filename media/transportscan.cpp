#include "media/transportscan.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <memory>
#include <string_view>
#include <unistd.h>

namespace media {
namespace {

constexpr int kTsPacket = 188;
constexpr std::uint8_t kSync = 0x47;
constexpr int kPidCount = 8192;
// The reader's rules: the start of a PES up to its length, its header up to the header's
// length, and the most it collects of a PES of no length before it hands it on.
constexpr int kPesStartSize = 6;
constexpr int kPesHeaderSize = 9;
constexpr int kMaxPesHeader = kPesHeaderSize + 255;
constexpr int kMaxPesPayload = 200 * 1024;
// Bytes read at a time: large enough that the system calls cost nothing beside the copy, small
// enough that what was copied is still in the cache when its packets are looked at.
constexpr std::size_t kReadBytes = std::size_t{1} << 20;
// Bytes looked at to tell the packet size.
constexpr std::size_t kSizeWindow = 64 * 1024;
constexpr std::int64_t kPtsModulus = std::int64_t{1} << 33;

int bigEndian16(const std::uint8_t* p) {
    return (p[0] << 8) | p[1];
}

// Stream ids whose PES carry no PES header after the length.
bool withoutPesHeader(int code) {
    constexpr int kCodes[] = {0x1bc, 0x1bf, 0x1f0, 0x1f1, 0x1ff, 0x1f2, 0x1f8};
    return std::find(std::begin(kCodes), std::end(kCodes), code) != std::end(kCodes);
}

} // namespace

struct TransportScanner::Stream {
    enum class State { Header, PesHeader, PesHeaderFill, Payload, Skip };
    State state = State::Skip; // until its first PES starts
    std::array<std::uint8_t, kMaxPesHeader> header{};
    int index = 0;      // header bytes, then payload bytes of the PES
    int headerSize = 0; // of the current PES, its start included
    int totalSize = 0;  // what the PES gives after its length field; kMaxPesPayload for none
    int limit = 0;      // the payload the reader collects before it hands the PES on
    bool collecting = false;
    TransportPayload result;
    // Presentation times, carried over the 33-bit wrap.
    std::int64_t lastPts = -1;
    std::int64_t unwrapped = 0;
    std::int64_t minPts = 0;
    std::int64_t maxPts = 0;
    std::int64_t times = 0;

    void handOn() {
        result.bytes += index;
        ++result.packets;
        reset();
    }
    void reset() {
        index = 0;
        collecting = false;
    }

    void takeTime() {
        const std::uint8_t* t = header.data() + kPesHeaderSize;
        const std::int64_t pts = (std::int64_t{t[0] & 0x0e} << 29) |
                                 (std::int64_t{bigEndian16(t + 1) >> 1} << 15) |
                                 (bigEndian16(t + 3) >> 1);
        if (lastPts < 0) {
            unwrapped = pts;
        } else {
            std::int64_t delta = (pts - lastPts) & (kPtsModulus - 1);
            if (delta >= kPtsModulus / 2) delta -= kPtsModulus;
            unwrapped += delta;
        }
        lastPts = pts;
        minPts = times == 0 ? unwrapped : std::min(minPts, unwrapped);
        maxPts = times == 0 ? unwrapped : std::max(maxPts, unwrapped);
        ++times;
    }

    // Header bytes up to `size` of them; whether they are complete.
    bool collectHeader(const std::uint8_t*& data, int& left, int size) {
        const int n = std::min(size - index, left);
        std::memcpy(header.data() + index, data, static_cast<std::size_t>(n));
        index += n;
        data += n;
        left -= n;
        return index == size;
    }

    // The payload starts, after a header of `size` bytes.
    void startPayload(int size) {
        headerSize = size;
        state = State::Payload;
        index = 0;
        limit = totalSize < kMaxPesPayload ? std::max(totalSize + kPesStartSize - headerSize, 0)
                                           : kMaxPesPayload;
    }

    // `size` bytes of payload; whether a PES has been handed on for this packet.
    bool payload(int size, bool handedOn) {
        if (index > 0 && index + size > limit) {
            // Longer than its header said: handed on, and the rest goes on as a PES of no
            // length.
            handOn();
            totalSize = limit = kMaxPesPayload;
            collecting = true;
            handedOn = true;
        } else if (index == 0 && size > limit) {
            size = limit; // stuffing after a short PES
        }
        index += size;
        if (!handedOn && totalSize < kMaxPesPayload && index == limit) {
            handOn();
            handedOn = true;
        }
        return handedOn;
    }

    void push(const std::uint8_t* data, int left, bool start) {
        // Set once a PES is handed on for this packet: the reader then leaves a PES that is
        // complete in it for the next.
        bool handedOn = false;
        if (start) {
            if (state == State::Payload && index > 0) {
                handOn();
                handedOn = true;
            } else {
                reset();
            }
            state = State::Header;
        }
        while (left > 0) {
            switch (state) {
            case State::Header:
                if (!collectHeader(data, left, kPesStartSize)) break;
                if (header[0] != 0 || header[1] != 0 || header[2] != 1 || header[3] == 0xbe) {
                    state = State::Skip; // no PES, or padding
                    break;
                }
                totalSize = bigEndian16(header.data() + 4);
                if (totalSize == 0) totalSize = kMaxPesPayload;
                collecting = true;
                if (withoutPesHeader(header[3] | 0x100))
                    startPayload(kPesStartSize);
                else
                    state = State::PesHeader;
                break;
            case State::PesHeader:
                if (!collectHeader(data, left, kPesHeaderSize)) break;
                headerSize = header[8] + kPesHeaderSize;
                state = State::PesHeaderFill;
                break;
            case State::PesHeaderFill:
                if (!collectHeader(data, left, headerSize)) break;
                if ((header[7] & 0x80) && headerSize >= kPesHeaderSize + 5) takeTime();
                startPayload(headerSize);
                break;
            case State::Payload:
                if (collecting) handedOn = payload(left, handedOn);
                left = 0;
                break;
            case State::Skip:
                left = 0;
                break;
            }
        }
    }

    void finish() {
        if (state == State::Payload && index > 0) handOn();
        state = State::Skip;
        if (times >= 2) {
            const std::int64_t span = maxPts - minPts;
            const std::int64_t ticks = span + span / (times - 1);
            result.durationMicroseconds = ticks * 100 / 9; // of 90 kHz
        }
    }
};

TransportScanner::TransportScanner(const std::vector<int>& pids)
    : streamOfPid_(kPidCount, std::int16_t{-1}) {
    streams_.resize(pids.size());
    for (std::size_t i = pids.size(); i-- > 0;)
        if (pids[i] >= 0 && pids[i] < kPidCount)
            streamOfPid_[static_cast<std::size_t>(pids[i])] = static_cast<std::int16_t>(i);
}

TransportScanner::~TransportScanner() = default;

bool TransportScanner::detectPacketSize(const std::uint8_t* data, std::size_t size, bool atEnd) {
    if (size < kSizeWindow && !atEnd) return false;
    const std::size_t window = std::min(size, kSizeWindow);
    // The size whose sync bytes run longest; a shorter size first where they tie.
    std::size_t longest = 0;
    packetSize_ = kTsPacket;
    for (const int stride : {188, 192, 204}) {
        const auto step = static_cast<std::size_t>(stride);
        for (std::size_t start = 0; start < step && start < window; ++start) {
            std::size_t run = 0;
            for (std::size_t at = start; at < window && data[at] == kSync; at += step) ++run;
            if (run > longest) {
                longest = run;
                packetSize_ = stride;
            }
        }
    }
    return true;
}

std::size_t TransportScanner::scan(const std::uint8_t* data, std::size_t size, bool atEnd) {
    const std::size_t skipped = std::min(skip_, size);
    skip_ -= skipped;
    data += skipped;
    size -= skipped;
    if (packetSize_ == 0 && !detectPacketSize(data, size, atEnd)) return skipped;
    const auto stride = static_cast<std::size_t>(packetSize_);
    std::size_t at = 0;
    while (at + kTsPacket <= size) {
        if (data[at] != kSync) {
            lostSync_ = true;
            const void* next = std::memchr(data + at + 1, kSync, size - at - 1);
            at = next ? static_cast<std::size_t>(static_cast<const std::uint8_t*>(next) - data)
                      : size;
            continue;
        }
        if (lostSync_) {
            // Found again where the next packet starts in its place too.
            if (at + stride >= size) {
                if (!atEnd) break;
            } else if (data[at + stride] != kSync) {
                ++at;
                continue;
            }
            lostSync_ = false;
        }
        packet(data + at);
        at += stride;
    }
    if (at > size) {
        // The bytes before the next packet's sync lie in the next piece.
        skip_ = at - size;
        at = size;
    }
    return skipped + (atEnd ? size : at);
}

void TransportScanner::packet(const std::uint8_t* ts) {
    const int pid = ((ts[1] & 0x1f) << 8) | ts[2];
    const int stream = streamOfPid_[static_cast<std::size_t>(pid)];
    if (stream < 0) return;
    const int control = (ts[3] >> 4) & 3;
    if (control == 0) return; // reserved
    int payload = 4;
    if (control & 2) payload += ts[4] + 1; // the adaptation field
    if (payload >= kTsPacket || !(control & 1)) return;
    Stream& s = streams_[static_cast<std::size_t>(stream)];
    const bool start = (ts[1] & 0x40) != 0;
    // Most packets carry the middle of a PES.
    if (!start && s.state == Stream::State::Payload) {
        if (s.collecting) s.payload(kTsPacket - payload, false);
        return;
    }
    s.push(ts + payload, kTsPacket - payload, start);
}

void TransportScanner::finish() {
    for (Stream& s : streams_) s.finish();
}

std::vector<TransportPayload> TransportScanner::results() const {
    std::vector<TransportPayload> out;
    for (const Stream& s : streams_) out.push_back(s.result);
    return out;
}

namespace {

// Reads with `read(buffer, size)` (bytes read, 0 at the end, -1 with errno) into one buffer,
// the bytes a piece leaves moved to its front.
template <typename Read>
std::variant<std::vector<TransportPayload>, std::string>
scanWith(const std::vector<int>& pids, std::size_t bufferBytes, Read read) {
    TransportScanner scanner(pids);
    bufferBytes = std::max(bufferBytes, kSizeWindow);
    const std::unique_ptr<std::uint8_t[]> buffer(new std::uint8_t[bufferBytes]);
    std::size_t kept = 0;
    for (;;) {
        std::size_t filled = kept;
        bool end = false;
        while (filled < bufferBytes) {
            const ssize_t n = read(buffer.get() + filled, bufferBytes - filled);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) return std::string(std::strerror(errno));
            if (n == 0) {
                end = true;
                break;
            }
            filled += static_cast<std::size_t>(n);
        }
        std::size_t used = scanner.scan(buffer.get(), filled, end);
        if (end) break;
        // What is kept is less than two packets; a full buffer always moves on.
        if (used == 0) used = 1;
        kept = filled - used;
        std::memmove(buffer.get(), buffer.get() + used, kept);
    }
    scanner.finish();
    return scanner.results();
}

} // namespace

std::variant<std::vector<TransportPayload>, std::string>
scanTransportStream(int fd, const std::vector<int>& pids) {
    off_t offset = 0;
    return scanWith(pids, kReadBytes, [fd, &offset](std::uint8_t* to, std::size_t size) {
        const ssize_t n = ::pread(fd, to, size, offset);
        if (n > 0) offset += n;
        return n;
    });
}

std::vector<TransportPayload>
scanTransportBytes(std::string_view bytes, const std::vector<int>& pids, std::size_t bufferBytes) {
    std::size_t at = 0;
    auto result = scanWith(pids, bufferBytes, [&](std::uint8_t* to, std::size_t size) {
        const std::size_t n = std::min(size, bytes.size() - at);
        std::memcpy(to, bytes.data() + at, n);
        at += n;
        return static_cast<ssize_t>(n);
    });
    return std::get<std::vector<TransportPayload>>(std::move(result));
}

} // namespace media
