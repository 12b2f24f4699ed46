#include "server/FloodGate.h"

#include <algorithm>

namespace vantor::server {

FloodGate::FloodGate(int ratePerSecond, qint64 nowMs)
    : rate_(std::max(ratePerSecond, 0)), capacity_(2.0 * rate_), tokens_(capacity_),
      lastMs_(nowMs) {}

void FloodGate::refill(qint64 nowMs) {
    if (!enabled() || nowMs <= lastMs_) {
        return;
    }
    tokens_ = std::min(capacity_, tokens_ + double(nowMs - lastMs_) * rate_ / 1000.0);
    lastMs_ = nowMs;
}

bool FloodGate::take() {
    if (!enabled()) {
        return true;
    }
    if (tokens_ < 1.0) {
        return false;
    }
    tokens_ -= 1.0;
    return true;
}

} // namespace vantor::server
