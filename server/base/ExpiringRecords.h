#pragma once

#include "core/Clock.h"

#include <QHash>

#include <deque>
#include <limits>

namespace velmorra::server {

// Records by key, each kept for one lifetime after it was last touched and
// dropped when that ends, whether its key comes back or not: what the server
// remembers of a stranger goes with its window. A record is found by its key;
// since every record lives as long, the one touched longest ago ends first,
// so the clock's sweep looks only at records that have ended. Past an
// optional ceiling, a new key takes the place of the record touched longest
// ago.
//
// Records sit side by side in one table, chained from the first to end to
// the last by their places in it, so that a record costs its key and value
// and a few bytes, not a node of its own.
template<typename Key, typename Value>
class ExpiringRecords {
public:
    static constexpr qsizetype NoCeiling = std::numeric_limits<quint32>::max() - 1;

    ExpiringRecords(Clock &clock, qint64 lifetimeMs, qsizetype ceiling = NoCeiling)
        : m_clock(clock), m_lifetimeMs(lifetimeMs), m_ceiling(qMin(ceiling, NoCeiling))
    {
    }
    ~ExpiringRecords() { m_sweep.cancel(); }
    ExpiringRecords(const ExpiringRecords &) = delete;
    ExpiringRecords &operator=(const ExpiringRecords &) = delete;

    // The record of `key`, or nullptr when there is none or its time has
    // ended (the sweep may not have dropped it yet). Valid until the next
    // `touch` or `remove`.
    Value *find(const Key &key)
    {
        const auto it = m_byKey.constFind(key);
        return it == m_byKey.cend() || ended(m_records[*it]) ? nullptr : &m_records[*it].value;
    }
    const Value *find(const Key &key) const { return const_cast<ExpiringRecords *>(this)->find(key); }

    // The record of `key`, new and empty where `find` has none, kept for a
    // whole lifetime from now. At the ceiling, a new one takes the place of
    // the record touched longest ago.
    Value &touch(const Key &key)
    {
        const auto endsAt = m_clock.elapsed() + m_lifetimeMs;
        auto it = m_byKey.constFind(key);
        if (it != m_byKey.cend() && ended(m_records[*it])) {
            drop(*it);
            it = m_byKey.cend();
        }
        quint32 place;
        if (it == m_byKey.cend()) {
            if (m_byKey.size() >= m_ceiling)
                drop(m_first);
            place = vacantPlace();
            auto &record = m_records[place];
            record.key = key;
            record.value = Value{};
            m_byKey.insert(key, place);
        } else {
            place = *it;
            unchain(place);
        }
        m_records[place].endsAt = endsAt;
        chainLast(place);
        sweepLater();
        return m_records[place].value;
    }

    void remove(const Key &key)
    {
        const auto it = m_byKey.constFind(key);
        if (it != m_byKey.cend())
            drop(*it);
    }

    // Records held, ended ones not yet swept included.
    qsizetype size() const { return m_byKey.size(); }

private:
    static constexpr qsizetype SmallTable = 512;
    static constexpr qsizetype SweepStep = 1024; // about a millisecond, as measured
    static constexpr quint32 None = std::numeric_limits<quint32>::max();

    // A vacant place keeps an empty key and value, and chains on to the next
    // vacant place.
    struct Record {
        Key key{};
        Value value{};
        qint64 endsAt = 0;
        quint32 earlier = None;
        quint32 later = None;
    };

    bool ended(const Record &record) const { return record.endsAt <= m_clock.elapsed(); }

    quint32 vacantPlace()
    {
        if (m_vacant == None) {
            m_records.emplace_back();
            return quint32(m_records.size() - 1);
        }
        const auto place = m_vacant;
        m_vacant = m_records[place].later;
        return place;
    }

    void chainLast(quint32 place)
    {
        auto &record = m_records[place];
        record.earlier = m_last;
        record.later = None;
        (m_last == None ? m_first : m_records[m_last].later) = place;
        m_last = place;
    }

    void unchain(quint32 place)
    {
        const auto &record = m_records[place];
        (record.earlier == None ? m_first : m_records[record.earlier].later) = record.later;
        (record.later == None ? m_last : m_records[record.later].earlier) = record.earlier;
    }

    void drop(quint32 place)
    {
        unchain(place);
        auto &record = m_records[place];
        m_byKey.remove(record.key);
        record.key = Key{};
        record.value = Value{};
        record.later = m_vacant;
        m_vacant = place;
    }

    void sweepLater()
    {
        if (m_sweep.isActive() || m_first == None)
            return;
        m_sweep = m_clock.after(m_records[m_first].endsAt - m_clock.elapsed(), [this] { sweep(); });
    }

    // A flood's records end as they came; at most SweepStep go at a time, so
    // that other work runs between the steps.
    void sweep()
    {
        for (qsizetype dropped = 0; dropped < SweepStep && m_first != None && ended(m_records[m_first]); ++dropped)
            drop(m_first);
        // Tables keep their room when emptied: give back what a flood left
        // (a table of a few hundred is not worth the copy).
        if (qsizetype(m_records.size()) > SmallTable && m_byKey.size() < qsizetype(m_records.size()) / 4)
            compact();
        sweepLater();
    }

    // The records held, moved to the front of a table of their own size in
    // the order they end.
    void compact()
    {
        std::deque<Record> records;
        for (auto place = m_first; place != None; place = m_records[place].later) {
            auto &record = records.emplace_back(std::move(m_records[place]));
            const auto moved = quint32(records.size() - 1);
            record.earlier = moved == 0 ? None : moved - 1;
            record.later = moved + 1;
            m_byKey[record.key] = moved;
        }
        m_first = records.empty() ? None : 0;
        m_last = records.empty() ? None : quint32(records.size() - 1);
        if (!records.empty())
            records.back().later = None;
        m_records.swap(records);
        m_vacant = None;
        m_byKey.squeeze();
    }

    Clock &m_clock;
    qint64 m_lifetimeMs;
    qsizetype m_ceiling;
    std::deque<Record> m_records; // held and vacant places; a place keeps its record from touch to drop
    quint32 m_first = None;       // the first to end
    quint32 m_last = None;
    quint32 m_vacant = None;
    QHash<Key, quint32> m_byKey;
    TimerHandle m_sweep;
};

} // namespace velmorra::server
