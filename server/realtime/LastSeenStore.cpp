/*
 * Keeps one row per user with the last recorded time as ISO text, overwritten in place by an
 * upsert and read back for many users in one query. The constructor creates the table, so the
 * other statements can rely on it.
 */
#include "realtime/LastSeenStore.h"

#include "base/Database.h"
#include "base/BatchReads.h"
#include "core/JsonReader.h"

namespace velmorra::server {

LastSeenStore::LastSeenStore(Database &db) : m_db(db)
{
    m_db.run(QStringLiteral(
        "CREATE TABLE IF NOT EXISTS last_seen ("
        " user_id INTEGER PRIMARY KEY REFERENCES users(id),"
        " at TEXT NOT NULL)"));
}

void LastSeenStore::record(qint64 userId, const QDateTime &at)
{
    m_db.run(QStringLiteral("INSERT INTO last_seen (user_id, at) VALUES (?, ?)"
                            " ON CONFLICT(user_id) DO UPDATE SET at = excluded.at"),
             {userId, formatIsoDate(at)});
}

QHash<qint64, QDateTime> LastSeenStore::findAll(const QList<qint64> &userIds) const
{
    auto q = m_db.run(QStringLiteral("SELECT user_id, at FROM last_seen"
                                     " WHERE user_id IN (SELECT value FROM json_each(?))"),
                      {idList(userIds)});
    QHash<qint64, QDateTime> out;
    // A row whose text does not parse is skipped: its user looks never seen.
    while (q.next())
        if (const auto at = parseIsoDate(q.value(1).toString()))
            out.insert(q.value(0).toLongLong(), *at);
    return out;
}

} // namespace velmorra::server
