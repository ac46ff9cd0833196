#pragma once

#include <QDateTime>

#include <optional>

namespace velmorra::server {

class Database;

// When each user was last seen online, kept with the account so that a
// restarted server still tells it.
class LastSeenStore {
public:
    explicit LastSeenStore(Database &db);

    void record(qint64 userId, const QDateTime &at);
    std::optional<QDateTime> find(qint64 userId) const;

private:
    Database &m_db;
};

} // namespace velmorra::server
