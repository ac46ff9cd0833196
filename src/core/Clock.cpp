#include "core/Clock.h"

#include <limits>
#include <vector>

namespace velmorra {

TimerHandle::TimerHandle(Clock *clock, Key key) : m_clock(clock), m_key(key)
{
}

void TimerHandle::cancel()
{
    if (m_clock)
        m_clock->remove(m_key);
}

bool TimerHandle::isActive() const
{
    return m_clock && m_clock->m_timers.contains(m_key);
}

TimerHandle Clock::after(qint64 ms, std::function<void()> fn, const QObject *context)
{
    const qint64 now = elapsed();
    ms = qMax<qint64>(0, ms);
    const Key key{ms > std::numeric_limits<qint64>::max() - now ? std::numeric_limits<qint64>::max() : now + ms,
                  m_seq++};
    const auto it = m_timers.emplace_hint(m_timers.end(), key, Timer{std::move(fn), context});
    if (context) {
        m_byContext.emplace(context, key);
        auto &watch = m_watches[context];
        if (!watch) {
            // Direct: the context's timers go while it is being destroyed,
            // before anything else can run.
            watch = connect(context, &QObject::destroyed, this,
                            [this, context] { contextDestroyed(context); }, Qt::DirectConnection);
        }
    }
    if (it == m_timers.begin())
        earliestChanged(key.due);
    return TimerHandle(this, key);
}

std::optional<Clock::Due> Clock::takeDue(qint64 now, quint64 setBefore)
{
    const auto first = m_timers.begin();
    if (first == m_timers.end() || first->first.due > now || first->first.seq >= setBefore)
        return std::nullopt;
    unlink(first);
    auto node = m_timers.extract(first);
    return Due{node.key().due, std::move(node.mapped().fn)};
}

std::optional<qint64> Clock::nextDue() const
{
    if (m_timers.empty())
        return std::nullopt;
    return m_timers.begin()->first.due;
}

void Clock::remove(Key key)
{
    const auto it = m_timers.find(key);
    if (it == m_timers.end())
        return;
    unlink(it);
    // Destroyed once the clock is in order again: a callback's captures may
    // reach back into it as they go.
    const auto node = m_timers.extract(it);
}

// Forgets the timer's place under its context, and the watch on a context
// left with none.
void Clock::unlink(Timers::const_iterator it)
{
    const QObject *context = it->second.context;
    if (!context)
        return;
    m_byContext.erase({context, it->first});
    const auto next = m_byContext.lower_bound({context, Key{std::numeric_limits<qint64>::min(), 0}});
    if (next == m_byContext.end() || next->first != context)
        disconnect(m_watches.take(context));
}

void Clock::contextDestroyed(const QObject *context)
{
    m_watches.remove(context);
    std::vector<Timers::node_type> gone;
    auto it = m_byContext.lower_bound({context, Key{std::numeric_limits<qint64>::min(), 0}});
    while (it != m_byContext.end() && it->first == context) {
        gone.push_back(m_timers.extract(it->second));
        it = m_byContext.erase(it);
    }
}

EventLoopClock::EventLoopClock(QObject *parent) : Clock(parent)
{
    m_elapsed.start();
    m_wake.setSingleShot(true);
    m_wake.setTimerType(Qt::PreciseTimer);
    connect(&m_wake, &QTimer::timeout, this, &EventLoopClock::fire);
}

qint64 EventLoopClock::elapsed() const
{
    return m_elapsed.elapsed();
}

QDateTime EventLoopClock::currentDateTime() const
{
    return QDateTime::currentDateTimeUtc();
}

void EventLoopClock::earliestChanged(qint64 at)
{
    wakeAt(at);
}

// Runs what is due and was set before this pass: a callback that sets a
// timer due at once runs on the next pass, after what else waits on the
// event loop.
void EventLoopClock::fire()
{
    const qint64 now = elapsed();
    const quint64 setBefore = scheduled();
    while (auto due = takeDue(now, setBefore))
        due->fn();
    if (const auto next = nextDue())
        wakeAt(*next);
}

// A timer's interval is an int of milliseconds (about 24.8 days): a later
// wake is made of steps, never cut to a wrong one.
void EventLoopClock::wakeAt(qint64 at)
{
    constexpr qint64 longestStep = std::numeric_limits<int>::max();
    m_wake.start(int(qBound<qint64>(0, at - elapsed(), longestStep)));
}

} // namespace velmorra
