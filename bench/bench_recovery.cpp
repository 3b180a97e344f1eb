// Writing the recovery copy of a 100-row calculation: the project form, its side file and the
// atomic replacement of both (without flushing to disk: a copy guards against a crash of the
// program). It must stay well under 2 ms, so that the window can write it while the user works.
#include "sampleproject.h"

#include "recovery/recoverystore.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

namespace {

void BM_WriteRecoveryCopy100Rows(benchmark::State& state) {
    const ProjectModel m = sampleProject100();
    QTemporaryDir dir;
    recovery::RecoveryCopy copy(dir.path() + QStringLiteral("/recovery"));
    for (auto _ : state) {
        const auto error = copy.write(m, QStringLiteral("/films/sample.qvxproj"),
                                      QStringLiteral("sample.qvxproj"));
        if (error) state.SkipWithError(error->toStdString().c_str());
    }
}
BENCHMARK(BM_WriteRecoveryCopy100Rows)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace
