// The media probe on files FFmpeg made at test time, and the rows they make; files it cannot
// read come back as errors with their reason, at once. (Files made to harm are in
// test_hostilefiles.cpp.)

#include "media/mediaprobe.h"

#include "engine/mediarow.h"
#include "testmedia.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;
using media::MediaInfo;
using media::MediaStream;
using media::ProbeError;
using media::StreamKind;

namespace {

// A failed probe is recorded as a non-fatal failure naming the file and reason, and an empty
// MediaInfo is returned. The test goes on, and its later expectations fail with their own
// messages.
MediaInfo probed(const std::string& name) {
    const media::ProbeResult r = media::probeFile(testmedia::path(name));
    if (const auto* error = std::get_if<ProbeError>(&r)) {
        ADD_FAILURE() << name << ": " << error->reason;
        return {};
    }
    return std::get<MediaInfo>(r);
}

// Expects the probe to fail, checks that the error names exactly the path asked for, and returns
// the reason. A successful probe fails the test and yields an empty string.
std::string reasonFor(const std::string& path) {
    const media::ProbeResult r = media::probeFile(path);
    const auto* error = std::get_if<ProbeError>(&r);
    EXPECT_TRUE(error) << path;
    if (!error) return {};
    EXPECT_EQ(error->path, path);
    return error->reason;
}

// A stream with only kind and codec set, so that the expected values compared as whole structs
// differ from the defaults only in the fields a test sets.
MediaStream stream(StreamKind kind, const char* codec) {
    MediaStream s;
    s.kind = kind;
    s.codec = codec;
    return s;
}

// The parameters as the files were made; durations are left out (see the table of rows).
TEST(MediaProbe, ReadsTheStreamsParameters) {
    MediaInfo blu = probed("h264-1080-eac3-pcm.m2ts");
    EXPECT_EQ(blu.container, "mpegts");
    ASSERT_EQ(blu.streams.size(), 3u);
    MediaStream video = stream(StreamKind::Video, "h264");
    video.width = 1920;
    video.height = 1080;
    video.frameRateNum = 24;
    video.frameRateDen = 1;
    video.aspectNum = 16;
    video.aspectDen = 9;
    MediaStream eac3 = stream(StreamKind::Audio, "eac3");
    eac3.channels = 6;
    eac3.sampleRate = 48000;
    eac3.bitRate = 640000;
    // The PCM bit rate follows from its parameters: 6 channels × 48000 Hz × 24 bits = 6,912,000
    // bit/s.
    MediaStream pcm = stream(StreamKind::Audio, "pcm_bluray");
    pcm.channels = 6;
    pcm.sampleRate = 48000;
    pcm.bitsPerSample = 24;
    pcm.bitRate = 6912000;
    // Profiles are cleared along with durations, because the expected streams set neither and the
    // whole-stream comparison would otherwise fail on them.
    for (MediaStream& s : blu.streams) {
        s.durationMicroseconds.reset();
        s.profile.clear();
    }
    EXPECT_EQ(blu.streams[0], video);
    EXPECT_EQ(blu.streams[1], eac3);
    EXPECT_EQ(blu.streams[2], pcm);

    const MediaInfo dvd = probed("mpeg2-pal-ac3-subs.mpg");
    EXPECT_EQ(dvd.container, "mpeg");
    std::vector<std::pair<StreamKind, std::string>> kinds;
    for (const MediaStream& s : dvd.streams) kinds.emplace_back(s.kind, s.codec);
    // The DVD muxer adds its navigation packets: a stream that is neither sound nor picture.
    EXPECT_EQ(kinds, (std::vector<std::pair<StreamKind, std::string>>{
                         {StreamKind::Other, "dvd_nav_packet"},
                         {StreamKind::Video, "mpeg2video"},
                         {StreamKind::Audio, "ac3"},
                         {StreamKind::Subtitle, "dvd_subtitle"},
                         {StreamKind::Subtitle, "dvd_subtitle"}}));
    // The navigation stream sits at index 0, so index 1 is the MPEG-2 picture and index 2 the AC-3
    // sound.
    EXPECT_EQ(dvd.streams[1].width, 720);
    EXPECT_EQ(dvd.streams[1].height, 576);
    EXPECT_EQ(dvd.streams[1].frameRateNum, 25);
    EXPECT_EQ(dvd.streams[2].bitRate, 448000);
    EXPECT_EQ(dvd.streams[2].channels, 2);
    // The programme stream lasts until its last audio frame, 3.008 s, and that duration comes from
    // the file rather than an estimate.
    EXPECT_EQ(dvd.durationMicroseconds, 3'008'000);
    EXPECT_FALSE(dvd.durationEstimated);

    const MediaInfo mpeg1 = probed("mpeg1-mp2.mpg");
    ASSERT_EQ(mpeg1.streams.size(), 2u);
    EXPECT_EQ(mpeg1.streams[0].codec, "mpeg1video");
    EXPECT_EQ(mpeg1.streams[0].height, 288);
    EXPECT_EQ(mpeg1.streams[1].codec, "mp2");
    EXPECT_EQ(mpeg1.streams[1].sampleRate, 44100);
    EXPECT_EQ(mpeg1.streams[1].bitRate, 192000);

    const MediaInfo mp4 = probed("h264-720-aac.mp4");
    ASSERT_EQ(mp4.streams.size(), 2u);
    EXPECT_EQ(mp4.streams[0].height, 720);
    EXPECT_EQ(mp4.streams[1].codec, "aac");
    EXPECT_EQ(mp4.durationMicroseconds, 2'000'000);
}

// For each table entry, probes the file, builds its row for the target, and compares the name
// taken from the file's stem, seconds, video type, audio entries, subpicture count, aspect and
// notes. The wide flag must hold exactly when the aspect is "16:9". The note count is asserted
// before the patterns, so indexing stays in range.
void expectRows(const std::vector<testmedia::ExpectedRow>& table, const MediaRowTarget& target) {
    for (const testmedia::ExpectedRow& want : table) {
        const MediaRow row = mediaRow(probed(want.file), target);
        EXPECT_EQ(row.recipe.name, fs::path(want.file).stem().string());
        EXPECT_EQ(row.seconds, want.seconds) << want.file;
        EXPECT_EQ(row.recipe.videoType, want.videoType) << want.file;
        std::vector<int> audio;
        // Zero entries are dropped before comparing, so the table lists only tracks that got an
        // entry; for example, {11, 0, 0} compares equal to {11}.
        for (int entry : row.recipe.audio)
            if (entry) audio.push_back(entry);
        EXPECT_EQ(audio, want.audio) << want.file;
        EXPECT_EQ(row.recipe.subpictures, want.subpictures) << want.file;
        EXPECT_EQ(row.aspect, want.aspect) << want.file;
        EXPECT_EQ(row.recipe.wide, row.aspect == "16:9") << want.file;
        ASSERT_EQ(row.notes.size(), want.notes.size()) << want.file;
        for (std::size_t i = 0; i < want.notes.size(); ++i)
            EXPECT_TRUE(testmedia::matches(row.notes[i], want.notes[i])) << row.notes[i];
    }
}

TEST(MediaProbe, EveryFileMakesTheRowOfTheTableOnADvd) {
    expectRows(testmedia::dvdRows(), MediaRowTarget{});
}

TEST(MediaProbe, EveryFileMakesTheRowOfTheTableOnABluRayDisc) {
    // The same files measured against the disc index kBD50 must give the Blu-ray table instead of
    // the DVD one.
    expectRows(testmedia::bluRayRows(), MediaRowTarget{testmedia::kBD50, true, 1});
}

// Each test gets a scratch folder under the temp directory, named by process id, made in SetUp and
// removed with its contents in TearDown.
class UnreadableFiles : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("quorvex-media-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path dir_;
};

TEST_F(UnreadableFiles, ComeBackWithTheirReason) {
    EXPECT_EQ(reasonFor(testmedia::path(testmedia::kDamaged)), testmedia::kDamagedReason);
    // A missing path and a folder give the system's error texts for those failures, not a media
    // reader's message.
    EXPECT_EQ(reasonFor((dir_ / "missing.mpg").string()), "No such file or directory");
    EXPECT_EQ(reasonFor(dir_.string()), "Is a directory");
    std::ofstream(dir_ / "empty.mpg").close();
    // An empty file must be refused with some reason, but its exact text is not fixed here.
    EXPECT_FALSE(reasonFor((dir_ / "empty.mpg").string()).empty());
    // A FIFO without a writer would keep an open() waiting: it is refused at once.
    const fs::path fifo = dir_ / "fifo.mpg";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // The two-second bound shows that the refusal comes from a check made before any blocking
    // open.
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(reasonFor(fifo.string()), "not a regular file");
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
}

} // namespace
