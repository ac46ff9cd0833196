#pragma once

#include "base/ExpiringRecords.h"

#include <QList>
#include <QString>

namespace velmorra::server {

// At most `limit` actions per key within a sliding window of the clock's
// monotonic time. A key's times go with the window after its last counted
// action.
template<typename Key>
class KeyedRateLimiter {
public:
    KeyedRateLimiter(Clock &clock, int limit, qint64 windowMs)
        : m_clock(clock), m_limit(limit), m_windowMs(windowMs), m_times(clock, windowMs)
    {
    }

    // Counts the action and says whether it is within the limit; a refused
    // action is not counted.
    bool allow(const Key &key)
    {
        if (full(key))
            return false;
        count(key);
        return true;
    }

    // Whether the key has had its `limit` actions within the window.
    bool full(const Key &key)
    {
        auto *times = m_times.find(key);
        if (!times)
            return false;
        const auto since = m_clock.elapsed() - m_windowMs;
        while (!times->isEmpty() && times->first() <= since)
            times->removeFirst();
        return times->size() >= m_limit;
    }

    void count(const Key &key) { m_times.touch(key).append(m_clock.elapsed()); }

    // Keys whose times are held, ended ones not yet swept included.
    qsizetype keysHeld() const { return m_times.size(); }

private:
    Clock &m_clock;
    int m_limit;
    qint64 m_windowMs;
    ExpiringRecords<Key, QList<qint64>> m_times; // oldest first
};

extern template class KeyedRateLimiter<qint64>;
extern template class KeyedRateLimiter<QString>;

using RateLimiter = KeyedRateLimiter<qint64>; // by account

} // namespace velmorra::server
