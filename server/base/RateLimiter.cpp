#include "base/RateLimiter.h"

#include "core/Clock.h"

namespace velmorra::server {

RateLimiter::RateLimiter(const Clock &clock, int limit, qint64 windowMs)
    : m_clock(clock), m_limit(limit), m_windowMs(windowMs)
{
}

bool RateLimiter::allow(qint64 key)
{
    const auto now = m_clock.elapsed();
    auto &times = m_times[key];
    while (!times.isEmpty() && times.first() <= now - m_windowMs)
        times.removeFirst();
    if (times.size() >= m_limit)
        return false;
    times.append(now);
    return true;
}

} // namespace velmorra::server
