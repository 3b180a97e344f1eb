// The full recalculation with the usage summary, as every edit runs it.
#include "sampleproject.h"

#include <benchmark/benchmark.h>

static void BM_BerechneContent100Rows(benchmark::State& state) {
    ProjectModel m = sampleProject100();
    for (auto _ : state) {
        berechneContent(m);
        benchmark::DoNotOptimize(m.summary.used);
    }
}
BENCHMARK(BM_BerechneContent100Rows);

// The same when every row's numbers change between runs, so that every label is formatted anew.
static void BM_BerechneContent100RowsAllChanged(benchmark::State& state) {
    ProjectModel m = sampleProject100();
    int step = 0;
    for (auto _ : state) {
        step ^= 1;
        for (int i = 0; i <= m.maxIndex; ++i) m.row(i).SekundeVideo += step ? 1 : -1;
        m.myROMMBit1 = step ? 8 : 0;
        berechneContent(m);
        benchmark::DoNotOptimize(m.summary.used);
    }
}
BENCHMARK(BM_BerechneContent100RowsAllChanged);
