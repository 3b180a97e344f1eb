#include "common/fileio.h"

#include "testfiles.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <poll.h>
#include <set>
#include <sstream>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

using testfiles::readFile;
using testfiles::writeFile;

// Runs `f` in a child process and returns what it returned; nothing when it did not finish
// within the time, so a call that blocks fails the test instead of hanging it. With
// `unprivileged`, a child of the superuser first becomes the user nobody.
template <typename F>
std::optional<std::string> inChild(F f, bool unprivileged = false, int seconds = 5) {
    int out[2];
    if (::pipe(out) != 0) return std::nullopt;
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(out[0]);
        if (unprivileged && ::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
            ::_exit(2);
        const std::string result = f();
        const bool written =
            ::write(out[1], result.data(), result.size()) == static_cast<ssize_t>(result.size());
        ::_exit(written ? 0 : 3);
    }
    ::close(out[1]);
    std::string result;
    pollfd p{out[0], POLLIN, 0};
    bool finished = false;
    char buf[4096];
    while (::poll(&p, 1, seconds * 1000) > 0) {
        const ssize_t n = ::read(out[0], buf, sizeof buf);
        if (n <= 0) {
            finished = n == 0;
            break;
        }
        result.append(buf, static_cast<std::size_t>(n));
    }
    ::close(out[0]);
    if (!finished) ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!finished || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    return result;
}

class FileIo : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("quorvex-fileio-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        fs::permissions(dir_, fs::perms::all); // the unprivileged child works here too
    }
    void TearDown() override { fs::remove_all(dir_); }

    fs::path at(const std::string& name) const { return dir_ / name; }
    // The folder's entries: the test's files and no temporary file left behind.
    std::size_t entries() const {
        return static_cast<std::size_t>(
            std::distance(fs::directory_iterator(dir_), fs::directory_iterator{}));
    }
    mode_t modeOf(const fs::path& p) const {
        struct stat st {};
        ::stat(p.c_str(), &st);
        return st.st_mode & 07777;
    }

    fs::path dir_;
};

} // namespace

TEST_F(FileIo, WhatIsNotARegularFileIsRefusedAtOnce) {
    ASSERT_EQ(::mkfifo(at("fifo.xml").c_str(), 0644), 0);
    fs::create_directory(at("folder.xml"));
    fs::create_symlink(at("fifo.xml"), at("link-to-fifo.xml"));
    struct Case {
        fs::path path;
        const char* reason;
    };
    const Case cases[] = {
        {at("fifo.xml"), "not a regular file"},
        {at("link-to-fifo.xml"), "not a regular file"},
        {"/dev/null", "not a regular file"},
        {"/dev/zero", "not a regular file"}, // would never end
        {at("folder.xml"), "Is a directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const auto read = inChild([&] {
            const fileio::ReadResult r = fileio::readRegularFile(c.path, 1 << 20);
            return r.text ? std::string("read") : r.reason;
        });
        EXPECT_EQ(read, c.reason);
        // Nor does saving open or replace them.
        const auto saved =
            inChild([&] { return fileio::writeFileAtomically(c.path, "x").value_or("written"); });
        if (c.path.string().rfind("/dev/", 0) != 0) {
            EXPECT_EQ(saved, c.reason);
        }
    }
    EXPECT_TRUE(fs::is_fifo(at("fifo.xml")));
    EXPECT_TRUE(fs::is_symlink(at("link-to-fifo.xml")));
}

TEST_F(FileIo, ReadGivesTheTextOrWhyNot) {
    writeFile(at("a.xml"), "<a/>");
    fs::create_symlink("a.xml", at("link.xml"));
    fs::create_symlink("nowhere.xml", at("dangling.xml"));
    writeFile(at("big.xml"), std::string(11, 'x'));

    EXPECT_EQ(fileio::readRegularFile(at("a.xml"), 4).text, "<a/>");
    EXPECT_EQ(fileio::readRegularFile(at("link.xml"), 4).text, "<a/>");
    EXPECT_EQ(fileio::readRegularFile(at("big.xml"), 11).text, std::string(11, 'x'));

    const fileio::ReadResult big = fileio::readRegularFile(at("big.xml"), 10);
    EXPECT_FALSE(big.text);
    EXPECT_EQ(big.reason, "the file is larger than 10 bytes");
    EXPECT_EQ(fileio::tooLargeReason(16u << 20), "the file is larger than 16 MB");
    // A file that holds more than its size said (here a size of 0) is read to its end, within
    // the bound.
    const fileio::ReadResult grown = fileio::readRegularFile("/proc/self/status", 1 << 20);
    ASSERT_TRUE(grown.text);
    EXPECT_EQ(grown.text->rfind("Name:", 0), 0u);
    EXPECT_EQ(grown.text->back(), '\n');
    EXPECT_EQ(fileio::readRegularFile("/proc/self/status", 10).reason,
              "the file is larger than 10 bytes");

    for (const char* name : {"missing.xml", "dangling.xml"}) {
        const fileio::ReadResult r = fileio::readRegularFile(at(name), 100);
        EXPECT_FALSE(r.text) << name;
        EXPECT_TRUE(r.missing) << name;
        EXPECT_EQ(r.reason, "No such file or directory") << name;
    }
}

TEST_F(FileIo, UnreadableFileGivesTheSystemsReason) {
    writeFile(at("secret.xml"), "<a/>");
    fs::permissions(at("secret.xml"), fs::perms::none);
    const auto r = inChild(
        [&] {
            const fileio::ReadResult f = fileio::readRegularFile(at("secret.xml"), 100);
            return (f.missing ? "missing: " : "") + f.reason;
        },
        /*unprivileged=*/true);
    EXPECT_EQ(r, "Permission denied");
}

TEST_F(FileIo, SavingReplacesTheFileAndKeepsItsPermissions) {
    ASSERT_FALSE(fileio::writeFileAtomically(at("a.xml"), "one"));
    EXPECT_EQ(readFile(at("a.xml")), "one");
    const mode_t mask = ::umask(0);
    ::umask(mask);
    EXPECT_EQ(modeOf(at("a.xml")), 0666 & ~mask);

    fs::permissions(at("a.xml"), fs::perms(0640));
    ASSERT_FALSE(fileio::writeFileAtomically(at("a.xml"), "two"));
    EXPECT_EQ(readFile(at("a.xml")), "two");
    EXPECT_EQ(modeOf(at("a.xml")), 0640u);
    EXPECT_EQ(entries(), 1u);
}

TEST_F(FileIo, ProgramGetsItsRunBitsWhereItCanBeRead) {
    const fileio::WriteOptions program{.executable = true};
    const mode_t mask = ::umask(022);
    ASSERT_FALSE(fileio::writeFileAtomically(at("run.sh"), "#!/bin/sh\n", program));
    EXPECT_EQ(modeOf(at("run.sh")), 0755u);
    ::umask(077);
    ASSERT_FALSE(fileio::writeFileAtomically(at("own.sh"), "#!/bin/sh\n", program));
    EXPECT_EQ(modeOf(at("own.sh")), 0700u);
    ::umask(mask);
    // A replaced file keeps what its owner chose, plus the run bits its read bits allow.
    fs::permissions(at("run.sh"), fs::perms(0640));
    ASSERT_FALSE(fileio::writeFileAtomically(at("run.sh"), "#!/bin/sh\n", program));
    EXPECT_EQ(modeOf(at("run.sh")), 0750u);
}

TEST_F(FileIo, WriteProtectedTargetIsRefusedAndKeepsItsContent) {
    writeFile(at("f.xml"), "old");
    fs::permissions(at("f.xml"), fs::perms(0444));
    // Even the superuser, whom the system would let write, is refused: no write bit at all.
    EXPECT_EQ(fileio::writeFileAtomically(at("f.xml"), "new"), "Permission denied");
    EXPECT_EQ(readFile(at("f.xml")), "old");

    // Someone else's file with write bits, in a folder where anyone may create files: the
    // rename alone would replace it.
    if (::geteuid() == 0) {
        fs::permissions(at("f.xml"), fs::perms(0644));
        const auto asNobody = inChild(
            [&] { return fileio::writeFileAtomically(at("f.xml"), "new").value_or("written"); },
            /*unprivileged=*/true);
        EXPECT_EQ(asNobody, "Permission denied");
        EXPECT_EQ(readFile(at("f.xml")), "old");
    }
    EXPECT_EQ(entries(), 1u);
}

TEST_F(FileIo, SavingOntoALinkWritesTheLinksTarget) {
    fs::create_directory(at("real"));
    writeFile(at("real/f.xml"), "old");
    fs::create_symlink("real/f.xml", at("relative.xml"));
    fs::create_symlink(at("relative.xml"), at("chain.xml")); // a link to a link
    fs::create_symlink("real/new.xml", at("dangling.xml"));

    ASSERT_FALSE(fileio::writeFileAtomically(at("chain.xml"), "new"));
    EXPECT_TRUE(fs::is_symlink(at("chain.xml")));
    EXPECT_TRUE(fs::is_symlink(at("relative.xml")));
    EXPECT_EQ(readFile(at("real/f.xml")), "new");

    // A link that points nowhere creates the file it names.
    ASSERT_FALSE(fileio::writeFileAtomically(at("dangling.xml"), "created"));
    EXPECT_TRUE(fs::is_symlink(at("dangling.xml")));
    EXPECT_EQ(readFile(at("real/new.xml")), "created");
    EXPECT_EQ(std::distance(fs::directory_iterator(at("real")), fs::directory_iterator{}), 2);

    fs::create_symlink("loop-b.xml", at("loop-a.xml"));
    fs::create_symlink("loop-a.xml", at("loop-b.xml"));
    EXPECT_EQ(fileio::writeFileAtomically(at("loop-a.xml"), "x"),
              "Too many levels of symbolic links");
}

TEST_F(FileIo, NamesUpToTheSystemsLimitCanBeSaved) {
    for (std::size_t length : {250u, 255u}) {
        const std::string name = std::string(length - 4, 'n') + ".xml";
        EXPECT_FALSE(fileio::writeFileAtomically(at(name), "x")) << length;
        EXPECT_EQ(readFile(at(name)), "x") << length;
    }
    EXPECT_EQ(fileio::writeFileAtomically(at(std::string(256, 'n')), "x"), "File name too long");
}

TEST_F(FileIo, FailedWriteLeavesThePreviousFileAndNoTemporaryFile) {
    writeFile(at("f.xml"), "old");
    EXPECT_EQ(fileio::writeFileAtomically(at("missing/f.xml"), "new"), "No such file or directory");
    EXPECT_EQ(fileio::writeFileAtomically("", "new"), "No such file or directory");
    // A file size limit makes the write itself fail half-way.
    const auto r = inChild([&] {
        ::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{8, 8};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        return fileio::writeFileAtomically(at("f.xml"), "far more than eight bytes").value_or("");
    });
    EXPECT_EQ(r, "File too large");
    EXPECT_EQ(readFile(at("f.xml")), "old");
    EXPECT_EQ(entries(), 1u);
}

// Run as the superuser, the suite checks ownership by giving the files to the user nobody and by
// dropping to that user in a child process.
TEST_F(FileIo, ReplacedFileKeepsItsOwnerOrIsNotReplaced) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs the superuser to give files away";
    writeFile(at("theirs.xml"), "old");
    ASSERT_EQ(::chown(at("theirs.xml").c_str(), 65534, 65534), 0);
    fs::permissions(at("theirs.xml"), fs::perms(0640));
    ASSERT_FALSE(fileio::writeFileAtomically(at("theirs.xml"), "new"));
    struct stat st {};
    ASSERT_EQ(::stat(at("theirs.xml").c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, 65534u);
    EXPECT_EQ(st.st_gid, 65534u);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(readFile(at("theirs.xml")), "new");

    // A file nobody may write but cannot own: replacing it would give it to nobody.
    writeFile(at("roots.xml"), "old");
    fs::permissions(at("roots.xml"), fs::perms(0666));
    const auto asNobody = inChild(
        [&] { return fileio::writeFileAtomically(at("roots.xml"), "new").value_or("written"); },
        /*unprivileged=*/true);
    EXPECT_EQ(asNobody, "the file's owner cannot be kept: Operation not permitted");
    EXPECT_EQ(readFile(at("roots.xml")), "old");
    EXPECT_EQ(entries(), 2u);
}

TEST_F(FileIo, LeftoversOfCrashedSavesAreRemovedByTheNextSaveOfTheSameTarget) {
    const std::string prefix = fileio::temporaryPrefixFor(at("f.xml"));
    EXPECT_EQ(fs::path(prefix).parent_path(), dir_);
    EXPECT_EQ(fs::path(prefix).filename().string().rfind(".qvx-", 0), 0u);
    writeFile(prefix + "-Ab3dE9", "left by a crash");
    writeFile(prefix + "-Zz0000", "being written by a save that holds its lock");
    writeFile(fileio::temporaryPrefixFor(at("other.xml")) + "-Ab3dE9", "another target's");
    // The earlier naming gave no target: such a file is removed once no save can still be
    // writing it.
    writeFile(at(".qvx-Old001"), "an hour old");
    writeFile(at(".qvx-New001"), "just written");
    const auto hourAgo = fs::file_time_type::clock::now() - std::chrono::hours(1);
    fs::last_write_time(at(".qvx-Old001"), hourAgo);

    const int locked = ::open((prefix + "-Zz0000").c_str(), O_RDONLY);
    ASSERT_GE(locked, 0);
    ASSERT_EQ(::flock(locked, LOCK_EX), 0);
    ASSERT_FALSE(fileio::writeFileAtomically(at("f.xml"), "saved"));
    ::close(locked);

    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(dir_)) names.insert(e.path().filename());
    const std::string own = fs::path(prefix).filename();
    EXPECT_EQ(names, (std::set<std::string>{
                         "f.xml", own + "-Zz0000", ".qvx-New001",
                         fs::path(fileio::temporaryPrefixFor(at("other.xml"))).filename().string() +
                             "-Ab3dE9"}));
    EXPECT_EQ(readFile(at("f.xml")), "saved");
}

// A save killed while it writes leaves the previous file and no temporary file: the file being
// written has no name until it is complete.
TEST_F(FileIo, KilledSaveLeavesThePreviousFileAndNothingElse) {
    writeFile(at("f.xml"), "old");
    const std::string big(64u << 20, 'x');
    for (int delayMs : {1, 5, 20}) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            fileio::writeFileAtomically(at("f.xml"), big);
            ::_exit(0);
        }
        ::usleep(static_cast<useconds_t>(delayMs) * 1000);
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        const std::string now = readFile(at("f.xml"));
        EXPECT_TRUE(now == "old" || now == big) << delayMs << " ms: " << now.size() << " bytes";
        EXPECT_EQ(entries(), 1u) << delayMs << " ms";
        writeFile(at("f.xml"), "old");
    }
}

// Where the file system has no unnamed files, the temporary file has a name from the start: a
// killed save leaves it, and the next save of the same target removes it.
TEST_F(FileIo, NamedTemporaryFileOfAKilledSaveIsRemovedByTheNextSave) {
    const fileio::WriteOptions named{.unnamedTemporary = false};
    writeFile(at("f.xml"), "old");
    fs::permissions(at("f.xml"), fs::perms(0640));
    ASSERT_FALSE(fileio::writeFileAtomically(at("f.xml"), "new", named));
    EXPECT_EQ(readFile(at("f.xml")), "new");
    EXPECT_EQ(modeOf(at("f.xml")), 0640u);
    EXPECT_EQ(entries(), 1u);

    const std::string big(64u << 20, 'x');
    bool leftover = false;
    for (int delayMs = 1; delayMs < 200 && !leftover; delayMs *= 2) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            fileio::writeFileAtomically(at("f.xml"), big, named);
            ::_exit(0);
        }
        ::usleep(static_cast<useconds_t>(delayMs) * 1000);
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        const std::string now = readFile(at("f.xml"));
        EXPECT_TRUE(now == "new" || now == big) << now.size() << " bytes";
        leftover = entries() > 1;
    }
    ASSERT_TRUE(leftover) << "no kill landed while the temporary file was written";
    ASSERT_FALSE(fileio::writeFileAtomically(at("f.xml"), "newer", named));
    EXPECT_EQ(readFile(at("f.xml")), "newer");
    EXPECT_EQ(entries(), 1u);
}

TEST_F(FileIo, SameFileFollowsLinksAndFolders) {
    writeFile(at("a.xml"), "a");
    fs::create_symlink("a.xml", at("link.xml"));
    fs::create_hard_link(at("a.xml"), at("hard.xml"));
    fs::create_directory(at("sub"));
    EXPECT_TRUE(fileio::sameFile(at("a.xml"), at("link.xml")));
    EXPECT_TRUE(fileio::sameFile(at("a.xml"), at("hard.xml")));
    EXPECT_TRUE(fileio::sameFile(at("a.xml"), at("sub/../a.xml")));
    EXPECT_FALSE(fileio::sameFile(at("a.xml"), at("b.xml")));
    // Outputs not written yet: the same place.
    EXPECT_TRUE(fileio::sameFile(at("new.pdf"), at("sub/../new.pdf")));
    EXPECT_FALSE(fileio::sameFile(at("new.pdf"), at("sub/new.pdf")));
}
