#include "LatencyHistogram.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace vantor::bench {

std::size_t LatencyHistogram::bucketOf(std::uint64_t value) {
    if (value < 2 * SubBuckets) {
        return static_cast<std::size_t>(value);
    }
    int exponent = std::bit_width(value) - 1;
    int shift = exponent - SubBucketBits;
    return static_cast<std::size_t>(shift + 1) * SubBuckets +
           static_cast<std::size_t>((value >> shift) - SubBuckets);
}

std::uint64_t LatencyHistogram::lowestOf(std::size_t bucket) {
    if (bucket < 2 * SubBuckets) {
        return bucket;
    }
    std::size_t shift = bucket / SubBuckets - 1;
    std::uint64_t sub = bucket % SubBuckets + SubBuckets;
    return sub << shift;
}

std::uint64_t LatencyHistogram::highestOf(std::size_t bucket) {
    if (bucket < 2 * SubBuckets) {
        return bucket;
    }
    std::size_t shift = bucket / SubBuckets - 1;
    return lowestOf(bucket) + ((std::uint64_t{1} << shift) - 1);
}

void LatencyHistogram::record(Nanos value) {
    // A stamp from the future can only be a clock quirk; count it as no delay at all.
    std::uint64_t v = value < 0 ? 0 : static_cast<std::uint64_t>(value);
    ++counts_[bucketOf(v)];
    ++count_;
    max_ = std::max(max_, static_cast<Nanos>(v));
}

void LatencyHistogram::merge(const LatencyHistogram& other) {
    for (std::size_t i = 0; i < BucketCount; ++i) {
        counts_[i] += other.counts_[i];
    }
    count_ += other.count_;
    max_ = std::max(max_, other.max_);
}

Nanos LatencyHistogram::percentile(double percent) const {
    if (count_ == 0) {
        return 0;
    }
    double wanted =
        std::ceil(std::clamp(percent, 0.0, 100.0) / 100.0 * static_cast<double>(count_));
    std::uint64_t rank = std::max<std::uint64_t>(1, static_cast<std::uint64_t>(wanted));
    std::uint64_t seen = 0;
    for (std::size_t i = 0; i < BucketCount; ++i) {
        seen += counts_[i];
        if (seen >= rank) {
            // The middle of the bucket, but never beyond the largest value actually seen.
            std::uint64_t mid = lowestOf(i) + (highestOf(i) - lowestOf(i)) / 2;
            return std::min(static_cast<Nanos>(mid), max_);
        }
    }
    return max_;
}

} // namespace vantor::bench
