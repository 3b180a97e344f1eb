// Any byte string as a transport stream counted by media/transportscan.h, as the media helper
// counts the files it measures: whole, and in pieces cut anywhere. The counts must agree, and
// no stream may hold more payload than the input has bytes.

#include "media/transportscan.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The PIDs an ffmpeg-made stream uses, and one that the input's first bytes choose.
    const int chosen = size >= 2 ? ((data[0] & 0x1f) << 8) | data[1] : 0x1ff;
    const std::vector<int> pids{0x100, 0x101, 0x1011, chosen};
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto whole = media::scanTransportBytes(bytes, pids, size + 1);

    media::TransportScanner pieces(pids);
    std::string kept;
    for (std::size_t at = 0; at < size;) {
        const std::size_t piece = 1 + (at * 7919 % 997);
        kept.append(bytes.substr(at, piece));
        at += piece;
        const bool end = at >= size;
        // Until the packet size is known a piece holds 64 KiB or the end.
        if (!end && pieces.packetSize() == 0 && kept.size() < 64 * 1024) continue;
        const std::size_t used =
            pieces.scan(reinterpret_cast<const std::uint8_t*>(kept.data()), kept.size(), end);
        kept.erase(0, used);
    }
    if (size == 0) pieces.scan(nullptr, 0, true);
    pieces.finish();
    if (pieces.results() != whole) std::abort();
    for (const media::TransportPayload& p : whole)
        if (p.bytes < 0 || std::size_t(p.bytes) > size) std::abort();
    return 0;
}
