#pragma once

#include <QDateTime>
#include <QElapsedTimer>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <compare>
#include <coroutine>
#include <functional>
#include <map>
#include <optional>
#include <set>

namespace velmorra {

class Clock;

// A scheduled callback. Cancelling is idempotent; a handle that is dropped
// does not cancel (callers keep it only when they may need to cancel).
class TimerHandle {
public:
    TimerHandle() = default;
    void cancel();
    bool isActive() const;

private:
    friend class Clock;
    // When the timer is due, then the order it was set in: unique per clock.
    struct Key {
        qint64 due = 0;
        quint64 seq = 0;
        auto operator<=>(const Key &) const = default;
    };
    TimerHandle(Clock *clock, Key key);
    QPointer<Clock> m_clock;
    Key m_key;
};

// Time source of every timed behaviour. `elapsed()` is monotonic (for
// countdowns and pacing); `currentDateTime()` is the wall clock (for dates
// shown to people and stored). Production runs on the event loop; tests use
// TestClock and advance it by hand.
//
// The clock owns its timers: one cancelled, or whose context is destroyed,
// goes at once with what its callback holds.
class Clock : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual qint64 elapsed() const = 0;              // ms, monotonic
    virtual QDateTime currentDateTime() const = 0;   // UTC

    // Runs `fn` once after `ms`. When `context` is given and destroyed first,
    // `fn` never runs.
    TimerHandle after(qint64 ms, std::function<void()> fn, const QObject *context = nullptr);

    // Timers that may still run.
    int pending() const { return int(m_timers.size()); }

    struct SleepAwaiter {
        Clock *clock;
        qint64 ms;
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> h) { clock->after(ms, [h] { h.resume(); }); }
        void await_resume() const noexcept {}
    };
    // `co_await clock.sleep(ms)`. Not cancellable: re-check state afterwards.
    SleepAwaiter sleep(qint64 ms) { return SleepAwaiter{this, ms}; }

protected:
    struct Due {
        qint64 at;
        std::function<void()> fn;
    };
    // Takes out the earliest timer due by `now` and set before the
    // `scheduled()` count was `setBefore`, for the caller to run.
    std::optional<Due> takeDue(qint64 now, quint64 setBefore);
    // When the earliest timer is due, if any.
    std::optional<qint64> nextDue() const;
    quint64 scheduled() const { return m_seq; }
    // A timer now comes first, due at `at`.
    virtual void earliestChanged(qint64 at) = 0;

private:
    friend class TimerHandle;
    using Key = TimerHandle::Key;
    struct Timer {
        std::function<void()> fn;
        const QObject *context;
    };
    using Timers = std::map<Key, Timer>;

    void remove(Key key);
    void unlink(Timers::const_iterator it);
    void contextDestroyed(const QObject *context);

    quint64 m_seq = 0;
    Timers m_timers;
    // The timers of each context, and the one watch on its destruction that
    // lasts while it has any.
    std::set<std::pair<const QObject *, Key>> m_byContext;
    QHash<const QObject *, QMetaObject::Connection> m_watches;
};

class EventLoopClock final : public Clock {
    Q_OBJECT
public:
    explicit EventLoopClock(QObject *parent = nullptr);
    qint64 elapsed() const override;
    QDateTime currentDateTime() const override;

protected:
    void earliestChanged(qint64 at) override;

private:
    void fire();
    void wakeAt(qint64 at);

    QElapsedTimer m_elapsed;
    // One event-loop timer for all, set for the earliest.
    QTimer m_wake;
};

} // namespace velmorra
