#pragma once

#include "Clock.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace vantor::bench {

// Log-linear histogram of durations: exact below 64 ns, then 32 buckets per power of two,
// so any reported percentile is within about 3 % of the true value. Each worker thread keeps
// its own and they are merged once the run is over.
class LatencyHistogram {
public:
    void record(Nanos value);
    void merge(const LatencyHistogram& other);

    std::uint64_t count() const { return count_; }
    Nanos max() const { return max_; }
    // The value below which `percent` of the recorded values lie (0 when empty).
    Nanos percentile(double percent) const;

private:
    static constexpr int SubBucketBits = 5;
    static constexpr std::size_t SubBuckets = std::size_t{1} << SubBucketBits;
    static constexpr std::size_t BucketCount = (64 - SubBucketBits) * SubBuckets;

    static std::size_t bucketOf(std::uint64_t value);
    static std::uint64_t lowestOf(std::size_t bucket);
    static std::uint64_t highestOf(std::size_t bucket);

    std::array<std::uint64_t, BucketCount> counts_{};
    std::uint64_t count_ = 0;
    Nanos max_ = 0;
};

} // namespace vantor::bench
