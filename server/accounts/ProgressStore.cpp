#include "accounts/ProgressStore.h"

#include "base/Database.h"
#include "core/JsonReader.h"

#include <QJsonDocument>

namespace velmorra::server {

ProgressStore::ProgressStore(Database &db) : m_db(db)
{
    m_db.run(QStringLiteral(
        "CREATE TABLE IF NOT EXISTS progress ("
        " user_id INTEGER PRIMARY KEY REFERENCES users(id),"
        " record TEXT NOT NULL)"));
}

PlayerProgress ProgressStore::load(qint64 userId) const
{
    if (const auto *known = m_remembered.object(userId))
        return *known;
    auto progress = read(userId);
    if (!m_db.inTransaction())
        m_remembered.insert(userId, new PlayerProgress(progress));
    return progress;
}

PlayerProgress ProgressStore::read(qint64 userId) const
{
    auto q = m_db.run(QStringLiteral("SELECT record FROM progress WHERE user_id = ?"), {userId});
    if (!q.next())
        return {};
    // A damaged row is the server's fault, not the request's.
    try {
        const auto value = parseJson(q.value(0).toByteArray());
        return PlayerProgress::fromJson(value.value_or(QJsonValue()), DateEncoding::iso8601);
    } catch (const DecodeError &e) {
        throw DatabaseError(std::string("stored progress of a player is unreadable: ") + e.what());
    }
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
    auto q = m_db.run(QStringLiteral(
        "SELECT u.id, u.pseudo, COALESCE(json_extract(p.record, '$.weeklyPoints'), 0) AS points"
        " FROM users u LEFT JOIN progress p ON p.user_id = u.id ORDER BY points DESC, u.id"));
    QList<Standing> out;
    while (q.next())
        out.append({q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toInt()});
    return out;
}

void ProgressStore::resetWeeklyPoints()
{
    m_db.run(QStringLiteral("UPDATE progress SET record = json_set(record, '$.weeklyPoints', 0)"
                            " WHERE json_extract(record, '$.weeklyPoints') != 0"));
    m_remembered.clear();
}

} // namespace velmorra::server
