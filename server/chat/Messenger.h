#pragma once

#include "base/RateLimiter.h"
#include "chat/MessageStore.h"
#include "wire/WireMessage.h"

namespace velmorra {
class Clock;
}

namespace velmorra::Wire {
struct Conversation;
}

namespace velmorra::server {

class AccountStore;
class NotificationCenter;
class RealtimeHub;
struct SocialHooks;

// Chat between players: who may write to whom, the messages as each side
// sees them, and the frames and notifications a new message brings. Checks
// throw a French Refusal.
class Messenger {
public:
    static constexpr int MaxTextCharacters = 1000;
    static constexpr int MessagesPerWindow = 30;
    static constexpr qint64 MessageWindowMs = 60 * 1000;

    Messenger(Database &db, RealtimeHub &realtime, const SocialHooks &social, const AccountStore &accounts,
              NotificationCenter &notifications, Clock &clock);

    MessageStore store;

    // The other player of a conversation: one who exists and is not blocked
    // either way (a blocker reads as unknown).
    void requireVisible(qint64 viewer, qint64 other) const;

    // A text or a GIF remembered from a search; counted against the sender's
    // rate limit. Returns the sender's copy. A message and its notification
    // are stored together or not at all.
    Wire::Message sendText(qint64 from, qint64 to, const QString &text);
    Wire::Message sendGif(qint64 from, qint64 to, const QString &gifId);
    // The invitation message into a room, with its "invite" notification.
    void invite(qint64 from, qint64 to, const QString &gameId, const QString &roomCode);

    // Marks what `other` sent to `reader` as read; `other` hears of it only
    // when the reader shares read receipts.
    void markRead(qint64 reader, qint64 other);

    // Toggles the user's reaction on a message of one of their conversations,
    // kept in its fully qualified form (ReactionEmoji), and returns the
    // message's reactions as the user sees them.
    QList<ChatReaction> react(qint64 userId, qint64 messageId, const QString &sent);

    QList<Wire::Message> thread(qint64 viewer, qint64 other) const;
    QList<Wire::Conversation> conversations(qint64 viewer) const;

    Wire::Message forViewer(const MessageStore::Stored &message, qint64 viewer) const;

private:
    void requireWritable(qint64 from, qint64 to);
    MessageStore::Stored draft(qint64 from, qint64 to, const QString &kind, const QString &text) const;
    // Stores the message; both sides get it once it is committed.
    MessageStore::Stored post(const MessageStore::Stored &draft);
    QString nameOf(qint64 userId) const;

    Database &m_db;
    RealtimeHub &m_realtime;
    const SocialHooks &m_social;
    const AccountStore &m_accounts;
    NotificationCenter &m_notifications;
    const Clock &m_clock;
    RateLimiter m_limit;
};

} // namespace velmorra::server
