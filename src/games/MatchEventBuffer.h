#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

namespace velmorra {

// Realtime frames of matches whose screen is not listening yet, kept per
// match id in arrival order. Bounded per match and in total: when full, the
// oldest frames go first, so a match nobody opens cannot grow without end.
class MatchEventBuffer {
public:
    static constexpr int perMatchLimit = 256;
    static constexpr int totalLimit = 1024;

    void append(const QString &matchId, const QByteArray &frame);
    // The frames of that match in arrival order; the match leaves the buffer.
    QList<QByteArray> take(const QString &matchId);

    int size() const { return m_total; }
    int size(const QString &matchId) const;

private:
    struct Entry {
        quint64 seq;
        QByteArray frame;
    };
    void dropOldest();

    QHash<QString, QList<Entry>> m_frames;
    quint64 m_seq = 0;
    int m_total = 0;
};

} // namespace velmorra
