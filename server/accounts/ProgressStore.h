#pragma once

#include "base/KeptRead.h"
#include "wire/PlayerProgress.h"

#include <QCache>
#include <QHash>
#include <QList>

namespace velmorra::server {

class Database;

// Each player's progress, kept as its wire form; a player without a row has
// the zero progress. What is loaded is remembered until `save` changes it.
class ProgressStore {
public:
    static constexpr qsizetype MaxRemembered = 4096;

    explicit ProgressStore(Database &db);

    PlayerProgress load(qint64 userId) const;
    // The progress of each of these players, as `load` gives it, with one
    // read for those not remembered.
    QHash<qint64, PlayerProgress> loadAll(const QList<qint64> &userIds) const;
    void save(qint64 userId, const PlayerProgress &progress);

    // Every player with this week's points, most first, then in sign-up order.
    // Read once until anything stored changes.
    struct Standing {
        qint64 userId = 0;
        QString pseudo;
        int points = 0;
    };
    QList<Standing> weeklyStandings() const;
    // Every player's weekly points back to zero.
    void resetWeeklyPoints();

private:
    PlayerProgress read(qint64 userId) const;

    Database &m_db;
    mutable QCache<qint64, PlayerProgress> m_remembered{MaxRemembered}; // by user id
    mutable KeptRead<QList<Standing>> m_standings;
};

} // namespace velmorra::server
