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
    m_clock->after(periodMs, [this] {
        next();
        emit ticked();
    }, this);
}

} // namespace velmorra
