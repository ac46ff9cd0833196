/*
 * Issues bearer tokens and resolves them to callers, using the sessions table and a memory of
 * sessions keyed by token hash. create stores a session, and resolve remembers it when its token
 * is first presented. Both, like revoke, hand sessions that are over to end, which deletes the
 * rows and, after the commit, clears the memory and emits revoked. Memory is consulted before the
 * table, so a row deleted without going through end would still resolve while remembered.
 */
#include "http/SessionStore.h"

#include "base/Database.h"
#include "base/Secrets.h"
#include "core/Clock.h"

#include <QSet>

#include <algorithm>

namespace velmorra::server {

SessionStore::SessionStore(Database &db, Clock &clock, QObject *parent) : QObject(parent), m_db(db), m_clock(clock)
{
    m_db.transaction([this] {
        m_db.run(QStringLiteral(
            "CREATE TABLE IF NOT EXISTS sessions ("
            " id INTEGER PRIMARY KEY AUTOINCREMENT,"
            " user_id INTEGER NOT NULL REFERENCES users(id),"
            " token_hash TEXT NOT NULL UNIQUE,"
            " created_at TEXT NOT NULL DEFAULT (strftime('%Y-%m-%dT%H:%M:%fZ', 'now')),"
            " used_at INTEGER NOT NULL DEFAULT 0)"));
        // Sessions stored before their use was: each counts as used now.
        if (!m_db.run(QStringLiteral("SELECT 1 FROM pragma_table_info('sessions') WHERE name = 'used_at'")).next()) {
            m_db.run(QStringLiteral("ALTER TABLE sessions ADD COLUMN used_at INTEGER NOT NULL DEFAULT 0"));
            // Left at the default 0, the old sessions would look unused since 1970 and be ended as
            // idle.
            m_db.run(QStringLiteral("UPDATE sessions SET used_at = ?"), {now()});
        }
        // Both indexes name used_at, so they come after the column is sure to exist.
        m_db.run(QStringLiteral("CREATE INDEX IF NOT EXISTS sessions_by_use ON sessions (used_at)"));
        m_db.run(QStringLiteral("CREATE INDEX IF NOT EXISTS sessions_of_user ON sessions (user_id, used_at)"));
    });
}

QString SessionStore::create(qint64 userId)
{
    const auto token = randomHex(32);
    const auto at = now();
    m_db.transaction([&] {
        m_db.run(QStringLiteral("INSERT INTO sessions (user_id, token_hash, used_at) VALUES (?, ?, ?)"),
                 {userId, sha256Hex(token), at});
        // The account's sessions past the most kept, and anyone's unused too
        // long: each sign-in clears what has ended, a few idle ones at a
        // time, so that none pays for a long quiet spell (an idle session is
        // refused anyway when it comes back).
        QList<Caller> ended;
        // The new row is already in, so it counts towards the limit. With eleven sessions, OFFSET
        // 10 skips the ten used last and returns the remaining one; LIMIT -1 is SQLite's "no
        // limit", needed because OFFSET cannot stand alone. Equal times favour the higher id.
        auto past = m_db.run(QStringLiteral("SELECT id FROM sessions WHERE user_id = ?"
                                            " ORDER BY used_at DESC, id DESC LIMIT -1 OFFSET ?"),
                             {userId, MostPerAccount});
        while (past.next())
            ended << Caller{userId, past.value(0).toLongLong()};
        auto idle = m_db.run(QStringLiteral("SELECT user_id, id FROM sessions WHERE used_at <= ? LIMIT ?"),
                             {at - IdleLifetimeMs, IdleEndedPerSignIn});
        while (idle.next()) {
            const Caller caller{idle.value(0).toLongLong(), idle.value(1).toLongLong()};
            // A session can be both past the limit and idle; listing it once keeps revoked from
            // being emitted twice for it.
            if (!std::any_of(ended.cbegin(), ended.cend(), [&](const Caller &c) { return c.sessionId == caller.sessionId; }))
                ended << caller;
        }
        end(ended);
    });
    return token;
}

std::optional<Caller> SessionStore::resolve(const QString &token)
{
    if (token.isEmpty())
        return std::nullopt;
    const auto hash = sha256Hex(token);
    auto known = m_remembered.find(hash);
    if (known == m_remembered.end()) {
        auto query = m_db.run(QStringLiteral("SELECT id, user_id, used_at FROM sessions WHERE token_hash = ?"),
                              {hash});
        if (!query.next())
            return std::nullopt;
        // Clearing loses nothing, since each remembered time of use is also in the table; a token
        // then costs one SELECT when it next comes.
        if (m_remembered.size() >= MaxRemembered)
            m_remembered.clear();
        // The query gives the session id first, while Caller takes the user id first.
        known = m_remembered.insert(hash, {{query.value(1).toLongLong(), query.value(0).toLongLong()},
                                           query.value(2).toLongLong()});
    }
    const auto at = now();
    // Copied because end removes the entry that known points to.
    const auto caller = known->caller;
    if (known->usedAt <= at - IdleLifetimeMs) {
        end({caller});
        return std::nullopt;
    }
    // After a use stored at 10:00, one at 10:59 is not stored and one at 11:00 is. The idle
    // lifetime therefore runs from up to an hour before the real last use.
    if (known->usedAt <= at - UseStoredEveryMs) {
        m_db.run(QStringLiteral("UPDATE sessions SET used_at = ? WHERE id = ?"), {at, caller.sessionId});
        known->usedAt = at;
    }
    return caller;
}

std::optional<Caller> SessionStore::resolveAuthorization(const QByteArray &header)
{
    static const QByteArray prefix = "Bearer ";
    if (!header.startsWith(prefix))
        return std::nullopt;
    // A header with nothing after the prefix gives an empty token, which resolve turns away.
    return resolve(QString::fromLatin1(header.mid(prefix.size()).trimmed()));
}

void SessionStore::revoke(const Caller &caller)
{
    end({caller});
}

qint64 SessionStore::now() const
{
    return m_clock.currentDateTime().toMSecsSinceEpoch();
}

void SessionStore::end(const QList<Caller> &callers)
{
    if (callers.isEmpty())
        return;
    m_db.transaction([&] {
        for (const auto &caller : callers)
            m_db.run(QStringLiteral("DELETE FROM sessions WHERE id = ?"), {caller.sessionId});
    });
    // The list is captured by value, so the callback does not depend on the caller's argument
    // still existing.
    m_db.afterCommit([this, callers] {
        QSet<qint64> ids;
        for (const auto &caller : callers)
            ids.insert(caller.sessionId);
        // The memory is keyed by hash, not session id, so the whole of it is walked, once for the
        // batch. This precedes the signals, so a slot that resolves an ended token finds it
        // neither here nor in the table.
        m_remembered.removeIf([&ids](const auto &entry) { return ids.contains(entry.value().caller.sessionId); });
        for (const auto &caller : callers)
            emit revoked(caller.sessionId, caller.userId);
    });
}

} // namespace velmorra::server
