#pragma once

#include "core/Clock.h"
#include "games/GameMode.h"
#include "referees/MatchStarts.h"

#include <QHash>
#include <QMap>
#include <QObject>

namespace velmorra::server {

class RealtimeHub;
class Referees;

// Quick matches: one queue per game and table size. Every queued player hears
// of each change; a full table starts at once, else bots fill it a few seconds
// after its first player queued. A player whose last socket closes leaves
// the queue.
class Matchmaker : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 FillDelayMs = 5000;

    Matchmaker(RealtimeHub &realtime, Referees &referees, Clock &clock, QObject *parent = nullptr);

    // `players` within the game's limits (checked by the caller). A player
    // waits in one queue at a time, and a queued player is done with any
    // earlier match.
    void join(const MatchStarts::Seat &player, const GameMode &game, int players);
    void leave(qint64 userId);

private:
    struct Queue {
        QString gameId;
        int players = 0;
        Wire::Settings settings;
        QList<MatchStarts::Seat> waiting;
        TimerHandle fill;
    };

    void announce(const Queue &queue) const;
    void startMatch(const QString &key);

    RealtimeHub &m_realtime;
    Referees &m_referees;
    Clock &m_clock;
    QMap<QString, Queue> m_queues;
    QHash<qint64, QString> m_queueOf;
};

} // namespace velmorra::server
