#include "DeliveryLedger.h"

namespace vantor::bench {

DeliveryLedger::Verdict DeliveryLedger::accept(std::uint32_t sender, std::uint64_t seq) {
    if (sender >= next_.size()) {
        ++unknown_;
        return Verdict::UnknownSender;
    }
    std::uint64_t& expected = next_[sender];
    if (seq == expected) {
        ++expected;
        return Verdict::InOrder;
    }
    if (seq > expected) {
        // Judge what follows against this line, so one hole is one fault rather than a cascade.
        skipped_ += seq - expected;
        expected = seq + 1;
        return Verdict::Gap;
    }
    ++repeats_;
    return Verdict::Repeat;
}

std::uint64_t DeliveryLedger::missing(std::uint32_t sender, std::uint64_t sent) const {
    std::uint64_t got = sender < next_.size() ? next_[sender] : 0;
    return got < sent ? sent - got : 0;
}

std::uint64_t DeliveryLedger::surplus(std::uint32_t sender, std::uint64_t sent) const {
    std::uint64_t got = sender < next_.size() ? next_[sender] : 0;
    return got > sent ? got - sent : 0;
}

} // namespace vantor::bench
