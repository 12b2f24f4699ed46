// The soak: many users who chat, go away and come back, change their status, send private
// messages and leave and return, for minutes, against a server on loopback. Exits 1 when a
// line reached someone it should not have, missed someone it should have, came twice or out
// of order, or the server's memory kept growing (with --memory-growth-percent).
#include "Options.h"
#include "Soak.h"

#include <charconv>
#include <cstdio>
#include <iostream>
#include <string>

using namespace vantor::bench;

namespace {

const char* Usage =
    "usage: vantor-soak --port N [options]\n"
    "  --host ADDR                 loopback IPv4 address of the server (127.0.0.1)\n"
    "  --port N                    the server's port (3069)\n"
    "  --clients N                 users (500)\n"
    "  --seconds S                 length of the soak (300)\n"
    "  --warmup-seconds S          memory before this is not judged (60)\n"
    "  --chat-interval-ms MS       between one user's chat lines (2000)\n"
    "  --action-interval-ms MS     mean time between one user's other doings (60000)\n"
    "  --away-ms MS                mean time out of the room once left (3000)\n"
    "  --memory-growth-percent P   fail when the server's memory grew more than P percent\n"
    "                              over the second half after warm-up (not judged)\n"
    "  --server-pid PID            measure that process's memory and CPU time\n"
    "  --login-seconds S           time allowed for the first logins (120)\n"
    "  --drain-seconds S           time allowed for everybody to settle at the end (60)\n"
    "  --seed N                    the random choices' seed (1)\n";

bool number(const std::string& text, double& value) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size() && value >= 0;
}

} // namespace

int main(int argc, char** argv) {
    SoakSettings s;
    std::string host = "127.0.0.1";
    double port = 3069;
    for (int i = 1; i < argc; ++i) {
        std::string flag = argv[i];
        if (flag == "--help" || flag == "-h") {
            std::cout << Usage;
            return 0;
        }
        if (i + 1 >= argc) {
            std::cerr << "missing value after " << flag << '\n' << Usage;
            return 2;
        }
        std::string value = argv[++i];
        double v = 0;
        bool ok = flag == "--host" || number(value, v);
        if (flag == "--host") {
            host = value;
        } else if (flag == "--port") {
            port = v;
        } else if (flag == "--clients") {
            s.clients = static_cast<std::uint32_t>(v);
        } else if (flag == "--seconds") {
            s.duration = fromSeconds(v);
        } else if (flag == "--warmup-seconds") {
            s.warmup = fromSeconds(v);
        } else if (flag == "--chat-interval-ms") {
            s.chatInterval = fromSeconds(v / 1000);
        } else if (flag == "--action-interval-ms") {
            s.actionInterval = fromSeconds(v / 1000);
        } else if (flag == "--away-ms") {
            s.awayFor = fromSeconds(v / 1000);
        } else if (flag == "--memory-growth-percent") {
            s.memoryGrowthPercent = v;
        } else if (flag == "--server-pid") {
            s.serverPid = static_cast<int>(v);
        } else if (flag == "--login-seconds") {
            s.loginTimeout = fromSeconds(v);
        } else if (flag == "--drain-seconds") {
            s.drainTimeout = fromSeconds(v);
        } else if (flag == "--seed") {
            s.seed = static_cast<std::uint32_t>(v);
        } else {
            ok = false;
        }
        if (!ok) {
            std::cerr << "bad option or value: " << flag << ' ' << value << '\n' << Usage;
            return 2;
        }
    }
    if (s.clients < 2 || s.chatInterval <= 0 || s.actionInterval <= 0 || port < 1 || port > 65535 ||
        s.warmup >= s.duration) {
        std::cerr << "at least two clients, positive intervals, a port and a warm-up shorter "
                     "than the soak\n";
        return 2;
    }
    std::string error;
    std::optional<sockaddr_in> server =
        loopbackAddress(host, static_cast<std::uint16_t>(port), error);
    if (!server) {
        std::cerr << error << '\n';
        return 2;
    }
    s.server = *server;
    raiseDescriptorLimit();

    SoakResult r = runSoak(s);
    auto ms = [](Nanos n) { return toMillis(n); };
    std::printf("soak: %u users, %.0f s (warm-up %.0f s), over %.1f s in all\n", s.clients,
                static_cast<double>(s.duration) / NanosPerSecond,
                static_cast<double>(s.warmup) / NanosPerSecond,
                static_cast<double>(r.span) / NanosPerSecond);
    std::printf("  records received  %llu (%.0f per second)\n",
                static_cast<unsigned long long>(r.recordsReceived), r.recordsPerSecond());
    std::printf(
        "  chat lines        %llu sent, %llu deliveries, %llu owed by the room at relay "
        "time, %llu missing, %llu to users not in the room, %llu out of order, %llu "
        "never echoed\n",
        static_cast<unsigned long long>(r.linesSent), static_cast<unsigned long long>(r.delivered),
        static_cast<unsigned long long>(r.owed), static_cast<unsigned long long>(r.missing),
        static_cast<unsigned long long>(r.foreign), static_cast<unsigned long long>(r.disorder),
        static_cast<unsigned long long>(r.unechoed));
    std::printf("  latency           p50 %.2f ms, p99 %.2f ms, max %.2f ms\n", ms(r.p50), ms(r.p99),
                ms(r.max));
    std::printf("  doings            %llu private messages sent, %llu received; %llu away/back, "
                "%llu status changes, %llu leaves (%llu logins retried)\n",
                static_cast<unsigned long long>(r.privateSent),
                static_cast<unsigned long long>(r.privateReceived),
                static_cast<unsigned long long>(r.awayChanges),
                static_cast<unsigned long long>(r.statusChanges),
                static_cast<unsigned long long>(r.leaves),
                static_cast<unsigned long long>(r.refusedRetries));
    if (r.measured) {
        std::printf("  server memory     %llu kB at the start, %llu kB after warm-up, %llu kB at "
                    "the end, %llu kB peak; after warm-up %llu kB then %llu kB at most\n",
                    static_cast<unsigned long long>(r.rssStartKb),
                    static_cast<unsigned long long>(r.rssWarmKb),
                    static_cast<unsigned long long>(r.rssEndKb),
                    static_cast<unsigned long long>(r.rssPeakKb),
                    static_cast<unsigned long long>(r.rssFirstHalfPeakKb),
                    static_cast<unsigned long long>(r.rssSecondHalfPeakKb));
        std::printf("  server CPU        %.1f s (%.0f %% of one core)\n", r.serverCpuSeconds,
                    r.span > 0 ? 100.0 * r.serverCpuSeconds * NanosPerSecond / r.span : 0.0);
    }
    for (const std::string& f : r.failures) {
        std::printf("  FAULT: %s\n", f.c_str());
    }
    std::printf("  %s\n", r.ok() ? "ok" : "FAILED");
    return r.ok() ? 0 : 1;
}
