// The lines between the parents and the media helper, and a batch run with a helper that
// answers, never answers, crashes or cannot be started: each file gets its outcome, a late or
// lost helper is replaced for the rest, and the helper runs under the memory limit.

#include "media/helperbatch.h"
#include "media/helperprocess.h"
#include "media/helperprotocol.h"
#include "media/readpolicy.h"

#include <gtest/gtest.h>

namespace {

using namespace media;

// Builds a reply that a line-based protocol finds hard to carry: a newline, spaces, '%' and '~' in
// the profile, raw non-UTF-8 bytes in a codec, and a third stream left default-constructed. Its
// path "ignored" is overwritten before comparing, because the parsed result carries the path
// handed to parseProbeReply.
MediaInfo awkwardInfo() {
    MediaInfo info;
    info.path = "ignored";
    info.container = "mov,mp4,m4a,3gp,3g2,mj2";
    info.durationMicroseconds = 9'000'000;
    info.dataEndsMicroseconds = 1'000'000;
    MediaStream video;
    video.kind = StreamKind::Video;
    video.codec = "h264";
    video.profile = "High 4:2:2 %~ Intra\nnext";
    video.width = 1920;
    video.height = 1080;
    video.frameRateNum = 30000;
    video.frameRateDen = 1001;
    video.aspectNum = 16;
    video.aspectDen = 9;
    video.durationMicroseconds = 8'999'000;
    MediaStream audio;
    audio.kind = StreamKind::Audio;
    audio.codec = "\xff\xfe bytes";
    audio.bitRate = 6'912'000;
    audio.attachedPicture = true;
    info.streams = {video, audio, MediaStream{}};
    return info;
}

// For each path, including one with a newline and one of raw bytes, requestLine must give a single
// line that parses back to an equal Request. A full probe reply and an error reply must round-trip
// the same way.
TEST(HelperProtocol, RequestsAndRepliesSurviveAnyBytes) {
    for (const std::string path : {"a.mpg", "with space/and\nnewline %20 ~", "\x01\xff~"}) {
        const Request r{Operation::Probe, path};
        const std::string line = requestLine(r);
        EXPECT_EQ(line.find('\n'), std::string::npos);
        EXPECT_EQ(parseRequest(line), r);
    }
    MediaInfo info = awkwardInfo();
    const std::string line = probeReplyLine(info);
    EXPECT_EQ(line.find('\n'), std::string::npos);
    info.path = "asked.mp4";
    EXPECT_EQ(parseProbeReply(line, "asked.mp4"), ProbeResult(info));

    const ProbeError error{"f.mpg", "not a regular file"};
    EXPECT_EQ(parseProbeReply(probeReplyLine(error), "f.mpg"), ProbeResult(error));
}

// Requests with no path, two paths, an unknown operation, or the bare tokens "%4" and "~" as path
// must parse to nothing.
TEST(HelperProtocol, LinesThatAreNoneAreRefused) {
    for (const char* line :
         {"", "probe", "probe ", "sizes a.mpg", "probe a b", "probe %4", "probe ~"})
        EXPECT_FALSE(parseRequest(line)) << line;
    // A valid reply cut in half or with a field appended, lines with -1 or non-numeric fields, and
    // unrelated words all come back as one fixed ProbeError reason, never as a partly filled
    // MediaInfo.
    const std::string good = probeReplyLine(awkwardInfo());
    for (const std::string& line :
         {std::string("media"), good.substr(0, good.size() / 2), good + " 1",
          std::string("media mpeg -1 0 -1 99999999 x"), std::string("media mpeg x 0 -1 0"),
          std::string("refused"), std::string("hello world")}) {
        const ProbeResult r = parseProbeReply(line, "f");
        ASSERT_TRUE(std::holds_alternative<ProbeError>(r)) << line;
        EXPECT_EQ(std::get<ProbeError>(r).reason, "the media helper gave an answer that is not one")
            << line;
    }
}

// Maps each result of the batch, in file order, to its ProbeError reason or to "media" for a
// MediaInfo. A helper reply "refused X" surfaces here as reason X, which is how the scripts below
// report what they saw.
std::vector<std::string> reasons(const HelperBatch& batch) {
    std::vector<std::string> out;
    for (const ProbeResult& r : probeResults(batch))
        out.push_back(std::holds_alternative<ProbeError>(r) ? std::get<ProbeError>(r).reason
                                                            : "media");
    return out;
}

// Runs a probe batch over files named file0 to file<n-1>, using "/bin/sh -c script" as the helper,
// with a deadline in milliseconds of 10 s by default.
HelperBatch runShell(const std::string& script, int files, int deadlineMs = 10'000) {
    std::vector<std::string> names;
    for (int i = 0; i < files; ++i) names.push_back("file" + std::to_string(i));
    HelperBatch batch(Operation::Probe, names);
    runBatch({{"/bin/sh", "-c", script}, deadlineMs}, batch);
    return batch;
}

// Each helper answers its first request and then never again: the second file runs into the
// deadline, and a new helper takes the third.
TEST(HelperRun, ALateHelperIsReplacedForTheRestOfTheFiles) {
    // ${line#probe } strips the operation word, so the helper echoes the file name as its reason
    // and then sleeps without answering again. A reason equal to the file name therefore proves
    // which helper answered which file.
    const HelperBatch batch =
        runShell("read line; echo \"refused ${line#probe }\"; exec sleep 100", 3, 200);
    EXPECT_EQ(reasons(batch),
              (std::vector<std::string>{"file0", "reading took longer than 200 ms", "file2"}));
}

// The replacement helper runs the same script, so every file meets its own crash and reports the
// signal by name. A plain exit reports its status instead.
TEST(HelperRun, AHelperThatEndsIsReportedPerFile) {
    EXPECT_EQ(
        reasons(runShell("read line; kill -SEGV $$", 2)),
        (std::vector<std::string>{"the media helper ended before it answered (ended by SIGSEGV)",
                                  "the media helper ended before it answered (ended by SIGSEGV)"}));
    EXPECT_EQ(
        reasons(runShell("read line; exit 3", 1)),
        (std::vector<std::string>{"the media helper ended before it answered (exit status 3)"}));

    // When the helper binary cannot be executed, every file in the batch gets the system's error
    // text for the failed start.
    HelperBatch missing(Operation::Probe, {"a", "b"});
    runBatch({{"/nonexistent/quorvex-media-helper"}}, missing);
    EXPECT_EQ(reasons(missing),
              (std::vector<std::string>(
                  2, "the media helper cannot be started: No such file or directory")));
}

TEST(HelperRun, TheHelperRunsUnderTheMemoryLimit) {
    // ulimit -v prints kilobytes, so the expected reply is kHelperAddressSpaceBytes / 1024, or
    // "unlimited" where helperMemoryLimited() is false. For example, 1073741824 bytes would be
    // echoed as 1048576.
    const HelperBatch batch = runShell("read line; echo \"refused $(ulimit -v)\"", 1);
    const std::string limit = helperMemoryLimited()
                                  ? std::to_string(kHelperAddressSpaceBytes / 1024)
                                  : std::string("unlimited");
    EXPECT_EQ(reasons(batch), (std::vector<std::string>{limit}));
}

TEST(ReadPolicy, OnlyTheReadersOfAnAuthorsStreams) {
    // Reader names map to file kinds: both "mpeg" and the comma-separated MP4 reader name are
    // Media, "concat" is a Description, "png_pipe" is a Picture and anything unlisted is Other.
    EXPECT_EQ(kindOfReader("mpeg"), FileKind::Media);
    EXPECT_EQ(kindOfReader("mov,mp4,m4a,3gp,3g2,mj2"), FileKind::Media);
    EXPECT_EQ(kindOfReader("concat"), FileKind::Description);
    EXPECT_EQ(kindOfReader("png_pipe"), FileKind::Picture);
    EXPECT_EQ(kindOfReader("ogg"), FileKind::Other);
    // mediaReaders() is searched as one string, so no reader name in it may contain "concat".
    EXPECT_EQ(mediaReaders().find("concat"), std::string::npos);
    // A scheme-like prefix before a colon counts as an address. A colon after a slash, a single
    // letter before the colon, a leading colon or a "./" prefix leaves the argument a file name.
    for (const char* address : {"pipe:0", "data:x", "subfile:,,start,0,:a", "http://x"})
        EXPECT_TRUE(looksLikeAddress(address)) << address;
    for (const char* file : {"a.mpg", "/tmp/a:b.mpg", "C:x", ":x", "./pipe:0"})
        EXPECT_FALSE(looksLikeAddress(file)) << file;
}

} // namespace
