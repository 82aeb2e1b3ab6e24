// The longest time the GUI thread goes without its event loop while a
// benchmark's work runs: the stretches between two turns of a 1 ms timer.
// Printed as "gui_blocked_max_ms", the most processor time the GUI thread
// spent in one stretch (the work that kept the window waiting, whatever else
// the machine was running), and "gui_gap_max_ms", the longest stretch on the
// wall clock (on a busy machine it also counts the time the thread waited
// for a processor).
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>

namespace tanviro::bench {

class GuiBlockMeter
{
public:
    GuiBlockMeter()
    {
        m_turns.setTimerType(Qt::PreciseTimer);
        QObject::connect(&m_turns, &QTimer::timeout, [this] { note(); });
    }

    // Measures from now until stop(); the longest stretches stay over several runs.
    void start()
    {
        m_sinceLastTurn.start();
        m_cpuAtLastTurn = threadCpuMs();
        m_turns.start(1);
    }
    void stop()
    {
        note();
        m_turns.stop();
    }
    void report(benchmark::State &state) const
    {
        state.counters["gui_blocked_max_ms"] = m_longestCpuMs;
        state.counters["gui_gap_max_ms"] = m_longestGapMs;
    }

private:
    static double threadCpuMs()
    {
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
    }

    void note()
    {
        const double cpu = threadCpuMs();
        m_longestCpuMs = std::max(m_longestCpuMs, cpu - m_cpuAtLastTurn);
        m_cpuAtLastTurn = cpu;
        m_longestGapMs = std::max(m_longestGapMs, static_cast<double>(m_sinceLastTurn.nsecsElapsed()) / 1e6);
        m_sinceLastTurn.restart();
    }

    QTimer m_turns;
    QElapsedTimer m_sinceLastTurn;
    double m_cpuAtLastTurn = 0;
    double m_longestCpuMs = 0;
    double m_longestGapMs = 0;
};

} // namespace tanviro::bench
