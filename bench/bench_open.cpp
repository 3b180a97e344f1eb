// Opening a project file in the calculation window, from the command to the painted window:
// reading the file, the progress window, building the rows the file needs, showing every row and
// the totals, and the first paint. A window of 20 rows opening 100, and a window that already has
// its 100 rows.

#include "app/app.h"
#include "engine/newproject.h"
#include "projectfile/projectwriter.h"
#include "tests/ui/windowfixture.h"
#include "ui/commands/opensave.h"
#include "ui/window1.h"

#include <QDir>
#include <QEvent>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

// Records whether the watched widget has had a paint event; returning false lets the paint still
// reach the widget.
class FirstPaint : public QObject {
  public:
    bool painted = false;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) painted = true;
        return false;
    }
};

// The static folder lives until the process exits, so a project file written for one benchmark is
// reused by the next.
QTemporaryDir& folder() {
    static QTemporaryDir dir;
    return dir;
}

QString projectOfRows(int rows) {
    const QString path = QDir(folder().path()).filePath(QStringLiteral("rows%1.qvxproj").arg(rows));
    if (QFileInfo::exists(path)) return path;
    // The argument is the highest row index, so 100 rows are built from 99; an existing file of
    // that size is returned above instead.
    ProjectModel m = makeNewProject(rows - 1);
    // A true result from saveProjectFile counts as failure and yields an empty path.
    if (OpenSaveProject::saveProjectFile(m, path.toStdString(), OpenSaveProject::SaveKind::SaveAs,
                                         OpenSaveProject::currentDateText()))
        return {};
    return path;
}

bool openAndPaint(Window1* w, const QString& path) {
    FirstPaint probe;
    QWidget* content = windowfixture::content(*w);
    content->installEventFilter(&probe);
    const bool opened = w->openSave()->openFile(path, OpenSave::Unsaved::Replace);
    // The update asks for a paint even when opening changes nothing visible, so the loop has a
    // paint to wait for; it waits only after a successful open.
    content->update();
    while (opened && !probe.painted) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    content->removeEventFilter(&probe);
    return opened;
}

Window1* window() {
    auto* app = qobject_cast<App*>(QCoreApplication::instance());
    // Reuses the application's window when there is one, so both benchmarks work on the same
    // window.
    return app->window() ? app->window() : app->openWindow();
}

void BM_Open100RowsInto20(benchmark::State& state) {
    Window1* w = window();
    const QString small = projectOfRows(20), large = projectOfRows(100);
    for (auto _ : state) {
        // Untimed: the 20-row project is opened and its deferred deletions are flushed, so each
        // timed open starts from 20 rows without paying for earlier deletions.
        state.PauseTiming();
        openAndPaint(w, small);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
        if (!openAndPaint(w, large) || w->rowCount() != 100) state.SkipWithError("not opened");
    }
}
BENCHMARK(BM_Open100RowsInto20)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_Open100RowsInto100(benchmark::State& state) {
    Window1* w = window();
    const QString large = projectOfRows(100);
    // Opened once before timing, so every timed open replaces 100 rows with 100.
    openAndPaint(w, large);
    for (auto _ : state)
        if (!openAndPaint(w, large)) state.SkipWithError("not opened");
}
BENCHMARK(BM_Open100RowsInto100)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv) {
    QTemporaryDir config;
    // Preferences go to a private temporary folder, and Qt falls back to the offscreen platform
    // when none is set, so no display is needed.
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    App app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    // A failure must not wait for a click.
    OpenSaveDialogs dialogs = OpenSaveDialogs::platform();
    dialogs.showMessage = [](QWidget*, const QString& m) {
        std::fprintf(stderr, "%s\n", qPrintable(m));
    };
    OpenSave::setDialogs(std::move(dialogs));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
