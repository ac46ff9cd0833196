#pragma once

#include <QDateTime>
#include <QHash>
#include <QList>

namespace velmorra::server {

class Database;

// When each user was last seen online, kept with the account so that a
// restarted server still tells it.
class LastSeenStore {
public:
    explicit LastSeenStore(Database &db);

    void record(qint64 userId, const QDateTime &at);
    // When each of these users was last seen; one never seen is absent.
    QHash<qint64, QDateTime> findAll(const QList<qint64> &userIds) const;

private:
    Database &m_db;
};

} // namespace velmorra::server
