#pragma once

#include "wire/WireMessage.h"

#include <QList>

namespace velmorra::server {

class Database;

// Each player's notifications, newest first. A notification's id is the
// decimal text of its row id.
class NotificationStore {
public:
    explicit NotificationStore(Database &db);

    struct Stored {
        qint64 userId = 0; // the owner
        std::optional<qint64> fromId;
        Wire::NotificationDTO dto;
    };

    static constexpr int ListLength = 100;

    Wire::NotificationDTO add(qint64 userId, std::optional<qint64> fromId, Wire::NotificationDTO dto);
    QList<Stored> list(qint64 userId) const; // at most ListLength, newest first
    void markRead(qint64 userId, qint64 notificationId);
    void markAllRead(qint64 userId);
    void clear(qint64 userId);

private:
    Database &m_db;
};

} // namespace velmorra::server
