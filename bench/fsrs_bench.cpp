// Scheduling steps per second through the C interface, answer text included.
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

} // namespace
