#include "Options.h"

#include <arpa/inet.h>
#include <sys/resource.h>

#include <charconv>
#include <cstring>

namespace vantor::bench {

namespace {

template <typename Number> bool readNumber(const std::string& text, Number& value) {
    const char* end = text.data() + text.size();
    auto [stop, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && stop == end;
}

bool readPositive(const std::string& text, double& value) {
    return readNumber(text, value) && value > 0;
}

std::vector<std::string> splitCommas(const std::string& text) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t comma = text.find(',', start);
        if (comma == std::string::npos) {
            comma = text.size();
        }
        parts.push_back(text.substr(start, comma - start));
        start = comma + 1;
    }
    return parts;
}

} // namespace

std::string usage() {
    return "usage: vantor-loadgen --port N [options]\n"
           "  --host ADDR         loopback IPv4 address of the server (127.0.0.1)\n"
           "  --port N            the server's port (3069)\n"
           "  --protocol P        vantor or irc (vantor)\n"
           "  --label NAME        the server's name in the table\n"
           "  --clients LIST      comma-separated client counts (50,200,500)\n"
           "  --scenarios LIST    any of paced,flat,storm (all three)\n"
           "  --seconds S         paced and flat-out sending time (10)\n"
           "  --interval-ms MS    paced: time between one client's lines (1000)\n"
           "  --window N          flat-out: unanswered lines per client (8)\n"
           "  --stalled N         the last N clients of each scenario never read once the\n"
           "                      chat begins, and send nothing (0)\n"
           "  --server-pid PID    measure that process's CPU time and memory (from /proc)\n"
           "  --threads N         generator threads (4)\n"
           "  --busy-poll         generator threads spin instead of sleeping in epoll\n"
           "  --login-seconds S   time allowed for everybody to log in (60)\n"
           "  --drain-seconds S   time allowed for the last lines to arrive (10)\n"
           "  --pause-seconds S   pause between scenarios (0.5)\n"
           "Exits 1 when a line was lost, duplicated or reordered or a scenario failed.\n";
}

ParsedOptions parseOptions(const std::vector<std::string>& args) {
    Options o;
    auto bad = [](std::string why) { return ParsedOptions{std::nullopt, std::move(why)}; };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        if (flag == "--help" || flag == "-h") {
            return {std::nullopt, usage()};
        }
        if (flag == "--busy-poll") {
            o.busyPoll = true;
            continue;
        }
        if (i + 1 >= args.size()) {
            return bad("missing value after " + flag);
        }
        const std::string& value = args[++i];
        bool ok = true;
        if (flag == "--host") {
            o.host = value;
        } else if (flag == "--port") {
            ok = readNumber(value, o.port) && o.port != 0;
        } else if (flag == "--protocol") {
            ok = value == "vantor" || value == "irc";
            o.protocol = value == "irc" ? Protocol::Irc : Protocol::Vantor;
        } else if (flag == "--label") {
            o.label = value;
        } else if (flag == "--clients") {
            o.clients.clear();
            for (const std::string& part : splitCommas(value)) {
                std::uint32_t n = 0;
                // Nicknames are the prefix and the index, and must stay within 12 characters.
                ok = ok && readNumber(part, n) && n >= 2 && n <= 99999;
                o.clients.push_back(n);
            }
        } else if (flag == "--scenarios") {
            o.scenarios.clear();
            for (const std::string& part : splitCommas(value)) {
                if (part == "paced") {
                    o.scenarios.push_back(ScenarioKind::Paced);
                } else if (part == "flat" || part == "flat-out") {
                    o.scenarios.push_back(ScenarioKind::FlatOut);
                } else if (part == "storm") {
                    o.scenarios.push_back(ScenarioKind::Storm);
                } else {
                    ok = false;
                }
            }
        } else if (flag == "--seconds") {
            ok = readPositive(value, o.seconds);
        } else if (flag == "--interval-ms") {
            ok = readPositive(value, o.intervalMs);
        } else if (flag == "--window") {
            ok = readNumber(value, o.window) && o.window > 0;
        } else if (flag == "--stalled") {
            ok = readNumber(value, o.stalled);
        } else if (flag == "--server-pid") {
            ok = readNumber(value, o.serverPid) && o.serverPid > 0;
        } else if (flag == "--threads") {
            ok = readNumber(value, o.threads) && o.threads > 0 && o.threads <= 256;
        } else if (flag == "--login-seconds") {
            ok = readPositive(value, o.loginSeconds);
        } else if (flag == "--drain-seconds") {
            ok = readPositive(value, o.drainSeconds);
        } else if (flag == "--pause-seconds") {
            ok = readNumber(value, o.pauseSeconds) && o.pauseSeconds >= 0;
        } else {
            return bad("unknown option " + flag);
        }
        if (!ok) {
            return bad("bad value for " + flag + ": " + value);
        }
    }
    for (std::uint32_t n : o.clients) {
        if (o.stalled + 2 > n) {
            return bad("--stalled must leave at least two clients that read");
        }
    }
    return {o, {}};
}

std::optional<sockaddr_in> loopbackAddress(const std::string& host, std::uint16_t port,
                                           std::string& error) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    if (::inet_pton(AF_INET, host.c_str(), &address.sin_addr) != 1) {
        error = "not an IPv4 address: " + host;
        return std::nullopt;
    }
    if ((ntohl(address.sin_addr.s_addr) >> 24) != 127) {
        error = "refusing to load " + host + ": only 127.0.0.0/8 may be targeted";
        return std::nullopt;
    }
    return address;
}

void raiseDescriptorLimit() {
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < limit.rlim_max) {
        limit.rlim_cur = limit.rlim_max;
        ::setrlimit(RLIMIT_NOFILE, &limit);
    }
}

} // namespace vantor::bench
