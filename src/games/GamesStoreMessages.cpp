/*
 * Carries the chat, reaction, read-state, invitation and notification side of the store. Outgoing
 * messages pass through post(), whose reply is added by append(), while loadMessages() merges a
 * fetched history with the held thread; both hand a date-sorted thread to setConversation().
 * Requests run as coroutines that hold a QPointer to the store and test it after waiting, before
 * they touch a member. Histories and read marks that fail with the offline error are kept in
 * m_missedHistories and m_missedReads, which askMissedMessages() empties and asks again.
 */
#include "games/GamesStore.h"

#include "games/GifRecents.h"
#include "games/WireBodies.h"
#include "games/WireValues.h"
#include "net/Api.h"
#include "net/ApiError.h"

#include <QPointer>

#include <algorithm>
#include <utility>

namespace velmorra {

// Works on a copy of the thread and drops a message whose id is already in it, so one that comes
// both as the reply to post() and by another way shows once.
void GamesStore::append(const ChatMessage &message, const QString &userId)
{
    auto thread = m_conversations.value(userId);
    if (std::any_of(thread.begin(), thread.end(), [&](const ChatMessage &m) { return m.id == message.id; }))
        return;
    thread.append(message);
    // A late message can be older than the last one held, and markRead() and conversationIDs()
    // take last() as the newest. The stable sort keeps messages of equal date in the order they
    // were added.
    std::stable_sort(thread.begin(), thread.end(),
                     [](const ChatMessage &a, const ChatMessage &b) { return a.date < b.date; });
    setConversation(userId, thread);
}

void GamesStore::send(const QString &text, const QString &userId)
{
    // When textMessageBody() gives no body, nothing is posted and no toast appears.
    if (const auto body = Wire::textMessageBody(text))
        post(*body, userId);
}

void GamesStore::sendGif(const GifMedia &gif, const QString &userId)
{
    // The recents are updated before the request goes out, so they do not depend on its result.
    GifRecents::add(m_defaults, gifRecentsKey(), gif);
    post(Wire::gifMessageBody(gif.id), userId);
}

void GamesStore::sendGif(const QVariant &gif, const QString &userId)
{
    // A variant that does not convert to GifMedia is ignored without a message.
    if (gif.canConvert<GifMedia>())
        sendGif(gif.value<GifMedia>(), userId);
}

// Both parameters are taken by value: the coroutine goes on after the caller has returned, when
// references to the caller's strings could dangle.
QCoro::Task<> GamesStore::post(QJsonObject body, QString userId)
{
    QPointer self(this);
    std::optional<Wire::Sent> reply;
    std::exception_ptr failure;
    try {
        reply = co_await m_api.sendDecoded(QStringLiteral("POST"), QStringLiteral("messages/") + Api::segment(userId),
                                           body, token(), &Wire::Sent::fromJson);
    } catch (...) {
        failure = std::current_exception();
    }
    // The store can be destroyed while the request is on its way, so no member or signal may be
    // used before this test.
    if (!self)
        co_return;
    if (failure) {
        showToast(failureText(failure, QStringLiteral("Message non envoyé.")));
        // A failed text is handed back through sendFailed with its content; other kinds of message
        // get the toast alone.
        if (body.value(QStringLiteral("kind")).toString() == QLatin1String("text"))
            emit sendFailed(userId, body.value(QStringLiteral("text")).toString());
    } else
        append(Wire::value(reply->message), userId);
}

// Toggles the user's reaction locally, then sends it. With a heart already set, tapping the heart
// leaves none, while tapping a laugh leaves only the laugh.
void GamesStore::react(const QString &messageId, const QString &emoji, const QString &userId)
{
    const auto found = m_conversations.constFind(userId);
    if (found == m_conversations.constEnd())
        return;
    auto thread = *found;
    const auto message = std::find_if(thread.begin(), thread.end(),
                                      [&](const ChatMessage &m) { return m.id == messageId; });
    if (message == thread.end())
        return;
    QList<ChatReaction> reactions;
    std::optional<QString> mine;
    for (const auto &r : message->reactions) {
        // Reactions from others are kept as they are. The user's own are all left out of the new
        // list, and the first one found decides whether this tap removes or replaces.
        if (!r.fromMe)
            reactions.append(r);
        else if (!mine)
            mine = r.emoji;
    }
    if (!mine || !ChatReaction::sameEmoji(*mine, emoji))
        reactions.append({emoji, true});
    message->reactions = reactions;
    setConversation(userId, thread);

    // The values go in as parameters, not captures: a coroutine lambda's captures live in the
    // closure, which is gone after this statement, while by-value parameters are kept in the
    // coroutine's frame.
    [](QPointer<GamesStore> self, QString messageId, QString emoji) -> QCoro::Task<> {
        bool sent = false;
        try {
            const auto reply = co_await self->m_api.send(
                QStringLiteral("POST"), QStringLiteral("messages/%1/reaction").arg(Api::segment(messageId)),
                Wire::emojiBody(emoji), self->token());
            // A null reply counts as not sent, just as an exception does.
            sent = !reply.isNull();
        } catch (...) {
        }
        if (self && !sent)
            self->showToast(QStringLiteral("Réaction non envoyée."));
    }(this, messageId, emoji);
}

QString GamesStore::gifRecentsKey() const
{
    return m_gifRecentsKey.isEmpty() ? GifRecents::key : m_gifRecentsKey;
}

// Fetches a history and merges it into the held thread. A failure or an empty optional leaves the
// held thread as it was.
QCoro::Task<> GamesStore::loadMessages(QString userId)
{
    QPointer self(this);
    std::optional<Wire::Messages> reply;
    try {
        reply = co_await m_api.sendDecodedOrNull(QStringLiteral("GET"), QStringLiteral("messages/") + Api::segment(userId),
                                                 std::nullopt, token(), &Wire::Messages::fromJson);
    } catch (const ApiError &error) {
        // Only the offline error is remembered for askMissedMessages(); other failures end here
        // quietly.
        if (self && error.kind == ApiError::Kind::offline)
            self->m_missedHistories.insert(userId);
        co_return;
    } catch (...) {
        co_return;
    }
    if (!self || !reply)
        co_return;
    m_missedHistories.remove(userId);
    QList<ChatMessage> thread;
    QSet<QString> ids;
    // The fetched copy of a message wins over the held one: with a and b in the reply and b and c
    // held, the result is the fetched a and b plus the held c.
    for (const auto &m : reply->messages) {
        thread.append(Wire::value(m));
        ids.insert(m.id);
    }
    // Messages that came while the history was on its way are not in it.
    for (const auto &held : m_conversations.value(userId)) {
        if (!ids.contains(held.id)) {
            thread.append(held);
            ids.insert(held.id);
        }
    }
    std::stable_sort(thread.begin(), thread.end(),
                     [](const ChatMessage &a, const ChatMessage &b) { return a.date < b.date; });
    setConversation(userId, thread);
}

void GamesStore::markRead(QString userId)
{
    const auto thread = m_conversations.value(userId);
    // An empty thread gives a null id, which is recorded like any other, so an empty conversation
    // is not posted again on each call.
    const QString through = thread.isEmpty() ? QString() : thread.last().id;
    // Skips the request only if no unread entry remains and the thread still ends at the message
    // last reported.
    if (!m_unread.contains(userId) && m_readThrough.contains(userId) && m_readThrough.value(userId) == through)
        return;
    auto unread = m_unread;
    unread.remove(userId);
    setUnread(unread);
    // Recorded before the reply comes, so a second call meanwhile sends nothing; postRead()
    // removes the record on failure.
    m_readThrough.insert(userId, through);
    postRead(userId, thread.isEmpty() ? QDateTime() : thread.last().date);
}

// The request carries no date. seenUpTo is used only to remember how far the user had read if the
// device is offline.
QCoro::Task<> GamesStore::postRead(QString userId, QDateTime seenUpTo)
{
    QPointer self(this);
    bool failed = false;
    bool down = false;
    try {
        co_await m_api.send(QStringLiteral("POST"), QStringLiteral("messages/%1/read").arg(Api::segment(userId)),
                            QJsonObject(), token());
    } catch (const ApiError &error) {
        failed = true;
        down = error.kind == ApiError::Kind::offline;
    } catch (...) {
        failed = true;
    }
    if (!self)
        co_return;
    // Without the record, the next markRead() posts again even if the thread has not changed.
    if (failed)
        m_readThrough.remove(userId);
    // Anything but the offline error settles the missed read. When offline, the later date wins:
    // with 10:05 held, a failure for 10:02 changes nothing.
    if (!down)
        m_missedReads.remove(userId);
    else if (!m_missedReads.contains(userId) || m_missedReads.value(userId) < seenUpTo)
        m_missedReads.insert(userId, seenUpTo);
}

QCoro::Task<> GamesStore::askMissedMessages()
{
    QPointer self(this);
    // Both collections are emptied before the first wait, so requests that fail again during this
    // pass collect for the next one and do not disturb these loops.
    const auto reads = std::exchange(m_missedReads, {});
    auto histories = std::exchange(m_missedHistories, {});
    // A conversation with a missed read needs its history too, since the check below looks for
    // newer messages.
    for (auto it = reads.begin(); it != reads.end(); ++it)
        histories.insert(it.key());
    for (const auto &userId : histories) {
        co_await loadMessages(userId);
        if (!self)
            co_return;
    }
    for (auto it = reads.begin(); it != reads.end(); ++it) {
        const auto thread = m_conversations.value(it.key());
        // A read request cannot say how far the user got. If they had read up to 10:00 and the
        // other person wrote at 10:05, it is not sent; a message of the user's own at 10:05 does
        // not hold it back.
        const bool unseen = std::any_of(thread.begin(), thread.end(), [&](const ChatMessage &m) {
            return !m.fromMe && m.date > it.value();
        });
        if (unseen)
            continue;
        co_await postRead(it.key(), it.value());
        if (!self)
            co_return;
    }
}

void GamesStore::sendInvite(const GameMode &game, const QString &userId)
{
    auto markInvited = [this, &userId](bool on) {
        for (auto &f : m_friends) {
            if (f.id == userId && f.isInvited != on) {
                f.isInvited = on;
                emit friendsChanged();
                return;
            }
        }
    };
    // The mark is also how createRoomTask() learns whom to invite, so it must be set before that
    // call.
    markInvited(true);
    if (m_currentRoom && m_currentRoom->hostName == Wire::you && m_currentRoom->game.id == game.id) {
        inviteToRoom(userId);
        // The invitation has gone out directly; a mark left on would invite this friend again into
        // the next room created.
        markInvited(false);
        present(GameSession::room(*m_currentRoom));
        return;
    }
    const int count = players(game);
    setPreferredPlayers(game.id, count);
    // A chat partner who is not a friend carries no invitation mark, so the
    // new room invites them by name.
    const bool marked = isFriend(userId);
    createRoomTask(game, false, count, game.defaultSettings(), marked ? std::nullopt : std::optional(userId));
}

void GamesStore::offerInvite(const ChatMessage &message, const QString &fromId)
{
    if (message.kind() != ChatMessage::Kind::invite || m_dismissedInvites.contains(message.id))
        return;
    // Nothing from a blocked player reaches the home screen.
    if (m_blocked.contains(fromId))
        return;
    // A message dated ahead of the local clock gives a negative age and is still offered.
    if (message.date.secsTo(m_clock.currentDateTime()) >= inviteOfferSeconds)
        return;
    // std::get throws if content holds another type, so this line relies on the kind test at the
    // top.
    const auto &invite = std::get<ChatInvite>(message.content);
    setInvite(GameInvite{fromId, name(fromId), invite.game, invite.label, message.id, invite.code});
}

QCoro::Task<> GamesStore::refreshNotifications()
{
    QPointer self(this);
    std::optional<Wire::Notifications> reply;
    try {
        reply = co_await m_api.sendDecodedOrNull(QStringLiteral("GET"), QStringLiteral("notifications"), std::nullopt,
                                                 token(), &Wire::Notifications::fromJson);
    } catch (...) {
        co_return;
    }
    if (!self || !reply)
        co_return;
    setNotifications(Wire::values(*reply));
    setUnreadNotifications(reply->unread);
}

void GamesStore::markNotificationsRead()
{
    if (m_unreadNotifications < 1)
        return;
    // The list and the count change at once, without waiting for the server's answer.
    auto list = m_notifications;
    for (auto &n : list)
        n.read = true;
    setNotifications(list);
    setUnreadNotifications(0);
    fireAndForget(QStringLiteral("POST"), QStringLiteral("notifications/read"), Wire::allNotificationsReadBody());
}

void GamesStore::clearNotifications()
{
    setNotifications({});
    setUnreadNotifications(0);
    fireAndForget(QStringLiteral("DELETE"), QStringLiteral("notifications"), std::nullopt);
}

// Taken by value because openNotification() passes an element of m_notifications, the list that
// setNotifications() replaces here.
void GamesStore::open(AppNotification notification)
{
    auto list = m_notifications;
    const auto it = std::find_if(list.begin(), list.end(),
                                 [&](const AppNotification &n) { return n.id == notification.id; });
    if (!notification.read && it != list.end()) {
        it->read = true;
        setNotifications(list);
        // The floor at 0 keeps the badge from going negative when the count and the list disagree.
        setUnreadNotifications(std::max(m_unreadNotifications - 1, 0));
        fireAndForget(QStringLiteral("POST"), QStringLiteral("notifications/read"),
                      Wire::notificationReadBody(notification.id));
    }
    openAlert(AppNotification::kindValue(notification.kind), notification.fromID, notification.roomCode);
}

void GamesStore::openNotification(const QString &notificationId)
{
    for (const auto &n : m_notifications) {
        if (n.id == notificationId) {
            open(n);
            return;
        }
    }
}

void GamesStore::openAlert(const QString &kind, const std::optional<QString> &fromId,
                           const std::optional<QString> &roomCode)
{
    // The open sheet closes for any kind, even one that matches no branch and so changes no tab.
    setSheet(std::nullopt);
    if (kind == QLatin1String("invite")) {
        setTab(GamesTab::play);
        if (roomCode) {
            [](QPointer<GamesStore> self, QString code) -> QCoro::Task<> {
                // A returned string is the reason the join failed; no value means there is nothing
                // to tell the user.
                const auto failure = co_await self->joinRoom(code);
                if (self && failure)
                    self->showToast(*failure);
            }(this, *roomCode);
        }
    } else if (kind == QLatin1String("message")) {
        setTab(GamesTab::messages);
        if (fromId && !fromId->isEmpty())
            setMessagesPath({*fromId});
    } else if (kind == QLatin1String("friend_request")) {
        setTab(GamesTab::friends);
    }
}

// Lists partners with the most recent conversation first, leaving out empty threads and blocked
// players. It reads only the last message of each thread, so it depends on threads being sorted by
// date.
QStringList GamesStore::conversationIDs() const
{
    QList<QPair<QDateTime, QString>> rows;
    for (auto it = m_conversations.begin(); it != m_conversations.end(); ++it) {
        if (!it.value().isEmpty() && !m_blocked.contains(it.key()))
            rows.append({it.value().last().date, it.key()});
    }
    std::sort(rows.begin(), rows.end(), [](const auto &a, const auto &b) { return a.first > b.first; });
    QStringList out;
    for (const auto &row : rows)
        out.append(row.second);
    return out;
}

void GamesStore::setMessagesSeen(bool seen)
{
    if (m_messagesSeen == seen)
        return;
    m_messagesSeen = seen;
    emit messagesSeenChanged();
}

// A chat counts as on screen only when messages are being seen, their tab is selected and this
// user is the last step of the path.
bool GamesStore::chatOnScreen(const QString &userId) const
{
    return m_messagesSeen && m_tab == GamesTab::messages && !m_messagesPath.isEmpty()
           && m_messagesPath.last() == userId;
}

int GamesStore::totalUnread() const
{
    // Only conversations the user can see count toward the badge.
    int total = 0;
    for (auto it = m_unread.begin(); it != m_unread.end(); ++it) {
        if (!m_blocked.contains(it.key()))
            total += it.value();
    }
    return total;
}

} // namespace velmorra
