#pragma once

#include "server/OutputBlocks.h"

#include <QByteArray>
#include <QtGlobal>

#include <atomic>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

namespace vantor::server {

// What an I/O loop reports to the chat thread about a connection.
struct IoEvent {
    enum class Kind { Input, Closed };
    Kind kind = Kind::Input;
    quint64 id = 0;
    QByteArray bytes; // Input: what was read, in order
};

// The events of every loop on their way to the chat thread: a locked list, and an eventfd
// that becomes readable when the list stops being empty.
class IoInbox {
public:
    IoInbox();
    ~IoInbox();
    IoInbox(const IoInbox&) = delete;
    IoInbox& operator=(const IoInbox&) = delete;

    int wakeFd() const { return wake_; }
    // Moves the events in, leaving the vector empty.
    void post(std::vector<IoEvent>& events);
    // Everything posted so far, in the order each loop posted it.
    std::vector<IoEvent> take();

private:
    int wake_ = -1;
    std::mutex mutex_;
    std::vector<IoEvent> events_;
};

// One connection as the I/O side sees it. The chat thread creates it and keeps a pointer for
// the two counters; the loop it is handed to owns it from then on and deletes it only when
// the chat thread forgets it, after which the chat thread never touches it again.
struct IoLink {
    IoLink(quint64 id, int fd, int loop) : id(id), loop(loop), fd(fd) {}
    IoLink(const IoLink&) = delete;
    IoLink& operator=(const IoLink&) = delete;

    const quint64 id;
    const int loop;

    // Shared by the chat thread and the loop, each on a cache line of its own: the loop
    // changes them all the time, and the chat thread must not pay for that on every record.
    alignas(64) std::atomic<qint64> written{0};     // bytes written since the start (the loop's)
    alignas(64) std::atomic<qint64> unreadInput{0}; // read and not yet taken by the chat thread

    // The loop's alone.
    enum class State { Open, Closing, Lingering, Finished };
    alignas(64) int fd;
    qint64 writtenTotal = 0;
    State state = State::Open;
    std::deque<BlockRun> queue;
    std::size_t sentOfFirst = 0;
    bool writable = true;    // no EAGAIN since the last EPOLLOUT
    bool moreToRead = true;  // no EAGAIN since the last EPOLLIN
    bool readPaused = false; // the chat thread has too much of its input unread
    bool onReadyList = false;
    bool forgotten = false;
    qint64 deadlineMs = 0; // Closing and Lingering: aborted at this time
};

// What the chat thread asks of a loop. Commands of one link are carried out in the order
// they were posted.
struct IoCommand {
    enum class Kind { Add, Hold, Write, Close, Abort, Resume, Forget };
    Kind kind = Kind::Write;
    IoLink* link = nullptr;             // all but Hold
    std::shared_ptr<OutputBlock> block; // Hold: a block the Writes after it have runs of
    BlockRun run;                       // Write
    int graceMs = 0; // Close: how long the peer may take to read the rest and close
};

// One epoll loop that owns the sockets of a share of the connections: it writes their queued
// slices with vectored writes, reads their input and passes it on, and closes them. It runs
// on a thread of its own after start(); otherwise its owner calls runOnce() whenever
// epollFd() is readable and runPosted() after posting, all on one thread.
class IoLoop {
public:
    IoLoop(IoInbox& inbox, qint64 readPauseBytes);
    ~IoLoop();
    IoLoop(const IoLoop&) = delete;
    IoLoop& operator=(const IoLoop&) = delete;

    void start();
    void stop();

    int epollFd() const { return epoll_; }
    // Moves the commands in, leaving the vector empty. Thread-safe.
    void post(std::vector<IoCommand>& commands);

    // One round: waits up to timeoutMs for sockets (not at all while work is left over),
    // then serves them and the posted commands.
    void runOnce(int timeoutMs);
    // Serves the posted commands without waiting.
    void runPosted();
    // Sockets that can still be read or written without waiting for the kernel.
    bool hasReadyWork() const { return !ready_.empty(); }

private:
    void takeCommands();
    // Sockets that became ready; readAtOnce reads their input straight away.
    void pollSockets(int timeoutMs, bool readAtOnce);
    void carryOutPosted();
    void carryOut(IoCommand& command);
    void serveReady();
    void markReady(IoLink* link);
    void readSome(IoLink* link);
    void writeSome(IoLink* link);
    // After a read or write that failed: waits for readiness, retries, or ends the link.
    void failed(IoLink* link, bool& ready);
    void finish(IoLink* link, bool abortive, bool report = true);
    void keep(const BlockRun& run);
    void release(const OutputBlock* block);
    void expireDeadlines();
    void armTimer();
    void publish();
    void threadMain();

    IoInbox& inbox_;
    const qint64 readPauseBytes_;
    int epoll_ = -1;
    int wake_ = -1;  // eventfd: commands were posted
    int timer_ = -1; // timerfd: the earliest close deadline

    std::mutex mutex_;
    std::vector<IoCommand> posted_; // under mutex_
    bool stopping_ = false;         // under mutex_

    // The loop's thread alone (or the owner's, without a thread of its own).
    std::vector<IoCommand> commands_;
    std::vector<IoLink*> links_;
    std::vector<IoLink*> ready_;
    std::vector<IoLink*> closing_;
    std::vector<IoLink*> forgotten_;
    std::vector<IoEvent> events_;
    // Each block that runs in this loop's queues point into, with how many do: one
    // reference per loop instead of one per queued run.
    struct Held {
        std::shared_ptr<OutputBlock> block;
        int runs = 0;
    };
    std::unordered_map<const OutputBlock*, Held> held_;
    // The blocks of the commands being carried out, kept until their runs are in held_.
    std::vector<std::shared_ptr<OutputBlock>> roundHolds_;
    QByteArray readBuffer_;
    std::thread thread_;
};

} // namespace vantor::server
