#pragma once

#include <QtGlobal>

namespace vantor::server {

// A token bucket over received records: `rate` records per second may go on for ever, and a
// burst of up to twice that is allowed on top. A rate of 0 switches the check off.
class FloodGate {
public:
    explicit FloodGate(int ratePerSecond = 0, qint64 nowMs = 0);

    // Adds the tokens earned since the last refill. Called once per arrival, so the clock is
    // read once per arrival rather than once per record.
    void refill(qint64 nowMs);

    // Takes one record's token; false when the bucket is empty (the sender floods).
    bool take();

    bool enabled() const { return rate_ > 0; }

private:
    double rate_;
    double capacity_;
    double tokens_;
    qint64 lastMs_;
};

} // namespace vantor::server
