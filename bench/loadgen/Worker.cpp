#include "Worker.h"

#include "ChatStamp.h"
#include "SocketOutput.h"

#include <netinet/tcp.h>
#include <sys/epoll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>

namespace vantor::bench {

namespace {

constexpr std::size_t ReadChunk = 64 * 1024;
// Reads per readiness event, so one busy socket cannot starve the others of this worker.
constexpr int ReadsPerEvent = 8;
constexpr std::size_t FailuresKept = 10;
constexpr std::size_t LoginsInFlight = 8;

std::string errnoText(int error) {
    return std::strerror(error);
}

void storeMax(std::atomic<Nanos>& target, Nanos value) {
    Nanos seen = target.load(std::memory_order_relaxed);
    while (seen < value && !target.compare_exchange_weak(seen, value, std::memory_order_relaxed)) {
    }
}

} // namespace

// Routes what the dialect found in a line back to the worker, for one client.
class ClientEvents final : public ProtocolEvents {
public:
    ClientEvents(Worker& w, Client& c) : w_(w), c_(c) {}
    void loggedIn() override { w_.onLoggedIn(c_); }
    void chat(std::string_view text) override { w_.onChat(c_, text); }
    void listCleared() override { w_.onListCleared(c_); }
    void listed(std::string_view nick) override { w_.onListed(c_, nick); }
    void acknowledged() override { w_.onAcknowledged(c_); }
    void refused(std::string_view why) override {
        w_.fail(c_.nick + " was turned down: " + std::string(why));
    }
    void reply(std::string_view bytes) override { c_.output.append(bytes); }

private:
    Worker& w_;
    Client& c_;
};

Worker::Worker(const RunPlan& plan, RunControl& control, std::vector<std::uint32_t> indices)
    : plan_(plan), control_(control) {
    clients_.reserve(indices.size());
    for (std::uint32_t index : indices) {
        auto c = std::make_unique<Client>(index, plan.nickPrefix + std::to_string(index),
                                          plan.population);
        c->stalled = index + plan.stalled >= plan.population;
        c->pacedOffset = static_cast<Nanos>(static_cast<double>(plan.interval) * index /
                                            std::max<std::uint32_t>(1, plan.population));
        clients_.push_back(std::move(c));
    }
}

Worker::~Worker() {
    if (epoll_ >= 0) {
        ::close(epoll_);
    }
}

void Worker::fail(const std::string& why) {
    if (failures_.size() < FailuresKept) {
        failures_.push_back(why);
    }
    progress_.failed.store(true, std::memory_order_relaxed);
}

void Worker::connectSome() {
    if (epoll_ < 0) {
        epoll_ = ::epoll_create1(EPOLL_CLOEXEC);
        if (epoll_ < 0) {
            fail("epoll_create1: " + errnoText(errno));
            return;
        }
    }
    // The storm opens every connection at once, as its name says. Elsewhere the login is
    // only the way in, so it goes a few at a time: a burst of connects overflows a short
    // listen queue, and the kernel's SYN back-off would then dominate the set-up time.
    std::size_t limit = plan_.workload == Workload::LoginOnly ? clients_.size() : LoginsInFlight;
    while (nextToConnect_ < clients_.size() && nextToConnect_ - loggedIn_ < limit) {
        Client& c = *clients_[nextToConnect_++];
        c.fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (c.fd < 0) {
            fail("socket: " + errnoText(errno));
            return;
        }
        // Lines must leave when written: Nagle's delay would be measured as the server's.
        int one = 1;
        ::setsockopt(c.fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        if (c.stalled) {
            // A small window, so the server, not the kernel, soon holds what it is not reading.
            int small = 4096;
            ::setsockopt(c.fd, SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
        }
        int rc =
            ::connect(c.fd, reinterpret_cast<const sockaddr*>(&plan_.server), sizeof plan_.server);
        if (rc < 0 && errno != EINPROGRESS) {
            drop(c, "connect: " + errnoText(errno));
            continue;
        }
        epoll_event ev{};
        ev.events = EPOLLIN | EPOLLOUT | EPOLLRDHUP;
        ev.data.ptr = &c;
        c.writeArmed = true;
        ::epoll_ctl(epoll_, EPOLL_CTL_ADD, c.fd, &ev);
    }
}

void Worker::run() {
    std::vector<epoll_event> events(512);
    bool chatBegun = false;
    for (;;) {
        phase_ = control_.phase.load(std::memory_order_acquire);
        if (phase_ == Phase::Stop) {
            break;
        }
        now_ = nowNanos();
        if (nextToConnect_ < clients_.size()) {
            connectSome();
            if (epoll_ < 0) {
                break;
            }
        }
        if (phase_ == Phase::Chat && !chatBegun) {
            chatBegun = true;
            for (auto& c : clients_) {
                if (c->stalled && c->fd >= 0) {
                    stopReading(*c);
                }
            }
            if (plan_.workload == Workload::FlatOut) {
                for (auto& c : clients_) {
                    fillWindow(*c);
                    flush(*c);
                }
            }
        }
        if (phase_ >= Phase::Chat && plan_.workload == Workload::Paced) {
            sendDuePacedLines();
        }
        // A short wait notices a phase change promptly and keeps paced lines on schedule.
        // Busy polling keeps the threads awake, so that on loopback the server's writes do
        // not also pay for waking the receivers, a cost it would not have with remote users.
        int n = ::epoll_wait(epoll_, events.data(), static_cast<int>(events.size()),
                             plan_.busyPoll ? 0 : 1);
        if (n < 0 && errno != EINTR) {
            fail("epoll_wait: " + errnoText(errno));
            break;
        }
        now_ = nowNanos();
        for (int i = 0; i < n; ++i) {
            handle(*static_cast<Client*>(events[i].data.ptr), events[i].events);
        }

        if (plan_.workload == Workload::FlatOut && delivered_ != deliveredShared_) {
            control_.owed.fetch_sub(std::int64_t(delivered_ - deliveredShared_),
                                    std::memory_order_relaxed);
            deliveredShared_ = delivered_;
            if (phase_ == Phase::Chat) {
                for (auto& c : clients_) {
                    if (c->sent - c->acknowledged < plan_.window) {
                        fillWindow(*c);
                        flush(*c);
                    }
                }
            }
        }
        progress_.delivered.store(delivered_, std::memory_order_relaxed);
        progress_.lastDeliveryAt.store(lastDeliveryAt_, std::memory_order_relaxed);
        progress_.loggedIn.store(loggedIn_, std::memory_order_relaxed);
        progress_.listedFully.store(listedFully_, std::memory_order_relaxed);
        if (phase_ == Phase::Drain && !progress_.sendingDone.load(std::memory_order_relaxed) &&
            sendingFinished()) {
            std::uint64_t sent = 0;
            for (auto& c : clients_) {
                sent += c->sent;
            }
            progress_.linesSent.store(sent, std::memory_order_relaxed);
            progress_.sendingDone.store(true, std::memory_order_release);
        }
    }
}

bool Worker::sendingFinished() const {
    if (plan_.workload != Workload::Paced) {
        return true;
    }
    return std::all_of(clients_.begin(), clients_.end(), [&](const auto& c) {
        return c->fd < 0 || c->stalled || c->sent >= plan_.linesPerClient;
    });
}

void Worker::stopReading(Client& c) {
    epoll_event ev{};
    ev.events = 0; // not even a hang-up: nothing of it is looked at again
    ev.data.ptr = &c;
    ::epoll_ctl(epoll_, EPOLL_CTL_MOD, c.fd, &ev);
    c.writeArmed = false;
}

void Worker::handle(Client& c, std::uint32_t events) {
    if (c.fd < 0 || (c.stalled && phase_ >= Phase::Chat)) {
        return;
    }
    if (c.connecting) {
        if (!(events & (EPOLLOUT | EPOLLERR | EPOLLHUP))) {
            return;
        }
        finishConnect(c);
        if (c.fd < 0) {
            return;
        }
    }
    if (events & (EPOLLIN | EPOLLRDHUP | EPOLLHUP | EPOLLERR)) {
        readFrom(c);
        if (c.fd < 0) {
            return;
        }
    }
    flush(c);
}

void Worker::finishConnect(Client& c) {
    int error = 0;
    socklen_t length = sizeof error;
    ::getsockopt(c.fd, SOL_SOCKET, SO_ERROR, &error, &length);
    if (error != 0) {
        drop(c, "connect: " + errnoText(error));
        return;
    }
    c.connecting = false;
    plan_.dialect->appendLogin(c.output, c.nick);
}

void Worker::readFrom(Client& c) {
    static thread_local std::vector<char> buffer(ReadChunk);
    for (int i = 0; i < ReadsPerEvent; ++i) {
        ssize_t n = ::recv(c.fd, buffer.data(), buffer.size(), 0);
        if (n == 0) {
            drop(c, "the server closed the connection");
            return;
        }
        if (n < 0) {
            if (errno == EAGAIN || errno == EWOULDBLOCK) {
                return;
            }
            if (errno == EINTR) {
                continue;
            }
            drop(c, "recv: " + errnoText(errno));
            return;
        }
        now_ = nowNanos();
        ClientEvents sink(*this, c);
        bool fits =
            c.input.feed(std::string_view(buffer.data(), static_cast<std::size_t>(n)),
                         [&](std::string_view line) { plan_.dialect->interpret(line, sink); });
        if (!fits) {
            drop(c, "the server sent an endless line");
            return;
        }
        if (c.fd < 0 || static_cast<std::size_t>(n) < buffer.size()) {
            return;
        }
    }
}

void Worker::flush(Client& c) {
    if (const int error = writePending(c.fd, c.output, c.outputSent); error != 0) {
        drop(c, "send: " + errnoText(error));
        return;
    }
    armWrite(epoll_, c.fd, &c, !c.output.empty() || c.connecting, c.writeArmed);
}

void Worker::drop(Client& c, const std::string& why) {
    // A lost connection is a failure unless the run is already being wound up.
    if (control_.phase.load(std::memory_order_relaxed) != Phase::Stop) {
        fail(c.nick + ": " + why);
    }
    if (c.fd >= 0) {
        if (epoll_ >= 0) {
            ::epoll_ctl(epoll_, EPOLL_CTL_DEL, c.fd, nullptr);
        }
        ::close(c.fd);
        c.fd = -1;
    }
}

void Worker::sendLine(Client& c) {
    text_.clear();
    appendStampText(text_, ChatStamp{c.index, c.sent, nowNanos()});
    plan_.dialect->appendChat(c.output, c.nick, text_);
    if (plan_.workload == Workload::FlatOut && !plan_.dialect->echoesToSender()) {
        plan_.dialect->appendAckRequest(c.output);
    }
    ++c.sent;
}

void Worker::fillWindow(Client& c) {
    if (c.fd < 0 || c.stalled || phase_ != Phase::Chat || now_ >= control_.chatEnd) {
        return;
    }
    const std::int64_t perLine =
        plan_.population - plan_.stalled - (plan_.dialect->echoesToSender() ? 0 : 1);
    // On average every line of every window still owed to everybody.
    const std::int64_t bound = std::int64_t(plan_.population) * plan_.window * perLine;
    while (c.sent - c.acknowledged < plan_.window &&
           control_.owed.load(std::memory_order_relaxed) < bound) {
        sendLine(c);
        control_.owed.fetch_add(perLine, std::memory_order_relaxed);
    }
}

void Worker::sendDuePacedLines() {
    for (auto& c : clients_) {
        bool wrote = false;
        while (c->fd >= 0 && !c->stalled && c->sent < plan_.linesPerClient &&
               now_ >= control_.chatStart + c->pacedOffset +
                           static_cast<Nanos>(c->sent) * plan_.interval) {
            sendLine(*c);
            wrote = true;
        }
        if (wrote) {
            flush(*c);
        }
    }
}

void Worker::onLoggedIn(Client& c) {
    if (!c.loggedIn) {
        c.loggedIn = true;
        ++loggedIn_;
        storeMax(progress_.lastLoggedInAt, now_);
    }
}

void Worker::onListCleared(Client& c) {
    std::fill(c.listed.begin(), c.listed.end(), false);
    c.listedCount = 0;
    if (c.listedFully) {
        c.listedFully = false;
        --listedFully_;
    }
}

void Worker::onListed(Client& c, std::string_view entry) {
    std::string_view nick = nickOfEntry(entry);
    if (!nick.starts_with(plan_.nickPrefix)) {
        return; // someone from an earlier scenario, or another user of the server
    }
    nick.remove_prefix(plan_.nickPrefix.size());
    std::uint32_t index = 0;
    auto [end, ec] = std::from_chars(nick.data(), nick.data() + nick.size(), index);
    if (ec != std::errc() || end != nick.data() + nick.size() || index >= plan_.population) {
        return;
    }
    if (c.listed[index]) {
        return;
    }
    c.listed[index] = true;
    if (++c.listedCount == plan_.population && !c.listedFully) {
        c.listedFully = true;
        ++listedFully_;
        storeMax(progress_.lastListedAt, now_);
    }
}

void Worker::onChat(Client& c, std::string_view text) {
    if (c.stalled) {
        return; // read just before it stopped reading; it is owed nothing
    }
    std::optional<ChatStamp> stamp = parseStampText(text);
    if (!stamp) {
        fail(c.nick + " received a chat line it cannot read: " + std::string(text.substr(0, 80)));
        return;
    }
    if (c.ledger.accept(stamp->sender, stamp->seq) != DeliveryLedger::Verdict::InOrder) {
        return; // counted in the ledger and judged when the run is over
    }
    ++delivered_;
    latency_.record(now_ - stamp->sentAt);
    lastDeliveryAt_ = now_;
    if (stamp->sender == c.index && plan_.dialect->echoesToSender()) {
        onAcknowledged(c);
    }
}

void Worker::onAcknowledged(Client& c) {
    ++c.acknowledged;
    if (plan_.workload == Workload::FlatOut) {
        fillWindow(c);
    }
}

} // namespace vantor::bench
