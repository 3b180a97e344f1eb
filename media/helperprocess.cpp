#include "media/helperprocess.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace media {
namespace {

using Clock = std::chrono::steady_clock;

void closeFd(int& fd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
}

// One child: its standard input and output as pipes.
class Child {
  public:
    // Starts the program; the reason when it cannot be started.
    std::string start(const std::vector<std::string>& argv) {
        int in[2] = {-1, -1}, out[2] = {-1, -1}, status[2] = {-1, -1};
        if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0 ||
            ::pipe2(status, O_CLOEXEC) != 0) {
            const std::string reason = std::strerror(errno);
            for (int* p : {in, out, status})
                for (int k : {0, 1}) closeFd(p[k]);
            return reason;
        }
        std::vector<char*> args;
        for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        pid_ = ::fork();
        if (pid_ == 0) {
            // Only what is async-signal-safe until exec.
            ::dup2(in[0], STDIN_FILENO);
            ::dup2(out[1], STDOUT_FILENO);
            limitHelperProcess();
            ::execv(args[0], args.data());
            const int error = errno;
            [[maybe_unused]] const auto n = ::write(status[1], &error, sizeof error);
            ::_exit(127);
        }
        const int forkError = errno;
        closeFd(in[0]);
        closeFd(out[1]);
        closeFd(status[1]);
        toChild_ = in[1];
        fromChild_ = out[0];
        if (pid_ < 0) {
            closeFd(status[0]);
            stop();
            return std::strerror(forkError);
        }
        // The status pipe closes at exec; an errno on it means there was none.
        int execError = 0;
        ssize_t n = 0;
        do n = ::read(status[0], &execError, sizeof execError);
        while (n < 0 && errno == EINTR);
        closeFd(status[0]);
        if (n == sizeof execError) {
            stop();
            return std::strerror(execError);
        }
        return {};
    }

    bool running() const { return pid_ > 0; }

    bool send(const std::string& request) {
        std::size_t sent = 0;
        while (sent < request.size()) {
            const ssize_t n = ::write(toChild_, request.data() + sent, request.size() - sent);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return false;
            sent += static_cast<std::size_t>(n);
        }
        return true;
    }

    enum class Read { Line, Ended, Late };
    // Waits for one reply line until `deadline`.
    Read readLine(Clock::time_point deadline, std::string& line) {
        for (;;) {
            if (const auto end = buffer_.find('\n'); end != std::string::npos) {
                line = buffer_.substr(0, end);
                buffer_.erase(0, end + 1);
                return Read::Line;
            }
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            if (left.count() <= 0) return Read::Late;
            pollfd p{fromChild_, POLLIN, 0};
            const int ready = ::poll(&p, 1, static_cast<int>(left.count()));
            if (ready < 0 && errno == EINTR) continue;
            if (ready == 0) return Read::Late;
            char chunk[16384];
            const ssize_t n = ready < 0 ? -1 : ::read(fromChild_, chunk, sizeof chunk);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return Read::Ended;
            buffer_.append(chunk, static_cast<std::size_t>(n));
        }
    }

    // Ends the child and says how it ended. Killed at once, unless `gently`: then its input
    // ends and it may finish on its own until `graceMs` have passed, and is killed after that,
    // so that a helper which answered but does not end cannot hold the batch.
    std::string stop(bool gently = false, int graceMs = 0) {
        closeFd(toChild_);
        closeFd(fromChild_);
        buffer_.clear();
        std::string how;
        if (pid_ > 0) {
            int status = 0;
            pid_t r = gently ? waitAtMost(graceMs, status) : 0;
            if (r != pid_) {
                ::kill(pid_, SIGKILL);
                do r = ::waitpid(pid_, &status, 0);
                while (r < 0 && errno == EINTR);
            }
            if (r == pid_)
                how = WIFSIGNALED(status) ? endedBySignal(WTERMSIG(status))
                                          : endedByExit(WEXITSTATUS(status));
        }
        pid_ = -1;
        return how;
    }

    ~Child() { stop(); }

  private:
    // Polls for the child's end for up to `ms`; its pid once it ended, else 0.
    pid_t waitAtMost(int ms, int& status) {
        const auto until = Clock::now() + std::chrono::milliseconds(ms);
        for (;;) {
            const pid_t r = ::waitpid(pid_, &status, WNOHANG);
            if (r == pid_ || (r < 0 && errno != EINTR)) return r;
            if (Clock::now() >= until) return 0;
            ::usleep(2000);
        }
    }

    pid_t pid_ = -1;
    int toChild_ = -1;
    int fromChild_ = -1;
    std::string buffer_;
};

// A child that ended is read from a closed pipe, never written to: SIGPIPE would end this
// program instead.
class IgnoreBrokenPipes {
  public:
    IgnoreBrokenPipes() { previous_ = std::signal(SIGPIPE, SIG_IGN); }
    ~IgnoreBrokenPipes() { std::signal(SIGPIPE, previous_); }

  private:
    void (*previous_)(int);
};

} // namespace

void runBatch(const HelperCommand& command, HelperBatch& batch) {
    const IgnoreBrokenPipes ignore;
    Child child;
    while (!batch.done()) {
        if (!child.running()) {
            if (const std::string reason = child.start(command.argv); !reason.empty()) {
                batch.helperUnavailable(reason);
                return;
            }
        }
        const auto deadline = Clock::now() + std::chrono::milliseconds(command.deadlineMs);
        std::string line;
        const Child::Read read = child.send(batch.currentRequest()) ? child.readLine(deadline, line)
                                                                    : Child::Read::Ended;
        switch (read) {
        case Child::Read::Line:
            batch.replied(std::move(line));
            break;
        case Child::Read::Late:
            child.stop();
            batch.timedOut(command.deadlineMs);
            break;
        case Child::Read::Ended:
            batch.helperEnded(child.stop());
            break;
        }
    }
    child.stop(true, command.deadlineMs);
}

} // namespace media
