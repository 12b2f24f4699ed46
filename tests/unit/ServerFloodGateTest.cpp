#include "server/FloodGate.h"

#include <gtest/gtest.h>

using namespace vantor::server;

namespace {

int takeAll(FloodGate& gate, int tries) {
    int taken = 0;
    while (taken < tries && gate.take()) {
        ++taken;
    }
    return taken;
}

} // namespace

TEST(FloodGate, BurstOfTwiceTheRateThenTheRateItself) {
    FloodGate gate(50, 1000);
    EXPECT_EQ(takeAll(gate, 1000), 100); // the burst
    EXPECT_FALSE(gate.take());

    gate.refill(1100); // a tenth of a second earns five records
    EXPECT_EQ(takeAll(gate, 1000), 5);

    // Sustained at the rate: one record every 20 ms, for ten seconds, never refused.
    for (qint64 t = 1120; t <= 11100; t += 20) {
        gate.refill(t);
        ASSERT_TRUE(gate.take()) << "at " << t;
    }

    gate.refill(1000000); // a long pause refills only up to the burst
    EXPECT_EQ(takeAll(gate, 1000), 100);
}

TEST(FloodGate, ClockGoingBackEarnsNothingAndZeroMeansOff) {
    FloodGate gate(10, 5000);
    EXPECT_EQ(takeAll(gate, 100), 20);
    gate.refill(100);
    EXPECT_FALSE(gate.take());

    FloodGate off(0);
    EXPECT_FALSE(off.enabled());
    EXPECT_EQ(takeAll(off, 100000), 100000);
}
