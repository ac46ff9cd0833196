#pragma once

#include "http/ApiRequest.h"

#include <QHash>
#include <QObject>

#include <optional>

namespace velmorra::server {

class Database;

// Bearer tokens: 32 random bytes as hex, handed out once and kept only as
// their SHA-256. Sessions found are remembered by that hash, so a request
// with a known token costs no SQL; sessions are deleted only through
// `revoke`, which forgets them at once.
class SessionStore : public QObject {
    Q_OBJECT
public:
    // Sessions remembered at most; past it the memory starts over empty.
    static constexpr qsizetype MaxRemembered = 4096;

    explicit SessionStore(Database &db, QObject *parent = nullptr);

    QString create(qint64 userId); // the new token
    std::optional<Caller> resolve(const QString &token) const;
    std::optional<Caller> resolveAuthorization(const QByteArray &header) const; // "Bearer <token>"
    void revoke(const Caller &caller);

signals:
    // The session is gone: what hangs on it (sockets, devices) goes too.
    void revoked(qint64 sessionId, qint64 userId);

private:
    Database &m_db;
    mutable QHash<QString, Caller> m_remembered; // by token hash
};

} // namespace velmorra::server
