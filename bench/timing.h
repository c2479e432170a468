#pragma once
// Wall-clock timing shared by the benchmarks. The machine they run on is
// shared, so a figure is the best of several runs.
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <string>

namespace bench {

using Clock = std::chrono::steady_clock;

inline double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

inline double Ms(Clock::time_point from, Clock::time_point to) { return 1000 * Seconds(to - from); }

// The smallest of the values that `runs` calls of f return.
template <class F>
double BestOf(int runs, F f) {
    double best = 1e300;
    for (int i = 0; i < runs; ++i) best = std::min(best, static_cast<double>(f()));
    return best;
}

// The shortest time, in milliseconds, that `runs` calls of f take.
template <class F>
double BestMs(int runs, F f) {
    return BestOf(runs, [&] {
        const auto start = Clock::now();
        f();
        return Ms(start, Clock::now());
    });
}

// A shell command's wall time in milliseconds, its process start included.
inline double ShellMs(const std::string& command) {
    const auto start = Clock::now();
    if (std::system(command.c_str()) < 0) return 1e300;
    return Ms(start, Clock::now());
}

}   // namespace bench
