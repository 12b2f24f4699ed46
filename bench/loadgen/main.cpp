// Load generator for the chat server: many simulated users on loopback, measuring relay
// throughput and latency and checking that every line reaches everybody exactly once, in order.

#include "Dialect.h"
#include "Options.h"
#include "Report.h"
#include "Scenario.h"

#include <iostream>
#include <thread>

using namespace vantor::bench;

int main(int argc, char** argv) {
    ParsedOptions parsed = parseOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.options) {
        if (parsed.message == usage()) {
            std::cout << parsed.message;
            return 0;
        }
        std::cerr << parsed.message << '\n' << usage();
        return 2;
    }
    const Options& o = *parsed.options;
    std::string error;
    std::optional<sockaddr_in> server = loopbackAddress(o.host, o.port, error);
    if (!server) {
        std::cerr << error << '\n';
        return 2;
    }
    raiseDescriptorLimit();

    std::string label =
        o.label.empty() ? (o.protocol == Protocol::Irc ? "irc" : "vantor") : o.label;
    printHeader(std::cout);
    bool allOk = true;
    int run = 0;
    for (ScenarioKind kind : o.scenarios) {
        for (std::uint32_t clients : o.clients) {
            ScenarioSettings s;
            s.kind = kind;
            s.clients = clients;
            s.duration = fromSeconds(o.seconds);
            s.interval = static_cast<Nanos>(o.intervalMs * NanosPerMilli);
            s.window = o.window;
            s.stalled = kind == ScenarioKind::Storm ? 0 : o.stalled;
            s.serverPid = o.serverPid;
            s.threads = o.threads;
            s.busyPoll = o.busyPoll;
            s.loginTimeout = fromSeconds(o.loginSeconds);
            s.drainTimeout = fromSeconds(o.drainSeconds);
            s.server = *server;
            // Each run has nicknames of its own, so a user of the last run whose leave the
            // server has not yet seen cannot clash with a new one.
            s.nickPrefix = scenarioName(kind)[0];
            s.nickPrefix.append(std::to_string(++run)).append("x");
            std::unique_ptr<Dialect> dialect =
                o.protocol == Protocol::Irc ? makeIrcDialect(std::string("#").append(s.nickPrefix))
                                            : makeVantorDialect();
            ScenarioResult r = runScenario(s, *dialect);
            printRow(std::cout, label, r);
            printFaults(std::cout, r);
            std::cout.flush();
            allOk = allOk && r.ok();
            std::this_thread::sleep_for(std::chrono::nanoseconds(fromSeconds(o.pauseSeconds)));
        }
    }
    return allOk ? 0 : 1;
}
