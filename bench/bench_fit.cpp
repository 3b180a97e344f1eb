// Fit to disc and the comparison of all disc types on 100 rows.
#include "sampleproject.h"

#include "engine/fittodisc.h"
#include "engine/newproject.h"

#include <benchmark/benchmark.h>

namespace {

// The 100-row sample with its durations cut so that HD-30 holds it only below the rows' maximum
// rates: the search runs in full, and some rows stop at their maximum while others share the rest.
ProjectModel projectTheDiscDecides() {
    ProjectModel m = sampleProject100();
    for (int i = 0; i <= m.maxIndex; ++i) {
        Row& r = m.row(i);
        r.SekundeVideo /= 40;
        r.SekundeMixedAngle[2] /= 40;
    }
    berechneContent(m);
    return m;
}

// 100 plain video rows of different lengths on HD-30, none near its maximum: every row takes part
// and each one's extra hundredth is tried.
ProjectModel hundredVideoRows() {
    ProjectModel m = makeNewProject(99);
    DiscTypePopUpChanged(m, 10);
    for (int i = 0; i <= m.maxIndex; ++i) m.row(i).SekundeVideo = 300 + i * 7;
    berechneContent(m);
    return m;
}

void fitFrom(benchmark::State& state, const ProjectModel& start) {
    if (ProjectModel probe = start; fitToDisc(probe).allAtMaximum)
        state.SkipWithError("every row fits at its maximum: the search would not run");
    ProjectModel m = start;
    for (auto _ : state) {
        state.PauseTiming();
        m = start; // every run starts from the unfitted texts
        state.ResumeTiming();
        const FitResult r = fitToDisc(m);
        benchmark::DoNotOptimize(r.commonRateHundredths);
    }
}

void BM_FitToDisc100Rows(benchmark::State& state) {
    fitFrom(state, projectTheDiscDecides());
}
BENCHMARK(BM_FitToDisc100Rows)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_FitToDisc100VideoRows(benchmark::State& state) {
    fitFrom(state, hundredVideoRows());
}
BENCHMARK(BM_FitToDisc100VideoRows)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_CompareDiscs100Rows(benchmark::State& state) {
    const ProjectModel m = projectTheDiscDecides();
    for (auto _ : state) {
        const std::vector<DiscComparison> discs = compareDiscs(m);
        benchmark::DoNotOptimize(discs.data());
    }
}
BENCHMARK(BM_CompareDiscs100Rows)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
