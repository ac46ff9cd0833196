/*
 * Decodes people, presence, feed, search, profile and ranking replies, and converts some of them
 * to app types. Decoding and conversion are separate steps because the conversions need what the
 * JSON lacks: the current time and the local invitation mark. Status is shared, required in a
 * friend and optional in a profile. Larger records are filled field by field, smaller ones by
 * position in braces, where the order must match the declaration.
 */
#include "games/WirePeople.h"

#include "games/Decoding.h"
#include "games/GameMode.h"
#include "games/RelativeTime.h"
#include "games/WireDecode.h"

#include <algorithm>

namespace velmorra::Wire {

using decoding::integer;

Status Status::fromJson(const QJsonValue &value)
{
    const JsonReader r(value);
    return {r.string(QStringLiteral("kind")), r.optString(QStringLiteral("game")),
            r.optDate(QStringLiteral("lastSeen"))};
}

FriendStatus Status::value(const QDateTime &now) const
{
    // A playing status without a game hands an empty id to GameMode::named, and the title of the
    // mode it returns is shown.
    if (kind == QLatin1String("playing"))
        return FriendStatus::playing(GameMode::named(game.value_or(QString())).title);
    // The time counts only here: `now` is unused for playing and online, and also for an offline
    // status without lastSeen.
    if (kind == QLatin1String("offline"))
        return FriendStatus::offline(lastSeen ? relativeTime(*lastSeen, now) : QStringLiteral("hors ligne"));
    // Unknown kinds land here too, so a new kind on the wire reads as online.
    return FriendStatus::online();
}

FriendDTO FriendDTO::fromJson(const QJsonValue &value)
{
    const JsonReader r(value);
    FriendDTO f;
    f.id = r.string(QStringLiteral("id"));
    f.name = r.string(QStringLiteral("name"));
    // The status object is required, so a friend whose status fails to decode fails as a whole.
    f.status = Status::fromJson(r.object(QStringLiteral("status")));
    f.level = integer(r, QStringLiteral("level"));
    f.weeklyPoints = integer(r, QStringLiteral("weeklyPoints"));
    return f;
}

Friend FriendDTO::value(bool invited, const QDateTime &now) const
{
    // The wire record has no invitation mark, so the caller must supply it on each conversion or
    // the mark is lost.
    return {id, name, status.value(now), invited, level, weeklyPoints};
}

PersonDTO::Slim PersonDTO::Slim::fromJson(const QJsonValue &value)
{
    const JsonReader r(value);
    // Only id and name are read, so an entry without "mutual" or "date" still decodes; person()
    // then fills in 0 mutual friends.
    return {r.string(QStringLiteral("id")), r.string(QStringLiteral("name"))};
}

PersonDTO PersonDTO::fromJson(const QJsonValue &value)
{
    const JsonReader r(value);
    return {r.string(QStringLiteral("id")), r.string(QStringLiteral("name")),
            integer(r, QStringLiteral("mutual")), r.optDate(QStringLiteral("date"))};
}

Feed Feed::fromJson(const QJsonValue &value)
{
    const JsonReader r(value);
    Feed f;
    f.id = r.string(QStringLiteral("id"));
    f.name = r.string(QStringLiteral("name"));
    f.text = r.string(QStringLiteral("text"));
    f.symbol = r.string(QStringLiteral("symbol"));
    f.date = r.date(QStringLiteral("date"));
    f.reactions = integer(r, QStringLiteral("reactions"));
    f.reacted = r.boolean(QStringLiteral("reacted"));
    return f;
}

FeedItem Feed::value() const
{
    // The user's own reaction is added back by the screen. A count that
    // does not include it (0 with reacted) must not show as -1.
    const int others = reacted ? reactions - 1 : reactions;
    // With 3 reactions and reacted true, others is 2 and the item gets 2; with reacted false it
    // gets 3.
    return {id, name, text, symbol, date, std::max(0, others)};
}

RequestsDTO RequestsDTO::fromJson(const QJsonValue &value)
{
    const JsonReader r(value);
    return {recordList<PersonDTO>(r, QStringLiteral("received")),
            recordList<PersonDTO>(r, QStringLiteral("sent"))};
}

Search::Result Search::Result::fromJson(const QJsonValue &value)
{
    const JsonReader r(value);
    Result s;
    s.id = r.string(QStringLiteral("id"));
    s.name = r.string(QStringLiteral("name"));
    s.mutual = integer(r, QStringLiteral("mutual"));
    s.isFriend = r.boolean(QStringLiteral("isFriend"));
    s.requested = r.boolean(QStringLiteral("requested"));
    return s;
}

Search Search::fromJson(const QJsonValue &value)
{
    const JsonReader r(value);
    return {recordList<Result>(r, QStringLiteral("results"))};
}

Profile Profile::fromJson(const QJsonValue &value)
{
    const JsonReader r(value);
    Profile p;
    p.id = r.string(QStringLiteral("id"));
    p.name = r.string(QStringLiteral("name"));
    p.level = integer(r, QStringLiteral("level"));
    p.games = integer(r, QStringLiteral("games"));
    p.wins = integer(r, QStringLiteral("wins"));
    p.favorite = r.optString(QStringLiteral("favorite"));
    p.isFriend = r.boolean(QStringLiteral("isFriend"));
    // A profile may come without a status, but a status that is present is decoded by the same
    // rules as a friend's.
    p.status = optRecord<Status>(r, QStringLiteral("status"));
    p.mutual = integer(r, QStringLiteral("mutual"));
    return p;
}

ProfileTarget Profile::value(const QDateTime &now) const
{
    ProfileTarget t;
    t.id = id;
    t.name = name;
    t.isFriend = isFriend;
    // Without a status the target keeps the one it was constructed with; nothing is derived from
    // lastSeen or isFriend.
    if (status)
        t.status = status->value(now);
    t.mutual = mutual;
    t.level = level;
    t.games = games;
    t.wins = wins;
    // The wire holds a game id and the target holds a game mode, so the lookup runs only when an
    // id was sent.
    if (favorite)
        t.favorite = GameMode::named(*favorite);
    return t;
}

Ranking::Entry Ranking::Entry::fromJson(const QJsonValue &value)
{
    const JsonReader r(value);
    return {r.string(QStringLiteral("id")), r.string(QStringLiteral("name")),
            integer(r, QStringLiteral("points")), r.boolean(QStringLiteral("isYou"))};
}

Ranking Ranking::fromJson(const QJsonValue &value)
{
    const JsonReader r(value);
    // myRank is read as its own key and is not worked out from the entry marked isYou.
    return {recordList<Entry>(r, QStringLiteral("world")), integer(r, QStringLiteral("myRank"))};
}

Reaction Reaction::fromJson(const QJsonValue &value)
{
    const JsonReader r(value);
    return {r.boolean(QStringLiteral("reacted")), integer(r, QStringLiteral("reactions"))};
}

} // namespace velmorra::Wire
