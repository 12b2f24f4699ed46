#pragma once

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>

#include <functional>

namespace vantor::transfer {

// Runs the event loop while a handler waits for a state to come about: other handlers,
// socket events and timers run meanwhile, and the wait ends when the state holds, when
// its time is up, or when it is stopped. Nothing spins: the loop sleeps until an event
// calls wake() or the limit's timer fires. Elapsed time is monotonic, so a wait across
// midnight (or a clock change) still lasts its limit.
class TimedWait {
public:
    enum Outcome { Held, TimedOut, Stopped };

    explicit TimedWait(int limitMs = 30000);

    // The condition is tested at once and after every wake(). Past the limit the wait has
    // timed out, even if the condition has come to hold by then.
    Outcome wait(const std::function<bool()>& condition);

    // Something the condition reads may have changed: test it again.
    void wake();
    // Ends the running wait, and every later one, with Stopped until reset().
    void stop();
    void reset() { stopped_ = false; }
    // A timer still running for an earlier limit is dropped with it.
    void setLimitMs(int ms) {
        limitMs_ = ms;
        limit_.stop();
    }

private:
    void limitTimerFired();

    int limitMs_;
    bool running_ = false;
    bool woken_ = false;
    bool stopped_ = false;
    bool limitReached_ = false;
    QDeadlineTimer deadline_;
    QEventLoop loop_;
    QTimer limit_;
};

} // namespace vantor::transfer
