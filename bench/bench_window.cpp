// The calculation window: building a window for 100 rows (the rows in view only, as it opens,
// and with every row built, as it is once the rest is built in the background), and start-up to
// the first painted window (splash, preferences, rows, totals, show, first paint).
// `bench_window --cold-start [RUNS]` measures whole processes instead, from exec to the first
// paint, for 20 and 100 rows.

#include "app/app.h"
#include "prefs/prefsfile.h"
#include "sampleproject.h"
#include "samples.h"
#include "tests/ui/windowfixture.h"
#include "ui/editcontroller.h"
#include "ui/window1.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QGroupBox>
#include <QPushButton>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <string_view>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

// Waits for the first paint of a widget.
class FirstPaint : public QObject {
  public:
    bool painted = false;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) painted = true;
        return false;
    }
};

// With the argument 1 every row is built, as the window does after its first paint.
void BM_BuildWindow100Rows(benchmark::State& state) {
    const bool allRows = state.range(0) != 0;
    for (auto _ : state) {
        auto* w = new Window1(windowfixture::fixedOptions(99));
        if (allRows) w->prepareRow(99);
        benchmark::DoNotOptimize(w);
        state.PauseTiming();
        if (w->rowCount() != 100) state.SkipWithError("not 100 rows");
        delete w;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BuildWindow100Rows)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_OpenWindowToFirstPaint(benchmark::State& state) {
    auto* app = qobject_cast<App*>(QCoreApplication::instance());
    for (auto _ : state) {
        Window1* w = app->openWindow();
        FirstPaint probe;
        QWidget* content = windowfixture::content(*w);
        content->installEventFilter(&probe);
        while (!probe.painted) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        state.PauseTiming();
        content->removeEventFilter(&probe);
        w->setAttribute(Qt::WA_DeleteOnClose, false);
        w->close();
        delete w;
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenWindowToFirstPaint)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// Choosing the layer-break tab (which runs the analysis and places every bar) and going back to
// the totals, on a shown window of 100 rows. With the argument 1 the group each switch shows is
// also painted.
void BM_LayerbreakTabAndBack100Rows(benchmark::State& state) {
    auto w = windowfixture::makeWindow(99);
    w->document().replaceProject(sampleProject100());
    w->show();
    QCoreApplication::processEvents();
    const windowfixture::WindowParts p = windowfixture::windowParts(*w);
    const bool paint = state.range(0) != 0;
    for (auto _ : state) {
        p.layerBreakTab->click();
        if (paint) p.layerBreakPanel->repaint();
        p.totalsTab->click();
        if (paint) p.totalsGroup->repaint();
    }
}
BENCHMARK(BM_LayerbreakTabAndBack100Rows)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

} // namespace

// Start-up of the whole process, from exec to the first paint of the window: the parent notes
// the time, starts this program again as a child, and the child reports the moment of its first
// paint (both on the monotonic clock) through a pipe. The child does what the program's main()
// does before the event loop: the application, the window with the preferences file's row count.
int coldChild(int argc, char** argv, int reportFd) {
    App app(argc, argv);
    Window1* w = app.openWindow();
    FirstPaint probe;
    windowfixture::content(*w)->installEventFilter(&probe);
    while (!probe.painted) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    timespec painted{};
    clock_gettime(CLOCK_MONOTONIC, &painted);
    const std::int64_t ns =
        static_cast<std::int64_t>(painted.tv_sec) * 1000000000 + painted.tv_nsec;
    return write(reportFd, &ns, sizeof ns) == sizeof ns ? 0 : 1;
}

namespace {

// One start of `self` as a child; its time to the first paint in ms, or a negative number.
double timedStart(const char* self) {
    int fds[2];
    if (pipe(fds) != 0) return -1;
    const std::string fd = std::to_string(fds[1]);
    char child[] = "--cold-child";
    std::vector<char*> argv{const_cast<char*>(self), child, const_cast<char*>(fd.c_str()), nullptr};
    timespec start{};
    clock_gettime(CLOCK_MONOTONIC, &start);
    // The child's warnings (the offscreen platform's) would bury the figures.
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int error = posix_spawn(&pid, self, &quiet, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&quiet);
    close(fds[1]);
    std::int64_t painted = 0;
    const bool reported = error == 0 && read(fds[0], &painted, sizeof painted) == sizeof painted;
    close(fds[0]);
    int status = 0;
    if (error == 0) waitpid(pid, &status, 0);
    if (!reported || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    const std::int64_t started =
        static_cast<std::int64_t>(start.tv_sec) * 1000000000 + start.tv_nsec;
    return static_cast<double>(painted - started) / 1e6;
}

// The preferences file of the benchmark, in a private folder, asks for `rows` rows.
bool preferRows(int rows) {
    ProjectDefaults d;
    PrefsState state;
    return !PrefsSearch(d, state) && !PrefsSetStartValues(rows - 1, d.prfDVDplusRProzent, state) &&
           !PrefsUpdate(d.prf, state);
}

int coldStarts(const char* self, int runs) {
    std::printf("start-up, exec to first painted window, %d starts each:\n", runs);
    for (int rows : {20, 100}) {
        if (!preferRows(rows)) {
            std::fprintf(stderr, "cannot write the preferences file\n");
            return 1;
        }
        timedStart(self); // the first start after a change fills the caches
        std::vector<double> times;
        for (int run = 0; run < runs; ++run) {
            const double ms = timedStart(self);
            if (ms < 0) {
                std::fprintf(stderr, "a start failed\n");
                return 1;
            }
            times.push_back(ms);
        }
        std::printf("  %3d rows: median %s ms\n", rows, spreadText(spreadOf(times), 1).c_str());
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string_view(argv[1]) == "--cold-child")
        return coldChild(argc, argv, std::atoi(argv[2]));
    // The preferences file of the benchmark lives in a private folder.
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc >= 2 && std::string_view(argv[1]) == "--cold-start")
        return coldStarts(argv[0], argc >= 3 ? std::atoi(argv[2]) : 21);
    QElapsedTimer timer;
    timer.start();
    App app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    std::printf("application object created in %.1f ms\n", timer.nsecsElapsed() / 1e6);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
