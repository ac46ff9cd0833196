/*
 * Takes the player through rooms from creating or joining to leaving, and runs the public room
 * list and the matchmaking queue. createRoomTask() and joinRoom() end in enter(), which shows the
 * room and presents its session; later states pass through showRoom(), which drops outdated
 * revisions. Lobby actions go from roomAction() into m_roomRequests, which sendRoomRequests()
 * empties one at a time, waiting for each answer before sending the next. Every queued request
 * carries its room's code, so that it can be dropped once the user is elsewhere.
 */
#include "core/Defaults.h"
#include "games/GamesStore.h"
#include "games/WireBodies.h"
#include "games/WireValues.h"
#include "net/Api.h"

#include <QPointer>

#include <algorithm>

namespace velmorra {

namespace {

QString roomPath(const QString &code, const QString &action)
{
    // The two-argument arg() fills both places in one pass, so a percent sign and digit inside the
    // segment are not mistaken for a place marker.
    return QStringLiteral("rooms/%1/%2").arg(Api::segment(code), action);
}

bool isStart(const QString &action)
{
    return action == QLatin1String("start");
}

} // namespace

GameRoom GamesStore::makeRoom(const Wire::Room &room) const
{
    return Wire::value(room, m_myID, [this](const QString &id) { return isFriend(id); });
}

void GamesStore::showRoom(const Wire::Room &room)
{
    // With revision 7 shown, a room at 6 is dropped and another at 7 is shown again. If either
    // side has no revision, the room is shown.
    if (room.revision && m_roomRevision && *room.revision < *m_roomRevision)
        return;
    setCurrentRoom(makeRoom(room));
    // A room without a revision clears the held one, so the next room is accepted whatever its
    // number.
    m_roomRevision = room.revision;
}

void GamesStore::enter(const Wire::Room &room)
{
    // The room's own frames may have shown a later form of it already.
    showRoom(room);
    setRoomMatch(std::nullopt);
    // Presents m_currentRoom and not the argument, since showRoom() may have kept a newer form.
    present(GameSession::room(*m_currentRoom));
}

void GamesStore::createRoom(const GameMode &game, bool isPublic, int maxPlayers, const MatchSettings &settings)
{
    if (m_creatingRoom)
        return;
    setPreferredPlayers(game.id, maxPlayers);
    // A second room would be left open on the server, hosted by nobody.
    m_creatingRoom = true;
    // The task passed in below starts running as soon as it is created, which is why the flag is
    // set first. It is cleared whether the creation succeeded or not.
    [](QPointer<GamesStore> self, QCoro::Task<bool> creation) -> QCoro::Task<> {
        co_await std::move(creation);
        if (self)
            self->m_creatingRoom = false;
    }(this, createRoomTask(game, isPublic, maxPlayers, settings, std::nullopt));
}

// Creates the room, enters it and sends the pending invitations. It gives false if the request
// failed or the store is gone, and true once the room has been entered.
QCoro::Task<bool> GamesStore::createRoomTask(GameMode game, bool isPublic, int maxPlayers, MatchSettings settings,
                                             std::optional<QString> alsoInvite)
{
    QPointer self(this);
    std::optional<Wire::RoomResponse> reply;
    std::exception_ptr failure;
    try {
        reply = co_await m_api.sendDecoded(QStringLiteral("POST"), QStringLiteral("rooms"),
                                           Wire::createRoomBody(game, isPublic, maxPlayers, settings), token(),
                                           &Wire::RoomResponse::fromJson);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return false;
    if (failure) {
        showError(failure);
        co_return false;
    }
    // Must come before the invitations: inviteToRoom() does nothing without a current room and
    // takes the code from it.
    enter(reply->room);
    // The marks go, so the store keeps who they invited: the lobby shows
    // them invited and does not invite them again.
    QSet<QString> invited;
    // The loop runs over a copy, as toggleInvite() is called inside it and may change m_friends.
    const auto friends = m_friends;
    for (const auto &f : friends) {
        if (f.isInvited) {
            inviteToRoom(f.id);
            toggleInvite(f.id);
            invited.insert(f.id);
        }
    }
    if (alsoInvite) {
        inviteToRoom(*alsoInvite);
        invited.insert(*alsoInvite);
    }
    if (!invited.isEmpty()) {
        m_invitedAtCreation = invited;
        emit invitedAtCreationChanged();
    }
    co_return true;
}

// Returns the text to show when the join fails. No value means the room was entered, the store is
// gone, or a join with the same code is already on its way.
QCoro::Task<std::optional<QString>> GamesStore::joinRoom(QString code)
{
    if (m_joiningRooms.contains(code))
        co_return std::nullopt;
    QPointer self(this);
    m_joiningRooms.insert(code);
    std::optional<Wire::RoomResponse> reply;
    std::exception_ptr failure;
    try {
        reply = co_await m_api.sendDecoded(QStringLiteral("POST"), roomPath(code, QStringLiteral("join")),
                                           QJsonObject(), token(), &Wire::RoomResponse::fromJson);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return std::nullopt;
    // Removed before the failure is looked at, so a refused code can be tried again.
    m_joiningRooms.remove(code);
    if (failure)
        co_return failureText(failure, QStringLiteral("Impossible de rejoindre ce salon."));
    // The invitation on offer has been used once its room is joined; dismissing it also records
    // its message id, which offerInvite() checks.
    if (m_invite && m_invite->code && *m_invite->code == code)
        dismissInvite();
    enter(reply->room);
    co_return std::nullopt;
}

void GamesStore::join(const QString &code)
{
    // A refused join says why, from a room row as from an invitation.
    [](QPointer<GamesStore> self, QString code) -> QCoro::Task<> {
        const auto failure = co_await self->joinRoom(code);
        if (self && failure)
            self->showToast(*failure);
    }(this, code);
}

void GamesStore::joinInvite(const std::optional<QString> &code)
{
    if (!code) {
        showToast(QStringLiteral("Cette invitation n'a pas de salon."));
        return;
    }
    join(*code);
}

void GamesStore::joinInvite(const QString &code)
{
    // An empty code becomes no code, so it gets the same toast as an invitation without a room.
    joinInvite(code.isEmpty() ? std::nullopt : std::optional(code));
}

// The set answers whether an id was dismissed, while the list keeps the order for saving; the two
// must be filled together.
void GamesStore::dismissInvite()
{
    if (m_invite) {
        const QString id = m_invite->messageID;
        if (!m_dismissedInvites.contains(id)) {
            m_dismissedInvites.insert(id);
            m_dismissedOrder.append(id);
        }
        saveDismissedInvites();
    }
    setInvite(std::nullopt);
}

void GamesStore::saveDismissedInvites()
{
    // Saves only the newest ids. If the limit were 10, 12 ids would be cut from index 2, and 8
    // would be saved whole because the start is held at 0.
    m_defaults.setStringList(dismissedInvitesKey, m_dismissedOrder.mid(std::max(0, int(m_dismissedOrder.size()) - dismissedInvitesSaved)));
}

void GamesStore::leaveRoom()
{
    if (m_currentRoom) {
        // The leave request needs the room's code, so it goes out before the room is cleared
        // below. The local state does not wait for the answer.
        fireAndForget(QStringLiteral("POST"), roomPath(m_currentRoom->code, QStringLiteral("leave")), QJsonObject());
        m_joiningRooms.remove(m_currentRoom->code);
    }
    setCurrentRoom(std::nullopt);
    setRoomMatch(std::nullopt);
    setSession(std::nullopt);
}

void GamesStore::setReady(bool ready)
{
    if (m_currentRoom) {
        auto room = *m_currentRoom;
        for (auto &p : room.players) {
            if (p.id == Wire::you) {
                // Shown at once on a copy of the room; the room in the server's answer then
                // replaces it through showRoom().
                p.isReady = ready;
                setCurrentRoom(room);
                break;
            }
        }
    }
    roomAction(QStringLiteral("ready"), Wire::readyBody(ready), QStringLiteral("POST"));
}

// The id is taken by value, so it stays valid even if it came from the player list that
// setCurrentRoom() replaces here.
void GamesStore::kick(QString userId)
{
    if (m_currentRoom) {
        auto room = *m_currentRoom;
        room.players.removeIf([&](const RoomPlayer &p) { return p.userID == userId; });
        setCurrentRoom(room);
    }
    roomAction(QStringLiteral("kick"), Wire::userIdBody(userId), QStringLiteral("POST"));
}

// Ties the action to the room shown at this moment and queues it. Without a room it does nothing,
// and any method other than PATCH goes out as POST.
void GamesStore::roomAction(const QString &action, const QJsonObject &body, const QString &method)
{
    if (!m_currentRoom)
        return;
    queueRoomRequest({m_currentRoom->code, action,
                      method == QLatin1String("PATCH") ? QStringLiteral("PATCH") : QStringLiteral("POST"), body});
}

void GamesStore::changeRoomSettings(const MatchSettings &settings)
{
    roomAction(QStringLiteral("settings"), Wire::wireSettings(settings).toJson(), QStringLiteral("PATCH"));
}

void GamesStore::queueRoomRequest(const RoomRequest &request)
{
    // A start tapped again while one waits or is on its way is the same tap:
    // sent twice, the second would be refused as a match already started.
    if (isStart(request.action)
        && (m_startOnItsWayIn == request.code
            || std::any_of(m_roomRequests.cbegin(), m_roomRequests.cend(), [&](const RoomRequest &waiting) {
                   return waiting.code == request.code && isStart(waiting.action);
               })))
        return;
    // A ready flag or the settings are sent whole: one still waiting holds a
    // choice the person has since changed. One waiting before a start stays:
    // the match starts with it.
    if (request.action == QLatin1String("ready") || request.action == QLatin1String("settings")) {
        // Only what waits after the last start may be replaced. From ready on, start, ready off, a
        // new ready on gives ready on, start, ready on. With no start waiting, lastStart.base() is
        // the beginning and the whole queue is searched.
        const auto lastStart = std::find_if(m_roomRequests.rbegin(), m_roomRequests.rend(),
                                            [](const RoomRequest &waiting) { return isStart(waiting.action); });
        m_roomRequests.erase(std::remove_if(lastStart.base(), m_roomRequests.end(),
                                            [&](const RoomRequest &waiting) {
                                                return waiting.code == request.code && waiting.action == request.action;
                                            }),
                             m_roomRequests.end());
    }
    m_roomRequests.append(request);
    // A loop already running will reach the new request by itself; a second one would send
    // requests side by side and lose their order.
    if (!m_sendingRoomRequests)
        sendRoomRequests();
}

QCoro::Task<> GamesStore::sendRoomRequests()
{
    QPointer self(this);
    m_sendingRoomRequests = true;
    while (!m_roomRequests.isEmpty()) {
        // Taken out before it is sent, so queueRoomRequest() no longer finds it among those
        // waiting; m_startOnItsWayIn stands in for a start during that time.
        const RoomRequest request = m_roomRequests.takeFirst();
        // A room left, or another joined meanwhile, is asked and told nothing.
        if (!m_currentRoom || m_currentRoom->code != request.code)
            continue;
        const auto path = roomPath(request.code, request.action);
        if (isStart(request.action))
            m_startOnItsWayIn = request.code;
        std::optional<Wire::RoomResponse> reply;
        std::exception_ptr failure;
        try {
            // The start answers with no room: the match and the room's frames follow.
            if (isStart(request.action))
                co_await m_api.send(request.method, path, request.body, token());
            else
                reply = co_await m_api.sendDecoded(request.method, path, request.body, token(),
                                                   &Wire::RoomResponse::fromJson);
        } catch (...) {
            failure = std::current_exception();
        }
        if (!self)
            co_return;
        // Cleared before any continue below, or later starts in this room would be ignored as
        // repeats.
        m_startOnItsWayIn.clear();
        // The room can change during the wait too, and showing this answer would bring back a room
        // the user has left.
        if (!m_currentRoom || m_currentRoom->code != request.code)
            continue;
        if (!failure) {
            if (reply)
                showRoom(reply->room);
            continue;
        }
        showError(failure);
        // A start waiting behind a refused choice would start the match
        // without it: the host starts again from the lobby as it now is.
        m_roomRequests.removeIf([&](const RoomRequest &waiting) {
            return waiting.code == request.code && isStart(waiting.action);
        });
        // After refused settings, the lobby is brought back to the room as the server holds it.
        if (request.action == QLatin1String("settings"))
            resyncRoom();
    }
    m_sendingRoomRequests = false;
}

void GamesStore::startRoomMatch()
{
    // In the lobby's line: the match starts after every choice made before it.
    roomAction(QStringLiteral("start"), QJsonObject(), QStringLiteral("POST"));
}

void GamesStore::inviteToRoom(const QString &userId)
{
    if (!m_currentRoom)
        return;
    // The path is built from the current code before the call, so leaving the room meanwhile does
    // not affect the request.
    [](QPointer<GamesStore> self, QString path, QString userId) -> QCoro::Task<> {
        try {
            co_await self->m_api.send(QStringLiteral("POST"), path, Wire::userIdBody(userId), self->token());
        } catch (...) {
            if (self)
                self->showError(std::current_exception());
        }
    }(this, roomPath(m_currentRoom->code, QStringLiteral("invite")), userId);
}

// Brings the local room in line with the server's. No usable answer changes nothing, whereas an
// answer without a room means there is none, and the local one is cleared.
QCoro::Task<> GamesStore::resyncRoom()
{
    if (!m_currentRoom)
        co_return;
    QPointer self(this);
    std::optional<Wire::MaybeRoom> reply;
    try {
        reply = co_await m_api.sendDecodedOrNull(QStringLiteral("GET"), QStringLiteral("rooms/mine"), std::nullopt,
                                                 token(), &Wire::MaybeRoom::fromJson);
    } catch (...) {
        co_return;
    }
    if (!self || !reply)
        co_return;
    if (reply->room) {
        showRoom(*reply->room);
        co_return;
    }
    setCurrentRoom(std::nullopt);
    setRoomMatch(std::nullopt);
    // The session closes and the toast appears only if the user was in a room session; otherwise
    // the room goes quietly.
    if (m_session && m_session->kind() == GameSession::Kind::room) {
        setSession(std::nullopt);
        showToast(QStringLiteral("Le salon n'existe plus."));
    }
}

QCoro::Task<> GamesStore::refreshPublicRooms()
{
    QPointer self(this);
    std::optional<Wire::Rooms> reply;
    try {
        reply = co_await m_api.sendDecodedOrNull(QStringLiteral("GET"), QStringLiteral("rooms/public"), std::nullopt,
                                                 token(), &Wire::Rooms::fromJson);
    } catch (...) {
        co_return;
    }
    if (!self || !reply)
        co_return;
    QList<GameRoom> rooms;
    for (const auto &room : reply->rooms)
        rooms.append(makeRoom(room));
    setPublicRooms(rooms);
}

void GamesStore::watchPublicRooms()
{
    // Counts the views showing the list, so that with two open, closing one keeps the updates
    // coming and only closing the second sends rooms_unwatch.
    ++m_roomListViewers;
    if (m_services.send)
        m_services.send({{QStringLiteral("type"), QStringLiteral("rooms_watch")}});
    // Fetches the current list at once, so that a new viewer does not depend on the watch message
    // for it.
    refreshPublicRooms();
}

void GamesStore::unwatchPublicRooms()
{
    // Held at 0, because at -1 the next viewer would only bring the count back to 0.
    m_roomListViewers = std::max(m_roomListViewers - 1, 0);
    if (m_roomListViewers < 1 && m_services.send)
        m_services.send({{QStringLiteral("type"), QStringLiteral("rooms_unwatch")}});
}

void GamesStore::startQueue(const GameMode &game, int players)
{
    // The user is shown as waiting before the server answers; the failure branch empties the list
    // again.
    setQueuePlayers({Wire::you});
    [](QPointer<GamesStore> self, QJsonObject body) -> QCoro::Task<> {
        try {
            co_await self->m_api.send(QStringLiteral("POST"), QStringLiteral("matchmaking"), body, self->token());
        } catch (...) {
            // Nobody waits for a queue they are not in.
            if (self) {
                self->setQueuePlayers({});
                // Another sheet may have been opened during the request, and that one must stay.
                if (self->m_sheet && self->m_sheet->kind == GamesSheet::Kind::matchmaking)
                    self->setSheet(std::nullopt);
                self->showError(std::current_exception());
            }
        }
    }(this, Wire::queueBody(game, players));
}

void GamesStore::cancelQueue()
{
    // The queue empties on screen at once, whatever becomes of the request.
    setQueuePlayers({});
    fireAndForget(QStringLiteral("DELETE"), QStringLiteral("matchmaking"), std::nullopt);
}

} // namespace velmorra
