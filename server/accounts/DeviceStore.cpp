/*
 * Keeps push tokens in the devices table, where registering a known token moves it to the new
 * account and session.
 */
#include "accounts/DeviceStore.h"

#include "base/Database.h"

namespace velmorra::server {

// The token is the key, so a device is in one account's list at a time, while an account may have
// several devices.
DeviceStore::DeviceStore(Database &db) : m_db(db)
{
    m_db.run(QStringLiteral(
        "CREATE TABLE IF NOT EXISTS devices ("
        " token TEXT PRIMARY KEY,"
        " user_id INTEGER NOT NULL REFERENCES users(id),"
        " session_id INTEGER NOT NULL REFERENCES sessions(id) ON DELETE CASCADE,"
        " sandbox INTEGER NOT NULL)"));
}

void DeviceStore::registerDevice(const QString &token, bool sandbox, qint64 userId, qint64 sessionId)
{
    // A device belongs to the last account that registered it.
    m_db.run(QStringLiteral("INSERT INTO devices (token, user_id, session_id, sandbox) VALUES (?, ?, ?, ?)"
                            " ON CONFLICT(token) DO UPDATE SET user_id = excluded.user_id,"
                            " session_id = excluded.session_id, sandbox = excluded.sandbox"),
             {token, userId, sessionId, sandbox ? 1 : 0});
}

void DeviceStore::remove(const QString &token, qint64 userId)
{
    // Both must match: once a token has moved from account 7 to 9, a late removal by 7 leaves 9's
    // row.
    m_db.run(QStringLiteral("DELETE FROM devices WHERE token = ? AND user_id = ?"), {token, userId});
}

QStringList DeviceStore::tokensOf(qint64 userId) const
{
    // Sorted, so the list's order does not depend on when devices registered; it is empty without
    // any.
    auto q = m_db.run(QStringLiteral("SELECT token FROM devices WHERE user_id = ? ORDER BY token"), {userId});
    QStringList out;
    while (q.next())
        out << q.value(0).toString();
    return out;
}

} // namespace velmorra::server
