/*
 * Turns frames pushed over the socket into store state and replays what was missed after a
 * reconnect. A type string picks the branch; each branch decodes its frame and then either asks
 * for a reload or passes new values to the store's setters. Match frames go further, to a listener
 * registered per match id, or wait until one is added. On connection the store asks again for the
 * matches it listens to, then reloads messages, friends, room and standings one after the other.
 * On loss it only downgrades the friends' presence.
 */
#include "games/GamesStore.h"

#include "games/WireBodies.h"
#include "games/WireValues.h"

#include <QPointer>

#include <algorithm>

namespace velmorra {

namespace {

template<typename Event>
std::optional<Event> decodeFrame(const QByteArray &frame)
{
    const auto json = parseJson(frame);
    if (!json)
        return std::nullopt;
    return Wire::decode<Event>(*json);
}

} // namespace

// An unknown type matches no branch and is ignored. Room and match frames are passed on raw,
// because a match listener receives the bytes and not a decoded event.
void GamesStore::handle(const QString &type, const QByteArray &frame)
{
    // Frames that only say something changed ask for merged reloads: a
    // burst of them costs a reload or two.
    if (type == QLatin1String("social")) {
        m_socialReload.request();
        m_progressReload.request();
        m_rankingReload.request();
    } else if (type == QLatin1String("avatar")) {
        if (const auto e = decodeFrame<Wire::AvatarEvent>(frame); e && m_services.invalidateAvatar)
            m_services.invalidateAvatar(e->pseudo);
    } else if (type == QLatin1String("renamed")) {
        const auto e = decodeFrame<Wire::RenameEvent>(frame);
        if (!e)
            return;
        if (m_services.renameAvatar)
            m_services.renameAvatar(e->from, e->to);
        m_socialReload.request();
        m_rankingReload.request();
    } else if (type == QLatin1String("notification")) {
        const auto e = decodeFrame<Wire::NotificationEvent>(frame);
        if (!e)
            return;
        // The count is set before the notification itself is examined, so it is updated even when
        // the entry is absent or can't be converted. In that case the list is reloaded instead.
        setUnreadNotifications(e->unread);
        const auto n = e->notification ? Wire::value(*e->notification) : std::nullopt;
        if (!n) {
            m_notificationsReload.request();
            return;
        }
        auto list = m_notifications;
        // Dropping the same id first keeps one entry per notification: B arriving again in [A, B,
        // C] gives [B, A, C].
        list.removeIf([&](const AppNotification &x) { return x.id == n->id; });
        list.prepend(*n);
        setNotifications(list);
        // No toast for a message whose sender's chat is already open. The isEmpty test must come
        // before last(), which needs a non-empty path.
        const bool chatOpen = n->kind == AppNotification::Kind::message && m_tab == GamesTab::messages
                              && !m_messagesPath.isEmpty() && m_messagesPath.last() == n->fromID;
        if (!chatOpen)
            showToast(n->toastText());
    } else if (type == QLatin1String("room")) {
        handleRoomEvent(frame);
    } else if (type == QLatin1String("rooms")) {
        const auto e = decodeFrame<Wire::RoomListEvent>(frame);
        if (!e)
            return;
        QList<GameRoom> rooms;
        for (const auto &room : e->rooms)
            rooms.append(makeRoom(room));
        setPublicRooms(rooms);
    } else if (type == QLatin1String("match")) {
        handleMatchEvent(frame);
    } else if (type == QLatin1String("presence")) {
        const auto e = decodeFrame<Wire::PresenceEvent>(frame);
        if (!e)
            return;
        const FriendStatus status = Wire::value(e->status, m_clock.currentDateTime());
        // The ledger hears about every user, friend or not; the list below changes only for a
        // friend.
        m_presence.heard(e->userId, status);
        for (auto &f : m_friends) {
            if (f.id == e->userId) {
                f.status = status;
                setFriends(m_friends);
                return;
            }
        }
    } else if (type == QLatin1String("typing")) {
        if (const auto e = decodeFrame<Wire::TypingEvent>(frame))
            startTyping(e->fromUserId);
    } else if (type == QLatin1String("read")) {
        const auto e = decodeFrame<Wire::ReadEvent>(frame);
        // A thread that isn't held is left alone: value() would return an empty one, and storing
        // it would create a conversation with no messages.
        if (!e || !m_conversations.contains(e->byUserId))
            return;
        const QDateTime now = m_clock.currentDateTime();
        auto thread = m_conversations.value(e->byUserId);
        // The event marks all of my messages in the thread, not one id. Those already read keep
        // their earlier time.
        for (auto &m : thread) {
            if (m.fromMe && !m.readAt)
                m.readAt = now;
        }
        setConversation(e->byUserId, thread);
    } else if (type == QLatin1String("reaction")) {
        const auto e = decodeFrame<Wire::ReactionEvent>(frame);
        if (!e || !m_conversations.contains(e->withUserId))
            return;
        auto thread = m_conversations.value(e->withUserId);
        for (auto &m : thread) {
            if (m.id == e->messageId) {
                // The event's reactions replace the old ones whole, so a removed reaction
                // disappears too.
                m.reactions = e->reactions;
                setConversation(e->withUserId, thread);
                return;
            }
        }
    } else if (type == QLatin1String("message")) {
        if (const auto e = decodeFrame<Wire::MessageEvent>(frame))
            handleMessageEvent(e->withUserId, Wire::value(e->message));
    }
}

void GamesStore::startTyping(const QString &userId)
{
    auto typing = m_typing;
    typing.insert(userId);
    setTyping(typing);
    // Without this cancel, the older timer would end the indicator too early. With events at 0 and
    // at half of typingMs, it goes at one and a half times typingMs.
    m_typingClears.value(userId).cancel();
    m_typingClears.insert(userId, m_clock.after(
                                      typingMs,
                                      [this, userId] {
                                          m_typingClears.remove(userId);
                                          auto typing = m_typing;
                                          typing.remove(userId);
                                          setTyping(typing);
                                      },
                                      this));
}

void GamesStore::handleMessageEvent(const QString &userId, const ChatMessage &message)
{
    if (message.fromMe) {
        append(message, userId);
        return;
    }
    // A message ends the indicator at once. The timer stays armed, but removing an absent id
    // changes nothing, and a new typing event cancels it first.
    auto typing = m_typing;
    typing.remove(userId);
    setTyping(typing);

    // Read once and used twice, so a message is either counted as unread or marked read, never
    // both.
    const bool seen = chatOnScreen(userId);
    if (!seen) {
        auto unread = m_unread;
        unread[userId] += 1;
        setUnread(unread);
    }
    if (message.kind() == ChatMessage::Kind::invite)
        offerInvite(message, userId);
    append(message, userId);
    // Once in the thread, so that the mark covers it (the open chat's page
    // may have given that mark already as its thread grew).
    if (seen)
        markRead(userId);
}

void GamesStore::handleRoomEvent(const QByteArray &frame)
{
    const auto e = decodeFrame<Wire::RoomEvent>(frame);
    if (!e)
        return;
    const Wire::Room &room = e->room;
    if (room.closed.value_or(false)) {
        // A close for another room, or one that comes while no room is current, changes nothing.
        if (!m_currentRoom || m_currentRoom->code != room.code)
            return;
        setCurrentRoom(std::nullopt);
        setRoomMatch(std::nullopt);
        // Only a room game ends with the room; a session of another kind goes on.
        if (m_session && m_session->kind() == GameSession::Kind::room)
            setSession(std::nullopt);
        showToast(room.reason.value_or(QStringLiteral("Le salon a été fermé.")));
        return;
    }
    // Without a current room, only a room being joined may be installed: a
    // late update of a room just left must not bring it back.
    const bool current = m_currentRoom && m_currentRoom->code == room.code;
    const bool joining = !m_currentRoom && m_joiningRooms.contains(room.code);
    if (current || joining)
        showRoom(room);
}

void GamesStore::handleMatchEvent(const QByteArray &frame)
{
    const auto envelope = decodeFrame<Wire::MatchEnvelope>(frame);
    if (!envelope)
        return;
    const Wire::MatchEvent &e = envelope->event;
    if (e.kind == QLatin1String("queue")) {
        // When no names come out of the event, the shown queue stays as it was.
        if (const auto names = Wire::queueNames(e, m_myID))
            setQueuePlayers(*names);
        return;
    }
    if (e.kind == QLatin1String("start")) {
        const MatchConfig config = Wire::config(e, m_myID);
        switch (config.kind) {
        case MatchConfig::Kind::daily:
            present(GameSession::match(config));
            break;
        case MatchConfig::Kind::room:
            // Unlike the other two kinds, a room match is only stored here, not presented.
            setRoomMatch(config);
            break;
        case MatchConfig::Kind::quick:
            setQueuePlayers({});
            present(GameSession::match(config));
            break;
        }
        return;
    }
    if (!e.matchId)
        return;
    const auto it = m_matchListeners.find(*e.matchId);
    if (it != m_matchListeners.end()) {
        // Copied: the listener may replace or remove itself.
        const MatchListener listener = it->second;
        listener(frame);
    } else {
        // Nobody listens yet: the frame is kept under its match id until addMatchListener takes
        // it.
        m_pendingMatchEvents.append(*e.matchId, frame);
    }
}

void GamesStore::addMatchListener(const QString &matchId, MatchListener listener)
{
    // Registered before the replay, so a frame handled meanwhile reaches the listener instead of
    // being parked. The loop calls the parameter, not the map entry, so a listener that removes
    // itself midway still gets the remaining frames.
    m_matchListeners[matchId] = listener;
    for (const auto &frame : m_pendingMatchEvents.take(matchId))
        listener(frame);
}

void GamesStore::removeMatchListener(const QString &matchId)
{
    m_matchListeners.erase(matchId);
}

void GamesStore::onConnected()
{
    // Sorting makes the order of requests depend on the ids alone. U+FF5E comes before U+10000
    // here, while UTF-16 units would put the surrogate 0xD800 first.
    QList<QString> ids;
    for (const auto &[id, listener] : m_matchListeners)
        ids.append(id);
    // Code-point order, which UTF-8 bytes keep and UTF-16 units do not.
    std::sort(ids.begin(), ids.end(), [](const QString &a, const QString &b) { return a.toUtf8() < b.toUtf8(); });
    if (m_services.send) {
        for (const auto &id : ids)
            m_services.send({{QStringLiteral("type"), QStringLiteral("match_sync")}, {QStringLiteral("matchId"), id}});
        if (m_roomListViewers > 0)
            m_services.send({{QStringLiteral("type"), QStringLiteral("rooms_watch")}});
    }
    // What the socket would have told while it was down is asked once.
    if (m_presence.isDown() && m_services.recheckAvatars)
        m_services.recheckAvatars();
    // The isDown test has to stay above this call, so that it sees the ledger as the outage left
    // it.
    m_presence.linkBack();
    afterConnect();
}

void GamesStore::onLinkLost()
{
    m_presence.linkLost();
    // Edited as a copy and stored only if some friend wasn't offline, so a loss with everyone
    // offline sets nothing.
    auto friends = m_friends;
    bool changed = false;
    for (auto &f : friends) {
        if (f.status.kind != FriendStatus::Kind::offline) {
            f.status = PresenceLedger::notLive(f.status);
            changed = true;
        }
    }
    if (changed)
        setFriends(friends);
}

QCoro::Task<> GamesStore::afterConnect()
{
    // The store may be destroyed while a step is suspended. The QPointer then reads null, and it
    // must be tested after each co_await before any member is touched.
    QPointer self(this);
    co_await askMissedMessages();
    if (!self)
        co_return;
    co_await refreshSocial();
    if (self)
        co_await self->resyncRoom();
    // A week may have turned while the socket was down.
    if (self)
        co_await self->refreshStandings();
}

QCoro::Task<> GamesStore::refreshStandings()
{
    QPointer self(this);
    co_await syncProgress();
    // The ranking is requested only once the progress sync has finished.
    if (self)
        co_await self->refreshRanking();
}

void GamesStore::notifyTyping(const QString &userId)
{
    if (m_services.send)
        m_services.send({{QStringLiteral("type"), QStringLiteral("typing")}, {QStringLiteral("to"), userId}});
}

} // namespace velmorra
