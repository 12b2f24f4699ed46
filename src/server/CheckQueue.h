#pragma once

#include <QHash>
#include <QString>

#include <deque>
#include <optional>

class QHostAddress;

namespace vantor::server {

// Decides which moderator account checks may wait for the worker threads and when each
// may start, so that password checks cannot be turned against the server:
//
// - At most `maxPending` checks are waiting or running for the whole server; one more is
//   refused at once. When the queue is full, the source holding most of it gives up its
//   newest waiting check to a source holding less, so a burst from one source cannot keep
//   everybody else out.
// - The checks of one source run one after another, and after a failed one the next waits
//   a delay that doubles with each failure in a row, up to `maxDelayMs`; a success clears
//   it. Several moderators behind one address thus still get in, only later.
// - A source's failures are forgotten once it has been quiet for twice the longest delay.
//
// A check is named by the connection that asked for it (a connection has one at a time);
// a source is the key `costKey()` gives for the connection's address. Times are in
// milliseconds of one clock, passed in.
class CheckQueue {
public:
    struct Settings {
        int maxPending = 8;
        int workers = 2;
        int baseDelayMs = 1000; // after the first failure in a row; 0: no delays
        int maxDelayMs = 30000;
    };

    struct Admission {
        bool queued = false;
        std::optional<quint64> displaced; // the waiting check that made way for this one
    };

    explicit CheckQueue(Settings settings) : settings_(settings) {}

    Admission add(quint64 id, const QString& source);
    // Drops a check that has not started; false when there was none (or it is running).
    bool forget(quint64 id);
    // The next check that may start now, counted as running from here on.
    std::optional<quint64> next(qint64 nowMs);
    // When a waiting check next becomes due, if one is held back by a delay and a worker
    // would be free for it; nothing otherwise (a finishing check is the next event).
    std::optional<qint64> nextDueMs() const;
    void finished(quint64 id, bool ok, qint64 nowMs);

    int pending() const { return int(waiting_.size()) + running_; }
    qint64 delayAfter(int failures) const;

private:
    struct Source {
        int waiting = 0;
        bool running = false;
        int failures = 0;
        qint64 lastFailureMs = 0;
    };
    struct Waiting {
        quint64 id;
        QString source;
    };

    qint64 dueMs(const Source& s) const { return s.lastFailureMs + delayAfter(s.failures); }
    int held(const QString& source) const;
    void prune(qint64 nowMs);

    Settings settings_;
    std::deque<Waiting> waiting_; // in arrival order
    QHash<quint64, QString> runningSource_;
    QHash<QString, Source> sources_;
    int running_ = 0;
};

// The source a check is charged to: the address itself for IPv4, the /64 network for IPv6
// (one host is usually given a whole /64).
QString costKey(const QHostAddress& address);

} // namespace vantor::server
