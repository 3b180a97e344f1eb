// The row a media file makes: name, duration, video type, audio entries and subpictures, with
// the notes where the file does not fit the catalogue. The probe's values are written by hand
// here; tests/media checks the same on files FFmpeg made.

#include "engine/mediarow.h"

#include "engine/projectmodel.h"
#include "engine/rowlist.h"
#include "texts/sprachmodul.h"

#include "testutil.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string_view>
#include <tuple>

namespace {

using media::MediaInfo;
using media::MediaStream;
using media::StreamKind;

// Durations in MediaInfo and MediaStream are in microseconds. For example, 5 * kSecond + 1 is one
// microsecond past five seconds, which the duration test expects to round up to 6 s.
constexpr std::int64_t kSecond = 1'000'000;

// Builds a video stream with only its codec and picture size set. Every other field keeps
// MediaStream's defaults, and the tests that use it unchanged expect those defaults to raise no
// standard or aspect note.
MediaStream video(std::string codec, int width, int height) {
    MediaStream s;
    s.kind = StreamKind::Video;
    s.codec = std::move(codec);
    s.width = width;
    s.height = height;
    return s;
}

// bitRate is in bits per second, so AC-3 448 is 448000. A bits value of 0 leaves the sample depth
// unknown, and a PCM stream then falls back to its stated bit rate. profile carries the DTS
// variant that picks the DTS family on a Blu-ray row.
MediaStream audio(std::string codec, std::int64_t bitRate, int channels = 2, int sampleRate = 48000,
                  int bits = 0, std::string profile = {}) {
    MediaStream s;
    s.kind = StreamKind::Audio;
    s.codec = std::move(codec);
    s.bitRate = bitRate;
    s.channels = channels;
    s.sampleRate = sampleRate;
    s.bitsPerSample = bits;
    s.profile = std::move(profile);
    return s;
}

// Each subtitle stream adds one subpicture to the row; the limit is tested further down.
MediaStream subtitle() {
    MediaStream s;
    s.kind = StreamKind::Subtitle;
    s.codec = "dvd_subtitle";
    return s;
}

// Every file sits at the same path, so every row made from it is named "clip" unless a test
// changes info.path. The container duration defaults to 60 s and can be cleared, since
// durationMicroseconds takes std::nullopt below.
MediaInfo file(std::vector<MediaStream> streams, std::int64_t duration = 60 * kSecond) {
    MediaInfo info;
    info.path = "/films/clip.mpg";
    info.durationMicroseconds = duration;
    info.streams = std::move(streams);
    return info;
}

// The default target. The video-type tests show that its fallback type is 1, SD MPEG-2 720 x 576,
// and that it allows no Blu-ray audio entry.
const MediaRowTarget kDvd5Pal{};

TEST(MediaRow, NameIsTheFileNameWithoutFolderAndEnding) {
    // r is the byte sequence expected wherever a name holds bytes that are not valid UTF-8 or are
    // control characters. A valid multi-byte name passes through unchanged.
    const std::string r = "\xEF\xBF\xBD";
    const std::pair<std::string, std::string> cases[] = {
        {"/films/Feature.mpg", "Feature"},
        {"Feature", "Feature"},
        {"relative/Making of.final.m2ts", "Making of.final"},
        {"/films/.hidden", ".hidden"},
        {"/films.d/extra", "extra"},
        {"Caf\xC3\xA9.mkv", "Caf\xC3\xA9"},
        {"Caf\xE9.mkv", "Caf" + r}, // a Latin-1 name on disk
        {"two\nlines\t.mpg", "two" + r + "lines" + r},
    };
    // Only the folder and the last ending go. A leading dot is no ending, as ".hidden" shows, and
    // a dot in a folder name is ignored, as "films.d" shows.
    for (const auto& [path, name] : cases) EXPECT_EQ(mediaRowName(path), name) << path;
}

// A plain video file gives count 1, angle 1 and no notes. The recipe alone then builds a row, so
// buildRow formats 90 s as 00:01:30 and takes the name from the file.
TEST(MediaRow, AVideoRowWithCountAndAngleOne) {
    const MediaRow row = mediaRow(file({video("mpeg2video", 720, 576)}, 90 * kSecond), kDvd5Pal);
    EXPECT_EQ(row.recipe.name, "clip");
    EXPECT_EQ(row.recipe.contentType, catalog::kVideo);
    EXPECT_EQ(row.recipe.count, 1);
    EXPECT_EQ(row.recipe.angles, 1);
    EXPECT_EQ(row.seconds, 90);
    EXPECT_TRUE(row.notes.empty());

    ProjectModel m = testutil::newProject();
    buildRow(m, 0, row.recipe);
    EXPECT_EQ(m.row(0).SekundeVideo, 90);
    EXPECT_EQ(m.row(0).SekundeVideoString, "00:01:30");
    EXPECT_EQ(m.row(0).ContentName, "clip");
}

// Durations round up to whole seconds: 3'010'911 µs make 4 s and 1 µs makes 1 s. The container's
// duration wins whenever it is present and nonzero. Otherwise the longest stream's is used, and
// the result is capped at 359'999 s, which is 99:59:59.
TEST(MediaRow, DurationIsRoundedUpAndKeptWithinTheTimeCode) {
    struct Case {
        std::optional<std::int64_t> container;
        std::vector<std::int64_t> streams; // µs, one AC-3 stream each
        bool estimated;
        int seconds;
        std::vector<std::string> notes;
    };
    const Case cases[] = {
        {5 * kSecond, {}, false, 5, {}},
        {5 * kSecond + 1, {}, false, 6, {}},
        {3'010'911, {}, false, 4, {}},
        {1, {}, false, 1, {}},
        // No duration of the container: the longest stream's.
        {std::nullopt, {2 * kSecond, 7 * kSecond + 500'000}, false, 8, {}},
        {0, {3 * kSecond}, false, 3, {}},
        // The container's, even where a stream is longer.
        {4 * kSecond, {9 * kSecond}, false, 4, {}},
        {359'999 * kSecond, {}, false, 359'999, {}},
        {359'999 * kSecond + 1,
         {},
         false,
         359'999,
         {"The duration 100:00:00 is longer than 99:59:59; the row takes 99:59:59."}},
        {std::nullopt, {}, false, 0, {"The file gives no duration; the row takes 00:00:00."}},
        {3600 * kSecond,
         {},
         true,
         3600,
         {"The duration is estimated from the file's bit rate and may be inexact."}},
        // An estimate of the container is not the stream's: only the container's is noted.
        {std::nullopt, {10 * kSecond}, true, 10, {}},
    };
    // The video stream here carries no duration of its own, as the case without a container or
    // streams shows by giving 0. Only the added AC-3 streams can therefore supply the fallback.
    for (const Case& c : cases) {
        MediaInfo info = file({video("mpeg2video", 720, 576)});
        info.durationMicroseconds = c.container;
        info.durationEstimated = c.estimated;
        for (std::int64_t us : c.streams) {
            MediaStream s = audio("ac3", 448000);
            s.durationMicroseconds = us;
            info.streams.push_back(s);
        }
        const MediaRow row = mediaRow(info, kDvd5Pal);
        // value_or(-1) labels the cases without a container duration in the failure output.
        EXPECT_EQ(row.seconds, c.seconds) << c.container.value_or(-1);
        EXPECT_EQ(row.notes, c.notes) << c.container.value_or(-1);
        EXPECT_EQ(row.recipe.seconds, c.seconds);
    }
}

// mpeg1video always takes type 0, whatever its size. mpeg2video goes by height: SD heights take 1,
// 720 lines take 6, and 1080 lines take 7 at 1440 wide or 8 at 1920. h264 takes 3 for SD and 4 for
// 720 lines. Any other codec or size takes the target's fallback type with exactly one note.
TEST(MediaRow, VideoTypeByCodecAndPictureHeight) {
    struct Case {
        const char* codec;
        int width, height;
        int videoType;
        bool noted;
    };
    const Case cases[] = {
        {"mpeg1video", 352, 288, 0, false},
        {"mpeg1video", 352, 240, 0, false},
        {"mpeg1video", 1920, 1080, 0, false},
        {"mpeg2video", 720, 576, 1, false},
        {"mpeg2video", 720, 480, 1, false},
        {"mpeg2video", 352, 288, 1, false},
        {"h264", 720, 576, 3, false},
        {"h264", 720, 480, 3, false},
        {"h264", 1280, 720, 4, false},
        {"mpeg2video", 1280, 720, 6, false},
        {"mpeg2video", 1440, 1080, 7, false},
        {"mpeg2video", 1920, 1080, 8, false},
        // Off the catalogue: a new row's type, with a note.
        {"h264", 1920, 1080, 1, true},
        {"h264", 640, 360, 1, true},
        {"vc1", 1920, 1080, 1, true},
        {"hevc", 3840, 2160, 1, true},
        {"mpeg2video", 720, 608, 1, true},
        {"mpeg2video", 0, 0, 1, true},
        {"mpeg4", 720, 576, 1, true},
    };
    for (const Case& c : cases) {
        const MediaRow row = mediaRow(file({video(c.codec, c.width, c.height)}), kDvd5Pal);
        EXPECT_EQ(row.recipe.videoType, c.videoType) << c.codec << " " << c.height;
        EXPECT_EQ(row.notes.size(), c.noted ? 1u : 0u) << c.codec << " " << c.height;
    }
    EXPECT_EQ(mediaRow(file({video("hevc", 3840, 2160)}), kDvd5Pal).notes.front(),
              "The video hevc at 3840 x 2160 has no video type of its own here; the row takes "
              "SD MPEG-2 720 x 576.");
}

// On a Blu-ray disc HD pictures of 1080 lines, and H.264 of 720, take the Blu-ray type of their
// codec; the others are mapped as on every disc.
TEST(MediaRow, VideoTypeOnABluRayDisc) {
    struct Case {
        const char* codec;
        int width, height;
        int videoType;
        bool noted;
    };
    const Case cases[] = {
        {"mpeg2video", 1920, 1080, 10, false}, {"mpeg2video", 1440, 1080, 10, false},
        {"h264", 1920, 1080, 11, false},       {"vc1", 1920, 1080, 12, false},
        {"h264", 1280, 720, 13, false},        {"h264", 720, 576, 3, false},
        {"mpeg2video", 720, 576, 1, false},    {"mpeg2video", 1280, 720, 6, false},
        {"mpeg1video", 352, 288, 0, false},    {"vc1", 1280, 720, 1, true},
        {"hevc", 3840, 2160, 1, true},
    };
    // Every Blu-ray disc ID is checked, from kFirstBluRayDiscType up to the last catalogue entry.
    // The target's three fields are the disc, PAL and the fallback type, in the order the later
    // target tests read them.
    for (int disc = catalog::kFirstBluRayDiscType; disc < catalog::kDiscTypeCount; ++disc)
        for (const Case& c : cases) {
            const MediaRow row =
                mediaRow(file({video(c.codec, c.width, c.height)}), MediaRowTarget{disc, true, 1});
            EXPECT_EQ(row.recipe.videoType, c.videoType) << c.codec << " " << c.height;
            EXPECT_EQ(row.notes.size(), c.noted ? 1u : 0u) << c.codec << " " << c.height;
        }
}

TEST(MediaRow, TheFallbackTypeIsTheTargetsAndNamedForItsStandard) {
    // An NTSC target with fallback type 0 gives an unknown codec type 0, and the note names that
    // type by its NTSC size of 352 x 480.
    const MediaRowTarget ntsc{catalog::kDefaultDiscTypeID, false, 0};
    const MediaRow unknown = mediaRow(file({video("hevc", 3840, 2160)}), ntsc);
    EXPECT_EQ(unknown.recipe.videoType, 0);
    EXPECT_EQ(unknown.notes.front(), "The video hevc at 3840 x 2160 has no video type of its own "
                                     "here; the row takes SD MPEG-1 352 x 480.");

    // Sound alone: no video to take a type from.
    const MediaRow sound = mediaRow(file({audio("ac3", 192000)}), kDvd5Pal);
    // With no video stream the type comes from the target's fallback, 1 for kDvd5Pal, and a note
    // says so.
    EXPECT_EQ(sound.recipe.videoType, 1);
    EXPECT_EQ(sound.notes, std::vector<std::string>{"The file has no video stream; the row takes "
                                                    "the video type SD MPEG-2 720 x 576."});
    // A cover picture is no video either.
    MediaStream cover = video("mjpeg", 500, 500);
    // An attached picture does not count as video, so a cover image plus audio is reported exactly
    // like sound alone.
    cover.attachedPicture = true;
    EXPECT_EQ(mediaRow(file({cover, audio("mp3", 64000)}), kDvd5Pal).notes.front(),
              sound.notes.front());
}

TEST(MediaRow, AFurtherVideoStreamIsNoted) {
    const MediaRow row =
        mediaRow(file({video("h264", 1280, 720), video("h264", 1920, 1080)}), kDvd5Pal);
    // Only the first video stream sets the type: H.264 at 720 lines gives 4. The second stream
    // only adds a note.
    EXPECT_EQ(row.recipe.videoType, 4);
    EXPECT_EQ(row.notes,
              std::vector<std::string>{"The file has 2 video streams; the row plans the first."});
}

// entry is the catalogue index expected in the first audio slot. notes must match exactly, in
// order.
struct AudioCase {
    MediaStream stream;
    int entry;
    std::vector<std::string> notes;
};

// Maps each stream as the one audio track of a file with `picture`, for `target`.
void checkAudio(const MediaStream& picture, const MediaRowTarget& target,
                const std::vector<AudioCase>& cases) {
    for (const AudioCase& c : cases) {
        // Each case builds its own two-stream file: the given picture followed by the one audio
        // stream.
        const MediaRow row = mediaRow(file({picture, c.stream}), target);
        const std::string what = c.stream.codec + " " + std::to_string(c.stream.bitRate) + " " +
                                 c.stream.profile + " on disc " + std::to_string(target.discTypeID);
        EXPECT_EQ(row.recipe.audio[0], c.entry) << what;
        EXPECT_EQ(row.notes, c.notes) << what;
        // The remaining seven slots must stay 0, so a single stream fills exactly one slot.
        for (std::size_t k = 1; k < row.recipe.audio.size(); ++k) EXPECT_EQ(row.recipe.audio[k], 0);
    }
}

// The double spaces inside the expected texts are compared exactly, so they must be kept.
const char* const kAc3NotAllowed = "Audio track 1: AC-3  640 kBit/s is not allowed with SD MPEG-2 "
                                   "720 x 576; planned as AC-3  448 kBit/s.";

// Each audio stream takes the smallest entry of its format whose rate is at least the stream's,
// the largest where none is; a codec without a format of its own takes AC-3. On a DVD row the
// Blu-ray entries are replaced by the nearest the row allows: of the same format where it has
// one, else of AC-3.
TEST(MediaRow, AudioEntryOnADvdRow) {
    // Some worked cases: AC-3 100000 is between entries and goes up to entry 3, while 96000
    // matches entry 2 exactly. AC-3 640 is not allowed with SD MPEG-2 and drops to 448, entry 11.
    // AC-3 without a rate first takes the largest entry, 640, and is then dropped, giving two
    // notes in that order. DTS at 754500 already takes entry 28, while 754000 stays at 27. PCM
    // rates come from channels × sample rate × bits, for example 1 × 44100 × 16 = 705.6 kBit,
    // which rounds up to the 768 entry, 12.
    checkAudio(
        video("mpeg2video", 720, 576), kDvd5Pal,
        {
            {audio("ac3", 448000), 11, {}},
            {audio("ac3", 384000), 10, {}},
            {audio("ac3", 100000), 3, {}},
            {audio("ac3", 96000), 2, {}},
            {audio("ac3", 640000), 11, {kAc3NotAllowed}},
            {audio("ac3", 0),
             11,
             {"Audio track 1: ac3 gives no bit rate and takes AC-3  640 kBit/s, the largest "
              "entry of its format.",
              kAc3NotAllowed}},
            // MPEG-1 Layer II takes its own rate, or the next entry above it.
            {audio("mp2", 64000), 1, {}},
            {audio("mp2", 96000), 54, {}},
            {audio("mp2", 192000, 1, 44100), 56, {}},
            {audio("mp2", 384000), 60, {}},
            {audio("mp2", 448000),
             60,
             {"Audio track 1: mp2 448 kBit/s is above every entry of its format and takes MPEG-1  "
              "384 kBit/s."}},
            {audio("dts", 768000), 28, {}},
            {audio("dts", 754500), 28, {}},
            {audio("dts", 754000), 27, {}},
            // Off a Blu-ray disc DTS-HD is planned as its DTS core.
            {audio("dts", 1509000, 6, 48000, 0, "DTS-HD MA"), 28, {}},
            // PCM of any layout: channels × sample rate × bits.
            {audio("pcm_s16le", 0, 2, 48000, 16), 15, {}},  // 1536
            {audio("pcm_dvd", 0, 2, 48000, 20), 16, {}},    // 1920
            {audio("pcm_s24be", 0, 2, 48000, 24), 17, {}},  // 2304
            {audio("pcm_bluray", 0, 2, 96000, 24), 22, {}}, // 4608
            {audio("pcm_s16be", 0, 1, 44100, 16), 12, {}},  // 705.6 → 768
            // Without its bits the stream's bit rate decides.
            {audio("pcm_s16le", 1536000, 2, 48000, 0), 15, {}},
            {audio("pcm_bluray", 6912000, 6, 48000, 24),
             26,
             {"Audio track 1: PCM  6912 kBit/s is not allowed with SD MPEG-2 720 x 576; planned "
              "as PCM  6144 kBit/s."}},
            {audio("pcm_s24le", 0, 2, 192000, 24),
             26,
             {"Audio track 1: PCM  9216 kBit/s is not allowed with SD MPEG-2 720 x 576; planned "
              "as PCM  6144 kBit/s."}},
            {audio("eac3", 640000, 6),
             11,
             {"Audio track 1: DD+  768 kBit/s is not allowed with SD MPEG-2 720 x 576; planned as "
              "AC-3  448 kBit/s."}},
            {audio("truehd", 0, 8),
             11,
             {"Audio track 1: truehd gives no bit rate and takes TrueHD  18000 kBit/s, the largest "
              "entry of its format.",
              "Audio track 1: TrueHD  18000 kBit/s is not allowed with SD MPEG-2 720 x 576; "
              "planned as AC-3  448 kBit/s."}},
            {audio("aac", 147285, 2),
             5,
             {"Audio track 1: aac 147 kBit/s has no audio format of its own and takes AC-3  160 "
              "kBit/s."}},
            {audio("opus", 0),
             11,
             {"Audio track 1: opus has no audio format of its own and takes AC-3  640 kBit/s.",
              kAc3NotAllowed}},
            {audio("flac", 900000),
             11,
             {"Audio track 1: flac 900 kBit/s has no audio format of its own and takes AC-3  640 "
              "kBit/s.",
              kAc3NotAllowed}},
        });
}

TEST(MediaRow, AudioEntryOnABluRayRow) {
    // A BD-25 target with PAL and fallback type 1. Paired with an H.264 1080 picture, the row is a
    // Blu-ray row, so entries such as AC-3 640 (31) and DD+ stay as they are.
    const MediaRowTarget bd25{catalog::kFirstBluRayDiscType, true, 1};
    checkAudio(
        video("h264", 1920, 1080), bd25,
        {
            {audio("ac3", 640000, 6), 31, {}},
            {audio("ac3", 448000), 11, {}},
            {audio("ac3", 0),
             31,
             {"Audio track 1: ac3 gives no bit rate and takes AC-3  640 kBit/s, the largest "
              "entry of its format."}},
            {audio("eac3", 640000, 6), 32, {}},
            {audio("eac3", 1536000, 8), 35, {}},
            {audio("eac3", 2000000, 8),
             35,
             {"Audio track 1: eac3 2000 kBit/s is above every entry of its format and takes DD+  "
              "1536 kBit/s."}},
            {audio("pcm_bluray", 6912000, 6, 48000, 24), 36, {}},
            {audio("pcm_bluray", 0, 8, 96000, 24), 39, {}}, // 18432
            {audio("pcm_s16le", 0, 2, 48000, 16), 15, {}},
            {audio("truehd", 5000000, 8), 43, {}},
            {audio("truehd", 0, 8),
             45,
             {"Audio track 1: truehd gives no bit rate and takes TrueHD  18000 kBit/s, the largest "
              "entry of its format."}},
            // DTS by its profile.
            {audio("dts", 1509000, 6, 48000, 0, "DTS"), 28, {}},
            {audio("dts", 1509000, 6, 48000, 0, "DTS-HD MA + DTS:X"), 49, {}},
            {audio("dts", 0, 8, 48000, 0, "DTS-HD MA"),
             53,
             {"Audio track 1: dts gives no bit rate and takes DTS-HD MA  24500 kBit/s, the largest "
              "entry of its format."}},
            {audio("dts", 2000000, 6, 48000, 0, "DTS-HD HRA"), 46, {}},
            {audio("dts", 4000000, 8, 96000, 0, "DTS-HD HRA"), 48, {}},
            {audio("aac", 147285, 2),
             5,
             {"Audio track 1: aac 147 kBit/s has no audio format of its own and takes AC-3  160 "
              "kBit/s."}},
            {audio("flac", 900000),
             31,
             {"Audio track 1: flac 900 kBit/s has no audio format of its own and takes AC-3  640 "
              "kBit/s."}},
        });

    // A row that is no Blu-ray row allows no Blu-ray entry, on a Blu-ray disc too; DTS-HD falls
    // back to DTS.
    checkAudio(video("mpeg2video", 720, 576), bd25,
               {
                   {audio("dts", 6000000, 8, 48000, 0, "DTS-HD MA"),
                    28,
                    {"Audio track 1: DTS-HD MA  6000 kBit/s is not allowed with SD MPEG-2 720 x "
                     "576; planned as DTS  1509 kBit/s."}},
                   {audio("eac3", 640000, 6),
                    11,
                    {"Audio track 1: DD+  768 kBit/s is not allowed with SD MPEG-2 720 x 576; "
                     "planned as AC-3  448 kBit/s."}},
               });
}

TEST(MediaRow, AtMostEightAudioTracksInStreamOrderAndThirtyTwoSubpictures) {
    // Ten AC-3 streams alternate with ten subtitle streams. The audio slots fill in stream order,
    // so the first eight rates, 96000 to 320000, land on entries 2 to 9 and the last two are
    // dropped.
    std::vector<MediaStream> streams{video("mpeg2video", 720, 576)};
    const std::int64_t rates[] = {96000,  112000, 128000, 160000, 192000,
                                  224000, 256000, 320000, 384000, 448000};
    for (std::int64_t rate : rates) {
        streams.push_back(audio("ac3", rate));
        streams.push_back(subtitle());
    }
    MediaRow row = mediaRow(file(streams), kDvd5Pal);
    EXPECT_EQ(row.recipe.audio, (std::array<int, 8>{2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(row.recipe.subpictures, 10);
    // Ten subtitle streams are within the limit, so the one note here is about audio.
    EXPECT_EQ(row.notes, std::vector<std::string>{
                             "The file has 10 audio streams; the row takes the first 8."});

    // Thirty more subtitles make 40. The subpicture count stops at 32, and its note comes last,
    // after the audio note.
    for (int i = 0; i < 30; ++i) streams.push_back(subtitle());
    row = mediaRow(file(streams), kDvd5Pal);
    EXPECT_EQ(row.recipe.subpictures, 32);
    EXPECT_EQ(row.notes.back(), "The file has 40 subtitle streams; the row takes 32.");

    // A file without subtitle streams gives zero subpictures.
    EXPECT_EQ(mediaRow(file({video("mpeg2video", 720, 576)}), kDvd5Pal).recipe.subpictures, 0);
}

// The notes come in the order of the row's fields: duration, video, audio, subpictures.
TEST(MediaRow, NotesInTheOrderOfTheFieldsAndInTheUsersLanguage) {
    const std::vector<MediaStream> streams{video("hevc", 3840, 2160), audio("aac", 128000)};
    // Duration 0 with no stream durations produces the duration note. HEVC at 2160 lines adds the
    // video note and AAC adds the audio note, so the three notes come in field order.
    const MediaInfo info = file(streams, 0);
    const MediaRow row = mediaRow(info, kDvd5Pal);
    ASSERT_EQ(row.notes.size(), 3u);
    EXPECT_TRUE(row.notes[0].starts_with("The file gives no duration"));
    EXPECT_TRUE(row.notes[1].starts_with("The video hevc"));
    EXPECT_TRUE(row.notes[2].starts_with("Audio track 1: aac"));

    // The notes take the language active when mediaRow runs. The language is reset before the
    // check, so later tests see the default texts even if this check fails.
    SprachModul::setLanguage("de");
    const MediaRow german = mediaRow(info, kDvd5Pal);
    SprachModul::setLanguage("default");
    // AAC 128000 has no format of its own and lands exactly on the AC-3 128 entry.
    EXPECT_EQ(german.notes[2], "Tonspur 1: aac 128 kBit/s hat kein eigenes Audioformat und erhält "
                               "AC-3  128 kBit/s.");
}

TEST(MediaRow, RowsAreInsertedInOrderAndCalculated) {
    // newProject(4) makes five rows. Inserting two rows at index 2 leaves the "Menu" row at index
    // 1 and makes seven rows.
    ProjectModel m = testutil::newProject(4);
    m.row(1).ContentName = m.row(1).EditFieldName = "Menu";
    std::vector<MediaRow> rows;
    for (const char* path : {"a/Feature.mpg", "a/Extra.mpg"}) {
        MediaInfo info = file({video("mpeg2video", 720, 576), audio("ac3", 448000)});
        info.path = path;
        rows.push_back(mediaRow(info, mediaRowTarget(m)));
    }
    ASSERT_TRUE(insertMediaRows(m, 2, rows));
    EXPECT_EQ(m.rowCount(), 7);
    EXPECT_EQ(m.row(1).ContentName, "Menu");
    EXPECT_EQ(m.row(2).ContentName, "Feature");
    EXPECT_EQ(m.row(3).ContentName, "Extra");
    // audio(1) is the first audio track, entry 11 being AC-3 448. The 26.88 below is 60 s × 0.448
    // MBit/s, so the inserted rows are calculated, not just stored.
    EXPECT_EQ(m.row(3).audio(1).Index, 11);
    EXPECT_EQ(m.row(3).SekundeVideo, 60);
    // Calculated: 60 s of AC-3 448 are 26.88 megabits.
    EXPECT_NEAR(m.row(3).myContentMBitAudio, 26.88, 1e-9);
}

// The notes go into the model with their row, move with it and go with it; a fresh row has none.
TEST(MediaRow, NotesLiveWithTheirRow) {
    ProjectModel m = testutil::newProject(2); // three rows
    MediaInfo odd = file({video("hevc", 3840, 2160)});
    odd.path = "UHD.mkv";
    const MediaRow noted = mediaRow(odd, kDvd5Pal);
    const MediaRow plain = mediaRow(file({video("mpeg2video", 720, 576)}), kDvd5Pal);
    ASSERT_TRUE(insertMediaRows(m, 1, {noted, plain}));
    EXPECT_EQ(m.row(1).mediaNotes, noted.notes);
    EXPECT_TRUE(m.row(2).mediaNotes.empty());

    // Moving row 1 down by one returns its new index, 2. Its notes go with it, and the plain row
    // that moves up to 1 still has none.
    ASSERT_EQ(rowlist::move(m, 1, 1), 2);
    EXPECT_EQ(m.row(2).mediaNotes, noted.notes);
    EXPECT_TRUE(m.row(1).mediaNotes.empty());
    // Inserting at 2 pushes the noted row to 3 and leaves an empty row at 2. Removing row 3 then
    // leaves no row with notes.
    ASSERT_EQ(rowlist::insert(m, 2), 2);
    EXPECT_TRUE(m.row(2).mediaNotes.empty());
    EXPECT_EQ(m.row(3).mediaNotes, noted.notes);
    rowlist::remove(m, 3);
    for (int i = 0; i < m.rowCount(); ++i) EXPECT_TRUE(m.row(i).mediaNotes.empty()) << i;
}

// A clip whose height and frame rate belong to the other standard is noted; the row keeps the
// project's standard. HD pictures and odd rates belong to neither.
TEST(MediaRow, AClipOfTheOtherStandardIsNoted) {
    struct Case {
        int height, num, den;
        bool pal;
        const char* note; // none when empty
    };
    // The frame rate is given as num/den, so 30000/1001 is about 29.97. A note needs both the
    // height and the rate of the other standard: 576 lines at an NTSC rate, 1080 lines, and a
    // missing rate (0/0) all give none.
    const Case cases[] = {
        {480, 30000, 1001, true,
         "NTSC source (29.97 frames/s) in a PAL project; the row is planned as PAL."},
        {480, 24000, 1001, true,
         "NTSC source (23.976 frames/s) in a PAL project; the row is planned as PAL."},
        {240, 30000, 1001, true,
         "NTSC source (29.97 frames/s) in a PAL project; the row is planned as PAL."},
        {576, 25, 1, false,
         "PAL source (25 frames/s) in an NTSC project; the row is planned as NTSC."},
        {288, 50, 1, false,
         "PAL source (50 frames/s) in an NTSC project; the row is planned as NTSC."},
        {480, 30000, 1001, false, ""},
        {576, 25, 1, true, ""},
        {1080, 25, 1, false, ""},
        {576, 30000, 1001, true, ""},
        {480, 0, 0, true, ""},
    };
    for (const Case& c : cases) {
        MediaStream v = video("mpeg2video", 720, c.height);
        v.frameRateNum = c.num;
        v.frameRateDen = c.den;
        // Disc 4 with the case's standard and fallback type 1.
        const MediaRow row = mediaRow(file({v}), MediaRowTarget{4, c.pal, 1});
        // An empty note text means no notes are expected.
        const std::vector<std::string> want =
            *c.note ? std::vector<std::string>{c.note} : std::vector<std::string>{};
        EXPECT_EQ(row.notes, want) << c.height << " " << c.num << "/" << c.den;
    }
}

// The display aspect ticks the 16:9 box; a film wider than 16:9 is letterboxed into it.
TEST(MediaRow, AWideSourceTicksTheSixteenByNineBox) {
    // 64:27, wider than 16:9, still ticks the box. 5:4 counts as 4:3, and 1:1 or a missing aspect
    // leaves the aspect empty and the box unticked.
    const std::tuple<int, int, const char*> cases[] = {
        {16, 9, "16:9"}, {64, 27, "16:9"}, {4, 3, "4:3"}, {5, 4, "4:3"}, {1, 1, ""}, {0, 0, ""},
    };
    for (const auto& [num, den, aspect] : cases) {
        MediaStream v = video("mpeg2video", 720, 576);
        v.aspectNum = num;
        v.aspectDen = den;
        const MediaRow row = mediaRow(file({v}), kDvd5Pal);
        EXPECT_EQ(row.aspect, aspect) << num << ":" << den;
        EXPECT_EQ(row.recipe.wide, std::string_view(aspect) == "16:9") << num << ":" << den;
        ProjectModel m = testutil::newProject(0);
        // Index 1 is the end of this one-row project, so the new row is row 1, and the model's
        // 16:9 flag must follow the recipe.
        ASSERT_TRUE(insertMediaRows(m, 1, {row}));
        EXPECT_EQ(m.row(1).SechzehnZuNeun, row.recipe.wide);
    }
    // Without a video stream the row's aspect is not known.
    EXPECT_EQ(mediaRow(file({audio("ac3", 448000)}), kDvd5Pal).aspect, "");
}

TEST(MediaRow, AFileCutShortIsNoted) {
    // The data ends at 1.2 s while the header gives 9 s. The row keeps the header's 9 s, and the
    // note rounds the data end to about 1 s.
    MediaInfo cut = file({video("mpeg2video", 720, 576)}, 9 * kSecond);
    cut.dataEndsMicroseconds = 1'200'000;
    const MediaRow row = mediaRow(cut, kDvd5Pal);
    EXPECT_EQ(row.seconds, 9);
    EXPECT_EQ(row.notes, std::vector<std::string>{
                             "The file looks cut short: about 1 s of the 9 s its header gives."});
}

TEST(MediaRow, RowsThatDoNotFitChangeNothing) {
    // 98 rows, with room for at most 100 as the end of the test shows. Three more do not fit, and
    // a refused insert leaves the model equal to before.
    ProjectModel m = testutil::newProject(97); // 98 rows
    const ProjectModel before = m;
    const std::vector<MediaRow> three(3, mediaRow(file({video("h264", 1280, 720)}), kDvd5Pal));
    EXPECT_FALSE(mediaRowsFit(m, 3));
    EXPECT_FALSE(insertMediaRows(m, 98, three));
    EXPECT_EQ(m, before);
    // Index 98, the row count, is the last valid position; 99 and -1 are refused.
    EXPECT_FALSE(insertMediaRows(m, 99, {three[0]})); // no place past the end
    EXPECT_FALSE(insertMediaRows(m, -1, {three[0]}));
    EXPECT_EQ(m, before);

    EXPECT_TRUE(mediaRowsFit(m, 2));
    // Two rows fill the project to 100, after which canInsert refuses any more. The last row's
    // type 4 is H.264 at 720 lines.
    ASSERT_TRUE(insertMediaRows(m, 98, {three[0], three[1]}));
    EXPECT_EQ(m.rowCount(), 100);
    EXPECT_EQ(m.row(99).VideoTypeIndex, 4);
    EXPECT_FALSE(rowlist::canInsert(m));
}

TEST(MediaRow, MessagesListTheFilesAndTheNotes) {
    // Each unreadable file is listed by its name without the folder, followed by the reader's
    // message, one line per file under a heading.
    EXPECT_EQ(
        unreadableFilesText({{"/films/damaged.mp4", "Invalid data found when processing input"},
                             {"cut.mpg", "End of file"}}),
        "These files could not be read and add no row:\n"
        "damaged.mp4: Invalid data found when processing input\n"
        "cut.mpg: End of file");

    MediaInfo odd = file({video("hevc", 3840, 2160)});
    odd.path = "UHD.mkv";
    const std::vector<MediaRow> rows{mediaRow(file({video("mpeg2video", 720, 576)}), kDvd5Pal),
                                     mediaRow(odd, kDvd5Pal)};
    // Rows without notes are left out. Each noted row shows its name followed by its notes,
    // indented by four spaces. If no row has notes, the text is empty.
    EXPECT_EQ(mediaNotesText(rows), "Notes on the rows added:\n"
                                    "UHD\n"
                                    "    The video hevc at 3840 x 2160 has no video type of its "
                                    "own here; the row takes SD MPEG-2 720 x 576.");
    EXPECT_EQ(mediaNotesText({rows[0]}), "");
}

TEST(MediaRow, TargetOfAProject) {
    ProjectModel m = testutil::newProject();
    testutil::chooseDisc(m, 5);
    // SetTVStandard with false switches the project to NTSC. mediaRowTarget then reads the disc
    // and the standard from the project, and the fallback type here is 1.
    SetTVStandard(m, false);
    const MediaRowTarget t = mediaRowTarget(m);
    EXPECT_EQ(t.discTypeID, 5);
    EXPECT_FALSE(t.pal);
    EXPECT_EQ(t.fallbackVideoType, 1);
}

} // namespace
