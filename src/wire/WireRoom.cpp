/*
 * Converts rooms, their settings and match events between JSON and C++ records. Decoding wraps the
 * value in a JsonReader and pulls key after key through it: the plain readers serve the keys a
 * record cannot do without, the opt readers those that may be missing. An outer record hands its
 * nested objects to the inner record's fromJson, so an exception thrown over one player or the
 * settings also ends the decoding of the room around it. Encoding runs the other way: the required
 * keys stand in the initializer list and the optional ones follow through insertIfSet.
 */
#include "wire/WireRoom.h"

#include "wire/Decoding.h"
#include "wire/WireDecode.h"

#include <QJsonArray>

namespace velmorra::Wire {

using decoding::integer;

Settings Settings::fromJson(const QJsonValue &value)
{
    const JsonReader r(value);
    Settings s;
    s.rounds = integer(r, QStringLiteral("rounds"));
    s.seconds = integer(r, QStringLiteral("seconds"));
    s.theme = r.optString(QStringLiteral("theme"));
    s.difficulty = r.optString(QStringLiteral("difficulty"));
    // stringList yields a plain list, so the key is looked for first. Without it rules stays
    // nullopt, while an empty array gives a list that is set but empty.
    if (r.has(QStringLiteral("rules")))
        s.rules = r.stringList(QStringLiteral("rules"));
    s.mode = r.optString(QStringLiteral("mode"));
    return s;
}

QJsonObject Settings::toJson() const
{
    QJsonObject out{{QStringLiteral("rounds"), rounds}, {QStringLiteral("seconds"), seconds}};
    insertIfSet(out, QStringLiteral("theme"), theme);
    insertIfSet(out, QStringLiteral("difficulty"), difficulty);
    insertIfSet(out, QStringLiteral("rules"), rules);
    insertIfSet(out, QStringLiteral("mode"), mode);
    return out;
}

Room::Player Room::Player::fromJson(const QJsonValue &value)
{
    const JsonReader r(value);
    Player p;
    p.userId = r.string(QStringLiteral("userId"));
    p.name = r.string(QStringLiteral("name"));
    p.isHost = r.boolean(QStringLiteral("isHost"));
    p.isReady = r.boolean(QStringLiteral("isReady"));
    p.isBot = r.boolean(QStringLiteral("isBot"));
    return p;
}

QJsonObject Room::Player::toJson() const
{
    return {{QStringLiteral("userId"), userId},
            {QStringLiteral("name"), name},
            {QStringLiteral("isHost"), isHost},
            {QStringLiteral("isReady"), isReady},
            {QStringLiteral("isBot"), isBot}};
}

Room Room::fromJson(const QJsonValue &value)
{
    const JsonReader r(value);
    Room room;
    room.code = r.string(QStringLiteral("code"));
    room.gameId = r.string(QStringLiteral("gameId"));
    room.hostId = r.string(QStringLiteral("hostId"));
    room.hostName = r.string(QStringLiteral("hostName"));
    room.isPublic = r.boolean(QStringLiteral("isPublic"));
    room.maxPlayers = integer(r, QStringLiteral("maxPlayers"));
    // The settings must be an object here, unlike in MatchEvent, where they may be left out.
    room.settings = Settings::fromJson(r.object(QStringLiteral("settings")));
    room.state = r.string(QStringLiteral("state"));
    // Player means Room::Player, since name lookup starts in the class. MatchEvent has a Player of
    // its own, with three keys instead of five.
    room.players = recordList<Player>(r, QStringLiteral("players"));
    room.closed = r.optBoolean(QStringLiteral("closed"));
    room.reason = r.optString(QStringLiteral("reason"));
    // The field is a qint64, so the reader's own optInteger is used and not the int helper that
    // reads maxPlayers.
    room.revision = r.optInteger(QStringLiteral("revision"));
    return room;
}

QJsonObject Room::toJson() const
{
    QJsonObject out{{QStringLiteral("code"), code},
                    {QStringLiteral("gameId"), gameId},
                    {QStringLiteral("hostId"), hostId},
                    {QStringLiteral("hostName"), hostName},
                    {QStringLiteral("isPublic"), isPublic},
                    {QStringLiteral("maxPlayers"), maxPlayers},
                    {QStringLiteral("settings"), settings.toJson()},
                    {QStringLiteral("state"), state},
                    {QStringLiteral("players"), encodeList(players)}};
    insertIfSet(out, QStringLiteral("closed"), closed);
    insertIfSet(out, QStringLiteral("reason"), reason);
    insertIfSet(out, QStringLiteral("revision"), revision);
    return out;
}

RoomResponse RoomResponse::fromJson(const QJsonValue &value)
{
    const JsonReader r(value);
    return {Room::fromJson(r.object(QStringLiteral("room")))};
}

QJsonObject RoomResponse::toJson() const
{
    return {{QStringLiteral("room"), room.toJson()}};
}

MaybeRoom MaybeRoom::fromJson(const QJsonValue &value)
{
    const JsonReader r(value);
    return {optRecord<Room>(r, QStringLiteral("room"))};
}

QJsonObject MaybeRoom::toJson() const
{
    // Both branches are wrapped in QJsonValue because the conditional needs one common type. The
    // key is written in either case.
    return {{QStringLiteral("room"), room ? QJsonValue(room->toJson()) : QJsonValue(QJsonValue::Null)}};
}

Rooms Rooms::fromJson(const QJsonValue &value)
{
    const JsonReader r(value);
    return {recordList<Room>(r, QStringLiteral("rooms"))};
}

QJsonObject Rooms::toJson() const
{
    return {{QStringLiteral("rooms"), encodeList(rooms)}};
}

MatchEvent::Player MatchEvent::Player::fromJson(const QJsonValue &value)
{
    const JsonReader r(value);
    // The values fill the struct by position. userId and name are both strings, so swapping them,
    // here or in the declaration, would still compile and mix them up.
    return {r.string(QStringLiteral("userId")), r.string(QStringLiteral("name")),
            r.boolean(QStringLiteral("isBot"))};
}

QJsonObject MatchEvent::Player::toJson() const
{
    return {{QStringLiteral("userId"), userId}, {QStringLiteral("name"), name}, {QStringLiteral("isBot"), isBot}};
}

MatchEvent MatchEvent::fromJson(const QJsonValue &value)
{
    const JsonReader r(value);
    MatchEvent e;
    e.online = r.optBoolean(QStringLiteral("online"));
    e.kind = r.string(QStringLiteral("kind"));
    e.matchId = r.optString(QStringLiteral("matchId"));
    e.gameId = r.optString(QStringLiteral("gameId"));
    e.mode = r.optString(QStringLiteral("mode"));
    // Settings that are present are decoded in full, so they still need their rounds and seconds.
    e.settings = optRecord<Settings>(r, QStringLiteral("settings"));
    e.players = optRecordList<Player>(r, QStringLiteral("players"));
    return e;
}

QJsonObject MatchEvent::toJson() const
{
    // kind is the one required key: {"kind":"queue"} decodes with the six optionals unset and
    // encodes to the same single key.
    QJsonObject out{{QStringLiteral("kind"), kind}};
    insertIfSet(out, QStringLiteral("online"), online);
    insertIfSet(out, QStringLiteral("matchId"), matchId);
    insertIfSet(out, QStringLiteral("gameId"), gameId);
    insertIfSet(out, QStringLiteral("mode"), mode);
    insertIfSet(out, QStringLiteral("settings"), settings);
    insertIfSet(out, QStringLiteral("players"), players);
    return out;
}

} // namespace velmorra::Wire
