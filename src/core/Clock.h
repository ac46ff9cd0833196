#pragma once

#include <QDateTime>
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>

#include <coroutine>
#include <functional>
#include <memory>

namespace velmorra {

// A scheduled callback. Cancelling is idempotent; a handle that is dropped
// does not cancel (callers keep it only when they may need to cancel).
class TimerHandle {
public:
    TimerHandle() = default;
    void cancel();
    bool isActive() const;

private:
    friend class Clock;
    struct State {
        bool cancelled = false;
        bool fired = false;
    };
    explicit TimerHandle(std::shared_ptr<State> s) : m_state(std::move(s)) {}
    std::shared_ptr<State> m_state;
};

// Time source of every timed behaviour. `elapsed()` is monotonic (for
// countdowns and pacing); `currentDateTime()` is the wall clock (for dates
// shown to people and stored). Production runs on the event loop; tests use
// TestClock and advance it by hand.
class Clock : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual qint64 elapsed() const = 0;              // ms, monotonic
    virtual QDateTime currentDateTime() const = 0;   // UTC

    // Runs `fn` once after `ms`. When `context` is given and destroyed first,
    // `fn` never runs.
    TimerHandle after(qint64 ms, std::function<void()> fn, const QObject *context = nullptr);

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
    virtual void schedule(qint64 ms, std::function<void()> fire) = 0;
};

class EventLoopClock final : public Clock {
    Q_OBJECT
public:
    explicit EventLoopClock(QObject *parent = nullptr);
    qint64 elapsed() const override;
    QDateTime currentDateTime() const override;

protected:
    void schedule(qint64 ms, std::function<void()> fire) override;

private:
    QElapsedTimer m_timer;
};

} // namespace velmorra
