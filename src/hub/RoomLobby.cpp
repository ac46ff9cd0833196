#include "hub/RoomLobby.h"

#include "core/Clock.h"
#include "games/GamesStore.h"
#include "games/WireValues.h"
#include "hub/Clipboard.h"
#include "hub/HubContext.h"
#include "hub/RoomSettingsRows.h"
#include "shell/ShellContext.h"

#include <algorithm>

namespace velmorra {

RoomLobby::RoomLobby(QObject *parent)
    : RoomLobby(HubContext::current() ? HubContext::current()->clock : nullptr,
                ShellContext::current() ? ShellContext::current()->haptics : nullptr,
                HubContext::current() ? HubContext::current()->clipboard : nullptr, parent)
{
}

RoomLobby::RoomLobby(Clock *clock, Haptics *haptics, Clipboard *clipboard, QObject *parent)
    : QObject(parent), m_clock(clock), m_haptics(haptics), m_clipboard(clipboard)
{
}

void RoomLobby::setStore(GamesStore *store)
{
    if (store == m_store)
        return;
    if (m_store)
        disconnect(m_store, nullptr, this, nullptr);
    m_store = store;
    if (m_store) {
        connect(m_store, &GamesStore::currentRoomChanged, this, &RoomLobby::roomChanged);
        connect(m_store, &GamesStore::currentRoomChanged, this, &RoomLobby::inviteRowsChanged);
        connect(m_store, &GamesStore::friendsChanged, this, &RoomLobby::roomChanged);
        connect(m_store, &GamesStore::friendsChanged, this, &RoomLobby::inviteRowsChanged);
        connect(m_store, &GamesStore::invitedAtCreationChanged, this, &RoomLobby::inviteRowsChanged);
    }
    emit roomChanged();
    emit inviteRowsChanged();
}

void RoomLobby::setInitial(const GameRoom &room)
{
    m_initial = room;
    emit roomChanged();
    emit inviteRowsChanged();
}

GameRoom RoomLobby::room() const
{
    return m_store && m_store->currentRoom() ? *m_store->currentRoom() : m_initial;
}

bool RoomLobby::isHost() const
{
    return room().hostName == Wire::you;
}

bool RoomLobby::ready() const
{
    for (const auto &p : room().players) {
        if (p.id == Wire::you)
            return p.isReady;
    }
    return false;
}

bool RoomLobby::canStart() const
{
    const GameRoom r = room();
    const bool enough = r.players.size() >= std::max(2, r.game.minPlayers);
    return enough && std::all_of(r.players.begin(), r.players.end(),
                                 [](const RoomPlayer &p) { return p.isReady || p.isHost; });
}

QString RoomLobby::statusLine() const
{
    const GameRoom r = room();
    const bool host = isHost();
    if (r.players.size() < std::max(2, r.game.minPlayers)) {
        if (r.isPublic)
            return QStringLiteral("En attente de joueurs…");
        return host ? QStringLiteral("Invite des amis ou partage le code pour commencer.")
                    : QStringLiteral("En attente d'autres joueurs…");
    }
    const auto waiting = std::count_if(r.players.begin(), r.players.end(),
                                       [](const RoomPlayer &p) { return !p.isReady && !p.isHost; });
    if (waiting == 0) {
        return host ? QStringLiteral("Tout le monde est prêt. À toi de lancer.")
                    : QStringLiteral("Tout le monde est prêt. ") + r.hostName + QStringLiteral(" va lancer la partie.");
    }
    if (waiting == 1)
        return QStringLiteral("1 joueur n'est pas encore prêt.");
    return QString::number(waiting) + QStringLiteral(" joueurs ne sont pas encore prêts.");
}

QString RoomLobby::countText() const
{
    const GameRoom r = room();
    return QStringLiteral("%1/%2").arg(r.players.size()).arg(r.maxPlayers);
}

int RoomLobby::freeSeats() const
{
    const GameRoom r = room();
    return std::max(0, r.maxPlayers - int(r.players.size()));
}

bool RoomLobby::showsInvite() const
{
    // The title goes with the last chip: once every online friend is seated
    // there is no one left to invite.
    if (!isHost() || freeSeats() == 0 || !m_store)
        return false;
    const GameRoom r = room();
    const auto friends = m_store->onlineFriends();
    return std::any_of(friends.begin(), friends.end(), [&](const Friend &f) { return !isSeated(r, f); });
}

QString RoomLobby::shareText() const
{
    const GameRoom r = room();
    return QStringLiteral("Rejoins mon salon VELMORRA · ") + r.game.title + QStringLiteral(" · code ") + r.code;
}

QString RoomLobby::leaveMessage() const
{
    if (isHost())
        return QStringLiteral("Tu es l'hôte : le salon sera fermé pour tout le monde.");
    return QStringLiteral("Tu pourras revenir avec le code ") + room().code + QStringLiteral(".");
}

QVariantList RoomLobby::seatRows() const
{
    const GameRoom r = room();
    const bool host = isHost();
    QVariantList rows;
    for (const auto &p : r.players) {
        const QString key = QStringLiteral("p:") + p.id;
        const bool me = p.id == Wire::you;
        rows.append(QVariantMap{{QStringLiteral("key"), key},
                                {QStringLiteral("kind"), QStringLiteral("player")},
                                {QStringLiteral("name"), p.id},
                                {QStringLiteral("userID"), p.userID},
                                {QStringLiteral("isHost"), p.isHost},
                                {QStringLiteral("isReady"), p.isReady},
                                {QStringLiteral("isMe"), me},
                                {QStringLiteral("kickable"), host && !me}});
    }
    for (int i = 0; i < freeSeats(); ++i) {
        rows.append(QVariantMap{{QStringLiteral("key"), QStringLiteral("e:") + QString::number(i)},
                                {QStringLiteral("kind"), QStringLiteral("empty")},
                                {QStringLiteral("name"), QString()},
                                {QStringLiteral("userID"), QString()},
                                {QStringLiteral("isHost"), false},
                                {QStringLiteral("isReady"), false},
                                {QStringLiteral("isMe"), false},
                                {QStringLiteral("kickable"), false}});
    }
    return rows;
}

QVariantList RoomLobby::inviteRows() const
{
    if (!m_store)
        return {};
    const GameRoom r = room();
    QVariantList rows;
    for (const auto &f : m_store->onlineFriends()) {
        if (isSeated(r, f))
            continue;
        rows.append(QVariantMap{{QStringLiteral("friendId"), f.id},
                                {QStringLiteral("name"), f.name},
                                {QStringLiteral("invited"), isInvited(f)}});
    }
    return rows;
}

QVariantList RoomLobby::settingsRowList() const
{
    QVariantList rows;
    for (const auto &row : settingsRows(room(), isHost()))
        rows.append(row.toMap());
    return rows;
}

bool RoomLobby::isSeated(const GameRoom &room, const Friend &f)
{
    return std::any_of(room.players.begin(), room.players.end(), [&](const RoomPlayer &p) { return p.userID == f.id; });
}

bool RoomLobby::isInvited(const Friend &f) const
{
    return m_invited.contains(f.name) || (m_store && m_store->invitedAtCreation().contains(f.id));
}

void RoomLobby::feedback(Feedback kind) const
{
    if (m_haptics)
        m_haptics->feedback(kind);
}

void RoomLobby::setCopied(bool copied)
{
    if (copied == m_copied)
        return;
    m_copied = copied;
    emit copiedChanged();
}

void RoomLobby::copyCode()
{
    if (m_clipboard)
        m_clipboard->setText(room().code);
    feedback(Feedback::notificationSuccess);
    setCopied(true);
    // Each copy clears the label 1.6 s later, whatever came in between.
    if (m_clock)
        m_clock->after(copiedMs, [this] { setCopied(false); }, this);
}

void RoomLobby::share()
{
    if (m_clipboard)
        m_clipboard->setText(shareText());
}

void RoomLobby::invite(const QString &friendId)
{
    if (!m_store)
        return;
    for (const auto &f : m_store->onlineFriends()) {
        if (f.id != friendId || isInvited(f))
            continue;
        feedback(Feedback::impactLight);
        m_invited.insert(f.name);
        emit inviteRowsChanged();
        m_store->inviteToRoom(f.id);
        return;
    }
}

void RoomLobby::remove(const QString &userId)
{
    if (!m_store)
        return;
    feedback(Feedback::impactLight);
    m_store->kick(userId);
}

void RoomLobby::toggleReady()
{
    if (!m_store)
        return;
    feedback(Feedback::impactMedium);
    m_store->setReady(!ready());
}

void RoomLobby::startMatch()
{
    if (!m_store || !canStart())
        return;
    feedback(Feedback::notificationSuccess);
    m_store->startRoomMatch();
}

void RoomLobby::backToRoom()
{
    if (!m_store)
        return;
    m_store->setRoomMatch(std::nullopt);
    m_store->roomAction(QStringLiteral("back"), QJsonObject(), QStringLiteral("POST"));
}

void RoomLobby::addBot()
{
    if (!m_store)
        return;
    feedback(Feedback::impactLight);
    m_store->roomAction(QStringLiteral("bots"), QJsonObject(), QStringLiteral("POST"));
}

void RoomLobby::leave()
{
    if (m_store)
        m_store->leaveRoom();
}

void RoomLobby::writeSetting(const QString &field, const QVariant &value)
{
    if (!m_store || !m_store->currentRoom())
        return;
    GameRoom current = *m_store->currentRoom();
    current.settings = withSetting(current.settings, current.game.id, field, value);
    m_store->setCurrentRoom(current);
    m_store->changeRoomSettings(current.settings);
}

} // namespace velmorra
