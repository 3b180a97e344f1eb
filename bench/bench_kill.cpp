// Kills a saving program at a chosen moment of its write and tells what it was doing then, for
// kill-saves.sh. The write of a save lasts about a millisecond and its start moves by more than
// that from run to run, so the moment is counted from the start of the write itself: the program
// is watched until it holds its temporary file open.
//   bench_kill MICROSECONDS TARGET -- PROGRAM [ARGS...]
// starts PROGRAM (output thrown away), waits until MICROSECONDS after it opened the temporary file
// of TARGET, stops it, looks at what it holds open, kills it, and prints one word and the
// microseconds from the start of the write to the stop:
//   inside    it still held the temporary file open: the write was under way
//   after     TARGET was replaced already (the program was finishing)
//   finished  the program ended by itself before the moment, or before it was seen writing
// Stopping first and looking while it stands still keeps the look from racing the program.
//   bench_kill --watch TARGET -- PROGRAM [ARGS...]
// lets the program run to its end and prints "write START LENGTH": when the write began after the
// program's start and how long the temporary file was held, in microseconds (nothing seen: 0 0).
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

long long nowUs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<long long>(t.tv_sec) * 1000000 + t.tv_nsec / 1000;
}

// What the process holds open beside TARGET: its temporary file (an unnamed one shows as
// "#inode (deleted)", a named one starts with ".qvx-"), or TARGET itself once renamed.
enum class Holds { Nothing, Temporary, Target };

Holds heldBeside(pid_t pid, const std::string& target) {
    const std::string folder = target.substr(0, target.find_last_of('/') + 1);
    const std::string fds = "/proc/" + std::to_string(pid) + "/fd/";
    DIR* dir = ::opendir(fds.c_str());
    if (!dir) return Holds::Nothing;
    Holds holds = Holds::Nothing;
    while (const dirent* e = ::readdir(dir)) {
        char link[4096];
        const ssize_t n = ::readlink((fds + e->d_name).c_str(), link, sizeof link - 1);
        if (n <= 0) continue;
        const std::string_view path(link, static_cast<std::size_t>(n));
        if (path == target) holds = Holds::Target;
        if (path.substr(0, folder.size()) != folder) continue;
        const std::string_view name = path.substr(folder.size());
        if (name.substr(0, 5) == ".qvx-" || name.substr(0, 1) == "#") {
            holds = Holds::Temporary;
            break;
        }
    }
    ::closedir(dir);
    return holds;
}

class Run {
  public:
    explicit Run(std::vector<char*> command) {
        command.push_back(nullptr);
        posix_spawn_file_actions_t quiet;
        posix_spawn_file_actions_init(&quiet);
        posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&quiet, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        start_ = nowUs();
        error_ = posix_spawn(&pid_, command[0], &quiet, nullptr, command.data(), environ);
        posix_spawn_file_actions_destroy(&quiet);
        ended_ = error_ != 0;
    }
    int error() const { return error_; }
    pid_t pid() const { return pid_; }
    long long start() const { return start_; }
    bool ended() {
        if (!ended_ && ::waitpid(pid_, &status_, WNOHANG) == pid_) ended_ = true;
        return ended_;
    }
    // Watches the open files until the temporary file of `target` is held (its moment) or the
    // run ends (0).
    long long writeStart(const std::string& target) {
        while (!ended())
            if (heldBeside(pid_, target) == Holds::Temporary) return nowUs();
        return 0;
    }
    // Stops the run; false when it ended first.
    bool stop() {
        if (ended()) return false;
        ::kill(pid_, SIGSTOP);
        int status = 0;
        while (::waitpid(pid_, &status, WUNTRACED) < 0 && errno == EINTR) {
        }
        if (WIFSTOPPED(status)) return true;
        ended_ = true;
        return false;
    }
    void kill() {
        ::kill(pid_, SIGKILL);
        while (::waitpid(pid_, &status_, 0) < 0 && errno == EINTR) {
        }
        ended_ = true;
    }
    void wait() {
        while (!ended_ && ::waitpid(pid_, &status_, 0) < 0 && errno == EINTR) {
        }
        ended_ = true;
    }

  private:
    pid_t pid_ = 0;
    int error_ = 0;
    int status_ = 0;
    bool ended_ = false;
    long long start_ = 0;
};

int usage() {
    std::fprintf(stderr, "usage: bench_kill MICROSECONDS TARGET -- PROGRAM [ARGS...]\n"
                         "       bench_kill --watch TARGET -- PROGRAM [ARGS...]\n");
    return 64;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 5 || std::strcmp(argv[3], "--") != 0) return usage();
    const bool watch = std::strcmp(argv[1], "--watch") == 0;
    const long long delay = watch ? 0 : std::atoll(argv[1]);
    const std::string target = argv[2];
    if (delay < 0 || target.empty() || target.front() != '/') return usage();

    Run run(std::vector<char*>(argv + 4, argv + argc));
    if (run.error() != 0) {
        std::fprintf(stderr, "bench_kill: %s: %s\n", argv[4], std::strerror(run.error()));
        return 1;
    }
    const long long began = run.writeStart(target);
    if (watch) {
        long long ended = began;
        while (began != 0 && !run.ended() && heldBeside(run.pid(), target) == Holds::Temporary)
            ended = nowUs();
        run.wait();
        std::printf("write %lld %lld\n", began == 0 ? 0 : began - run.start(), ended - began);
        return 0;
    }
    if (began == 0) {
        std::printf("finished 0\n");
        return 0;
    }
    while (nowUs() < began + delay && !run.ended()) {
    }
    const long long moment = nowUs() - began;
    if (!run.stop()) {
        std::printf("finished %lld\n", moment);
        return 0;
    }
    const Holds holds = heldBeside(run.pid(), target);
    run.kill();
    std::printf("%s %lld\n", holds == Holds::Temporary ? "inside" : "after", moment);
    return 0;
}
