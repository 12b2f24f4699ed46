#include "Soak.h"

#include "ChatStamp.h"
#include "Dialect.h"
#include "LatencyHistogram.h"
#include "LineSplitter.h"
#include "ProcessSample.h"
#include "RoomLedger.h"
#include "SocketOutput.h"

#include <netinet/tcp.h>
#include <sys/epoll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <memory>
#include <optional>
#include <random>
#include <string_view>

namespace vantor::bench {

double SoakResult::recordsPerSecond() const {
    return span > 0 ? static_cast<double>(recordsReceived) * NanosPerSecond / span : 0.0;
}

namespace {

constexpr std::string_view CrLf = "\r\n";
constexpr std::size_t ReadChunk = 64 * 1024;
constexpr std::size_t LoginsInFlight = 8;
constexpr std::size_t FailuresKept = 20;
constexpr Nanos RetryAfter = 200 * NanosPerMilli;
constexpr Nanos MemoryStep = NanosPerSecond;

enum class State { Offline, Connecting, LoggingIn, In, Closing, Settled };

struct User {
    User(std::uint32_t index, std::string nick, std::uint32_t population)
        : index(index), nick(std::move(nick)), runOf(population, -1), lastPrivate(population, -1),
          listed(population, false) {}

    std::uint32_t index;
    std::string nick;
    int fd = -1;
    State state = State::Offline;
    bool writeArmed = false;
    bool final = false; // its closing line ends the soak for it: it stays
    bool away = false, status = false;
    LineSplitter input;
    std::string output;
    std::size_t outputSent = 0;

    Nanos nextLine = 0, nextAction = 0, returnAt = 0;
    std::uint64_t sent = 0; // chat lines, numbered across all of its sessions
    std::uint64_t closingSeq = 0;
    std::uint64_t privateSent = 0;

    RoomLedger::Session session;
    std::vector<std::int32_t> runOf; // sender -> its run in session.runs, or -1
    std::vector<std::int64_t> lastPrivate;

    std::vector<bool> listed;
    std::uint32_t listedCount = 0, markedCount = 0;
};

std::string_view field(std::string_view line, int n) {
    for (int i = 0; i < n; ++i) {
        std::size_t tab = line.find('\t');
        if (tab == std::string_view::npos) {
            return {};
        }
        line.remove_prefix(tab + 1);
    }
    return line.substr(0, line.find('\t'));
}

class Soak {
public:
    explicit Soak(const SoakSettings& s) : s_(s), ledger_(s.clients), random_(s.seed) {
        for (std::uint32_t i = 0; i < s.clients; ++i) {
            users_.push_back(
                std::make_unique<User>(i, s.nickPrefix + std::to_string(i), s.clients));
        }
    }
    ~Soak() {
        for (auto& u : users_) {
            if (u->fd >= 0) {
                ::close(u->fd);
            }
        }
        if (epoll_ >= 0) {
            ::close(epoll_);
        }
    }

    SoakResult run() {
        epoll_ = ::epoll_create1(EPOLL_CLOEXEC);
        if (epoll_ < 0) {
            fail(std::string("epoll_create1: ") + std::strerror(errno));
            return result_;
        }
        if (!loginEverybody()) {
            return result_;
        }
        chat();
        if (result_.failures.empty()) {
            drain();
        }
        judge();
        return result_;
    }

private:
    void fail(std::string why) {
        if (result_.failures.size() < FailuresKept) {
            result_.failures.push_back(std::move(why));
        }
    }
    bool failed() const { return !result_.failures.empty(); }

    std::uint64_t uniform(std::uint64_t n) {
        return std::uniform_int_distribution<std::uint64_t>(0, n - 1)(random_);
    }
    Nanos around(Nanos mean) {
        return static_cast<Nanos>(std::exponential_distribution<double>(1.0)(random_) *
                                  static_cast<double>(mean)) +
               1;
    }

    // ---- the connection ----

    void connect(User& u) {
        u.fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (u.fd < 0) {
            fail(std::string("socket: ") + std::strerror(errno));
            return;
        }
        int one = 1;
        ::setsockopt(u.fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        u.input = LineSplitter();
        u.output.clear();
        u.outputSent = 0;
        u.session = RoomLedger::Session{};
        u.session.receiver = u.index;
        u.session.connectAt = nowNanos();
        std::fill(u.runOf.begin(), u.runOf.end(), -1);
        std::fill(u.listed.begin(), u.listed.end(), false);
        u.listedCount = u.markedCount = 0;
        u.away = u.status = false;
        u.state = State::Connecting;
        int rc = ::connect(u.fd, reinterpret_cast<const sockaddr*>(&s_.server), sizeof s_.server);
        if (rc < 0 && errno != EINPROGRESS) {
            fail(u.nick + ": connect: " + std::strerror(errno));
            close(u);
            return;
        }
        epoll_event ev{};
        ev.events = EPOLLIN | EPOLLOUT | EPOLLRDHUP;
        ev.data.ptr = &u;
        u.writeArmed = true;
        ::epoll_ctl(epoll_, EPOLL_CTL_ADD, u.fd, &ev);
    }

    void close(User& u) {
        if (u.fd >= 0) {
            ::epoll_ctl(epoll_, EPOLL_CTL_DEL, u.fd, nullptr);
            ::close(u.fd);
            u.fd = -1;
        }
        u.state = State::Offline;
    }

    void flush(User& u) {
        if (u.fd < 0) {
            return;
        }
        if (const int error = writePending(u.fd, u.output, u.outputSent); error != 0) {
            fail(u.nick + ": send: " + std::strerror(error));
            close(u);
            return;
        }
        armWrite(epoll_, u.fd, &u, !u.output.empty() || u.state == State::Connecting, u.writeArmed);
    }

    void handle(User& u, std::uint32_t events) {
        if (u.state == State::Connecting) {
            int error = 0;
            socklen_t length = sizeof error;
            ::getsockopt(u.fd, SOL_SOCKET, SO_ERROR, &error, &length);
            if (error != 0) {
                fail(u.nick + ": connect: " + std::strerror(error));
                close(u);
                return;
            }
            if (!(events & (EPOLLOUT | EPOLLIN))) {
                return;
            }
            u.state = State::LoggingIn;
            vantor_->appendLogin(u.output, u.nick);
        }
        if (events & (EPOLLIN | EPOLLRDHUP | EPOLLHUP | EPOLLERR)) {
            read(u);
        }
        flush(u);
    }

    void read(User& u) {
        static std::vector<char> buffer(ReadChunk);
        for (int i = 0; i < 8 && u.fd >= 0; ++i) {
            ssize_t n = ::recv(u.fd, buffer.data(), buffer.size(), 0);
            if (n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) {
                fail(u.nick + ": the server closed the connection");
                close(u);
                return;
            }
            if (n < 0) {
                return;
            }
            now_ = nowNanos();
            bool fits = u.input.feed(std::string_view(buffer.data(), static_cast<std::size_t>(n)),
                                     [&](std::string_view line) { interpret(u, line); });
            if (!fits) {
                fail(u.nick + ": the server sent an endless line");
                close(u);
                return;
            }
            if (static_cast<std::size_t>(n) < buffer.size()) {
                return;
            }
        }
    }

    // ---- what arrives ----

    void interpret(User& u, std::string_view line) {
        if (u.fd < 0) {
            return; // closed by an earlier line of the same read
        }
        ++result_.recordsReceived;
        std::string_view word = line.substr(0, line.find('\t'));
        if (word == "Message") {
            onChat(u, field(line, 2));
        } else if (word == "PM") {
            onPrivate(u, field(line, 2));
        } else if (word == "Users") {
            onListed(u, field(line, 1));
        } else if (word == "Userscl") {
            std::fill(u.listed.begin(), u.listed.end(), false);
            u.listedCount = u.markedCount = 0;
        } else if (word == "MOTD" && u.state == State::LoggingIn) {
            u.session.loginAt = now_;
            u.state = State::In;
            ++loggedIn_;
        } else if (word == "DOUBLE" && u.state == State::LoggingIn) {
            // The server has not yet seen this user's last connection end: try again soon.
            ++result_.refusedRetries;
            close(u);
            u.returnAt = now_ + RetryAfter;
        } else if (word == "BAD" || word == "banned" || word == "DOUBLE") {
            fail(u.nick + " was turned down: " + std::string(word));
            close(u);
        }
    }

    void onChat(User& u, std::string_view text) {
        std::optional<ChatStamp> stamp = parseStampText(text);
        if (!stamp || stamp->sender >= s_.clients) {
            ++result_.unreadable;
            return;
        }
        ++result_.delivered;
        latency_.record(now_ - stamp->sentAt);
        std::int32_t& at = u.runOf[stamp->sender];
        if (at < 0) {
            at = static_cast<std::int32_t>(u.session.runs.size());
            u.session.runs.push_back({stamp->sender, stamp->seq, stamp->seq});
        } else if (RoomLedger::Run& run = u.session.runs[static_cast<std::size_t>(at)];
                   stamp->seq == run.last + 1) {
            run.last = stamp->seq;
        } else {
            ++result_.disorder;
            if (result_.disorder <= 5) {
                fail(u.nick + " got line " + std::to_string(stamp->seq) + " of user " +
                     std::to_string(stamp->sender) + " after line " + std::to_string(run.last));
            }
        }
        if (stamp->sender == u.index) {
            ledger_.echoed(u.index, stamp->seq, now_);
            if (u.state == State::Closing && stamp->seq == u.closingSeq) {
                closed(u);
            }
        }
    }

    void onPrivate(User& u, std::string_view text) {
        unsigned sender = 0;
        std::int64_t number = 0;
        if (!text.starts_with("pm ")) {
            ++result_.unreadable;
            return;
        }
        text.remove_prefix(3);
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), sender);
        if (ec != std::errc() || end == text.data() + text.size() || sender >= s_.clients ||
            std::from_chars(end + 1, text.data() + text.size(), number).ec != std::errc()) {
            ++result_.unreadable;
            return;
        }
        ++result_.privateReceived;
        if (number <= u.lastPrivate[sender]) {
            ++result_.privateRepeats;
        }
        u.lastPrivate[sender] = std::max(u.lastPrivate[sender], number);
    }

    void onListed(User& u, std::string_view entry) {
        bool marked = entry.ends_with("[AW]") || entry.ends_with("[CS]") || entry.ends_with("[IG]");
        if (marked) {
            entry.remove_suffix(4);
        }
        if (!entry.starts_with(s_.nickPrefix)) {
            return;
        }
        entry.remove_prefix(s_.nickPrefix.size());
        std::uint32_t index = 0;
        auto [end, ec] = std::from_chars(entry.data(), entry.data() + entry.size(), index);
        if (ec != std::errc() || end != entry.data() + entry.size() || index >= s_.clients ||
            u.listed[index]) {
            return;
        }
        u.listed[index] = true;
        ++u.listedCount;
        u.markedCount += marked ? 1 : 0;
    }

    // Its closing line came back: everything relayed to it before has arrived.
    void closed(User& u) {
        if (u.final) {
            u.state = State::Settled;
            return;
        }
        u.output.append("ACTION\t")
            .append(u.nick)
            .append(" has become bored with life and left Vantor!")
            .append(CrLf);
        flush(u);
        close(u);
        u.session.closedAt = nowNanos();
        --loggedIn_;
        sessions_.push_back(std::move(u.session));
        u.returnAt = now_ + around(s_.awayFor);
    }

    // ---- what is sent ----

    void sendLine(User& u) {
        std::string text;
        appendStampText(text, ChatStamp{u.index, u.sent, now_});
        vantor_->appendChat(u.output, u.nick, text);
        ledger_.sent(u.index, u.sent, now_);
        ++u.sent;
    }

    void beginClosing(User& u, bool final) {
        u.final = final;
        u.closingSeq = u.sent;
        u.session.closingAt = now_;
        sendLine(u);
        u.state = State::Closing;
    }

    void toggle(User& u, bool& flag, const char* on, const char* off) {
        flag = !flag;
        u.output.append(flag ? on : off).append("\t").append(u.nick).append(CrLf);
    }

    void act(User& u) {
        std::uint64_t pick = uniform(100);
        if (pick < 40) {
            User& to = *users_[uniform(s_.clients)];
            if (&to != &u && to.state == State::In) {
                u.output.append("PM\t")
                    .append(to.nick)
                    .append("\tpm ")
                    .append(std::to_string(u.index))
                    .append(" ")
                    .append(std::to_string(u.privateSent++))
                    .append("\t")
                    .append(u.nick)
                    .append(CrLf);
                ++result_.privateSent;
            }
        } else if (pick < 65) {
            toggle(u, u.away, "[AW]", "RETURN");
            ++result_.awayChanges;
        } else if (pick < 85) {
            toggle(u, u.status, "[CS]", "RETURNCS");
            ++result_.statusChanges;
        } else {
            beginClosing(u, false);
            ++result_.leaves;
        }
    }

    // ---- the phases ----

    void pump(Nanos wait) {
        epoll_event events[256];
        int n = ::epoll_wait(epoll_, events, 256, static_cast<int>(wait / NanosPerMilli));
        now_ = nowNanos();
        for (int i = 0; i < n; ++i) {
            handle(*static_cast<User*>(events[i].data.ptr), events[i].events);
        }
        sampleMemory();
    }

    bool loginEverybody() {
        Nanos deadline = nowNanos() + s_.loginTimeout;
        std::size_t next = 0;
        auto listedFully = [&] {
            return std::all_of(users_.begin(), users_.end(),
                               [&](const auto& u) { return u->listedCount == s_.clients; });
        };
        while (!failed() && (loggedIn_ < s_.clients || !listedFully())) {
            while (next < users_.size() && next - loggedIn_ < LoginsInFlight) {
                connect(*users_[next++]);
            }
            if (nowNanos() > deadline) {
                fail("login: only " + std::to_string(loggedIn_) + " of " +
                     std::to_string(s_.clients) + " logged in and listed everybody in time");
                return false;
            }
            pump(NanosPerMilli);
        }
        return !failed();
    }

    void chat() {
        now_ = nowNanos();
        start_ = now_;
        end_ = start_ + s_.duration;
        warmEnd_ = start_ + s_.warmup;
        half_ = warmEnd_ + (end_ - warmEnd_) / 2;
        startMeasuring();
        for (auto& u : users_) {
            u->nextLine = start_ + s_.chatInterval * u->index / s_.clients;
            u->nextAction = start_ + around(s_.actionInterval);
        }
        while (!failed() && now_ < end_) {
            for (auto& p : users_) {
                User& u = *p;
                if (u.state == State::Offline && now_ >= u.returnAt) {
                    connect(u);
                } else if (u.state == State::In) {
                    if (now_ >= u.nextLine) {
                        sendLine(u);
                        u.nextLine = std::max(u.nextLine + s_.chatInterval, now_);
                    }
                    if (now_ >= u.nextAction) {
                        act(u);
                        u.nextAction = now_ + around(s_.actionInterval);
                    }
                    flush(u);
                }
            }
            pump(NanosPerMilli);
        }
        if (s_.serverPid > 0) {
            if (std::optional<ProcessSample> p = sampleProcess(s_.serverPid)) {
                result_.rssEndKb = p->residentKb;
            }
        }
    }

    // Everybody comes back, clears its status and closes with a line of its own; then every
    // list must hold everybody, unmarked.
    void drain() {
        Nanos deadline = nowNanos() + s_.drainTimeout;
        auto settled = [&] {
            return std::all_of(users_.begin(), users_.end(), [&](const auto& u) {
                return u->state == State::Settled && u->listedCount == s_.clients &&
                       u->markedCount == 0;
            });
        };
        while (!failed() && !settled()) {
            for (auto& p : users_) {
                User& u = *p;
                if (u.state == State::Offline) {
                    connect(u);
                } else if (u.state == State::In) {
                    if (u.away) {
                        toggle(u, u.away, "[AW]", "RETURN");
                    }
                    if (u.status) {
                        toggle(u, u.status, "[CS]", "RETURNCS");
                    }
                    beginClosing(u, true);
                    flush(u);
                }
            }
            if (nowNanos() > deadline) {
                std::size_t done = static_cast<std::size_t>(
                    std::count_if(users_.begin(), users_.end(),
                                  [](const auto& u) { return u->state == State::Settled; }));
                fail("drain: after " + std::to_string(s_.drainTimeout / NanosPerSecond) +
                     " s only " + std::to_string(done) + " of " + std::to_string(s_.clients) +
                     " had their closing line back and a full, unmarked list");
                break;
            }
            pump(NanosPerMilli);
        }
        result_.span = nowNanos() - start_;
        stopMeasuring();
        const Nanos end = nowNanos();
        for (auto& u : users_) {
            if (u->state == State::Settled) {
                // It stays connected: lines sent after its closing line came back still reach it.
                u->session.closedAt = end;
                sessions_.push_back(std::move(u->session));
            }
        }
    }

    void judge() {
        for (const auto& u : users_) {
            result_.linesSent += u->sent;
        }
        RoomLedger::Verdict v = ledger_.judge(sessions_);
        result_.owed = v.owed;
        result_.missing = v.missing;
        result_.foreign = v.foreign;
        result_.unechoed = v.unechoed;
        for (std::string& e : v.examples) {
            fail(std::move(e));
        }
        if (result_.unreadable > 0) {
            fail(std::to_string(result_.unreadable) + " chat or private lines could not be read");
        }
        if (result_.privateRepeats > 0) {
            fail(std::to_string(result_.privateRepeats) + " private messages came twice");
        }
        result_.p50 = latency_.percentile(50);
        result_.p99 = latency_.percentile(99);
        result_.max = latency_.max();
        if (result_.measured && s_.memoryGrowthPercent >= 0 && result_.rssFirstHalfPeakKb > 0 &&
            static_cast<double>(result_.rssSecondHalfPeakKb) >
                static_cast<double>(result_.rssFirstHalfPeakKb) *
                    (1 + s_.memoryGrowthPercent / 100)) {
            fail("the server's memory kept growing after warm-up: " +
                 std::to_string(result_.rssFirstHalfPeakKb) + " kB at most in the first half, " +
                 std::to_string(result_.rssSecondHalfPeakKb) + " kB in the second");
        }
    }

    // ---- the server's memory ----

    void startMeasuring() {
        if (s_.serverPid <= 0) {
            return;
        }
        if (std::optional<ProcessSample> p = sampleProcess(s_.serverPid)) {
            measuring_ = true;
            result_.rssStartKb = result_.rssPeakKb = p->residentKb;
            cpuAtStart_ = p->cpuSeconds;
            nextSample_ = now_ + MemoryStep;
        }
    }

    void sampleMemory() {
        if (!measuring_ || now_ < nextSample_ || now_ >= end_) {
            return;
        }
        nextSample_ = now_ + MemoryStep;
        if (std::optional<ProcessSample> p = sampleProcess(s_.serverPid)) {
            std::uint64_t kb = p->residentKb;
            result_.rssPeakKb = std::max(result_.rssPeakKb, kb);
            if (now_ >= warmEnd_ && result_.rssWarmKb == 0) {
                result_.rssWarmKb = kb;
            }
            if (now_ >= warmEnd_) {
                std::uint64_t& peak =
                    now_ < half_ ? result_.rssFirstHalfPeakKb : result_.rssSecondHalfPeakKb;
                peak = std::max(peak, kb);
            }
        }
    }

    void stopMeasuring() {
        if (!measuring_) {
            return;
        }
        if (std::optional<ProcessSample> p = sampleProcess(s_.serverPid)) {
            result_.measured = true;
            result_.serverCpuSeconds = p->cpuSeconds - cpuAtStart_;
        }
    }

    SoakSettings s_;
    const std::unique_ptr<Dialect> vantor_ = makeVantorDialect();
    std::vector<std::unique_ptr<User>> users_;
    RoomLedger ledger_;
    std::vector<RoomLedger::Session> sessions_;
    LatencyHistogram latency_;
    std::mt19937 random_;
    SoakResult result_;
    int epoll_ = -1;
    std::uint32_t loggedIn_ = 0;
    Nanos now_ = 0, start_ = 0, end_ = 0, warmEnd_ = 0, half_ = 0, nextSample_ = 0;
    bool measuring_ = false;
    double cpuAtStart_ = 0;
};

} // namespace

SoakResult runSoak(const SoakSettings& settings) {
    return Soak(settings).run();
}

} // namespace vantor::bench
