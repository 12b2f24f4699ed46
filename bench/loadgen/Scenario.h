#pragma once

#include "Clock.h"
#include "Dialect.h"

#include <netinet/in.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vantor::bench {

enum class ScenarioKind { Paced, FlatOut, Storm };

const char* scenarioName(ScenarioKind kind);

struct ScenarioSettings {
    ScenarioKind kind = ScenarioKind::Paced;
    std::uint32_t clients = 50;
    Nanos duration = 10 * NanosPerSecond; // paced: lines times interval; flat-out: send time
    Nanos interval = NanosPerSecond;
    std::uint32_t window = 8;
    std::uint32_t stalled = 0; // clients that never read once the chat has begun
    std::uint32_t threads = 4;
    bool busyPoll = false;
    Nanos loginTimeout = 60 * NanosPerSecond;
    Nanos drainTimeout = 10 * NanosPerSecond;
    sockaddr_in server{};
    std::string nickPrefix;
    int serverPid = 0; // when set, the server's CPU time and memory are measured
};

struct ScenarioResult {
    ScenarioSettings settings;
    std::uint64_t linesSent = 0;
    std::uint64_t expected = 0;  // deliveries owed: every line to every receiver
    std::uint64_t delivered = 0; // deliveries that came in order
    Nanos chatSpan = 0;          // from the first send to the last delivery
    Nanos p50 = 0, p99 = 0, max = 0;
    Nanos allLoggedIn = 0; // from the first connect until the last login was answered
    Nanos allListed = 0;   // ... until every client's latest list held everybody

    // Faults of the relay, summed over all receivers.
    std::uint64_t skipped = 0, repeats = 0, unknown = 0, missing = 0, surplus = 0;
    std::vector<std::string> failures; // connections lost, logins refused, time-outs

    // The server process over the chat, when its pid was given.
    bool measured = false;
    double serverCpuSeconds = 0; // from the first send until every line was delivered
    Nanos measuredSpan = 0;      // ... the time that took
    std::uint64_t peakResidentKb = 0;
    // The machine over the same time: the share of its CPU time the host took away.
    std::optional<double> stolenPercent;
    double cpuPercent() const; // of one core
    double cpuMicrosPerDelivery() const;

    double deliveredPerSecond() const;
    bool exactlyOnceInOrder() const;
    bool ok() const { return failures.empty() && exactlyOnceInOrder(); }
};

ScenarioResult runScenario(const ScenarioSettings& settings, const Dialect& dialect);

} // namespace vantor::bench
