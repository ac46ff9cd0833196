#include "realtime/LastSeenStore.h"

#include "base/Database.h"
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

std::optional<QDateTime> LastSeenStore::find(qint64 userId) const
{
    auto q = m_db.run(QStringLiteral("SELECT at FROM last_seen WHERE user_id = ?"), {userId});
    return q.next() ? parseIsoDate(q.value(0).toString()) : std::nullopt;
}

} // namespace velmorra::server
