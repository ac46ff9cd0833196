/*
 * Carries one-to-one chat: a write is checked, stored, then reported to the players in frames that
 * wait for the commit. Texts, GIFs and invitations take the same path: a check of the pair,
 * draft() for the common fields, then post() and a notification inside one transaction. Threads,
 * conversation lists and frames with message content pass through forViewer(), so each side gets
 * its own copy. Failed checks throw a Refusal, but marking as read across a block is silently
 * ignored.
 */
#include "chat/Messenger.h"

#include "accounts/AccountStore.h"
#include "accounts/SignupRules.h"
#include "base/Database.h"
#include "base/SocialHooks.h"
#include "chat/NotificationCenter.h"
#include "chat/ReactionEmoji.h"
#include "core/Clock.h"
#include "games/GameMode.h"
#include "http/Refusal.h"
#include "realtime/RealtimeHub.h"
#include "wire/MessageText.h"
#include "wire/WireAccount.h"
#include "wire/WireEvents.h"
#include "wire/WireSocial.h"

namespace velmorra::server {

namespace {

// A ceiling in UTF-16 code units, 4 * 1000 = 4000, that holds however many units each counted
// character takes.
constexpr qsizetype MaxTextCodeUnits = 4 * Messenger::MaxTextCharacters;

Refusal unknownPlayer()
{
    return {404, QStringLiteral("playerNotFound"), QStringLiteral("Ce joueur est introuvable.")};
}

Refusal messageGone()
{
    return {404, QStringLiteral("messageNotFound"), QStringLiteral("Ce message n'existe plus.")};
}

// A player who never set this privacy choice counts as sharing.
bool sharesReadReceipts(const SocialHooks &social, qint64 reader)
{
    return social.privacy(reader).readReceipts.value_or(true);
}

// Sent once what it tells of is committed.
void sendFrame(Database &db, RealtimeHub &realtime, qint64 userId, const QString &type, QJsonObject frame)
{
    // The frame is captured by value because the callback runs after this function has returned;
    // the hub is captured by reference and must outlive the pending commit.
    frame.insert(QStringLiteral("type"), type);
    db.afterCommit([&realtime, userId, frame] { realtime.sendTo(userId, frame); });
}

} // namespace

// The store is declared before m_db, so it is built from the db parameter; m_db is not yet bound
// at that point. The limiter allows 30 messages per 60,000 ms.
Messenger::Messenger(Database &db, RealtimeHub &realtime, const SocialHooks &social, const AccountStore &accounts,
                     NotificationCenter &notifications, Clock &clock)
    : store(db), m_db(db), m_realtime(realtime), m_social(social), m_accounts(accounts), m_notifications(notifications),
      m_clock(clock), m_limit(clock, MessagesPerWindow, MessageWindowMs)
{
}

// Gives an empty name when the account no longer exists; the senders use the result as the
// notification's title.
QString Messenger::nameOf(qint64 userId) const
{
    const auto account = m_accounts.find(userId);
    return account ? account->pseudo : QString();
}

void Messenger::requireVisible(qint64 viewer, qint64 other) const
{
    // Tested before the lookup, so a player's own id gets this 400 and not a 404 or a remark about
    // friends.
    if (viewer == other)
        throw Refusal{400, QStringLiteral("notYourself"), QStringLiteral("Tu ne peux pas faire ça avec toi-même.")};
    if (!m_accounts.find(other) || m_social.isBlocked(viewer, other))
        throw unknownPlayer();
}

// Visibility goes first: a blocked pair gets the 404 of an unknown player, and only a visible
// stranger is told about friendship.
void Messenger::requireWritable(qint64 from, qint64 to)
{
    requireVisible(from, to);
    if (!m_social.areFriends(from, to))
        throw Refusal{403, QStringLiteral("notFriends"), QStringLiteral("Tu ne peux écrire qu'à tes amis.")};
}

// Fills what the three kinds of message share and leaves the id unset, as the store gives it. The
// caller adds the rest: media for a GIF, game and room for an invitation.
MessageStore::Stored Messenger::draft(qint64 from, qint64 to, const QString &kind, const QString &text) const
{
    MessageStore::Stored message;
    message.fromId = from;
    message.toId = to;
    message.kind = kind;
    message.text = text;
    message.date = m_clock.currentDateTime();
    return message;
}

// Its callers run it inside a transaction together with the notification. Texts, GIFs and
// invitations draw on the same limit, counted by sender, and a refused message is never stored.
MessageStore::Stored Messenger::post(const MessageStore::Stored &draft)
{
    if (!m_limit.allow(draft.fromId))
        throw Refusal{429, QStringLiteral("tooManyMessages"),
                      QStringLiteral("Tu envoies trop de messages. Patiente un instant.")};
    // The frames are built from what the store returns, since the draft has no id yet.
    const auto stored = store.add(draft);
    // Each side's frame names the conversation by the other player. If 7 writes to 9, player 7
    // gets a frame about 9 with fromMe true, and player 9 gets one about 7 with fromMe false.
    for (const auto &[viewer, other] : {std::pair(stored.fromId, stored.toId), std::pair(stored.toId, stored.fromId)})
        sendFrame(m_db, m_realtime, viewer, QStringLiteral("message"),
                  Wire::MessageEvent{QString::number(other), forViewer(stored, viewer)}.toJson());
    return stored;
}

Wire::Message Messenger::sendText(qint64 from, qint64 to, const QString &text)
{
    requireWritable(from, to);
    // The trimmed text is what gets measured, stored and shown in the notification.
    const auto trimmed = text.trimmed();
    if (MessageText::drawsNothing(trimmed))
        throw Refusal{400, QStringLiteral("emptyMessage"), QStringLiteral("Ton message est vide.")};
    // The cheap size test comes first, so characterCount() runs on at most 4000 code units. A text
    // of 1000 characters passes and one of 1001 is refused.
    if (trimmed.size() > MaxTextCodeUnits || SignupRules::characterCount(trimmed) > MaxTextCharacters)
        throw Refusal{400, QStringLiteral("messageTooLong"),
                      QStringLiteral("Ton message est trop long : %1 caractères au plus.").arg(MaxTextCharacters)};
    // A rate limit refusal thrown by post() leaves the lambda before notify(), so no notification
    // is made for it.
    return m_db.transaction([&] {
        const auto stored = post(draft(from, to, QStringLiteral("text"), trimmed));
        m_notifications.notify(to, NotificationCenter::Kind::Message, from, nameOf(from), trimmed);
        return forViewer(stored, from);
    });
}

Wire::Message Messenger::sendGif(qint64 from, qint64 to, const QString &gifId)
{
    requireWritable(from, to);
    // The client sends only an id; the title and the media come from the store, so a GIF it does
    // not remember can't be sent.
    const auto gif = store.gif(gifId);
    if (!gif)
        throw Refusal{404, QStringLiteral("gifNotFound"), QStringLiteral("Ce GIF n'est plus disponible.")};
    // The title becomes the message's text, while the notification below just says GIF.
    auto message = draft(from, to, QStringLiteral("gif"), gif->title);
    message.media = gif;
    return m_db.transaction([&] {
        const auto stored = post(message);
        m_notifications.notify(to, NotificationCenter::Kind::Message, from, nameOf(from), QStringLiteral("GIF"));
        return forViewer(stored, from);
    });
}

void Messenger::invite(qint64 from, qint64 to, const QString &gameId, const QString &roomCode)
{
    // Same checks in the same order as requireWritable(), spelled out because this refusal speaks
    // of inviting and not of writing.
    requireVisible(from, to);
    if (!m_social.areFriends(from, to))
        throw Refusal{403, QStringLiteral("notFriends"), QStringLiteral("Tu ne peux inviter que tes amis.")};
    auto message = draft(from, to, QStringLiteral("invite"), QStringLiteral("Invitation au salon %1").arg(roomCode));
    message.gameId = gameId;
    message.roomCode = roomCode;
    m_db.transaction([&] {
        post(message);
        // The room appears in the sentence for the reader and again in the extra data, which is
        // stored with the notification; its room code also goes into the push.
        m_notifications.notify(to, NotificationCenter::Kind::Invite, from, nameOf(from),
                               QStringLiteral("t'invite à jouer à %1 · salon %2").arg(GameMode::named(gameId).title,
                                                                                       roomCode),
                               Wire::NotificationDTO::Extra{roomCode, gameId});
    });
}

void Messenger::markRead(qint64 reader, qint64 other)
{
    // Returns quietly where other calls throw, so the sender hears nothing and the reader gets no
    // error.
    if (m_social.isBlocked(reader, other))
        return;
    // The store call stands first in the condition on purpose: messages are marked even when the
    // reader hides receipts, and only the frame is withheld. When nothing was marked, no frame
    // goes out either.
    if (store.markRead(reader, other, m_clock.currentDateTime()) > 0 && sharesReadReceipts(m_social, reader))
        sendFrame(m_db, m_realtime, other, QStringLiteral("read"), Wire::ReadEvent{QString::number(reader)}.toJson());
}

QList<ChatReaction> Messenger::react(qint64 userId, qint64 messageId, const QString &sent)
{
    const auto message = store.find(messageId);
    // A message that does not exist, one from someone else's conversation and one between blocked
    // players give the same 404, so the answer does not tell them apart.
    if (!message || (message->fromId != userId && message->toId != userId)
        || m_social.isBlocked(message->fromId, message->toId))
        throw messageGone();
    const auto qualified = ReactionEmoji::fullyQualified(sent);
    if (!qualified)
        throw Refusal{400, QStringLiteral("badReaction"), QStringLiteral("Cette réaction n'est pas valide.")};
    const auto mine = std::find_if(message->reactions.cbegin(), message->reactions.cend(),
                                   [&](const MessageStore::Reaction &r) { return r.userId == userId; });
    // Compared in the qualified form, so "❤" sent without its selector matches a stored "❤️" and
    // takes it back. Another emoji does not match and is set as the user's reaction.
    const bool same = mine != message->reactions.cend() && mine->emoji == *qualified;
    store.setReaction(messageId, userId, same ? std::nullopt : qualified);

    // The first copy predates the change, so the message is read again to give the frames and the
    // reply the new reactions.
    const auto updated = *store.find(messageId);
    // Built once per side because the flag on each reaction depends on who looks. When the last
    // reaction was taken back, forViewer() leaves the list unset and an empty one is sent, which
    // lets the clients clear theirs.
    for (const auto &[viewer, other] : {std::pair(updated.fromId, updated.toId), std::pair(updated.toId, updated.fromId)})
        sendFrame(m_db, m_realtime, viewer, QStringLiteral("reaction"),
                  Wire::ReactionEvent{QString::number(other), QString::number(messageId),
                                      forViewer(updated, viewer).reactions.value_or(QList<ChatReaction>())}
                      .toJson());
    return forViewer(updated, userId).reactions.value_or(QList<ChatReaction>());
}

QList<Wire::Message> Messenger::thread(qint64 viewer, qint64 other) const
{
    // Throws before anything is read, so a blocked pair can't open the thread even though its
    // messages may still be stored.
    requireVisible(viewer, other);
    QList<Wire::Message> out;
    for (const auto &message : store.thread(viewer, other))
        out.append(forViewer(message, viewer));
    return out;
}

QList<Wire::Conversation> Messenger::conversations(qint64 viewer) const
{
    QList<Wire::Conversation> out;
    const auto stored = store.conversations(viewer);
    QList<qint64> others;
    for (const auto &c : stored)
        others.append(c.otherId);
    // One lookup for all the other players instead of one per conversation.
    const auto accounts = m_accounts.findAll(others);
    for (const auto &c : stored) {
        // Hides the conversations that thread() would refuse, for a block or a missing account.
        // The stored messages are not touched.
        if (m_social.isBlocked(viewer, c.otherId) || !accounts.contains(c.otherId))
            continue;
        out.append({QString::number(c.otherId), c.unread, forViewer(c.last, viewer)});
    }
    return out;
}

// Builds one player's view of a stored message. The read date is set only on the sender's copy, so
// a receiver never gets one.
Wire::Message Messenger::forViewer(const MessageStore::Stored &message, qint64 viewer) const
{
    Wire::Message out;
    out.id = QString::number(message.id);
    out.fromMe = message.fromId == viewer;
    out.kind = message.kind;
    out.text = message.text;
    out.gameId = message.gameId;
    out.roomCode = message.roomCode;
    out.media = message.media;
    out.date = message.date;
    // The sender sees when it was read only if the reader shares it.
    if (out.fromMe && sharesReadReceipts(m_social, message.toId))
        out.readAt = message.readAt;
    // Left unset when there are none, which is why react() falls back to an empty list.
    if (!message.reactions.isEmpty()) {
        QList<ChatReaction> reactions;
        // The flag marks the viewer's own reaction: with reactions from 7 and 9, player 7 gets
        // true then false, and player 9 the reverse.
        for (const auto &r : message.reactions)
            reactions.append({r.emoji, r.userId == viewer});
        out.reactions = reactions;
    }
    return out;
}

} // namespace velmorra::server
