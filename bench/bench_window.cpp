// The calculation window: building a window of 100 rows, and start-up to the first painted
// window (splash, preferences, rows, totals, show, first paint). `bench_window --cold-start`
// measures one start of a fresh process instead; run it a few times for a median.

#include "app/app.h"
#include "sampleproject.h"
#include "ui/editcontroller.h"
#include "ui/window1.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QGroupBox>
#include <QPushButton>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string_view>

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

void BM_BuildWindow100Rows(benchmark::State& state) {
    for (auto _ : state) {
        Window1::Options o;
        o.fitToScreen = false;
        o.readPreferences = false;
        o.preferences.maxIndex = 99;
        auto* w = new Window1(std::move(o));
        benchmark::DoNotOptimize(w);
        state.PauseTiming();
        if (w->rowCount() != 100) state.SkipWithError("not 100 rows");
        delete w;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BuildWindow100Rows)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_OpenWindowToFirstPaint(benchmark::State& state) {
    auto* app = qobject_cast<App*>(QCoreApplication::instance());
    for (auto _ : state) {
        Window1* w = app->openWindow();
        FirstPaint probe;
        w->content()->installEventFilter(&probe);
        while (!probe.painted) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        state.PauseTiming();
        w->content()->removeEventFilter(&probe);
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
    Window1::Options o;
    o.fitToScreen = false;
    o.readPreferences = false;
    o.preferences.maxIndex = 99;
    Window1 w(std::move(o));
    w.setAttribute(Qt::WA_DeleteOnClose, false);
    w.model() = sampleProject100();
    w.editController()->projectReplaced();
    w.showAll();
    w.show();
    QCoreApplication::processEvents();
    const bool paint = state.range(0) != 0;
    for (auto _ : state) {
        w.BBTabFakeTotal->click();
        if (paint) w.GroupBoxLayerbreak->repaint();
        w.BBTabFakeLayerbreak->click();
        if (paint) w.GroupBoxTotal->repaint();
    }
}
BENCHMARK(BM_LayerbreakTabAndBack100Rows)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

} // namespace

// One cold start, as the program makes it: from main() to the first paint of the window.
int coldStart(int argc, char** argv, QElapsedTimer& timer) {
    App app(argc, argv);
    Window1* w = app.openWindow();
    FirstPaint probe;
    w->content()->installEventFilter(&probe);
    while (!probe.painted) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    std::printf("start-up to first painted window: %.1f ms\n", timer.nsecsElapsed() / 1e6);
    return 0;
}

int main(int argc, char** argv) {
    QElapsedTimer timer;
    timer.start();
    // The preferences file of the benchmark lives in a private folder.
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc > 1 && std::string_view(argv[1]) == "--cold-start")
        return coldStart(argc, argv, timer);
    App app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    std::printf("application object created in %.1f ms\n", timer.nsecsElapsed() / 1e6);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
