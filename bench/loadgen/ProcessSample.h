#pragma once

#include <cstdint>
#include <optional>

namespace vantor::bench {

// What the server process has used so far, read from /proc: so the figures of both servers
// come from the same measurement, taken by the generator around each scenario.
struct ProcessSample {
    double cpuSeconds = 0;        // user and system time since the process began
    std::uint64_t residentKb = 0; // resident memory now
};

std::optional<ProcessSample> sampleProcess(int pid);

// The whole machine's CPU time so far, from /proc/stat, in clock ticks. On a virtual machine
// "stolen" is what the host ran elsewhere while this one had work: latency figures taken
// while it is high say more about the neighbours than about the server.
struct MachineSample {
    std::uint64_t totalTicks = 0;
    std::uint64_t stolenTicks = 0;
};

std::optional<MachineSample> sampleMachine();

} // namespace vantor::bench
