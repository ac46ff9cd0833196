#include "core/Clock.h"

#include <QTimer>

#include <limits>

namespace velmorra {

void TimerHandle::cancel()
{
    if (m_state)
        m_state->cancelled = true;
}

bool TimerHandle::isActive() const
{
    return m_state && !m_state->cancelled && !m_state->fired;
}

TimerHandle Clock::after(qint64 ms, std::function<void()> fn, const QObject *context)
{
    auto state = std::make_shared<TimerHandle::State>();
    const bool guarded = context != nullptr;
    QPointer<const QObject> guard(context);
    schedule(qMax<qint64>(0, ms), [state, guard, guarded, fn = std::move(fn)] {
        if (state->cancelled || state->fired)
            return;
        state->fired = true;
        if (guarded && !guard)
            return;
        fn();
    });
    return TimerHandle(state);
}

EventLoopClock::EventLoopClock(QObject *parent) : Clock(parent)
{
    m_timer.start();
}

qint64 EventLoopClock::elapsed() const
{
    return m_timer.elapsed();
}

QDateTime EventLoopClock::currentDateTime() const
{
    return QDateTime::currentDateTimeUtc();
}

void EventLoopClock::schedule(qint64 ms, std::function<void()> fire)
{
    // A timer's interval is an int of milliseconds (about 24.8 days): a
    // longer wait is made of steps, never cut to a wrong one.
    constexpr qint64 longestStep = std::numeric_limits<int>::max();
    if (ms > longestStep) {
        QTimer::singleShot(std::chrono::milliseconds(longestStep), Qt::PreciseTimer, this,
                           [this, rest = ms - longestStep, fire = std::move(fire)]() mutable {
                               schedule(rest, std::move(fire));
                           });
        return;
    }
    QTimer::singleShot(std::chrono::milliseconds(ms), Qt::PreciseTimer, this, std::move(fire));
}

} // namespace velmorra
