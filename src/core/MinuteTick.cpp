#include "core/MinuteTick.h"

#include "core/Clock.h"

namespace velmorra {

MinuteTick *MinuteTick::of(Clock *clock)
{
    if (auto *tick = clock->findChild<MinuteTick *>(QString(), Qt::FindDirectChildrenOnly))
        return tick;
    return new MinuteTick(clock);
}

MinuteTick::MinuteTick(Clock *clock) : QObject(clock), m_clock(clock)
{
    next();
}

QDateTime MinuteTick::now() const
{
    return m_clock->currentDateTime();
}

void MinuteTick::next()
{
    // On the clock's whole seconds, however far into one the clock is now.
    const qint64 intoPeriod = m_clock->currentDateTime().toMSecsSinceEpoch() % periodMs;
    m_clock->after(periodMs - intoPeriod, [this] {
        next();
        emit ticked();
    }, this);
}

} // namespace velmorra
