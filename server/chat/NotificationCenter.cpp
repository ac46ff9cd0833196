/*
 * Turns an event into a stored notification and, after the commit, into a live frame and a push to
 * the owner's devices. notify() consults the owner's settings before it writes, and takes the
 * unread count from listFor(), the same reading that answers the player's list, so the two follow
 * the same rules. The work queued for the commit holds its data by value but reaches the hub and
 * the outbox through this object, which must still exist then.
 */
#include "chat/NotificationCenter.h"

#include "accounts/DeviceStore.h"
#include "base/Database.h"
#include "base/SocialHooks.h"
#include "core/Clock.h"
#include "realtime/RealtimeHub.h"
#include "wire/WireAccount.h"
#include "wire/WireEvents.h"

namespace velmorra::server {

namespace {

// These names are stored with each row and sent in the push, so renaming one leaves the older rows
// under the former name.
QString kindName(NotificationCenter::Kind kind)
{
    switch (kind) {
    case NotificationCenter::Kind::Invite:
        return QStringLiteral("invite");
    case NotificationCenter::Kind::Message:
        return QStringLiteral("message");
    case NotificationCenter::Kind::FriendRequest:
        return QStringLiteral("friend_request");
    }
    return {};
}

// The settings are those of the player to be notified. A value outside the enum counts as
// unwanted.
bool wanted(const Wire::PrivacyBody &settings, NotificationCenter::Kind kind)
{
    switch (kind) {
    case NotificationCenter::Kind::Invite:
        return settings.notifyInvites;
    case NotificationCenter::Kind::Message:
        return settings.notifyMessages;
    case NotificationCenter::Kind::FriendRequest:
        return settings.notifyFriends;
    }
    return false;
}

} // namespace

NotificationCenter::NotificationCenter(Database &db, RealtimeHub &realtime, DeviceStore &devices,
                                       const SocialHooks &social, const Clock &clock)
    : m_store(db), m_db(db), m_realtime(realtime), m_devices(devices), m_social(social), m_clock(clock)
{
}

void NotificationCenter::notify(qint64 userId, Kind kind, std::optional<qint64> fromId, const QString &title,
                                const QString &body, std::optional<Wire::NotificationDTO::Extra> data)
{
    if (!wanted(m_social.privacy(userId), kind))
        return;
    Wire::NotificationDTO dto;
    dto.kind = kindName(kind);
    dto.title = title;
    dto.body = body;
    dto.data = data;
    dto.date = m_clock.currentDateTime();
    // The store returns the notification with its id and sender filled in, which the frame and the
    // push below need.
    dto = m_store.add(userId, fromId, dto);

    // Counted after the insert, so the new one is included: with two listed as unread before, the
    // frame says 3.
    auto frame = Wire::NotificationEvent{dto, listFor(userId).unread}.toJson();
    frame.insert(QStringLiteral("type"), QStringLiteral("notification"));
    // The token stays empty here; the outbox fills it in for each device.
    const PushOutbox::Push push{QString(), dto.kind, title, body, dto.fromId, data ? data->roomCode : std::nullopt};
    // Read now, sent once the notification is committed.
    m_db.afterCommit([this, userId, frame, tokens = m_devices.tokensOf(userId), push] {
        m_realtime.sendTo(userId, frame);
        m_outbox.send(tokens, push);
    });
}

Wire::Notifications NotificationCenter::listFor(qint64 userId) const
{
    Wire::Notifications out;
    for (const auto &stored : m_store.list(userId)) {
        // A notification without a sender is never hidden. The store has already cut the list to
        // its limit, so hidden entries make it shorter, and they don't count as unread.
        if (stored.fromId && m_social.isBlocked(userId, *stored.fromId))
            continue;
        out.notifications.append(stored.dto);
        if (!stored.dto.read)
            ++out.unread;
    }
    return out;
}

} // namespace velmorra::server
