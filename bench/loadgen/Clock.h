#pragma once

#include <chrono>
#include <cstdint>

namespace vantor::bench {

// Every time in the generator is steady-clock nanoseconds, so a send stamp written by one
// thread and read back by another can be subtracted directly.
using Nanos = std::int64_t;

inline constexpr Nanos NanosPerMilli = 1'000'000;
inline constexpr Nanos NanosPerSecond = 1'000'000'000;

inline Nanos nowNanos() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

inline Nanos fromSeconds(double s) {
    return static_cast<Nanos>(s * NanosPerSecond);
}

inline double toMillis(Nanos n) {
    return static_cast<double>(n) / NanosPerMilli;
}

} // namespace vantor::bench
