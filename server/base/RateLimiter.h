#pragma once

#include <QHash>
#include <QList>

namespace velmorra {
class Clock;
}

namespace velmorra::server {

// At most `limit` actions per key within a sliding window of the clock's
// monotonic time.
class RateLimiter {
public:
    RateLimiter(const Clock &clock, int limit, qint64 windowMs);

    // Counts the action and says whether it is within the limit; a refused
    // action is not counted.
    bool allow(qint64 key);

private:
    const Clock &m_clock;
    int m_limit;
    qint64 m_windowMs;
    QHash<qint64, QList<qint64>> m_times; // by key, oldest first
};

} // namespace velmorra::server
