#include "Report.h"

#include <cstdio>
#include <ostream>

namespace vantor::bench {

namespace {

std::string format(const char* pattern, auto... values) {
    char line[256];
    std::snprintf(line, sizeof line, pattern, values...);
    return line;
}

std::string millis(Nanos n) {
    return format("%.2f", toMillis(n));
}

} // namespace

void printHeader(std::ostream& out) {
    out << format("%-14s %-9s %7s %10s %11s %12s %8s %8s %8s %10s %10s %7s %9s %8s %8s  %s\n",
                  "server", "scenario", "clients", "lines", "delivered", "deliv/s", "p50 ms",
                  "p99 ms", "max ms", "login ms", "listed ms", "cpu %", "us/deliv", "rss MB",
                  "stolen %", "exactly-once-in-order");
}

void printRow(std::ostream& out, const std::string& server, const ScenarioResult& r) {
    bool storm = r.settings.kind == ScenarioKind::Storm;
    std::string verdict = r.ok() ? "yes" : "NO";
    auto dash = [](bool show, const std::string& text) { return show ? text : std::string("-"); };
    bool measured = r.measured && !storm;
    std::string name = scenarioName(r.settings.kind);
    if (r.settings.stalled > 0) {
        name.append("+").append(std::to_string(r.settings.stalled)).append("s");
    }
    out << format(
        "%-14s %-9s %7u %10s %11s %12s %8s %8s %8s %10s %10s %7s %9s %8s %8s  %s\n", server.c_str(),
        name.c_str(), r.settings.clients, dash(!storm, std::to_string(r.linesSent)).c_str(),
        dash(!storm, std::to_string(r.delivered)).c_str(),
        dash(!storm, format("%.0f", r.deliveredPerSecond())).c_str(),
        dash(!storm, millis(r.p50)).c_str(), dash(!storm, millis(r.p99)).c_str(),
        dash(!storm, millis(r.max)).c_str(), dash(storm, millis(r.allLoggedIn)).c_str(),
        dash(storm, millis(r.allListed)).c_str(),
        dash(measured, format("%.0f", r.cpuPercent())).c_str(),
        dash(measured, format("%.3f", r.cpuMicrosPerDelivery())).c_str(),
        dash(measured, format("%.1f", static_cast<double>(r.peakResidentKb) / 1024)).c_str(),
        dash(measured && r.stolenPercent.has_value(), format("%.0f", r.stolenPercent.value_or(0)))
            .c_str(),
        verdict.c_str());
}

void printFaults(std::ostream& out, const ScenarioResult& r) {
    for (const std::string& f : r.failures) {
        out << "    fault: " << f << '\n';
    }
    if (!r.exactlyOnceInOrder()) {
        out << format(
            "    fault: %llu of %llu deliveries in order; %llu missing, %llu skipped, "
            "%llu repeated or reordered, %llu beyond what was sent, %llu from unknown "
            "senders\n",
            static_cast<unsigned long long>(r.delivered),
            static_cast<unsigned long long>(r.expected), static_cast<unsigned long long>(r.missing),
            static_cast<unsigned long long>(r.skipped), static_cast<unsigned long long>(r.repeats),
            static_cast<unsigned long long>(r.surplus), static_cast<unsigned long long>(r.unknown));
    }
}

} // namespace vantor::bench
