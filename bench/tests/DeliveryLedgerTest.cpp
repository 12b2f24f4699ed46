#include "DeliveryLedger.h"

#include <gtest/gtest.h>

#include <vector>

using vantor::bench::DeliveryLedger;

namespace {

struct Arrival {
    std::uint32_t sender;
    std::uint64_t seq;
};

struct LedgerCase {
    const char* name;
    std::vector<Arrival> arrivals;
    std::uint64_t sentBySender0;
    std::uint64_t skipped, repeats, unknown, missing, surplus;
};

// Failure messages name the case instead of dumping its bytes.
void PrintTo(const LedgerCase& c, std::ostream* os) {
    *os << c.name;
}

class LedgerTable : public testing::TestWithParam<LedgerCase> {};

// Every way a relay can get it wrong must leave a trace, and only those ways.
TEST_P(LedgerTable, CountsEachFaultOnce) {
    const LedgerCase& c = GetParam();
    DeliveryLedger ledger(2);
    for (const Arrival& a : c.arrivals) {
        ledger.accept(a.sender, a.seq);
    }
    EXPECT_EQ(ledger.skipped(), c.skipped);
    EXPECT_EQ(ledger.repeats(), c.repeats);
    EXPECT_EQ(ledger.unknown(), c.unknown);
    EXPECT_EQ(ledger.missing(0, c.sentBySender0), c.missing);
    EXPECT_EQ(ledger.surplus(0, c.sentBySender0), c.surplus);
}

INSTANTIATE_TEST_SUITE_P(
    Relays, LedgerTable,
    testing::Values(
        LedgerCase{"all_in_order", {{0, 0}, {1, 0}, {0, 1}, {0, 2}, {1, 1}}, 3, 0, 0, 0, 0, 0},
        LedgerCase{"tail_lost", {{0, 0}, {0, 1}}, 4, 0, 0, 0, 2, 0},
        LedgerCase{"middle_lost", {{0, 0}, {0, 2}, {0, 3}}, 4, 1, 0, 0, 0, 0},
        LedgerCase{"duplicate", {{0, 0}, {0, 1}, {0, 1}, {0, 2}}, 3, 0, 1, 0, 0, 0},
        LedgerCase{"swapped_pair", {{0, 0}, {0, 2}, {0, 1}}, 3, 1, 1, 0, 0, 0},
        LedgerCase{"nothing_arrived", {}, 5, 0, 0, 0, 5, 0},
        LedgerCase{"made_up_line", {{0, 0}, {0, 1}}, 1, 0, 0, 0, 0, 1},
        LedgerCase{"stranger", {{0, 0}, {7, 0}}, 1, 0, 0, 1, 0, 0},
        // Interleaving between senders is free; only each sender's own order counts.
        LedgerCase{"senders_interleaved", {{1, 0}, {0, 0}, {1, 1}, {0, 1}}, 2, 0, 0, 0, 0, 0}),
    [](const testing::TestParamInfo<LedgerCase>& info) { return info.param.name; });

} // namespace
