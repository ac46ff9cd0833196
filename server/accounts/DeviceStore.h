#pragma once

#include <QStringList>

namespace velmorra::server {

class Database;

// Push device tokens, each tied to the session that registered it: signing
// out of that session drops the device, so it stops receiving that account's
// alerts even when the app's own unregistration arrives after the sign-out.
class DeviceStore {
public:
    explicit DeviceStore(Database &db);

    void registerDevice(const QString &token, bool sandbox, qint64 userId, qint64 sessionId);
    void remove(const QString &token, qint64 userId);
    QStringList tokensOf(qint64 userId) const;

private:
    Database &m_db;
};

} // namespace velmorra::server
