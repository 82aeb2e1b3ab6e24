// Entry point of the benchmark binary; the benchmarks register themselves from
// the other files of this folder. After the run it prints, for every benchmark
// measured at both 1000 and 100000 (named ".../1000" and ".../100000"), the
// ratio of their times per iteration: how the cost grows with the vault.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

class RatioCollector : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs) {
            if (run.run_type == Run::RT_Iteration && !run.error_occurred)
                m_time_per_iteration[run.benchmark_name()] = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void print_ratios() const
    {
        for (const auto &[name, small] : m_time_per_iteration) {
            const std::string suffix = "/1000";
            if (!name.ends_with(suffix))
                continue;
            const std::string base = name.substr(0, name.size() - suffix.size());
            const auto large = m_time_per_iteration.find(base + "/100000");
            if (large == m_time_per_iteration.end() || small <= 0)
                continue;
            std::printf("%-40s 100000/1000 ratio: %.2f\n", base.c_str(), large->second / small);
        }
    }

private:
    std::map<std::string, double> m_time_per_iteration;
};

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioCollector reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.print_ratios();
    benchmark::Shutdown();
    return 0;
}
