// A console reporter that remembers each benchmark's time per iteration and, after
// the run, prints the ratio between the sizes of every benchmark measured at more
// than one size (".../1000" and ".../100000", ".../1000" and ".../10000", ...):
// how the cost grows with the data. Pairs registered with add_peer also get the ratio
// of the subject to its peer at every size both were measured at, and the
// comparisons registered with compare_after_run their CPU-time ratio.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace tanviro::bench {

// A comparison of two benchmarks printed after the run: the numerator's CPU
// time per iteration against the denominator's (for example a C call against
// the bare work it wraps; CPU time, which a busy machine disturbs less than
// wall time). Benchmark files register theirs at start-up.
struct Comparison
{
    std::string label;
    std::string numerator;
    std::string denominator;
};

inline std::vector<Comparison> &comparisons()
{
    static std::vector<Comparison> list;
    return list;
}

// Registers a comparison; returns true so that it can initialise a static.
inline bool compare_after_run(std::string label, std::string numerator, std::string denominator)
{
    comparisons().push_back({std::move(label), std::move(numerator), std::move(denominator)});
    return true;
}

class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs) {
            if (run.run_type == Run::RT_Iteration && !run.error_occurred) {
                const std::string name = base_name(run.benchmark_name());
                m_time_per_iteration[name] = run.GetAdjustedRealTime();
                m_cpu_per_iteration[name] = run.GetAdjustedCPUTime();
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // Compares the benchmark family `subject` with `peer` ("BM_A" and "BM_B" for
    // "BM_A/100" and "BM_B/100"). Returns true, for use in a static initialiser.
    static bool add_peer(std::string subject, std::string peer)
    {
        peers().emplace_back(std::move(subject), std::move(peer));
        return true;
    }

    // For each base name, the largest size against the smallest; then each subject
    // against its peer.
    void print_ratios() const
    {
        std::map<std::string, std::map<long long, double>> by_base;
        for (const auto &[name, time] : m_time_per_iteration) {
            const auto slash = name.rfind('/');
            if (slash == std::string::npos)
                continue;
            const std::string size = name.substr(slash + 1);
            if (size.empty() || size.find_first_not_of("0123456789") != std::string::npos)
                continue;
            by_base[name.substr(0, slash)][std::stoll(size)] = time;
        }
        for (const auto &[base, sizes] : by_base) {
            if (sizes.size() < 2)
                continue;
            const auto &[small_size, small] = *sizes.begin();
            const auto &[large_size, large] = *sizes.rbegin();
            if (small <= 0)
                continue;
            std::printf("%-48s %lld/%lld ratio: %.2f\n", base.c_str(), large_size, small_size, large / small);
        }
        for (const auto &[subject, peer] : peers()) {
            for (const auto &[name, time] : m_time_per_iteration) {
                if (name != subject && !name.starts_with(subject + "/"))
                    continue;
                const std::string size = name.substr(subject.size());
                const auto found = m_time_per_iteration.find(peer + size);
                if (found == m_time_per_iteration.end() || found->second <= 0)
                    continue;
                std::printf("%-48s vs %s%s: %.2f\n", name.c_str(), peer.c_str(), size.c_str(),
                            time / found->second);
            }
        }
        for (const Comparison &comparison : comparisons()) {
            const auto numerator = m_cpu_per_iteration.find(comparison.numerator);
            const auto denominator = m_cpu_per_iteration.find(comparison.denominator);
            if (numerator == m_cpu_per_iteration.end() || denominator == m_cpu_per_iteration.end() ||
                denominator->second <= 0)
                continue;
            std::printf("%-48s ratio: %.2f\n", comparison.label.c_str(),
                        numerator->second / denominator->second);
        }
    }

private:
    // The name without run options such as "/min_time:2.000", so that sizes stay last.
    static std::string base_name(std::string name)
    {
        for (auto slash = name.find('/'); slash != std::string::npos; slash = name.find('/', slash + 1)) {
            const auto end = name.find('/', slash + 1);
            const std::string piece =
                name.substr(slash + 1, end == std::string::npos ? end : end - slash - 1);
            if (piece.find(':') != std::string::npos) {
                name.erase(slash, end == std::string::npos ? std::string::npos : end - slash);
                slash = slash == 0 ? 0 : slash - 1;
            }
        }
        return name;
    }

    static std::vector<std::pair<std::string, std::string>> &peers()
    {
        static std::vector<std::pair<std::string, std::string>> registered;
        return registered;
    }

    std::map<std::string, double> m_time_per_iteration;
    std::map<std::string, double> m_cpu_per_iteration;
};

} // namespace tanviro::bench
