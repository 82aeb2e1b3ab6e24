// Scheduling steps per second: through the C interface (answer text included)
// and the bare step of the scheduler it wraps. The binary prints the C call's
// time against the bare step's: what the interface adds.
#include "ratio_reporter.h"

#include "fsrs/fsrs.h"
#include "tanviro/tanviro.h"

#include <benchmark/benchmark.h>

namespace {

void BM_CalculateFsrs(benchmark::State &state)
{
    float elapsed = 0.5f;
    for (auto _ : state) {
        char *answer = tanviro_calculate_fsrs(3, 1, 12.5f, 5.25f, elapsed);
        benchmark::DoNotOptimize(answer);
        tanviro_free_string(answer);
        elapsed = elapsed < 400.0f ? elapsed + 1.0f : 0.5f;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CalculateFsrs);

void BM_FsrsStep(benchmark::State &state)
{
    const tanviro::Fsrs scheduler = tanviro::Fsrs::with_defaults();
    float elapsed = 0.5f;
    for (auto _ : state) {
        const tanviro::NextState next = scheduler.schedule(tanviro::Memory{12.5f, 5.25f}, 3, elapsed);
        benchmark::DoNotOptimize(next);
        elapsed = elapsed < 400.0f ? elapsed + 1.0f : 0.5f;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FsrsStep);

const bool fsrs_overhead = tanviro::bench::compare_after_run("tanviro_calculate_fsrs / bare FSRS step",
                                                             "BM_CalculateFsrs", "BM_FsrsStep");

} // namespace
