#pragma once
// The media that tests/media/make-test-media.sh makes with FFmpeg, and the rows they make: one
// table for the probe's tests and for those of quorvex-report --probe.

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace testmedia {

inline std::string path(std::string_view name) {
    return std::string(QUORVEX_TEST_MEDIA) + "/" + std::string(name);
}

// A note as expected: "*" stands for any text (a rate an encoder chose, say).
inline bool matches(std::string_view text, std::string_view pattern) {
    const auto star = pattern.find('*');
    if (star == std::string_view::npos) return text == pattern;
    const std::string_view head = pattern.substr(0, star);
    if (!text.starts_with(head)) return false;
    text.remove_prefix(head.size());
    pattern.remove_prefix(star + 1);
    for (std::size_t at = 0; at <= text.size(); ++at)
        if (matches(text.substr(at), pattern)) return true;
    return false;
}

struct ExpectedRow {
    const char* file;
    int seconds;
    int videoType;
    std::vector<int> audio; // entries in track order
    int subpictures;
    const char* aspect;             // the video's display aspect, "" when unknown
    std::vector<std::string> notes; // patterns
};

// Every duration is the container's rounded up: FFmpeg ends the programme and transport streams
// with the last audio frame, a few milliseconds after the last picture (3.008 s, 1.010 s,
// 3.011 s); the MP4 file ends at its 2.000 s.
inline const char* const kAacNote =
    "Audio track 1: aac 14* kBit/s has no audio format of its own and takes AC-3  160 kBit/s.";
// MPEG-1 Layer II at 192 kBit/s has an entry of its own.
inline constexpr int kMpeg1At192 = 56;

// On a DVD-5, PAL.
inline const std::vector<ExpectedRow>& dvdRows() {
    static const std::vector<ExpectedRow> rows{
        {"mpeg2-pal-ac3-subs.mpg", 4, 1, {11}, 2, "4:3", {}},
        {"h264-1080-eac3-pcm.m2ts",
         2,
         1,
         {11, 26},
         0,
         "16:9",
         {"The video h264 at 1920 x 1080 has no video type of its own here; the row takes SD "
          "MPEG-2 720 x 576.",
          "Audio track 1: DD+  768 kBit/s is not allowed with SD MPEG-2 720 x 576; planned as "
          "AC-3  448 kBit/s.",
          "Audio track 2: PCM  6912 kBit/s is not allowed with SD MPEG-2 720 x 576; planned as "
          "PCM  6144 kBit/s."}},
        {"mpeg1-mp2.mpg", 4, 0, {kMpeg1At192}, 0, "4:3", {}},
        {"h264-720-aac.mp4", 2, 4, {5}, 0, "16:9", {kAacNote}},
    };
    return rows;
}

// On a BD-50, PAL: the HD pictures take the Blu-ray types of their codec, the E-AC-3 and the
// 24-bit PCM their Blu-ray entries.
inline constexpr int kBD50 = 12;
inline const std::vector<ExpectedRow>& bluRayRows() {
    static const std::vector<ExpectedRow> rows{
        {"mpeg2-pal-ac3-subs.mpg", 4, 1, {11}, 2, "4:3", {}},
        {"h264-1080-eac3-pcm.m2ts", 2, 11, {32, 36}, 0, "16:9", {}},
        {"mpeg1-mp2.mpg", 4, 0, {kMpeg1At192}, 0, "4:3", {}},
        {"h264-720-aac.mp4", 2, 13, {5}, 0, "16:9", {kAacNote}},
    };
    return rows;
}

inline constexpr const char* kDamaged = "damaged.mp4";
inline constexpr const char* kDamagedReason = "Invalid data found when processing input";

} // namespace testmedia
