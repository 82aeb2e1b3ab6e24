// Entry point of the core library's benchmark binary; the benchmarks register
// themselves from the other files of this folder. After the run it prints, for
// every benchmark measured at two or more sizes, the ratio of the largest size's
// time per iteration to the smallest's: how the cost grows with the vault.
#include "ratio_reporter.h"

#include <benchmark/benchmark.h>

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    tanviro::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.print_ratios();
    benchmark::Shutdown();
    return 0;
}
