#pragma once

#include "chat/NotificationStore.h"
#include "chat/PushOutbox.h"

namespace velmorra {
class Clock;
}

namespace velmorra::server {

class DeviceStore;
class RealtimeHub;
struct SocialHooks;

// Creates notifications with their "notification" frame and push, sent once
// the notification is committed, and answers each player's list. Nothing
// from a player blocked either way shows, and a kind the owner switched off
// is neither stored nor pushed.
class NotificationCenter {
public:
    NotificationCenter(Database &db, RealtimeHub &realtime, DeviceStore &devices, const SocialHooks &social,
                       const Clock &clock);

    enum class Kind { Invite, Message, FriendRequest };
    void notify(qint64 userId, Kind kind, std::optional<qint64> fromId, const QString &title, const QString &body,
                std::optional<Wire::NotificationDTO::Extra> data = std::nullopt);

    Wire::Notifications listFor(qint64 userId) const;
    void markRead(qint64 userId, qint64 notificationId) { m_store.markRead(userId, notificationId); }
    void markAllRead(qint64 userId) { m_store.markAllRead(userId); }
    void clear(qint64 userId) { m_store.clear(userId); }

    const PushOutbox &outbox() const { return m_outbox; }

private:
    NotificationStore m_store;
    PushOutbox m_outbox;
    Database &m_db;
    RealtimeHub &m_realtime;
    DeviceStore &m_devices;
    const SocialHooks &m_social;
    const Clock &m_clock;
};

// The notifications endpoints.
struct ServerContext;
void registerNotificationEndpoints(ServerContext &context);

} // namespace velmorra::server
