#pragma once

#include "Scenario.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vantor::bench {

enum class Protocol { Vantor, Irc };

struct Options {
    std::string host = "127.0.0.1";
    std::uint16_t port = 3069;
    Protocol protocol = Protocol::Vantor;
    std::string label; // the server's name in the table; the protocol's name when empty
    std::vector<std::uint32_t> clients{50, 200, 500};
    std::vector<ScenarioKind> scenarios{ScenarioKind::Paced, ScenarioKind::FlatOut,
                                        ScenarioKind::Storm};
    double seconds = 10;
    double intervalMs = 1000;
    std::uint32_t window = 8;
    std::uint32_t stalled = 0;
    std::uint32_t threads = 4;
    int serverPid = 0;
    bool busyPoll = false;
    double loginSeconds = 60;
    double drainSeconds = 10;
    double pauseSeconds = 0.5; // between scenarios, so the server can forget the last users
};

struct ParsedOptions {
    std::optional<Options> options; // empty on an error or after --help
    std::string message;            // the error, or the usage text
};

ParsedOptions parseOptions(const std::vector<std::string>& args);
std::string usage();

// The server address, which must be a loopback IPv4 address: the generator is a load test
// and never aims at another machine.
std::optional<sockaddr_in> loopbackAddress(const std::string& host, std::uint16_t port,
                                           std::string& error);

// Hundreds of users need more descriptors than some shells allow by default.
void raiseDescriptorLimit();

} // namespace vantor::bench
