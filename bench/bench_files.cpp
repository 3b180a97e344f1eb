// Reading and writing a 100-row project, in both forms. `bench_files --write-sample FILE` writes
// that project (formatted form) for the whole-process comparison in report-vs-xmllint.sh.
#include "sampleproject.h"

#include "projectfile/projectreader.h"
#include "projectfile/projectwriter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <malloc.h>

namespace {

std::string sampleText() {
    ProjectModel m = sampleProject100();
    return OpenSaveProject::bCreateStringProject(m, "12/13/26-12:00:00");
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
        auto text =
            OpenSaveProject::projectFormText(OpenSaveProject::bCreateStringProject(m, "date"));
        benchmark::DoNotOptimize(text->data());
    }
}
BENCHMARK(BM_WriteProjectForm100Rows)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_ReadFormatted100Rows(benchmark::State& state) {
    const std::string text = sampleText();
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

void BM_ReadProjectForm100Rows(benchmark::State& state) {
    const std::string text = *OpenSaveProject::projectFormText(sampleText());
    const ProjectModel current;
    for (auto _ : state) {
        auto r = OpenSaveProject::readProjectText(text, current);
        benchmark::DoNotOptimize(r.model.get());
    }
}
BENCHMARK(BM_ReadProjectForm100Rows)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--write-sample") == 0) {
        std::ofstream out(argv[2], std::ios::binary);
        out << sampleText();
        return out ? 0 : 1;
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
