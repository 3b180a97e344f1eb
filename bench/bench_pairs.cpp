// Whole processes timed in pairs: `bench_pairs RUNS -- A [ARGS...] -- B [ARGS...]` runs A and B
// RUNS times each, one right after the other (the order swapping from pair to pair, so that
// neither always runs on a warmer machine), from the start of the process to its end, with the
// output thrown away. Prints the median time of each, in milliseconds, and the median of the
// per-pair ratios A / B with its quartiles and range. Comparing each run with its own partner
// keeps a machine that gets busier or quieter during the run out of the ratio.
#include "samples.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

double nowMs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// One run of `argv` with standard output and error sent to /dev/null; its time in ms, or a
// negative number when it could not run or failed.
double timedRun(const std::vector<char*>& argv) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const double start = nowMs();
    const int error = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) return -1;
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
    }
    const double end = nowMs();
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? end - start : -1;
}

int usage() {
    std::fprintf(stderr, "usage: bench_pairs RUNS -- A [ARGS...] -- B [ARGS...]\n");
    return 64;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 6 || std::strcmp(argv[2], "--") != 0) return usage();
    const int runs = std::atoi(argv[1]);
    std::vector<char*> a, b;
    int i = 3;
    for (; i < argc && std::strcmp(argv[i], "--") != 0; ++i) a.push_back(argv[i]);
    for (++i; i < argc; ++i) b.push_back(argv[i]);
    if (runs < 1 || a.empty() || b.empty()) return usage();
    a.push_back(nullptr);
    b.push_back(nullptr);

    // One run of each first: the files and the programs are then in the page cache.
    if (timedRun(a) < 0 || timedRun(b) < 0) {
        std::fprintf(stderr, "bench_pairs: %s or %s fails\n", a[0], b[0]);
        return 1;
    }
    std::vector<double> timesA, timesB, ratios;
    for (int run = 0; run < runs; ++run) {
        const bool aFirst = run % 2 == 0;
        const double first = timedRun(aFirst ? a : b);
        const double second = timedRun(aFirst ? b : a);
        if (first < 0 || second < 0) {
            std::fprintf(stderr, "bench_pairs: a run failed\n");
            return 1;
        }
        const double ta = aFirst ? first : second;
        const double tb = aFirst ? second : first;
        timesA.push_back(ta);
        timesB.push_back(tb);
        ratios.push_back(ta / tb);
    }
    std::printf("%-8s median %s ms\n", "A:", spreadText(spreadOf(timesA), 2).c_str());
    std::printf("%-8s median %s ms\n", "B:", spreadText(spreadOf(timesB), 2).c_str());
    std::printf("%-8s median %s\n", "A / B:", spreadText(spreadOf(ratios), 2).c_str());
    return 0;
}
