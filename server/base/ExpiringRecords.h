#pragma once

#include "core/Clock.h"

#include <QHash>

#include <list>

namespace velmorra::server {

// Records by key, each kept for one lifetime after it was last touched and
// dropped when that ends, whether its key comes back or not: what the server
// remembers of a stranger goes with its window. A record is found by its key;
// since every record lives as long, the one touched longest ago ends first,
// so the clock's sweep looks only at records that have ended.
template<typename Key, typename Value>
class ExpiringRecords {
public:
    ExpiringRecords(Clock &clock, qint64 lifetimeMs) : m_clock(clock), m_lifetimeMs(lifetimeMs) {}
    ~ExpiringRecords() { m_sweep.cancel(); }
    ExpiringRecords(const ExpiringRecords &) = delete;
    ExpiringRecords &operator=(const ExpiringRecords &) = delete;

    // The record of `key`, or nullptr when there is none or its time has
    // ended (the sweep may not have dropped it yet).
    Value *find(const Key &key)
    {
        const auto it = m_byKey.constFind(key);
        return it == m_byKey.cend() || ended(**it) ? nullptr : &(*it)->value;
    }
    const Value *find(const Key &key) const { return const_cast<ExpiringRecords *>(this)->find(key); }

    // The record of `key`, new and empty where `find` has none, kept for a
    // whole lifetime from now.
    Value &touch(const Key &key)
    {
        const auto endsAt = m_clock.elapsed() + m_lifetimeMs;
        auto it = m_byKey.find(key);
        if (it != m_byKey.end() && ended(**it)) {
            m_byEnd.erase(*it);
            m_byKey.erase(it);
            it = m_byKey.end();
        }
        if (it == m_byKey.end()) {
            m_byEnd.push_back({key, Value{}, endsAt});
            it = m_byKey.insert(key, std::prev(m_byEnd.end()));
        } else {
            (*it)->endsAt = endsAt;
            m_byEnd.splice(m_byEnd.end(), m_byEnd, *it);
        }
        sweepLater();
        return (*it)->value;
    }

    void remove(const Key &key)
    {
        const auto it = m_byKey.constFind(key);
        if (it == m_byKey.cend())
            return;
        m_byEnd.erase(*it);
        m_byKey.erase(it);
    }

    // Records held, ended ones not yet swept included.
    qsizetype size() const { return m_byKey.size(); }

private:
    static constexpr qsizetype SmallTable = 512;
    static constexpr qsizetype SweepStep = 1024; // about a millisecond, as measured

    struct Record {
        Key key;
        Value value;
        qint64 endsAt;
    };
    using Records = std::list<Record>;

    bool ended(const Record &record) const { return record.endsAt <= m_clock.elapsed(); }

    void sweepLater()
    {
        if (m_sweep.isActive() || m_byEnd.empty())
            return;
        m_sweep = m_clock.after(m_byEnd.front().endsAt - m_clock.elapsed(), [this] { sweep(); });
    }

    // A flood's records end as they came; at most SweepStep go at a time, so
    // that other work runs between the steps.
    void sweep()
    {
        for (qsizetype dropped = 0; dropped < SweepStep && !m_byEnd.empty() && ended(m_byEnd.front()); ++dropped) {
            m_byKey.remove(m_byEnd.front().key);
            m_byEnd.pop_front();
        }
        // A hash keeps its room when emptied: give back what a flood left
        // (a table of a few hundred is not worth the copy).
        if (m_byKey.capacity() > SmallTable && m_byKey.size() < m_byKey.capacity() / 4)
            m_byKey.squeeze();
        sweepLater();
    }

    Clock &m_clock;
    qint64 m_lifetimeMs;
    Records m_byEnd; // the first to end first
    QHash<Key, typename Records::iterator> m_byKey;
    TimerHandle m_sweep;
};

} // namespace velmorra::server
