// Reading and writing project files, in both forms. `bench_files --write-sample FILE [ROWS]`
// writes the sample project of ROWS rows (default 100; the ending of FILE chooses the form) for
// the whole-process comparison in report-vs-xmllint.sh.
#include "sampleproject.h"

#include "projectfile/projectreader.h"
#include "projectfile/projectwriter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <malloc.h>

namespace {

constexpr const char* kDate = "12/13/26-12:00:00";

std::string sampleText(int rows) {
    return OpenSaveProject::bCreateStringProject(sampleProject(rows), kDate);
}

std::string sampleForm(int rows) {
    return OpenSaveProject::projectFormText(sampleProject(rows), kDate);
}

void BM_WriteFormatted100Rows(benchmark::State& state) {
    ProjectModel m = sampleProject100();
    for (auto _ : state) {
        std::string text = OpenSaveProject::bCreateStringProject(m, "date");
        benchmark::DoNotOptimize(text.data());
    }
}
BENCHMARK(BM_WriteFormatted100Rows)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_WriteProjectForm100Rows(benchmark::State& state) {
    ProjectModel m = sampleProject100();
    for (auto _ : state) {
        std::string text = OpenSaveProject::projectFormText(m, "date");
        benchmark::DoNotOptimize(text.data());
    }
}
BENCHMARK(BM_WriteProjectForm100Rows)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_ReadFormatted100Rows(benchmark::State& state) {
    const std::string text = sampleText(100);
    const ProjectModel current;
    for (auto _ : state) {
        auto r = OpenSaveProject::readProjectText(text, current);
        benchmark::DoNotOptimize(r.model.get());
    }
}
BENCHMARK(BM_ReadFormatted100Rows)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// Reading the project form of a file of 1, 10 and 100 rows.
void BM_ReadProjectForm(benchmark::State& state) {
    const std::string text = sampleForm(static_cast<int>(state.range(0)));
    const ProjectModel current;
    for (auto _ : state) {
        auto r = OpenSaveProject::readProjectText(text, current);
        benchmark::DoNotOptimize(r.model.get());
    }
}
BENCHMARK(BM_ReadProjectForm)
    ->ArgName("rows")
    ->Arg(1)
    ->Arg(10)
    ->Arg(100)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv) {
    if ((argc == 3 || argc == 4) && std::strcmp(argv[1], "--write-sample") == 0) {
        const int rows = argc == 4 ? std::atoi(argv[3]) : 100;
        if (rows < 1 || rows > ProjectModel::kMaxRowIndex + 1) {
            std::fprintf(stderr, "rows: 1 to %d\n", ProjectModel::kMaxRowIndex + 1);
            return 64;
        }
        const ProjectModel m = sampleProject(rows);
        const auto error =
            OpenSaveProject::saveProjectFile(m, argv[2], OpenSaveProject::SaveKind::SaveAs, kDate);
        if (error) std::fprintf(stderr, "%s\n", error->c_str());
        return error ? 1 : 0;
    }
    // Keep freed heap memory mapped between iterations, as the heap of a running program stays:
    // otherwise glibc hands it back after every read and each iteration pays the first-touch
    // page faults of about a megabyte again, which on a virtual machine costs more than the
    // reading itself. `--cold-heap` measures that case.
    if (argc >= 2 && std::strcmp(argv[1], "--cold-heap") == 0) {
        --argc;
        ++argv;
    } else {
        mallopt(M_TRIM_THRESHOLD, 64 << 20);
        mallopt(M_TOP_PAD, 16 << 20);
        mallopt(M_MMAP_THRESHOLD, 64 << 20);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
