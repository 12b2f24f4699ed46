#include "server/IoLoop.h"

#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/timerfd.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <iterator>
#include <utility>

namespace vantor::server {

namespace {

constexpr qsizetype ReadChunk = 64 * 1024;
// Bytes one socket may write in a round before the others have their turn.
constexpr qint64 WriteBudget = 256 * 1024;
constexpr int SlicesPerWrite = 64;
constexpr int EventsPerWait = 256;
// Links served in a round between two looks at the sockets and the posted commands.
constexpr int LinksBetweenLooks = 16;

// Markers in epoll's user data for the loop's own descriptors; links are never at these.
char wakeTag;
char timerTag;

qint64 monotonicMs() {
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return qint64(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

void drainCounter(int fd) {
    quint64 value = 0;
    [[maybe_unused]] const ssize_t n = ::read(fd, &value, sizeof value);
}

void raiseCounter(int fd) {
    const quint64 one = 1;
    [[maybe_unused]] const ssize_t n = ::write(fd, &one, sizeof one);
}

// Moves `items` to the end of `list` under `mutex`, leaving `items` empty; true when the
// list was empty before, so the taker needs waking.
template <typename T>
bool appendLocked(std::mutex& mutex, std::vector<T>& list, std::vector<T>& items) {
    bool wasEmpty = false;
    {
        const std::lock_guard lock(mutex);
        wasEmpty = list.empty();
        if (wasEmpty) {
            list.swap(items);
        } else {
            std::move(items.begin(), items.end(), std::back_inserter(list));
        }
    }
    items.clear();
    return wasEmpty;
}

} // namespace

// ---- the inbox ----

IoInbox::IoInbox() : wake_(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {}

IoInbox::~IoInbox() {
    if (wake_ >= 0) {
        ::close(wake_);
    }
}

void IoInbox::post(std::vector<IoEvent>& events) {
    if (appendLocked(mutex_, events_, events)) {
        raiseCounter(wake_);
    }
}

std::vector<IoEvent> IoInbox::take() {
    // Read before taking: whatever is posted after the take writes the counter again.
    drainCounter(wake_);
    std::vector<IoEvent> taken;
    const std::lock_guard lock(mutex_);
    taken.swap(events_);
    return taken;
}

// ---- the loop ----

IoLoop::IoLoop(IoInbox& inbox, qint64 readPauseBytes)
    : inbox_(inbox), readPauseBytes_(readPauseBytes), epoll_(::epoll_create1(EPOLL_CLOEXEC)),
      wake_(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)),
      timer_(::timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC)),
      readBuffer_(ReadChunk, Qt::Uninitialized) {
    epoll_event ev{};
    ev.events = EPOLLIN;
    ev.data.ptr = &wakeTag;
    ::epoll_ctl(epoll_, EPOLL_CTL_ADD, wake_, &ev);
    ev.data.ptr = &timerTag;
    ::epoll_ctl(epoll_, EPOLL_CTL_ADD, timer_, &ev);
}

IoLoop::~IoLoop() {
    stop();
    takeCommands();
    for (IoCommand& command : commands_) {
        if (command.kind == IoCommand::Kind::Add) {
            links_.push_back(command.link);
        }
    }
    commands_.clear();
    for (IoLink* link : links_) {
        if (link->fd >= 0) {
            ::close(link->fd);
        }
        delete link;
    }
    for (int fd : {timer_, wake_, epoll_}) {
        if (fd >= 0) {
            ::close(fd);
        }
    }
}

void IoLoop::start() {
    thread_ = std::thread([this] { threadMain(); });
}

void IoLoop::stop() {
    if (!thread_.joinable()) {
        return;
    }
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    raiseCounter(wake_);
    thread_.join();
}

void IoLoop::threadMain() {
    for (;;) {
        {
            const std::lock_guard lock(mutex_);
            if (stopping_) {
                return;
            }
        }
        runOnce(-1);
    }
}

void IoLoop::post(std::vector<IoCommand>& commands) {
    if (appendLocked(mutex_, posted_, commands) && thread_.joinable()) {
        raiseCounter(wake_);
    }
}

void IoLoop::takeCommands() {
    const std::lock_guard lock(mutex_);
    commands_.swap(posted_); // commands_ is empty between rounds
}

void IoLoop::runOnce(int timeoutMs) {
    pollSockets(ready_.empty() ? timeoutMs : 0, false);
    runPosted();
}

void IoLoop::pollSockets(int timeoutMs, bool readAtOnce) {
    epoll_event events[EventsPerWait];
    const int n = ::epoll_wait(epoll_, events, EventsPerWait, timeoutMs);
    bool timerFired = false;
    for (int i = 0; i < n; ++i) {
        void* tag = events[i].data.ptr;
        if (tag == &wakeTag) {
            drainCounter(wake_);
            continue;
        }
        if (tag == &timerTag) {
            drainCounter(timer_);
            timerFired = true;
            continue;
        }
        auto* link = static_cast<IoLink*>(tag);
        if (link->fd < 0) {
            continue;
        }
        const quint32 what = events[i].events;
        if (what & (EPOLLIN | EPOLLRDHUP | EPOLLHUP | EPOLLERR)) {
            link->moreToRead = true;
            if (readAtOnce && !link->readPaused) {
                readSome(link);
            }
        }
        if (what & (EPOLLOUT | EPOLLHUP | EPOLLERR)) {
            link->writable = true;
        }
        markReady(link);
    }
    if (timerFired) {
        expireDeadlines();
    }
}

void IoLoop::carryOutPosted() {
    takeCommands();
    for (IoCommand& command : commands_) {
        carryOut(command);
    }
    commands_.clear();
    roundHolds_.clear(); // the queued runs' blocks are in held_ now
}

void IoLoop::runPosted() {
    // Commands run after the readiness above: a link forgotten here is not touched again
    // before it is deleted at the end of the round.
    carryOutPosted();
    serveReady();
    publish();
    // A link forgotten during the round may already be listed for the next one.
    std::erase_if(ready_, [](const IoLink* link) { return link->forgotten; });
    for (IoLink* link : forgotten_) {
        delete link;
    }
    forgotten_.clear();
}

void IoLoop::carryOut(IoCommand& command) {
    IoLink* link = command.link;
    switch (command.kind) {
    case IoCommand::Kind::Add: {
        links_.push_back(link);
        epoll_event ev{};
        ev.events = EPOLLIN | EPOLLOUT | EPOLLRDHUP | EPOLLET;
        ev.data.ptr = link;
        if (::epoll_ctl(epoll_, EPOLL_CTL_ADD, link->fd, &ev) < 0) {
            finish(link, true);
            return;
        }
        markReady(link); // input may have come before the registration
        return;
    }
    case IoCommand::Kind::Hold:
        roundHolds_.push_back(std::move(command.block));
        return;
    case IoCommand::Kind::Write:
        if (link->fd >= 0 && link->state == IoLink::State::Open) {
            if (!appendRun(link->queue, command.run)) {
                keep(command.run);
            }
            markReady(link);
        }
        return;
    case IoCommand::Kind::Close:
        if (link->fd >= 0 && link->state == IoLink::State::Open) {
            link->state = IoLink::State::Closing;
            link->readPaused = false; // what it sends now is read and dropped here
            link->deadlineMs = monotonicMs() + command.graceMs;
            closing_.push_back(link);
            armTimer();
            markReady(link);
        }
        return;
    case IoCommand::Kind::Abort:
        finish(link, true);
        return;
    case IoCommand::Kind::Resume:
        link->readPaused = false;
        link->moreToRead = true;
        markReady(link);
        return;
    case IoCommand::Kind::Forget:
        finish(link, true, false);
        link->forgotten = true;
        links_.erase(std::find(links_.begin(), links_.end(), link));
        forgotten_.push_back(link);
        return;
    }
}

void IoLoop::markReady(IoLink* link) {
    if (!link->onReadyList) {
        link->onReadyList = true;
        ready_.push_back(link);
    }
}

void IoLoop::serveReady() {
    std::vector<IoLink*> round;
    round.swap(ready_);
    int sinceLook = 0;
    for (IoLink* link : round) {
        if (++sinceLook == LinksBetweenLooks) {
            // A round over hundreds of busy sockets takes milliseconds. Looking out between
            // its writes, input is passed on at once and records handed over meanwhile join
            // the queues of the links still to come: neither waits for the round to end.
            sinceLook = 0;
            pollSockets(0, true);
            publish();
            carryOutPosted();
        }
        link->onReadyList = false;
        if (link->forgotten || link->fd < 0) {
            continue;
        }
        if (link->moreToRead && !link->readPaused) {
            readSome(link);
        }
        if (link->fd >= 0 && link->writable && !link->queue.empty()) {
            writeSome(link);
        }
        if (link->fd >= 0 && link->state == IoLink::State::Closing && link->queue.empty()) {
            // Everything is written: a FIN after it, then wait for the peer's close, so the
            // last records are not lost to a reset.
            ::shutdown(link->fd, SHUT_WR);
            link->state = IoLink::State::Lingering;
        }
        if (link->fd >= 0 &&
            ((link->moreToRead && !link->readPaused) || (link->writable && !link->queue.empty()))) {
            markReady(link); // left over for the next round, after the others
        }
    }
}

void IoLoop::failed(IoLink* link, bool& ready) {
    if (errno == EAGAIN || errno == EWOULDBLOCK) {
        ready = false; // until epoll reports the next edge
    } else if (errno != EINTR) {
        finish(link, true);
    }
}

void IoLoop::readSome(IoLink* link) {
    const ssize_t n = ::recv(link->fd, readBuffer_.data(), size_t(readBuffer_.size()), 0);
    if (n < 0) {
        failed(link, link->moreToRead);
        return;
    }
    if (n == 0) {
        finish(link, false);
        return;
    }
    if (n < readBuffer_.size()) {
        link->moreToRead = false; // drained; the next arrival raises a new edge
    }
    if (link->state != IoLink::State::Open) {
        return; // closing: the chat thread reads nothing more from it
    }
    events_.push_back({IoEvent::Kind::Input, link->id, QByteArray(readBuffer_.constData(), n)});
    if (link->unreadInput.fetch_add(n, std::memory_order_relaxed) + n >= readPauseBytes_) {
        // Held back by TCP until the chat thread catches up.
        link->readPaused = true;
    }
}

void IoLoop::writeSome(IoLink* link) {
    qint64 budget = WriteBudget;
    while (!link->queue.empty() && budget > 0) {
        iovec parts[SlicesPerWrite];
        int count = 0;
        std::size_t total = 0;
        for (auto it = link->queue.begin(); it != link->queue.end() && count < SlicesPerWrite;
             ++it, ++count) {
            const std::size_t skip = count == 0 ? link->sentOfFirst : 0;
            parts[count].iov_base = const_cast<char*>(it->data() + skip);
            parts[count].iov_len = it->size() - skip;
            total += parts[count].iov_len;
        }
        msghdr message{};
        message.msg_iov = parts;
        message.msg_iovlen = size_t(count);
        const ssize_t n = ::sendmsg(link->fd, &message, MSG_NOSIGNAL);
        if (n < 0) {
            failed(link, link->writable);
            return;
        }
        std::size_t left = std::size_t(n);
        while (left > 0) {
            const std::size_t rest = link->queue.front().size() - link->sentOfFirst;
            if (left < rest) {
                link->sentOfFirst += left;
                break;
            }
            left -= rest;
            link->sentOfFirst = 0;
            release(link->queue.front().block);
            link->queue.pop_front();
        }
        link->writtenTotal += n;
        link->written.store(link->writtenTotal, std::memory_order_relaxed);
        budget -= n;
        if (std::size_t(n) < total) {
            link->writable = false; // the kernel's buffer is full; EPOLLOUT says when not
            return;
        }
    }
}

void IoLoop::finish(IoLink* link, bool abortive, bool report) {
    if (link->fd < 0) {
        return;
    }
    if (abortive) {
        // A reset, as an abort: nothing more is sent, and the socket does not linger.
        const linger hard{1, 0};
        ::setsockopt(link->fd, SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
    }
    ::close(link->fd); // also leaves the epoll set
    link->fd = -1;
    link->state = IoLink::State::Finished;
    for (const BlockRun& run : link->queue) {
        release(run.block);
    }
    link->queue.clear();
    link->sentOfFirst = 0;
    const auto it = std::find(closing_.begin(), closing_.end(), link);
    if (it != closing_.end()) {
        closing_.erase(it);
    }
    if (report) {
        events_.push_back({IoEvent::Kind::Closed, link->id, {}});
    }
}

void IoLoop::keep(const BlockRun& run) {
    Held& held = held_[run.block];
    if (!held.block) {
        held.block = run.block->shared_from_this(); // alive: its Hold is in roundHolds_
    }
    ++held.runs;
}

void IoLoop::release(const OutputBlock* block) {
    const auto it = held_.find(block);
    if (it != held_.end() && --it->second.runs <= 0) {
        held_.erase(it); // frees the block unless the chat thread or another loop has it
    }
}

void IoLoop::expireDeadlines() {
    const qint64 now = monotonicMs();
    const std::vector<IoLink*> due = closing_;
    for (IoLink* link : due) {
        if (link->deadlineMs <= now) {
            finish(link, true); // a peer that never reads would keep it closing for ever
        }
    }
    armTimer();
}

void IoLoop::armTimer() {
    itimerspec when{};
    if (!closing_.empty()) {
        qint64 earliest = closing_.front()->deadlineMs;
        for (const IoLink* link : closing_) {
            earliest = std::min(earliest, link->deadlineMs);
        }
        earliest = std::max(earliest, monotonicMs() + 1);
        when.it_value.tv_sec = time_t(earliest / 1000);
        when.it_value.tv_nsec = long(earliest % 1000) * 1000000;
    }
    ::timerfd_settime(timer_, TFD_TIMER_ABSTIME, &when, nullptr);
}

void IoLoop::publish() {
    if (!events_.empty()) {
        inbox_.post(events_);
    }
}

} // namespace vantor::server
