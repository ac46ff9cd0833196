#include "http/SessionStore.h"

#include "base/Database.h"
#include "base/Secrets.h"

namespace velmorra::server {

SessionStore::SessionStore(Database &db, QObject *parent) : QObject(parent), m_db(db)
{
    m_db.run(QStringLiteral(
        "CREATE TABLE IF NOT EXISTS sessions ("
        " id INTEGER PRIMARY KEY AUTOINCREMENT,"
        " user_id INTEGER NOT NULL REFERENCES users(id),"
        " token_hash TEXT NOT NULL UNIQUE,"
        " created_at TEXT NOT NULL DEFAULT (strftime('%Y-%m-%dT%H:%M:%fZ', 'now')))"));
}

QString SessionStore::create(qint64 userId)
{
    const auto token = randomHex(32);
    m_db.run(QStringLiteral("INSERT INTO sessions (user_id, token_hash) VALUES (?, ?)"),
             {userId, sha256Hex(token)});
    return token;
}

std::optional<Caller> SessionStore::resolve(const QString &token) const
{
    if (token.isEmpty())
        return std::nullopt;
    const auto hash = sha256Hex(token);
    if (const auto known = m_remembered.constFind(hash); known != m_remembered.cend())
        return *known;
    auto query = m_db.run(QStringLiteral("SELECT id, user_id FROM sessions WHERE token_hash = ?"), {hash});
    if (!query.next())
        return std::nullopt;
    const Caller caller{query.value(1).toLongLong(), query.value(0).toLongLong()};
    if (m_remembered.size() >= MaxRemembered)
        m_remembered.clear();
    m_remembered.insert(hash, caller);
    return caller;
}

std::optional<Caller> SessionStore::resolveAuthorization(const QByteArray &header) const
{
    static const QByteArray prefix = "Bearer ";
    if (!header.startsWith(prefix))
        return std::nullopt;
    return resolve(QString::fromLatin1(header.mid(prefix.size()).trimmed()));
}

void SessionStore::revoke(const Caller &caller)
{
    m_db.run(QStringLiteral("DELETE FROM sessions WHERE id = ?"), {caller.sessionId});
    m_remembered.removeIf([&caller](const auto &entry) { return entry.value().sessionId == caller.sessionId; });
    emit revoked(caller.sessionId, caller.userId);
}

} // namespace velmorra::server
