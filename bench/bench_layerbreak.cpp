// The layer-break analysis and the geometry of its bars for 100 rows, as every recalculation
// runs them while the layer-break view is shown.
#include "sampleproject.h"

#include "engine/discsettings.h"
#include "layerbreak/checklayerbreak.h"
#include "layerbreak/layerbreakgeometry.h"

#include <benchmark/benchmark.h>

static void runLayerBreak(benchmark::State& state, int discTypeID) {
    ProjectModel m = sampleProject100();
    DiscTypePopUpChanged(m, discTypeID);
    for (auto _ : state) {
        const LayerBreakAnalysis a = CheckForLayerBreak(m, true);
        const LayerBreakGeometry g = layerBreakGeometry(a, m, 40, 820, 880);
        benchmark::DoNotOptimize(g.LinieLBLastLinie1.left);
        benchmark::DoNotOptimize(g.CanvasLayerBreak0.width);
    }
}

// One data run over two layers.
static void BM_LayerBreakHD30_100Rows(benchmark::State& state) {
    runLayerBreak(state, 10);
}
BENCHMARK(BM_LayerBreakHD30_100Rows)->Repetitions(5)->ReportAggregatesOnly(true);

// Two sides, where side 1 fills up part way through the rows.
static void BM_LayerBreakDVD18_100Rows(benchmark::State& state) {
    runLayerBreak(state, 8);
}
BENCHMARK(BM_LayerBreakDVD18_100Rows)->Repetitions(5)->ReportAggregatesOnly(true);
