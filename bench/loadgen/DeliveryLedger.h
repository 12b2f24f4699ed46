#pragma once

#include <cstdint>
#include <vector>

namespace vantor::bench {

// What one receiver has seen of every sender's numbered lines. A line is accepted only when it
// is exactly the next one expected from its sender; anything else is a fault of the relay.
class DeliveryLedger {
public:
    enum class Verdict {
        InOrder,       // the next line of that sender
        Gap,           // a later line came first: the ones in between were skipped
        Repeat,        // a line at or below one already seen: duplicated or reordered
        UnknownSender, // a sender index outside this run
    };

    explicit DeliveryLedger(std::uint32_t senders) : next_(senders, 0) {}

    Verdict accept(std::uint32_t sender, std::uint64_t seq);

    // Lines of `sender` that never arrived, given that it sent `sent` of them.
    std::uint64_t missing(std::uint32_t sender, std::uint64_t sent) const;
    // Lines accepted from `sender` beyond what it sent: numbers the relay made up.
    std::uint64_t surplus(std::uint32_t sender, std::uint64_t sent) const;

    std::uint64_t skipped() const { return skipped_; }
    std::uint64_t repeats() const { return repeats_; }
    std::uint64_t unknown() const { return unknown_; }

private:
    std::vector<std::uint64_t> next_;
    std::uint64_t skipped_ = 0;
    std::uint64_t repeats_ = 0;
    std::uint64_t unknown_ = 0;
};

} // namespace vantor::bench
