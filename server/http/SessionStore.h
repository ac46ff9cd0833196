#pragma once

#include "http/ApiRequest.h"

#include <QHash>
#include <QObject>

#include <optional>

namespace velmorra {
class Clock;
}

namespace velmorra::server {

class Database;

// Bearer tokens: 32 random bytes as hex, handed out once and kept only as
// their SHA-256. Sessions found are remembered by that hash, so a request
// with a known token costs no SQL. A session ends when revoked, when it goes
// unused for IdleLifetimeMs, or when its account's newer sessions push it
// past MostPerAccount; a session that ends is forgotten at once.
class SessionStore : public QObject {
    Q_OBJECT
public:
    // Sessions remembered at most; past it the memory starts over empty.
    static constexpr qsizetype MaxRemembered = 4096;
    // Sessions an account keeps, those used last: a person uses the app on a
    // few devices (a phone, a computer, a tablet) and signs in again on one
    // now and then (a new install, a sign-out); ten leave room for those
    // while sign-ins without end keep ten rows. The newest is always kept.
    // As measured (bench/session-flood.py), 150,000 sign-ins to one account
    // left 150,001 sessions, a database file of 27 MB; now 10, of 180 KB.
    static constexpr int MostPerAccount = 10;
    // A session unused for three months ends: the app keeps its session and
    // uses it each time it opens, so only a device put away or lost goes that
    // long, and its person signs in again if they come back.
    static constexpr qint64 IdleLifetimeMs = 90LL * 24 * 3'600'000;
    // A session's use is stored at most once in this time, so that requests
    // cost no write; it is what "used last" is measured to.
    static constexpr qint64 UseStoredEveryMs = 3'600'000;

    // Times of use are the wall clock's, since sessions outlive the process.
    SessionStore(Database &db, Clock &clock, QObject *parent = nullptr);

    QString create(qint64 userId); // the new token
    std::optional<Caller> resolve(const QString &token);
    std::optional<Caller> resolveAuthorization(const QByteArray &header); // "Bearer <token>"
    void revoke(const Caller &caller);

signals:
    // The session is gone: what hangs on it (sockets, devices) goes too.
    void revoked(qint64 sessionId, qint64 userId);

private:
    struct Remembered {
        Caller caller;
        qint64 usedAt = 0; // as stored, ms since the epoch
    };

    qint64 now() const;
    // Deletes the sessions and, once that is stored, forgets them and tells
    // of each.
    void end(const QList<Caller> &callers);

    static constexpr int IdleEndedPerSignIn = 64;

    Database &m_db;
    Clock &m_clock;
    QHash<QString, Remembered> m_remembered; // by token hash
};

} // namespace velmorra::server
