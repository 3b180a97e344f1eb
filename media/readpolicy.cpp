#include "media/readpolicy.h"

#include <sys/resource.h>

namespace media {
namespace {

struct Reader {
    std::string_view demuxer;
    FileKind kind;
};

// FFmpeg's demuxers by name. The Media ones are all an author brings: programme and transport
// streams, MP4/MOV, Matroska/WebM, AVI, the elementary streams, the sound files and the
// subtitles. The others are named so that the refusal can say what the file is.
constexpr Reader kReaders[] = {
    {"mpeg", FileKind::Media},
    {"mpegts", FileKind::Media},
    {"mov,mp4,m4a,3gp,3g2,mj2", FileKind::Media},
    {"matroska,webm", FileKind::Media},
    {"avi", FileKind::Media},
    {"mpegvideo", FileKind::Media},
    {"h264", FileKind::Media},
    {"hevc", FileKind::Media},
    {"vc1", FileKind::Media},
    {"ac3", FileKind::Media},
    {"eac3", FileKind::Media},
    {"dts", FileKind::Media},
    {"dtshd", FileKind::Media},
    {"truehd", FileKind::Media},
    {"mlp", FileKind::Media},
    {"mp3", FileKind::Media}, // MPEG audio of every layer, MP2 included
    {"aac", FileKind::Media},
    {"flac", FileKind::Media},
    {"wav", FileKind::Media},
    {"w64", FileKind::Media},
    {"aiff", FileKind::Media},
    {"srt", FileKind::Media},
    {"ass", FileKind::Media},
    {"vobsub", FileKind::Media},
    {"concat", FileKind::Description},
    {"hls", FileKind::Description},
    {"dash", FileKind::Description},
    {"sdp", FileKind::Description},
    {"rtp", FileKind::Description},
    {"rtsp", FileKind::Description},
    {"ffmetadata", FileKind::Description},
    {"image2", FileKind::Picture},
    {"image2pipe", FileKind::Picture},
};

} // namespace

FileKind kindOfReader(std::string_view demuxer) {
    for (const Reader& r : kReaders)
        if (r.demuxer == demuxer) return r.kind;
    // The single-picture readers are named "png_pipe", "jpeg_pipe" and so on.
    if (demuxer.ends_with("_pipe")) return FileKind::Picture;
    return FileKind::Other;
}

const std::string& mediaReaders() {
    static const std::string list = [] {
        std::string names;
        for (const Reader& r : kReaders) {
            if (r.kind != FileKind::Media) continue;
            if (!names.empty()) names += ',';
            names += r.demuxer;
        }
        return names;
    }();
    return list;
}

bool looksLikeAddress(std::string_view path) {
    // A scheme: a letter, then letters, digits, "+", "-" or ".", then a colon.
    std::size_t i = 0;
    const auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    if (path.empty() || !letter(path[0])) return false;
    while (i < path.size() && (letter(path[i]) || (path[i] >= '0' && path[i] <= '9') ||
                               path[i] == '+' || path[i] == '-' || path[i] == '.'))
        ++i;
    return i > 1 && i < path.size() && path[i] == ':';
}

bool helperMemoryLimited() {
#if defined(__SANITIZE_ADDRESS__)
    return false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    return false;
#else
    return true;
#endif
#else
    return true;
#endif
}

void limitHelperProcess() {
    if (!helperMemoryLimited()) return;
    const rlimit limit{kHelperAddressSpaceBytes, kHelperAddressSpaceBytes};
    ::setrlimit(RLIMIT_AS, &limit);
}

} // namespace media
