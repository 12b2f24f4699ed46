#include "Scenario.h"

#include "ProcessSample.h"
#include "Worker.h"

#include <algorithm>
#include <thread>

namespace vantor::bench {

const char* scenarioName(ScenarioKind kind) {
    switch (kind) {
    case ScenarioKind::Paced:
        return "paced";
    case ScenarioKind::FlatOut:
        return "flat-out";
    case ScenarioKind::Storm:
        return "storm";
    }
    return "?";
}

double ScenarioResult::deliveredPerSecond() const {
    return chatSpan > 0 ? static_cast<double>(delivered) * NanosPerSecond / chatSpan : 0.0;
}

double ScenarioResult::cpuPercent() const {
    return measuredSpan > 0 ? 100.0 * serverCpuSeconds * NanosPerSecond / measuredSpan : 0.0;
}

double ScenarioResult::cpuMicrosPerDelivery() const {
    return delivered > 0 ? serverCpuSeconds * 1e6 / static_cast<double>(delivered) : 0.0;
}

bool ScenarioResult::exactlyOnceInOrder() const {
    return skipped == 0 && repeats == 0 && unknown == 0 && missing == 0 && surplus == 0 &&
           delivered == expected;
}

namespace {

constexpr Nanos PollStep = NanosPerMilli;
// Lists may still be on their way once everybody is listed; let them land before measuring.
constexpr Nanos SettleTime = 300 * NanosPerMilli;
constexpr Nanos MemorySampleStep = 20 * NanosPerMilli;

class Controller {
public:
    Controller(const ScenarioSettings& s, const Dialect& dialect) : settings_(s) {
        plan_.population = s.clients;
        plan_.server = s.server;
        plan_.nickPrefix = s.nickPrefix;
        plan_.dialect = &dialect;
        plan_.window = s.window;
        plan_.stalled = s.stalled;
        plan_.busyPoll = s.busyPoll;
        plan_.interval = s.interval;
        switch (s.kind) {
        case ScenarioKind::Paced:
            plan_.workload = Workload::Paced;
            plan_.linesPerClient =
                static_cast<std::uint64_t>(std::max<Nanos>(1, s.duration / s.interval));
            break;
        case ScenarioKind::FlatOut:
            plan_.workload = Workload::FlatOut;
            break;
        case ScenarioKind::Storm:
            plan_.workload = Workload::LoginOnly;
            break;
        }
        std::uint32_t threads = std::clamp<std::uint32_t>(s.threads, 1, std::max(1u, s.clients));
        std::vector<std::vector<std::uint32_t>> shares(threads);
        for (std::uint32_t i = 0; i < s.clients; ++i) {
            shares[i % threads].push_back(i);
        }
        for (auto& share : shares) {
            workers_.push_back(std::make_unique<Worker>(plan_, control_, std::move(share)));
        }
        result_.settings = s;
    }

    ScenarioResult run() {
        Nanos t0 = nowNanos();
        std::vector<std::thread> threads;
        for (auto& w : workers_) {
            threads.emplace_back([&w] { w->run(); });
        }
        if (awaitLogin(t0) && plan_.workload != Workload::LoginOnly) {
            chat();
        }
        control_.phase.store(Phase::Stop, std::memory_order_release);
        for (auto& t : threads) {
            t.join();
        }
        collect();
        return result_;
    }

private:
    template <typename Fn> std::uint64_t sum(Fn field) const {
        std::uint64_t total = 0;
        for (const auto& w : workers_) {
            total += field(w->progress());
        }
        return total;
    }
    template <typename Fn> Nanos latest(Fn field) const {
        Nanos last = 0;
        for (const auto& w : workers_) {
            last = std::max(last, field(w->progress()));
        }
        return last;
    }
    bool anyFailed() const {
        return std::any_of(workers_.begin(), workers_.end(), [](const auto& w) {
            return w->progress().failed.load(std::memory_order_relaxed);
        });
    }

    // Waits for `done` until `deadline`; false on a worker's failure or the time-out.
    template <typename Fn> bool waitFor(Fn done, Nanos deadline) {
        while (!done()) {
            if (anyFailed() || nowNanos() >= deadline) {
                return false;
            }
            sampleMemory();
            std::this_thread::sleep_for(std::chrono::nanoseconds(PollStep));
        }
        return true;
    }

    bool awaitLogin(Nanos t0) {
        std::uint64_t n = settings_.clients;
        auto loggedIn = [&] { return sum([](WorkerProgress& p) { return p.loggedIn.load(); }); };
        auto listed = [&] { return sum([](WorkerProgress& p) { return p.listedFully.load(); }); };
        bool ok =
            waitFor([&] { return loggedIn() == n && listed() == n; }, t0 + settings_.loginTimeout);
        if (!ok) {
            if (!anyFailed()) {
                result_.failures.push_back(
                    "login: after " + std::to_string(settings_.loginTimeout / NanosPerSecond) +
                    " s only " + std::to_string(loggedIn()) + " of " + std::to_string(n) +
                    " were logged in and " + std::to_string(listed()) + " listed everybody");
            }
            return false;
        }
        result_.allLoggedIn =
            latest([](WorkerProgress& p) { return p.lastLoggedInAt.load(); }) - t0;
        result_.allListed = latest([](WorkerProgress& p) { return p.lastListedAt.load(); }) - t0;
        return true;
    }

    // The server's resident memory, at most every MemorySampleStep while the chat runs.
    void sampleMemory() {
        if (!measuring_ || nowNanos() < nextMemorySample_) {
            return;
        }
        nextMemorySample_ = nowNanos() + MemorySampleStep;
        if (std::optional<ProcessSample> s = sampleProcess(settings_.serverPid)) {
            result_.peakResidentKb = std::max(result_.peakResidentKb, s->residentKb);
        }
    }

    void startMeasuring() {
        if (settings_.serverPid <= 0) {
            return;
        }
        if (std::optional<ProcessSample> s = sampleProcess(settings_.serverPid)) {
            measuring_ = true;
            cpuAtStart_ = s->cpuSeconds;
            machineAtStart_ = sampleMachine();
            measureStart_ = nowNanos();
            result_.peakResidentKb = s->residentKb;
        }
    }

    void stopMeasuring() {
        if (!measuring_) {
            return;
        }
        measuring_ = false;
        if (std::optional<ProcessSample> s = sampleProcess(settings_.serverPid)) {
            result_.measured = true;
            result_.serverCpuSeconds = s->cpuSeconds - cpuAtStart_;
            result_.measuredSpan = nowNanos() - measureStart_;
            result_.peakResidentKb = std::max(result_.peakResidentKb, s->residentKb);
        }
        const std::optional<MachineSample> m = sampleMachine();
        if (m && machineAtStart_ && m->totalTicks > machineAtStart_->totalTicks) {
            result_.stolenPercent = 100.0 * double(m->stolenTicks - machineAtStart_->stolenTicks) /
                                    double(m->totalTicks - machineAtStart_->totalTicks);
        }
    }

    void chat() {
        std::this_thread::sleep_for(std::chrono::nanoseconds(SettleTime));
        startMeasuring();
        control_.chatStart = nowNanos();
        control_.chatEnd = control_.chatStart + settings_.duration;
        control_.phase.store(Phase::Chat, std::memory_order_release);
        waitFor([] { return false; }, control_.chatEnd);
        control_.phase.store(Phase::Drain, std::memory_order_release);

        Nanos deadline = nowNanos() + settings_.drainTimeout;
        bool sent = waitFor(
            [&] {
                return std::all_of(workers_.begin(), workers_.end(), [](const auto& w) {
                    return w->progress().sendingDone.load(std::memory_order_acquire);
                });
            },
            deadline);
        if (!sent) {
            if (!anyFailed()) {
                result_.failures.push_back("drain: the paced lines were not all sent in time");
            }
            return;
        }
        std::uint64_t lines = sum([](WorkerProgress& p) { return p.linesSent.load(); });
        std::uint64_t readers = settings_.clients - settings_.stalled;
        std::uint64_t receivers = plan_.dialect->echoesToSender() ? readers : readers - 1;
        std::uint64_t owed = lines * receivers;
        waitFor([&] { return sum([](WorkerProgress& p) { return p.delivered.load(); }) >= owed; },
                deadline);
        stopMeasuring();
    }

    // Runs after every worker thread has ended, so each client's state may be read here.
    void collect() {
        std::vector<std::uint64_t> sent(settings_.clients, 0);
        for (const auto& w : workers_) {
            for (const auto& c : w->clients()) {
                sent[c->index] = c->sent;
            }
            for (const auto& f : w->failures()) {
                result_.failures.push_back(f);
            }
        }
        bool echo = plan_.dialect->echoesToSender();
        LatencyHistogram latency;
        for (const auto& w : workers_) {
            latency.merge(w->latency());
            result_.delivered += w->progress().delivered.load();
            for (const auto& c : w->clients()) {
                if (c->stalled) {
                    continue; // owed nothing: it never reads
                }
                const DeliveryLedger& l = c->ledger;
                result_.skipped += l.skipped();
                result_.repeats += l.repeats();
                result_.unknown += l.unknown();
                for (std::uint32_t s = 0; s < settings_.clients; ++s) {
                    if (!echo && s == c->index) {
                        continue;
                    }
                    result_.missing += l.missing(s, sent[s]);
                    result_.surplus += l.surplus(s, sent[s]);
                    result_.expected += sent[s];
                }
            }
        }
        for (std::uint64_t s : sent) {
            result_.linesSent += s;
        }
        result_.p50 = latency.percentile(50);
        result_.p99 = latency.percentile(99);
        result_.max = latency.max();
        if (result_.linesSent > 0) {
            Nanos last = latest([](WorkerProgress& p) { return p.lastDeliveryAt.load(); });
            result_.chatSpan = std::max<Nanos>(0, last - control_.chatStart);
        }
    }

    ScenarioSettings settings_;
    RunPlan plan_;
    RunControl control_;
    std::vector<std::unique_ptr<Worker>> workers_;
    ScenarioResult result_;
    bool measuring_ = false;
    double cpuAtStart_ = 0;
    std::optional<MachineSample> machineAtStart_;
    Nanos measureStart_ = 0;
    Nanos nextMemorySample_ = 0;
};

} // namespace

ScenarioResult runScenario(const ScenarioSettings& settings, const Dialect& dialect) {
    return Controller(settings, dialect).run();
}

} // namespace vantor::bench
