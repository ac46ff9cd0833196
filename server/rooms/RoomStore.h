#pragma once

#include "games/GameMode.h"
#include "wire/WireRoom.h"

#include <QHash>
#include <QMap>
#include <QSet>

#include <functional>
#include <optional>

namespace velmorra::server {

// The rooms in play, in memory: a room lives while a person is in it. Every
// action checks its sender and throws a French
// Refusal; it returns the room as it is afterwards, its revision raised when
// it changed. Revisions come from one sequence for every room, so a client
// can tell the later of two forms of a room even across a code used again.
class RoomStore {
public:
    struct Member {
        qint64 userId = 0;
        QString name;
    };
    // Checked against the game's limits by the caller (GameLimits).
    struct NewRoom {
        GameMode game;
        bool isPublic = false;
        int maxPlayers = 0;
        Wire::Settings settings;
    };

    // A user sits in one room: taking a seat leaves the room they were in.
    struct Seated {
        Wire::Room room;
        std::optional<Wire::Room> left; // the room they left, as it is afterwards
    };

    static constexpr qsizetype MaxRooms = 10000; // four-digit codes

    // Told of a match that nobody seated plays any more, every person having
    // come back from it or left the room, once the room is back in its lobby
    // or closed.
    using Abandoned = std::function<void(const QString &matchId)>;

    // Whether either of two people has blocked the other.
    using Blocked = std::function<bool(qint64 a, qint64 b)>;

    RoomStore(Abandoned abandoned, Blocked blocked);

    Seated create(const Member &host, const NewRoom &request);
    // A room where someone seated and the newcomer are blocked either way
    // is not there for the newcomer: refused as an unknown code is.
    Seated join(const QString &code, const Member &member);
    // A room closes (and is returned closed) when its last human leaves, with
    // a reason, or its host leaves the lobby; during a match the host's seat
    // goes to the next human, and one who leaves has left the match too.
    Wire::Room leave(const QString &code, qint64 userId);
    // While the room plays, nobody's flag changes: the start cleared them for
    // the next match, and a ready sent before it must not undo that.
    Wire::Room setReady(const QString &code, qint64 userId, bool ready);
    // The member has left the room's match and is back in its lobby. The
    // match goes on for the others: the room is back in its lobby only once
    // every person seated has come back or left.
    Wire::Room back(const QString &code, qint64 userId);
    // The room whose match that was, back in its lobby; none when no room
    // plays it any more.
    std::optional<Wire::Room> matchOver(const QString &matchId);

    // Host only. The settings and the seats stay as the match started with
    // them until the room is back in its lobby.
    Wire::Room setSettings(const QString &code, qint64 userId, const Wire::Settings &settings);
    Wire::Room kick(const QString &code, qint64 userId, const QString &seatId);
    Wire::Room addBot(const QString &code, qint64 userId);
    // Refused unless the lobby would offer it: at least the larger of 2 and
    // the game's minimum seats, every seat ready or the host's; and while a
    // person seated plays another match (`playing`). The room plays the
    // match `matchId`; its people are no longer ready.
    Wire::Room start(const QString &code, qint64 userId, const QString &matchId,
                     const std::function<bool(qint64)> &playing);

    // The person now goes by `name`: their seat, and the room's host name
    // when it is theirs, follow. The room afterwards when it changed.
    std::optional<Wire::Room> rename(qint64 userId, const QString &name);

    std::optional<Wire::Room> roomOf(qint64 userId) const;
    // The match that person's room plays, while they have not come back
    // from it.
    std::optional<QString> matchOf(qint64 userId) const;
    QList<Wire::Room> publicRooms() const;

    // The signed-in people seated in `room`, in seat order.
    static QList<qint64> humans(const Wire::Room &room);

private:
    Wire::Room &memberRoom(const QString &code, qint64 userId);
    Wire::Room &hostedRoom(const QString &code, qint64 userId);
    Wire::Room &hostedLobby(const QString &code, qint64 userId);
    QString freeCode() const;
    std::optional<Wire::Room> leaveCurrent(qint64 userId);
    // The member is out of the room's match; the last one out abandons it.
    void leftMatch(Wire::Room &room, qint64 userId);
    void toLobby(Wire::Room &room);
    Wire::Room &revised(Wire::Room &room);

    // The match a room plays and the people seated who are still in it.
    struct Match {
        QString id;
        QSet<qint64> people;
    };

    Abandoned m_abandoned;
    Blocked m_blocked;
    qint64 m_revision = 0;
    QMap<QString, Wire::Room> m_rooms;
    QHash<qint64, QString> m_roomOf;
    QHash<QString, Match> m_matches; // by room code, while the room plays
};

} // namespace velmorra::server
