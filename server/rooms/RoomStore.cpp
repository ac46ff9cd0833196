/*
 * Keeps the open rooms in memory and applies the rules for seats, hosts and matches. m_rooms holds
 * each room by code, m_roomOf the one room a user sits in, and m_matches the match a room is
 * playing with the people still in it; the three must change together. Requests on a room pass
 * memberRoom, then hostedRoom and hostedLobby where the host or a lobby is needed, and a failed
 * check throws a Refusal. Changed rooms go through revised for a new number, and methods answer
 * with copies for the caller to send on.
 */
#include "rooms/RoomStore.h"

#include "http/Refusal.h"
#include "rooms/BotSeats.h"
#include "rooms/GameLimits.h"

#include <QRandomGenerator>

#include <algorithm>

namespace velmorra::server {

namespace {

const QString Lobby = QStringLiteral("lobby");
const QString Playing = QStringLiteral("playing");

QString seatId(qint64 userId)
{
    return QString::number(userId);
}

Refusal notFound()
{
    return {404, QStringLiteral("roomNotFound"), QStringLiteral("Ce salon n'existe pas ou a été fermé.")};
}

Refusal full()
{
    return {409, QStringLiteral("roomFull"), QStringLiteral("Ce salon est complet.")};
}

Refusal playing()
{
    return {409, QStringLiteral("roomPlaying"), QStringLiteral("Une partie est déjà en cours dans ce salon.")};
}

QStringList names(const Wire::Room &room)
{
    QStringList out;
    for (const auto &player : room.players)
        out << player.name;
    return out;
}

} // namespace

RoomStore::RoomStore(Abandoned abandoned, Blocked blocked)
    : m_abandoned(std::move(abandoned)), m_blocked(std::move(blocked))
{
}

RoomStore::Seated RoomStore::create(const Member &host, const NewRoom &request)
{
    if (m_rooms.size() >= MaxRooms)
        throw Refusal{503, QStringLiteral("noRoomLeft"), QStringLiteral("Aucun salon n'est disponible pour l'instant. Réessaie plus tard.")};
    Wire::Room room;
    room.code = freeCode();
    room.gameId = request.game.id;
    room.hostId = seatId(host.userId);
    room.hostName = host.name;
    room.isPublic = request.isPublic;
    room.maxPlayers = request.maxPlayers;
    room.settings = request.settings;
    room.state = Lobby;
    room.players = {{room.hostId, host.name, true, false, false}};
    // The old room is left before m_roomOf names the new one: leaveCurrent finds the old code
    // there, and leave removes the entry.
    auto left = leaveCurrent(host.userId);
    revised(room);
    m_rooms.insert(room.code, room);
    m_roomOf.insert(host.userId, room.code);
    return {room, std::move(left)};
}

RoomStore::Seated RoomStore::join(const QString &code, const Member &member)
{
    const auto it = m_rooms.find(code);
    if (it == m_rooms.end())
        throw notFound();
    auto &room = *it;
    // Asked before the other checks, so someone already seated gets the room back even when it is
    // full or in play, with no new revision.
    if (m_roomOf.value(member.userId) == code)
        return {room, std::nullopt};
    const auto people = humans(room);
    // A block with a seated person is answered like a wrong code, and before state and size are
    // looked at, as those answers would show that the room exists.
    if (std::any_of(people.cbegin(), people.cend(), [&](qint64 seated) { return m_blocked(seated, member.userId); }))
        throw notFound();
    if (room.state == Playing)
        throw playing();
    if (room.players.size() >= room.maxPlayers)
        throw full();
    // Seats are told apart by name: a bot called like the newcomer takes another name.
    for (auto &player : room.players) {
        if (player.isBot && player.name.compare(member.name, Qt::CaseInsensitive) == 0)
            player.name = BotSeats::freeName(names(room) << member.name);
    }
    room.players.append({seatId(member.userId), member.name, false, false, false});
    const auto joined = revised(room);
    // The old room is left only once the checks have passed, so a refused join leaves the person
    // where they were. The new entry in m_roomOf must come after, or leave would act on the new
    // room. `joined` is a copy, taken before m_rooms may lose a room.
    auto left = leaveCurrent(member.userId);
    m_roomOf.insert(member.userId, code);
    return {joined, std::move(left)};
}

// Takes the person out, then ends in one of three ways: with no people left the room closes, bots
// or not; a host leaving a lobby closes it for the rest; otherwise the room goes on. A closed room
// is answered as a copy, since the stored one is removed.
Wire::Room RoomStore::leave(const QString &code, qint64 userId)
{
    auto &room = memberRoom(code, userId);
    const auto id = seatId(userId);
    room.players.removeIf([&](const Wire::Room::Player &p) { return p.userId == id; });
    m_roomOf.remove(userId);
    const auto next = std::find_if(room.players.begin(), room.players.end(),
                                   [](const Wire::Room::Player &p) { return !p.isBot; });
    if (next == room.players.end()) {
        auto closed = room;
        closed.closed = true;
        closed.reason = QStringLiteral("Tout le monde a quitté le salon.");
        revised(closed);
        // Match and room are both gone before m_abandoned is called, so a matchOver made from
        // within it finds nothing to change. Without a match, take gives an empty entry, hence the
        // test of the id.
        const auto match = m_matches.take(code);
        m_rooms.remove(code);
        if (!match.id.isEmpty())
            m_abandoned(match.id);
        return closed;
    }
    // The lobby warns its host that leaving closes the room for everyone; the
    // others get the client's own "room closed" toast. A match under way is
    // not taken from the others: there the host's seat passes on.
    if (room.hostId == id && room.state != Playing) {
        // The copy still lists the others, so RoomFanout::changed can reach them through humans.
        auto closed = room;
        closed.closed = true;
        revised(closed);
        for (const auto userId : humans(room))
            m_roomOf.remove(userId);
        m_rooms.remove(code);
        return closed;
    }
    if (room.hostId == id) {
        next->isHost = true;
        room.hostId = next->userId;
        room.hostName = next->name;
    }
    leftMatch(room, userId);
    return revised(room);
}

Wire::Room RoomStore::setReady(const QString &code, qint64 userId, bool ready)
{
    auto &room = memberRoom(code, userId);
    if (room.state == Playing)
        return room;
    for (auto &player : room.players) {
        if (player.userId == seatId(userId))
            player.isReady = ready;
    }
    return revised(room);
}

// The person keeps their seat but leaves the match, so the room stays in play until the last of
// its people has gone back or left.
Wire::Room RoomStore::back(const QString &code, qint64 userId)
{
    auto &room = memberRoom(code, userId);
    leftMatch(room, userId);
    return room;
}

std::optional<Wire::Room> RoomStore::matchOver(const QString &matchId)
{
    for (auto it = m_matches.cbegin(); it != m_matches.cend(); ++it) {
        if (it->id == matchId) {
            // toLobby removes the entry `it` stands on, so the loop must end here. The [] finds a
            // stored room, since a match's entry goes when its room does.
            auto &room = m_rooms[it.key()];
            toLobby(room);
            return room;
        }
    }
    return std::nullopt;
}

Wire::Room RoomStore::setSettings(const QString &code, qint64 userId, const Wire::Settings &settings)
{
    auto &room = hostedLobby(code, userId);
    room.settings = GameLimits::settings(GameLimits::game(room.gameId), settings);
    return revised(room);
}

Wire::Room RoomStore::kick(const QString &code, qint64 userId, const QString &seat)
{
    auto &room = hostedLobby(code, userId);
    if (seat == room.hostId)
        throw Refusal{400, QStringLiteral("kickSelf"), QStringLiteral("Tu ne peux pas te retirer toi-même du salon.")};
    const auto removed = room.players.removeIf([&](const Wire::Room::Player &p) { return p.userId == seat; });
    if (removed == 0)
        throw Refusal{404, QStringLiteral("notInRoom"), QStringLiteral("Ce joueur n'est plus dans le salon.")};
    bool numeric = false;
    const auto kickedUser = seat.toLongLong(&numeric);
    // A kicked person must lose this entry too: with it they would still pass memberRoom, and join
    // would take them for seated.
    if (numeric)
        m_roomOf.remove(kickedUser);
    return revised(room);
}

Wire::Room RoomStore::addBot(const QString &code, qint64 userId)
{
    auto &room = hostedLobby(code, userId);
    if (room.players.size() >= room.maxPlayers)
        throw full();
    room.players.append({BotSeats::newId(), BotSeats::freeName(names(room)), false, true, true});
    return revised(room);
}

// Checks seats, readiness and running matches in turn, and changes nothing until they have passed.
// Here `playing` is the caller's test of one user and hides the function of that name above.
Wire::Room RoomStore::start(const QString &code, qint64 userId, const QString &matchId,
                            const std::function<bool(qint64)> &playing)
{
    auto &room = hostedRoom(code, userId);
    if (room.state == Playing)
        throw Refusal{409, QStringLiteral("roomPlaying"), QStringLiteral("La partie est déjà lancée.")};
    // The lobby's own rule: enough seats, and everyone but the host ready.
    const auto needed = std::max(2, GameLimits::game(room.gameId).minPlayers);
    // Bots fill seats as people do: with a minPlayers of 1, two seats are needed, and a host with
    // one bot is enough.
    if (room.players.size() < needed)
        throw Refusal{409, QStringLiteral("notEnoughPlayers"),
                      QStringLiteral("Il faut au moins %1 joueurs pour lancer la partie.").arg(needed)};
    const auto waiting = std::count_if(room.players.begin(), room.players.end(),
                                       [](const Wire::Room::Player &p) { return !p.isReady && !p.isHost; });
    if (waiting == 1)
        throw Refusal{409, QStringLiteral("notReady"), QStringLiteral("1 joueur n'est pas encore prêt.")};
    if (waiting > 1)
        throw Refusal{409, QStringLiteral("notReady"),
                      QStringLiteral("%1 joueurs ne sont pas encore prêts.").arg(waiting)};
    // One refereed match at a time for each person.
    const auto people = humans(room);
    if (playing(userId))
        throw Refusal{409, QStringLiteral("matchRunning"), QStringLiteral("Tu as déjà une partie en cours.")};
    if (std::any_of(people.cbegin(), people.cend(), playing))
        throw Refusal{409, QStringLiteral("matchRunning"),
                      QStringLiteral("Un joueur du salon a déjà une partie en cours.")};
    room.state = Playing;
    m_matches.insert(code, {matchId, QSet<qint64>(people.cbegin(), people.cend())});
    // Back in the lobby after the match, each person says again that they
    // are ready for the next one; bots stay ready.
    for (auto &player : room.players) {
        if (!player.isBot)
            player.isReady = false;
    }
    return revised(room);
}

std::optional<Wire::Room> RoomStore::roomOf(qint64 userId) const
{
    const auto code = m_roomOf.value(userId);
    if (code.isEmpty())
        return std::nullopt;
    return m_rooms.value(code);
}

// A person who went back from the match is still seated but has none here. Someone in no room
// looks up an empty code, which freeCode never gives.
std::optional<QString> RoomStore::matchOf(qint64 userId) const
{
    const auto match = m_matches.constFind(m_roomOf.value(userId));
    if (match == m_matches.cend() || !match->people.contains(userId))
        return std::nullopt;
    return match->id;
}

QList<Wire::Room> RoomStore::publicRooms() const
{
    QList<Wire::Room> out;
    for (const auto &room : m_rooms) {
        if (room.isPublic)
            out << room;
    }
    return out;
}

QList<qint64> RoomStore::humans(const Wire::Room &room)
{
    QList<qint64> out;
    for (const auto &player : room.players) {
        if (!player.isBot)
            out << player.userId.toLongLong();
    }
    return out;
}

// An empty answer means nothing changed: the user has no room, or the name was already there.
std::optional<Wire::Room> RoomStore::rename(qint64 userId, const QString &name)
{
    const auto it = m_rooms.find(m_roomOf.value(userId));
    if (it == m_rooms.end())
        return std::nullopt;
    auto &room = *it;
    const auto id = seatId(userId);
    bool changed = false;
    for (auto &player : room.players) {
        if (player.userId == id && !player.isBot && player.name != name) {
            player.name = name;
            changed = true;
        }
    }
    if (room.hostId == id && room.hostName != name) {
        room.hostName = name;
        changed = true;
    }
    if (!changed)
        return std::nullopt;
    return revised(room);
}

// One who is not seated there learns nothing of the code, whether a room
// has it or not: codes are tried by joining, where wrong ones are counted.
Wire::Room &RoomStore::memberRoom(const QString &code, qint64 userId)
{
    const auto it = m_rooms.find(code);
    if (it == m_rooms.end() || m_roomOf.value(userId) != code)
        throw Refusal{403, QStringLiteral("notInRoom"), QStringLiteral("Tu ne fais pas partie de ce salon.")};
    return *it;
}

Wire::Room &RoomStore::hostedRoom(const QString &code, qint64 userId)
{
    auto &room = memberRoom(code, userId);
    if (room.hostId != seatId(userId))
        throw Refusal{403, QStringLiteral("notHost"), QStringLiteral("Seul l'hôte du salon peut faire ça.")};
    return room;
}

Wire::Room &RoomStore::hostedLobby(const QString &code, qint64 userId)
{
    auto &room = hostedRoom(code, userId);
    if (room.state == Playing)
        throw playing();
    return room;
}

// Goes through leave, so a host who opens or joins another room while in a lobby closes the old
// one for its people.
std::optional<Wire::Room> RoomStore::leaveCurrent(qint64 userId)
{
    const auto code = m_roomOf.value(userId);
    if (code.isEmpty())
        return std::nullopt;
    return leave(code, userId);
}

// With A and B in a match, A going back leaves B as its only person; when B then leaves, nobody is
// left in it, the match is abandoned and the room, where A still sits, is a lobby again.
void RoomStore::leftMatch(Wire::Room &room, qint64 userId)
{
    const auto match = m_matches.find(room.code);
    if (match == m_matches.end())
        return;
    match->people.remove(userId);
    if (!match->people.isEmpty())
        return;
    // Copied first, as toLobby removes the entry it is read from.
    const auto matchId = match->id;
    toLobby(room);
    m_abandoned(matchId);
}

// State and m_matches change together here as in start: a stored room is Playing just while it has
// an entry there.
void RoomStore::toLobby(Wire::Room &room)
{
    m_matches.remove(room.code);
    room.state = Lobby;
    revised(room);
}

// One counter serves the whole store, so a room's numbers rise but may skip: if one room gets 7
// and another 8, the first gets 9 next. A room that reuses a code thus starts above the closed
// one.
Wire::Room &RoomStore::revised(Wire::Room &room)
{
    room.revision = ++m_revision;
    return room;
}

// Draws until an unused code comes up, 7 being written 0007. The loop ends only if one of the
// 10000 codes is free, so MaxRooms, checked before this in create, must not exceed that.
QString RoomStore::freeCode() const
{
    for (;;) {
        const auto code = QStringLiteral("%1").arg(QRandomGenerator::global()->bounded(10000), 4, 10, QLatin1Char('0'));
        if (!m_rooms.contains(code))
            return code;
    }
}

} // namespace velmorra::server
