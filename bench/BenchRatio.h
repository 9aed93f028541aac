// Runs a measured task and its baseline alternately within one benchmark and reports both
// times (milliseconds per run) and their ratio as counters. A tidy step, when given, runs after
// each pair with the timing paused. MeasurePerUnitAgainstBaseline compares the times per unit
// of work (pages, say) instead: there each task returns how many units it did, 0 on failure.
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstddef>
#include <type_traits>

template <class Task, class Baseline, class Tidy>
void MeasureAgainstBaseline(benchmark::State& state, const char* taskName, const char* baselineName, Task task,
                            Baseline baseline, Tidy tidy)
{
    using Clock = std::chrono::steady_clock;
    double taskSeconds = 0, baselineSeconds = 0;
    long runs = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        if (!task()) {
            state.SkipWithError("the measured task failed");
            return;
        }
        const auto t1 = Clock::now();
        if (!baseline()) {
            state.SkipWithError("the baseline failed");
            return;
        }
        const auto t2 = Clock::now();
        if constexpr (!std::is_same_v<Tidy, std::nullptr_t>) {
            state.PauseTiming();
            tidy();
            state.ResumeTiming();
        }
        taskSeconds += std::chrono::duration<double>(t1 - t0).count();
        baselineSeconds += std::chrono::duration<double>(t2 - t1).count();
        ++runs;
    }
    if (runs == 0 || baselineSeconds <= 0)
        return;
    state.counters[std::string(taskName) + "_ms"] = 1e3 * taskSeconds / double(runs);
    state.counters[std::string(baselineName) + "_ms"] = 1e3 * baselineSeconds / double(runs);
    state.counters["ratio"] = taskSeconds / baselineSeconds;
}

template <class Task, class Baseline>
void MeasureAgainstBaseline(benchmark::State& state, const char* taskName, const char* baselineName, Task task,
                            Baseline baseline)
{
    MeasureAgainstBaseline(state, taskName, baselineName, task, baseline, nullptr);
}

template <class Task, class Baseline>
void MeasurePerUnitAgainstBaseline(benchmark::State& state, const char* taskName, const char* baselineName, Task task,
                                   Baseline baseline)
{
    using Clock = std::chrono::steady_clock;
    double taskSeconds = 0, baselineSeconds = 0, taskUnits = 0, baselineUnits = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        const double units = double(task());
        const auto t1 = Clock::now();
        const double baseUnits = double(baseline());
        const auto t2 = Clock::now();
        if (units <= 0 || baseUnits <= 0) {
            state.SkipWithError(units <= 0 ? "the measured task failed" : "the baseline failed");
            return;
        }
        taskSeconds += std::chrono::duration<double>(t1 - t0).count();
        baselineSeconds += std::chrono::duration<double>(t2 - t1).count();
        taskUnits += units;
        baselineUnits += baseUnits;
    }
    if (taskUnits <= 0 || baselineSeconds <= 0)
        return;
    state.counters[std::string(taskName) + "_ms"] = 1e3 * taskSeconds / taskUnits;
    state.counters[std::string(baselineName) + "_ms"] = 1e3 * baselineSeconds / baselineUnits;
    state.counters["ratio"] = (taskSeconds / taskUnits) / (baselineSeconds / baselineUnits);
}
