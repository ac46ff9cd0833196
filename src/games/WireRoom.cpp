/*
 * Decodes rooms, their settings and match events, encodes settings for sending, and builds the
 * app's rooms and match configurations. Optional keys stay empty in the records, and value() and
 * config() put in the defaults. The local player is recognised by comparing user ids with myId,
 * never by name, and is then shown under the shared name `you`. Settings serves both rooms and
 * match events, so a change to its defaults affects both.
 */
#include "games/WireRoom.h"

#include "games/Decoding.h"
#include "games/GameMode.h"
#include "games/WireDecode.h"

#include <QJsonArray>

namespace velmorra::Wire {

using decoding::integer;

// Copying a full MatchSettings sets each optional, even when the rules list is empty, so toJson
// leaves no key out.
Settings::Settings(const MatchSettings &s)
    : rounds(s.rounds), seconds(s.seconds), theme(s.theme), difficulty(s.difficulty), rules(s.rules), mode(s.mode)
{
}

Settings Settings::fromJson(const QJsonValue &value)
{
    const JsonReader r(value);
    Settings s;
    s.rounds = integer(r, QStringLiteral("rounds"));
    s.seconds = integer(r, QStringLiteral("seconds"));
    s.theme = r.optString(QStringLiteral("theme"));
    s.difficulty = r.optString(QStringLiteral("difficulty"));
    // stringList reads a required key, so this test is what lets settings without rules decode.
    if (r.has(QStringLiteral("rules")))
        s.rules = r.stringList(QStringLiteral("rules"));
    s.mode = r.optString(QStringLiteral("mode"));
    return s;
}

QJsonObject Settings::toJson() const
{
    // Rounds and seconds are written unconditionally. Settings decoded with just those two encode
    // back to two keys, not to six with defaults filled in.
    QJsonObject out{{QStringLiteral("rounds"), rounds}, {QStringLiteral("seconds"), seconds}};
    if (theme)
        out.insert(QStringLiteral("theme"), *theme);
    if (difficulty)
        out.insert(QStringLiteral("difficulty"), *difficulty);
    // The test is for presence, not content: an empty rules list is still written, as an empty
    // array.
    if (rules)
        out.insert(QStringLiteral("rules"), QJsonArray::fromStringList(*rules));
    if (mode)
        out.insert(QStringLiteral("mode"), *mode);
    return out;
}

MatchSettings Settings::value() const
{
    MatchSettings s;
    s.rounds = rounds;
    s.seconds = seconds;
    // From here on an absent field gets its default, so the result no longer tells "absent" from
    // "sent with the default value".
    s.theme = theme.value_or(QStringLiteral("all"));
    s.difficulty = difficulty.value_or(QStringLiteral("mixed"));
    s.rules = rules.value_or(QStringList());
    s.mode = mode.value_or(QStringLiteral("classic"));
    return s;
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
    room.settings = Settings::fromJson(r.object(QStringLiteral("settings")));
    room.state = r.string(QStringLiteral("state"));
    room.players = recordList<Player>(r, QStringLiteral("players"));
    // closed and reason stay on the record. value() does not pass them on, so code that needs them
    // must read them before converting.
    room.closed = r.optBoolean(QStringLiteral("closed"));
    room.reason = r.optString(QStringLiteral("reason"));
    return room;
}

GameRoom Room::value(const QString &myId, const std::function<bool(const QString &)> &isFriend) const
{
    GameRoom room;
    room.code = code;
    room.game = GameMode::named(gameId);
    // Comparing ids keeps another player who has the same display name from being taken for the
    // user.
    room.hostName = hostId == myId ? you : hostName;
    room.isPublic = isPublic;
    room.maxPlayers = maxPlayers;
    room.settings = settings.value();
    for (const auto &p : players) {
        // isFriend is called for each seat, the user's own and the bots' included, so it must be
        // callable and accept those ids.
        room.players.append({p.userId == myId ? you : p.name, p.userId, p.isHost, p.isReady,
                             isFriend(p.userId), p.isBot});
    }
    // Any state other than "playing" counts as not playing.
    room.isPlaying = state == QLatin1String("playing");
    return room;
}

RoomResponse RoomResponse::fromJson(const QJsonValue &value)
{
    const JsonReader r(value);
    return {Room::fromJson(r.object(QStringLiteral("room")))};
}

MaybeRoom MaybeRoom::fromJson(const QJsonValue &value)
{
    const JsonReader r(value);
    return {optRecord<Room>(r, QStringLiteral("room"))};
}

Rooms Rooms::fromJson(const QJsonValue &value)
{
    const JsonReader r(value);
    return {recordList<Room>(r, QStringLiteral("rooms"))};
}

MatchEvent::Player MatchEvent::Player::fromJson(const QJsonValue &value)
{
    const JsonReader r(value);
    return {r.string(QStringLiteral("userId")), r.string(QStringLiteral("name")),
            r.boolean(QStringLiteral("isBot"))};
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
    e.settings = optRecord<Settings>(r, QStringLiteral("settings"));
    e.players = optRecordList<Player>(r, QStringLiteral("players"));
    return e;
}

MatchConfig MatchEvent::config(const QString &myId) const
{
    MatchConfig c;
    // The event's kind is not checked here, so the caller must pick out "start" events. An event
    // with no optional keys gives quizrush, no players, that game's default settings, offline and
    // quick.
    c.game = GameMode::named(gameId.value_or(QStringLiteral("quizrush")));
    for (const auto &p : players.value_or(QList<Player>())) {
        // Names and ids are appended together, so index i in both lists is the same player;
        // skipping one append would shift the rest.
        c.players.append(p.userId == myId ? you : p.name);
        c.playerIDs.append(p.userId);
    }
    // Absent settings take the chosen game's defaults, so c.game must be set first. Settings that
    // are present but partial take the generic defaults of Settings::value() instead.
    c.settings = settings ? settings->value() : c.game.defaultSettings();
    c.isOnline = online.value_or(false);
    // An empty optional compares unequal to any string, so a missing mode ends up as quick without
    // its own test.
    if (mode == QLatin1String("daily"))
        c.kind = MatchConfig::Kind::daily;
    else if (mode == QLatin1String("room"))
        c.kind = MatchConfig::Kind::room;
    else
        c.kind = MatchConfig::Kind::quick;
    c.matchID = matchId;
    return c;
}

std::optional<QStringList> MatchEvent::queueNames(const QString &myId) const
{
    // No players key gives nothing, while an empty player list gives an empty list of names, so
    // callers can tell the two apart.
    if (!players)
        return std::nullopt;
    QStringList names;
    for (const auto &p : *players)
        names.append(p.userId == myId ? you : p.name);
    return names;
}

} // namespace velmorra::Wire
