#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <limits>
#include <optional>

namespace velmorra {

// A least-recently-used cache bounded by the total size of its values and
// by their count: keeping a value evicts the least recently used ones until
// both bounds hold. A value bigger than the whole budget is not kept.
template <typename T>
class SizedCache {
public:
    explicit SizedCache(qint64 maxBytes, qsizetype maxEntries = std::numeric_limits<qsizetype>::max())
        : m_maxBytes(maxBytes), m_maxEntries(maxEntries)
    {
    }

    bool contains(const QString &key) const { return m_entries.contains(key); }
    qint64 bytes() const { return m_bytes; }
    qsizetype size() const { return m_entries.size(); }

    // The value under `key`, which becomes the most recently used; none when absent.
    std::optional<T> use(const QString &key)
    {
        const auto it = m_entries.constFind(key);
        if (it == m_entries.cend())
            return std::nullopt;
        m_order.removeOne(key);
        m_order.append(key);
        return it->value;
    }

    // Keeps `value`, of `bytes`, under `key` as the most recently used, and
    // returns the keys evicted to make room for it.
    QStringList keep(const QString &key, const T &value, qint64 bytes)
    {
        take(key);
        QStringList evicted;
        if (bytes > m_maxBytes)
            return evicted;
        while (!m_order.isEmpty() && (m_order.size() >= m_maxEntries || m_bytes + bytes > m_maxBytes)) {
            evicted.append(m_order.first());
            take(m_order.first());
        }
        m_entries.insert(key, Entry{value, bytes});
        m_order.append(key);
        m_bytes += bytes;
        return evicted;
    }

    std::optional<T> take(const QString &key)
    {
        const auto it = m_entries.find(key);
        if (it == m_entries.end())
            return std::nullopt;
        Entry entry = it.value();
        m_entries.erase(it);
        m_order.removeOne(key);
        m_bytes -= entry.bytes;
        return entry.value;
    }

    void clear()
    {
        m_entries.clear();
        m_order.clear();
        m_bytes = 0;
    }

private:
    struct Entry {
        T value;
        qint64 bytes = 0;
    };

    qint64 m_maxBytes;
    qsizetype m_maxEntries;
    QHash<QString, Entry> m_entries;
    QStringList m_order; // least recently used first
    qint64 m_bytes = 0;
};

} // namespace velmorra
