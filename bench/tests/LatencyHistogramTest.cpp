#include "LatencyHistogram.h"

#include <gtest/gtest.h>

#include <cmath>

using vantor::bench::LatencyHistogram;
using vantor::bench::Nanos;

TEST(LatencyHistogram, PercentilesStayWithinThreePercentOverManyMagnitudes) {
    // 1 ns .. 10 s, one value each: percentile p is then the value at that rank.
    LatencyHistogram h;
    std::vector<Nanos> values;
    for (double v = 1; v < 1e10; v *= 1.01) {
        values.push_back(static_cast<Nanos>(v));
    }
    for (Nanos v : values) {
        h.record(v);
    }
    ASSERT_EQ(h.count(), values.size());
    for (double p : {1.0, 50.0, 90.0, 99.0, 99.9}) {
        auto rank = static_cast<std::size_t>(std::ceil(p / 100 * values.size())) - 1;
        double truth = static_cast<double>(values[rank]);
        EXPECT_NEAR(static_cast<double>(h.percentile(p)), truth, truth * 0.03 + 1) << p;
    }
    EXPECT_EQ(h.percentile(100), values.back());
    EXPECT_EQ(h.max(), values.back());
}

TEST(LatencyHistogram, MergeEqualsRecordingEverythingInOne) {
    LatencyHistogram a, b, all;
    for (Nanos v = 0; v < 5000; v += 7) {
        (v % 2 ? a : b).record(v * 1000);
        all.record(v * 1000);
    }
    a.merge(b);
    EXPECT_EQ(a.count(), all.count());
    EXPECT_EQ(a.max(), all.max());
    for (double p : {10.0, 50.0, 99.0}) {
        EXPECT_EQ(a.percentile(p), all.percentile(p));
    }
}

TEST(LatencyHistogram, EmptyAndNegative) {
    LatencyHistogram h;
    EXPECT_EQ(h.percentile(50), 0);
    h.record(-5); // a stamp from a clock step is no delay, not a huge unsigned one
    EXPECT_EQ(h.max(), 0);
    EXPECT_EQ(h.percentile(99), 0);
}
