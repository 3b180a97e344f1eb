// Files made to turn the probe against its user, made at test time: playlists and stream
// descriptions that name other files, a FIFO or themselves, network addresses, names that read
// as protocols, a picture and a clip cut off inside its first picture. quorvex-report --probe
// refuses each with its message and in time, opens no file but the one it was given and no
// socket (watched with strace).

#include "testfiles.h"
#include "testmedia.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

const char* const kDescription = "a playlist or stream description, not a media file";

std::string mpd(const std::string& base) {
    return "<?xml version=\"1.0\"?>\n"
           "<MPD xmlns=\"urn:mpeg:dash:schema:mpd:2011\" type=\"static\" "
           "mediaPresentationDuration=\"PT3S\" minBufferTime=\"PT1S\" "
           "profiles=\"urn:mpeg:dash:profile:isoff-on-demand:2011\">\n"
           "<BaseURL>" +
           base +
           "</BaseURL>\n<Period><AdaptationSet mimeType=\"video/mp2t\">"
           "<Representation id=\"1\" bandwidth=\"1000000\"><BaseURL>secret.vob</BaseURL>"
           "</Representation></AdaptationSet></Period></MPD>\n";
}

// A PNG's signature and header chunk: enough for FFmpeg to know a picture.
std::string pngHeader() {
    const unsigned char bytes[] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0,    0,    0,
                                   13,   'I', 'H', 'D', 'R',  0,    0,    0,    16,   0,    0,
                                   0,    16,  8,   2,   0,    0,    0,    0x90, 0x91, 0x68, 0x36};
    return std::string(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

struct Hostile {
    std::string name;
    std::string contents; // written as the file; none for a name that is no file here
    std::string reason;
    bool written = true;
};

class HostileFiles : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("quorvex-hostile-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        // What the files try to reach: a clip, a FIFO that no one writes.
        fs::copy_file(testmedia::path("mpeg2-pal-ac3-subs.mpg"), dir_ / "secret.vob");
        ASSERT_EQ(::mkfifo((dir_ / "pipe.mpg").c_str(), 0600), 0);
        ASSERT_EQ(::mkfifo((dir_ / "subs.sub").c_str(), 0600), 0);
        const std::string clip = testfiles::readFile(testmedia::path("mpeg2-pal-ac3-subs.mpg"));
        const std::string folder = dir_.filename().string();
        cases_ = {
            {"list.txt", "ffconcat version 1.0\nfile secret.vob\n", kDescription},
            {"fifo.ffconcat", "ffconcat version 1.0\nfile pipe.mpg\n", kDescription},
            {"self.ffconcat", "ffconcat version 1.0\nfile self.ffconcat\n", kDescription},
            {"list.m3u8",
             "#EXTM3U\n#EXT-X-TARGETDURATION:4\n#EXTINF:4,\nsecret.vob\n#EXT-X-ENDLIST\n",
             kDescription},
            {"absolute.mpd", mpd(dir_.string() + "/"), kDescription},
            {"parent.mpd", mpd("../" + folder + "/"), kDescription},
            {"http.mpd", mpd("http://127.0.0.1:9/"), kDescription},
            {"stream.sdp",
             "v=0\no=- 0 0 IN IP4 127.0.0.1\ns=x\nc=IN IP4 239.1.2.3/16\nt=0 0\n"
             "m=video 5004 RTP/AVP 33\n",
             kDescription},
            {"subs.idx",
             "# VobSub index file, v7 (do not modify this line!)\nsize: 720x576\n"
             "id: en, index: 0\ntimestamp: 00:00:00:000, filepos: 000000000\n",
             "the .sub file beside this VobSub index cannot be read: not a regular file"},
            {"frame.png", pngHeader(), "a picture or a picture sequence, not a media file"},
            {"cut.mpg", clip.substr(0, 3000),
             "the file is damaged: it holds no complete video picture"},
            {"pipe.mpg", "", "not a regular file", false},
            {"pipe:0", "", kDescription, false},
            {"tee:secret.vob", "", kDescription, false},
            {"subfile:,,start,0,end,100,,:secret.vob", "", kDescription, false},
            {"data:video/mpeg;base64,AAABsw==", "", kDescription, false},
        };
        for (const Hostile& h : cases_)
            if (h.written) testfiles::writeFile(dir_ / h.name, h.contents);
    }
    void TearDown() override { fs::remove_all(dir_); }

    fs::path dir_;
    std::vector<Hostile> cases_;
};

bool haveStrace() {
    return std::system("strace -V >/dev/null 2>&1") == 0;
}

std::string quoted(const std::string& s) {
    return "'" + s + "'";
}

// The paths of a strace log's opens that lie in `dir` (relative ones are, the run starting
// there), and its socket calls.
struct Traced {
    std::set<std::string> opened;
    std::vector<std::string> sockets;
};

// The first argument of a call named `name` on a strace line, when it is a quoted path.
std::optional<std::string> quotedPathOfCall(const std::string& line, const std::string& name) {
    const auto at = line.find(name + "(");
    if (at == std::string::npos ||
        (at > 0 && std::isalnum(static_cast<unsigned char>(line[at - 1]))))
        return std::nullopt;
    std::size_t start = at + name.size() + 1;
    if (line.compare(start, 10, "AT_FDCWD, ") == 0) start += 10;
    if (start >= line.size() || line[start] != '"') return std::nullopt;
    const auto end = line.find('"', start + 1);
    if (end == std::string::npos) return std::nullopt;
    return line.substr(start + 1, end - start - 1);
}

// Whether the line holds a call named `name`, not a longer word that ends in it.
bool callsTo(const std::string& line, const std::string& name) {
    for (auto at = line.find(name + "("); at != std::string::npos;
         at = line.find(name + "(", at + 1))
        if (at == 0 ||
            !(std::isalnum(static_cast<unsigned char>(line[at - 1])) || line[at - 1] == '_'))
            return true;
    return false;
}

Traced readTrace(const fs::path& log, const fs::path& dir) {
    Traced t;
    std::istringstream in(testfiles::readFile(log));
    for (std::string line; std::getline(in, line);) {
        if (callsTo(line, "socket") || callsTo(line, "connect") || callsTo(line, "bind"))
            t.sockets.push_back(line);
        std::optional<std::string> path;
        for (const char* call : {"openat", "open", "creat"})
            if (!path && callsTo(line, call)) path = quotedPathOfCall(line, call);
        if (!path || path->empty()) continue;
        if ((*path)[0] != '/')
            t.opened.insert(*path);
        else if (path->starts_with(dir.string() + "/"))
            t.opened.insert(path->substr(dir.string().size() + 1));
    }
    return t;
}

TEST_F(HostileFiles, AreRefusedWithTheirKindOpeningNothingElse) {
    const bool traced = haveStrace();
    if (!traced) std::cerr << "strace is missing: the files opened are not checked\n";
    const fs::path log = dir_ / "trace.log";
    const fs::path err = dir_ / "stderr.txt";
    std::string command = "cd " + quoted(dir_.string()) + " && env LANGUAGE=en ";
    // The leak check of a sanitizer build cannot run under a tracer; the runs without one (the
    // probe tests) keep it.
    if (traced) command += "ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0\" ";
    command += "timeout 60 ";
    if (traced)
        command += "strace -f -qq -e trace=open,openat,creat,socket,connect,bind -o " +
                   quoted(log.string()) + " ";
    command += std::string(QUORVEX_REPORT_BIN) + " --probe --json";
    for (const Hostile& h : cases_) command += " " + quoted(h.name);
    command += " 2>" + quoted(err.string());

    std::string out;
    FILE* p = ::popen(command.c_str(), "r");
    ASSERT_TRUE(p);
    char buf[4096];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
    const int status = ::pclose(p);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 2);
    EXPECT_EQ(out, "[]\n");

    // One message per file, in their order, each its own refusal (none ran into the deadline).
    std::string expected;
    for (const Hostile& h : cases_)
        expected += "quorvex-report: " + h.name + ": " + h.reason + "\n";
    EXPECT_EQ(testfiles::readFile(err), expected);

    if (!traced) return;
    const Traced t = readTrace(log, dir_);
    std::set<std::string> named;
    for (const Hostile& h : cases_) named.insert(h.name);
    named.insert("subs.sub"); // the one file a VobSub index may open beside it
    for (const std::string& path : t.opened) EXPECT_TRUE(named.contains(path)) << path;
    EXPECT_FALSE(t.opened.contains("secret.vob"));
    EXPECT_TRUE(t.opened.contains("list.txt")) << "the trace shows the files read";
    EXPECT_TRUE(t.sockets.empty()) << t.sockets.front();
}

} // namespace
