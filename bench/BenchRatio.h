// Runs a measured task and its baseline alternately within one benchmark and reports both
// times (milliseconds per run) and their ratio as counters. Each pair runs in the other order
// than the one before, so neither side always pays for what the previous pair left behind (freed
// memory to sort, caches taken over). A tidy step, when given, runs after each side with the
// timing paused, so that each runs alone. MeasurePerUnitAgainstBaseline compares the times per unit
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
        for (int side = 0; side < 2; ++side) {
            const bool measured = (side == 0) == (runs % 2 == 0);
            const auto t0 = Clock::now();
            if (!(measured ? task() : baseline())) {
                state.SkipWithError(measured ? "the measured task failed" : "the baseline failed");
                return;
            }
            (measured ? taskSeconds : baselineSeconds) += std::chrono::duration<double>(Clock::now() - t0).count();
            if constexpr (!std::is_same_v<Tidy, std::nullptr_t>) {
                state.PauseTiming();
                tidy();
                state.ResumeTiming();
            }
        }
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
    long runs = 0;
    for (auto _ : state) {
        for (int side = 0; side < 2; ++side) {
            const bool measured = (side == 0) == (runs % 2 == 0);
            const auto t0 = Clock::now();
            const double units = double(measured ? task() : baseline());
            const double seconds = std::chrono::duration<double>(Clock::now() - t0).count();
            if (units <= 0) {
                state.SkipWithError(measured ? "the measured task failed" : "the baseline failed");
                return;
            }
            (measured ? taskSeconds : baselineSeconds) += seconds;
            (measured ? taskUnits : baselineUnits) += units;
        }
        ++runs;
    }
    if (taskUnits <= 0 || baselineSeconds <= 0)
        return;
    state.counters[std::string(taskName) + "_ms"] = 1e3 * taskSeconds / taskUnits;
    state.counters[std::string(baselineName) + "_ms"] = 1e3 * baselineSeconds / baselineUnits;
    state.counters["ratio"] = (taskSeconds / taskUnits) / (baselineSeconds / baselineUnits);
}
