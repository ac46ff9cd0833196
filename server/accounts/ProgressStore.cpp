/*
 * Keeps each player's progress as a JSON record in a table row, with decoded copies cached in
 * front of it. Loads take the cached copy or decode the row and remember it; writes go to the
 * table and then drop the copies they made stale. Weekly points are also a column computed from
 * the record, so the standings follow it with no second write.
 */
#include "accounts/ProgressStore.h"

#include "base/Database.h"
#include "base/BatchReads.h"
#include "core/JsonReader.h"

#include <QJsonDocument>

namespace velmorra::server {

namespace {

// A damaged row is the server's fault, not the request's.
PlayerProgress decode(const QVariant &record)
{
    try {
        // When parseJson gives no value, fromJson is handed a JSON null and judges it like any
        // other value.
        const auto value = parseJson(record.toByteArray());
        return PlayerProgress::fromJson(value.value_or(QJsonValue()), DateEncoding::iso8601);
    } catch (const DecodeError &e) {
        throw DatabaseError(std::string("stored progress of a player is unreadable: ") + e.what());
    }
}

} // namespace

ProgressStore::ProgressStore(Database &db) : m_db(db)
{
    m_db.run(QStringLiteral(
        "CREATE TABLE IF NOT EXISTS progress ("
        " user_id INTEGER PRIMARY KEY REFERENCES users(id),"
        " record TEXT NOT NULL)"));
    // The standings read every player's weekly points. Kept in an index of
    // their own, they are read without parsing each record and its history.
    m_db.transaction([this] {
        // SQLite's ADD COLUMN has no IF NOT EXISTS, hence the look first. It must be table_xinfo:
        // table_info leaves generated columns out, and the next start would try to add the column
        // again and fail.
        if (!m_db.run(QStringLiteral("SELECT 1 FROM pragma_table_xinfo('progress') WHERE name = 'weekly_points'")).next())
            m_db.run(QStringLiteral("ALTER TABLE progress ADD COLUMN weekly_points INTEGER GENERATED ALWAYS AS"
                                    " (COALESCE(json_extract(record, '$.weeklyPoints'), 0)) VIRTUAL"));
        m_db.run(QStringLiteral(
            "CREATE INDEX IF NOT EXISTS progress_weekly_points ON progress (user_id, weekly_points)"));
    });
}

PlayerProgress ProgressStore::load(qint64 userId) const
{
    if (const auto *known = m_remembered.object(userId))
        return *known;
    auto progress = read(userId);
    remember(m_db, m_remembered, userId, progress);
    return progress;
}

QHash<qint64, PlayerProgress> ProgressStore::loadAll(const QList<qint64> &userIds) const
{
    QHash<qint64, PlayerProgress> out;
    const auto unknown = takeRemembered(m_remembered, userIds, out);
    if (unknown.isEmpty())
        return out;
    {
        auto q = m_db.run(QStringLiteral("SELECT user_id, record FROM progress"
                                         " WHERE user_id IN (SELECT value FROM json_each(?))"),
                          {idList(unknown)});
        while (q.next())
            out.insert(q.value(0).toLongLong(), decode(q.value(1)));
    }
    // For a player without a row, out[userId] inserts the zero progress, so the result and the
    // cache both have an entry for that id.
    for (const auto userId : unknown)
        remember(m_db, m_remembered, userId, out[userId]);
    return out;
}

PlayerProgress ProgressStore::read(qint64 userId) const
{
    auto q = m_db.run(QStringLiteral("SELECT record FROM progress WHERE user_id = ?"), {userId});
    return q.next() ? decode(q.value(0)) : PlayerProgress{};
}

void ProgressStore::save(qint64 userId, const PlayerProgress &progress)
{
    m_db.run(QStringLiteral("INSERT INTO progress (user_id, record) VALUES (?, ?)"
                            " ON CONFLICT(user_id) DO UPDATE SET record = excluded.record"),
             {userId, QJsonDocument(progress.toJson(DateEncoding::iso8601)).toJson(QJsonDocument::Compact)});
    m_remembered.remove(userId);
}

QList<ProgressStore::Standing> ProgressStore::weeklyStandings() const
{
    return m_standings.get(m_db, [this] {
        // The left join keeps users who have no progress row, at 0 points. INDEXED BY makes the
        // query fail if the index cannot serve it, rather than quietly parse every record.
        auto q = m_db.run(QStringLiteral(
            "SELECT u.id, u.pseudo, COALESCE(p.weekly_points, 0) AS points"
            " FROM users u LEFT JOIN progress p INDEXED BY progress_weekly_points ON p.user_id = u.id"
            " ORDER BY points DESC, u.id"));
        QList<Standing> out;
        while (q.next())
            out.append({q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toInt()});
        return out;
    });
}

void ProgressStore::resetWeeklyPoints()
{
    // A record without weeklyPoints compares as NULL and is left alone; the generated column reads
    // it as 0 anyway.
    m_db.run(QStringLiteral("UPDATE progress SET record = json_set(record, '$.weeklyPoints', 0)"
                            " WHERE json_extract(record, '$.weeklyPoints') != 0"));
    // The update changes rows without going through save, so any cached copy may still hold the
    // old points.
    m_remembered.clear();
}

} // namespace velmorra::server
