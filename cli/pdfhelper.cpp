#include "cli/pdfhelper.h"

#include "cli/options.h"
#include "cli/siblingprogram.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace report {
namespace {

// Hands the whole text to the helper; false when it stopped reading (it then ended early, and
// its exit status says why).
bool writeAll(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t n = ::write(fd, text.data(), text.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        text.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// Starts the helper with `args` and the read end of a pipe as its standard input; returns the
// error number of a failed start.
int spawnHelper(const std::string& helper, std::vector<std::string> args, int stdinFd, pid_t& pid) {
    args.insert(args.begin(), helper);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Both pipe ends are closed on exec; the copy on descriptor 0 is not. A pipe that got
    // descriptor 0 itself (this program was started without standard input) keeps it.
    if (stdinFd == STDIN_FILENO)
        ::fcntl(stdinFd, F_SETFD, 0);
    else
        posix_spawn_file_actions_adddup2(&actions, stdinFd, STDIN_FILENO);
    // The helper is told about a closed pipe as any program is, whatever this one does.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
    const int error =
        posix_spawn(&pid, helper.c_str(), &actions, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    return error;
}

} // namespace

std::vector<std::string> pdfHelperArgs(const PdfRequest& request) {
    std::vector<std::string> args;
    if (request.fit) args.emplace_back("--fit");
    if (request.asSaved) args.emplace_back("--as-saved");
    args.emplace_back("--");
    args.push_back(request.out);
    return args;
}

std::optional<PdfRequest> parsePdfHelperArgs(const std::vector<std::string>& args) {
    PdfRequest request;
    std::size_t i = 0;
    for (; i < args.size() && args[i] != "--"; ++i) {
        if (args[i] == "--fit")
            request.fit = true;
        else if (args[i] == "--as-saved")
            request.asSaved = true;
        else
            return std::nullopt;
    }
    if (i + 2 != args.size() || args[i + 1].empty()) return std::nullopt;
    request.out = args[i + 1];
    return request;
}

std::optional<std::string> pdfHelperPath(std::string* reason) {
    return siblingProgramPath(kPdfHelperName, reason);
}

std::optional<std::string> runPdfHelper(const PdfRequest& request, std::string_view projectText) {
    std::string reason;
    const auto helper = pdfHelperPath(&reason);
    if (!helper) return std::string("cannot find ") + kPdfHelperName + ": " + reason;
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return "cannot run " + *helper + ": " + std::strerror(errno);
    pid_t pid = 0;
    const int spawnError = spawnHelper(*helper, pdfHelperArgs(request), fds[0], pid);
    ::close(fds[0]);
    if (spawnError != 0) {
        ::close(fds[1]);
        return "cannot run " + *helper + ": " + std::strerror(spawnError);
    }

    // A helper that ends before it has read everything must not end this program with SIGPIPE.
    struct sigaction ignore = {}, previous = {};
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGPIPE, &ignore, &previous);
    const bool sent = writeAll(fds[1], projectText);
    ::close(fds[1]);
    ::sigaction(SIGPIPE, &previous, nullptr);

    int status = 0;
    while (::waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) return "cannot wait for " + *helper + ": " + std::strerror(errno);
    if (WIFSIGNALED(status)) {
        const int signal = WTERMSIG(status);
        return std::string(kPdfHelperName) + " was ended by signal " + std::to_string(signal) +
               " (" + ::strsignal(signal) + ")";
    }
    const int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (code == kExitOutputFailed) return std::string(); // the helper has said why
    if (code != kExitOk || !sent)
        return std::string(kPdfHelperName) + " failed with exit code " + std::to_string(code);
    return std::nullopt;
}

} // namespace report
