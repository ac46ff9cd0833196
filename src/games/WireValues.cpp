/*
 * Converts decoded wire records to app types through free functions, most of them overloads named
 * value that are chosen by the record's type. Nested records go through the same overloads: a
 * friend converts its status, a room its settings. The records' own value(), config() and
 * queueNames() methods apply matching defaults, so a default changed here must be changed there
 * too. The functions keep no state; the time, the user's id and the friend test come in as
 * arguments.
 */
#include "games/WireValues.h"

#include "games/GameMode.h"

#include <algorithm>

namespace velmorra::Wire {

FriendStatus value(const Status &status, const QDateTime &now)
{
    if (status.kind == QLatin1String("playing"))
        return FriendStatus::playing(GameMode::named(status.game.value_or(QString())).title);
    // With a last-seen time, FriendStatus::offline receives both the time and `now`; without one
    // it receives a fixed text. Any kind other than these two reads as online.
    if (status.kind == QLatin1String("offline"))
        return status.lastSeen ? FriendStatus::offline(*status.lastSeen, now) : FriendStatus::offline(QStringLiteral("hors ligne"));
    return FriendStatus::online();
}

Friend value(const FriendDTO &dto, bool invited, const QDateTime &now)
{
    // The inner call picks the Status overload, and `now` matters only if that friend is offline
    // with a known lastSeen.
    return {dto.id, dto.name, value(dto.status, now), invited, dto.level, dto.weeklyPoints};
}

FeedItem value(const Feed &feed)
{
    // The user's own reaction is added back by the screen. A count that
    // does not include it (0 with reacted) must not show as -1.
    const int others = feed.reacted ? feed.reactions - 1 : feed.reactions;
    // A feed entry with 5 reactions and reacted true gives 4 others; the clamp changes the result
    // only when the count is below zero.
    return {feed.id, feed.name, feed.text, feed.symbol, feed.date, std::max(0, others)};
}

ProfileTarget value(const Profile &profile, const QDateTime &now)
{
    ProfileTarget t;
    t.id = profile.id;
    t.name = profile.name;
    t.isFriend = profile.isFriend;
    // An absent status or favorite leaves the target's initial value in place.
    if (profile.status)
        t.status = value(*profile.status, now);
    t.mutual = profile.mutual;
    t.level = profile.level;
    t.games = profile.games;
    t.wins = profile.wins;
    if (profile.favorite)
        t.favorite = GameMode::named(*profile.favorite);
    return t;
}

// Sets all four optionals, so value(Settings) finds nothing to default and gives back the same six
// values.
Settings wireSettings(const MatchSettings &s)
{
    Settings out;
    out.rounds = s.rounds;
    out.seconds = s.seconds;
    out.theme = s.theme;
    out.difficulty = s.difficulty;
    out.rules = s.rules;
    out.mode = s.mode;
    return out;
}

MatchSettings value(const Settings &settings)
{
    MatchSettings s;
    s.rounds = settings.rounds;
    s.seconds = settings.seconds;
    s.theme = settings.theme.value_or(QStringLiteral("all"));
    s.difficulty = settings.difficulty.value_or(QStringLiteral("mixed"));
    // Absent rules and an empty rules list both become an empty list here.
    s.rules = settings.rules.value_or(QStringList());
    s.mode = settings.mode.value_or(QStringLiteral("classic"));
    return s;
}

GameRoom value(const Room &wire, const QString &myId, const std::function<bool(const QString &)> &isFriend)
{
    GameRoom room;
    room.code = wire.code;
    room.game = GameMode::named(wire.gameId);
    // The host is matched by id, so the name the server sent is ignored when the user hosts the
    // room.
    room.hostName = wire.hostId == myId ? you : wire.hostName;
    room.isPublic = wire.isPublic;
    room.maxPlayers = wire.maxPlayers;
    room.settings = value(wire.settings);
    for (const auto &p : wire.players) {
        // The braces fill a seat by position. isReady, the friend test and isBot are neighbouring
        // booleans, so a swap would compile and mislabel players.
        room.players.append({p.userId == myId ? you : p.name, p.userId, p.isHost, p.isReady,
                             isFriend(p.userId), p.isBot});
    }
    room.isPlaying = wire.state == QLatin1String("playing");
    return room;
}

MatchConfig config(const MatchEvent &event, const QString &myId)
{
    MatchConfig c;
    // The game is settled first because missing settings are replaced by this game's own defaults
    // below.
    c.game = GameMode::named(event.gameId.value_or(QStringLiteral("quizrush")));
    for (const auto &p : event.players.value_or(QList<MatchEvent::Player>())) {
        c.players.append(p.userId == myId ? you : p.name);
        // Appended in the same pass as the name, so both lists keep the same order and length. The
        // id stays the real one even where the name is replaced by `you`.
        c.playerIDs.append(p.userId);
    }
    c.settings = event.settings ? value(*event.settings) : c.game.defaultSettings();
    c.isOnline = event.online.value_or(false);
    // Both tests are false for an absent mode, which therefore becomes quick, like any unknown
    // one.
    if (event.mode == QLatin1String("daily"))
        c.kind = MatchConfig::Kind::daily;
    else if (event.mode == QLatin1String("room"))
        c.kind = MatchConfig::Kind::room;
    else
        c.kind = MatchConfig::Kind::quick;
    c.matchID = event.matchId;
    return c;
}

std::optional<QStringList> queueNames(const MatchEvent &event, const QString &myId)
{
    // Nothing means the event says nothing about players; an empty list means it named none.
    if (!event.players)
        return std::nullopt;
    QStringList names;
    for (const auto &p : *event.players)
        names.append(p.userId == myId ? you : p.name);
    return names;
}

ChatMessage value(const Message &wire)
{
    ChatMessage m;
    m.id = wire.id;
    m.fromMe = wire.fromMe;
    // Media is required for the gif branch, so a gif without it shows its text. An invite without
    // a gameId falls back to quizrush.
    if (wire.kind == QLatin1String("invite")) {
        const auto label = wire.roomCode ? QStringLiteral("salon ") + *wire.roomCode : QStringLiteral("salon privé");
        m.content = ChatInvite{GameMode::named(wire.gameId.value_or(QStringLiteral("quizrush"))), label, wire.roomCode};
    } else if (wire.kind == QLatin1String("gif") && wire.media) {
        m.content = *wire.media;
    } else {
        m.content = wire.text;
    }
    m.date = wire.date;
    m.readAt = wire.readAt;
    m.reactions = wire.reactions.value_or(QList<ChatReaction>());
    return m;
}

std::optional<AppNotification> value(const NotificationDTO &dto)
{
    const auto appKind = AppNotification::kindFromValue(dto.kind);
    // Leaving here drops the notification quietly; values() relies on it to filter its list.
    if (!appKind)
        return std::nullopt;
    AppNotification n;
    n.id = dto.id;
    n.kind = *appKind;
    // A notification without a sender gets an empty id, so fromID alone cannot tell "absent" from
    // "sent empty".
    n.fromID = dto.fromId.value_or(QString());
    n.title = dto.title;
    n.body = dto.body;
    n.roomCode = dto.data ? dto.data->roomCode : std::nullopt;
    n.date = dto.date;
    n.read = dto.read;
    return n;
}

QList<AppNotification> values(const Notifications &notifications)
{
    QList<AppNotification> out;
    for (const auto &dto : notifications.notifications) {
        // Three records of which the second has an unknown kind give two notifications, the first
        // and the third, in that order.
        if (const auto notification = value(dto))
            out.append(*notification);
    }
    return out;
}

} // namespace velmorra::Wire
