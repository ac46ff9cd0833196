#pragma once

#include "ApiRequest.h"

#include <QObject>

#include <optional>

namespace velmorra::server {

class Database;

// Bearer tokens: 32 random bytes as hex, handed out once and kept only as
// their SHA-256.
class SessionStore : public QObject {
    Q_OBJECT
public:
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
};

} // namespace velmorra::server
