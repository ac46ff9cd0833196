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
    return QStringLiteral("rooms/%1/%2").arg(Api::segment(code), action);
}

} // namespace

GameRoom GamesStore::makeRoom(const Wire::Room &room) const
{
    return Wire::value(room, m_myID, [this](const QString &id) { return isFriend(id); });
}

void GamesStore::enter(const Wire::Room &room)
{
    const GameRoom entered = makeRoom(room);
    setCurrentRoom(entered);
    setRoomMatch(std::nullopt);
    present(GameSession::room(entered));
}

void GamesStore::createRoom(const GameMode &game, bool isPublic, int maxPlayers, const MatchSettings &settings)
{
    if (m_creatingRoom)
        return;
    setPreferredPlayers(game.id, maxPlayers);
    // A second room would be left open on the server, hosted by nobody.
    m_creatingRoom = true;
    [](QPointer<GamesStore> self, QCoro::Task<bool> creation) -> QCoro::Task<> {
        co_await std::move(creation);
        if (self)
            self->m_creatingRoom = false;
    }(this, createRoomTask(game, isPublic, maxPlayers, settings, std::nullopt));
}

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
    enter(reply->room);
    // The marks go, so the store keeps who they invited: the lobby shows
    // them invited and does not invite them again.
    QSet<QString> invited;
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
    m_joiningRooms.remove(code);
    if (failure)
        co_return failureText(failure, QStringLiteral("Impossible de rejoindre ce salon."));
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
    joinInvite(code.isEmpty() ? std::nullopt : std::optional(code));
}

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
    m_defaults.setStringList(dismissedInvitesKey, m_dismissedOrder.mid(std::max(0, int(m_dismissedOrder.size()) - dismissedInvitesSaved)));
}

void GamesStore::leaveRoom()
{
    if (m_currentRoom) {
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
                p.isReady = ready;
                setCurrentRoom(room);
                break;
            }
        }
    }
    roomAction(QStringLiteral("ready"), Wire::readyBody(ready), QStringLiteral("POST"));
}

void GamesStore::kick(QString userId)
{
    if (m_currentRoom) {
        auto room = *m_currentRoom;
        room.players.removeIf([&](const RoomPlayer &p) { return p.userID == userId; });
        setCurrentRoom(room);
    }
    roomAction(QStringLiteral("kick"), Wire::userIdBody(userId), QStringLiteral("POST"));
}

void GamesStore::roomAction(const QString &action, const QJsonObject &body, const QString &method)
{
    if (!m_currentRoom)
        return;
    roomActionTask(m_currentRoom->code, action, body, method);
}

void GamesStore::changeRoomSettings(const MatchSettings &settings)
{
    if (!m_currentRoom)
        return;
    settingsTask(m_currentRoom->code, ++m_settingsGeneration, Wire::wireSettings(settings).toJson());
}

QCoro::Task<> GamesStore::settingsTask(QString code, quint64 generation, QJsonObject body)
{
    QPointer self(this);
    std::optional<Wire::RoomResponse> reply;
    std::exception_ptr failure;
    try {
        reply = co_await m_api.sendDecoded(QStringLiteral("PATCH"), roomPath(code, QStringLiteral("settings")), body,
                                           token(), &Wire::RoomResponse::fromJson);
    } catch (...) {
        failure = std::current_exception();
    }
    // A newer request answers for the settings; a room left meanwhile stays left.
    if (!self || generation != m_settingsGeneration || !m_currentRoom || m_currentRoom->code != code)
        co_return;
    if (failure) {
        showError(failure);
        resyncRoom();
        co_return;
    }
    setCurrentRoom(makeRoom(reply->room));
}

QCoro::Task<> GamesStore::roomActionTask(QString code, QString action, QJsonObject body, QString method)
{
    QPointer self(this);
    std::optional<Wire::RoomResponse> reply;
    std::exception_ptr failure;
    try {
        reply = co_await m_api.sendDecoded(method == QLatin1String("PATCH") ? QStringLiteral("PATCH")
                                                                             : QStringLiteral("POST"),
                                           roomPath(code, action), body, token(), &Wire::RoomResponse::fromJson);
    } catch (...) {
        failure = std::current_exception();
    }
    // A room left, or another joined meanwhile, takes nothing from the reply.
    if (!self || !m_currentRoom || m_currentRoom->code != code)
        co_return;
    if (failure)
        showError(failure);
    else
        setCurrentRoom(makeRoom(reply->room));
}

void GamesStore::startRoomMatch()
{
    if (!m_currentRoom)
        return;
    [](QPointer<GamesStore> self, QString path) -> QCoro::Task<> {
        try {
            co_await self->m_api.send(QStringLiteral("POST"), path, QJsonObject(), self->token());
        } catch (...) {
            if (self)
                self->showError(std::current_exception());
        }
    }(this, roomPath(m_currentRoom->code, QStringLiteral("start")));
}

void GamesStore::inviteToRoom(const QString &userId)
{
    if (!m_currentRoom)
        return;
    [](QPointer<GamesStore> self, QString path, QString userId) -> QCoro::Task<> {
        try {
            co_await self->m_api.send(QStringLiteral("POST"), path, Wire::userIdBody(userId), self->token());
        } catch (...) {
            if (self)
                self->showError(std::current_exception());
        }
    }(this, roomPath(m_currentRoom->code, QStringLiteral("invite")), userId);
}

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
        setCurrentRoom(makeRoom(*reply->room));
        co_return;
    }
    setCurrentRoom(std::nullopt);
    setRoomMatch(std::nullopt);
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
    ++m_roomListViewers;
    if (m_services.send)
        m_services.send({{QStringLiteral("type"), QStringLiteral("rooms_watch")}});
    refreshPublicRooms();
}

void GamesStore::unwatchPublicRooms()
{
    m_roomListViewers = std::max(m_roomListViewers - 1, 0);
    if (m_roomListViewers < 1 && m_services.send)
        m_services.send({{QStringLiteral("type"), QStringLiteral("rooms_unwatch")}});
}

void GamesStore::startQueue(const GameMode &game, int players)
{
    setQueuePlayers({Wire::you});
    [](QPointer<GamesStore> self, QJsonObject body) -> QCoro::Task<> {
        try {
            co_await self->m_api.send(QStringLiteral("POST"), QStringLiteral("matchmaking"), body, self->token());
        } catch (...) {
            // Nobody waits for a queue they are not in.
            if (self) {
                self->setQueuePlayers({});
                if (self->m_sheet && self->m_sheet->kind == GamesSheet::Kind::matchmaking)
                    self->setSheet(std::nullopt);
                self->showError(std::current_exception());
            }
        }
    }(this, Wire::queueBody(game, players));
}

void GamesStore::cancelQueue()
{
    setQueuePlayers({});
    fireAndForget(QStringLiteral("DELETE"), QStringLiteral("matchmaking"), std::nullopt);
}

} // namespace velmorra
