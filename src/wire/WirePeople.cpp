/*
 * Converts the people-related records, from presence and friends to search, profiles and rankings,
 * between JSON and structs. Small records are returned as a braced list matched to the fields by
 * position; larger ones are filled field by field in a local that is returned once all reads
 * succeed. Nested records and lists go through their own fromJson and toJson, so Status has one
 * JSON form wherever it appears. A failed read throws out through the callers, and nothing partly
 * read is returned.
 */
#include "wire/WirePeople.h"

#include "wire/Decoding.h"
#include "wire/WireDecode.h"

namespace velmorra::Wire {

using decoding::integer;

Status Status::fromJson(const QJsonValue &value)
{
    const JsonReader r(value);
    // The kind is taken as it comes, and neither optional field is tied to it: "playing" without a
    // game decodes, with game unset.
    return {r.string(QStringLiteral("kind")), r.optString(QStringLiteral("game")),
            r.optDate(QStringLiteral("lastSeen"))};
}

QJsonObject Status::toJson() const
{
    // An unset game or date leaves its key out, so a bare status is written with "kind" alone.
    QJsonObject out{{QStringLiteral("kind"), kind}};
    insertIfSet(out, QStringLiteral("game"), game);
    insertIfSet(out, QStringLiteral("lastSeen"), lastSeen);
    return out;
}

FriendDTO FriendDTO::fromJson(const QJsonValue &value)
{
    const JsonReader r(value);
    FriendDTO f;
    f.id = r.string(QStringLiteral("id"));
    f.name = r.string(QStringLiteral("name"));
    // A friend must carry a status; a missing or malformed one fails the friend, and with it any
    // list the friend is read into.
    f.status = Status::fromJson(r.object(QStringLiteral("status")));
    f.level = integer(r, QStringLiteral("level"));
    f.weeklyPoints = integer(r, QStringLiteral("weeklyPoints"));
    return f;
}

QJsonObject FriendDTO::toJson() const
{
    return {{QStringLiteral("id"), id},
            {QStringLiteral("name"), name},
            {QStringLiteral("status"), status.toJson()},
            {QStringLiteral("level"), level},
            {QStringLiteral("weeklyPoints"), weeklyPoints}};
}

PersonDTO::Slim PersonDTO::Slim::fromJson(const QJsonValue &value)
{
    const JsonReader r(value);
    // Both fields are strings filled by position, so id must stay before name as in the struct.
    return {r.string(QStringLiteral("id")), r.string(QStringLiteral("name"))};
}

QJsonObject PersonDTO::Slim::toJson() const
{
    return {{QStringLiteral("id"), id}, {QStringLiteral("name"), name}};
}

PersonDTO PersonDTO::fromJson(const QJsonValue &value)
{
    const JsonReader r(value);
    // The order must match the fields declared in PersonDTO; the nested Slim type declared among
    // them is not a field and takes no place in the list. The date may be missing, the mutual
    // count may not.
    return {r.string(QStringLiteral("id")), r.string(QStringLiteral("name")),
            integer(r, QStringLiteral("mutual")), r.optDate(QStringLiteral("date"))};
}

QJsonObject PersonDTO::toJson() const
{
    QJsonObject out{{QStringLiteral("id"), id}, {QStringLiteral("name"), name}, {QStringLiteral("mutual"), mutual}};
    // Added after the required keys because the braced list above cannot skip an entry. The order
    // makes no difference to readers, as JSON object keys are looked up by name.
    insertIfSet(out, QStringLiteral("date"), date);
    return out;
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
    // The count and the user's own flag are read separately and not checked against each other, so
    // reacted true with a count of 0 would decode.
    f.reactions = integer(r, QStringLiteral("reactions"));
    f.reacted = r.boolean(QStringLiteral("reacted"));
    return f;
}

QJsonObject Feed::toJson() const
{
    return {{QStringLiteral("id"), id},
            {QStringLiteral("name"), name},
            {QStringLiteral("text"), text},
            {QStringLiteral("symbol"), symbol},
            {QStringLiteral("date"), formatIsoDate(date)},
            {QStringLiteral("reactions"), reactions},
            {QStringLiteral("reacted"), reacted}};
}

RequestsDTO RequestsDTO::fromJson(const QJsonValue &value)
{
    const JsonReader r(value);
    // Both lists hold the same record type and are filled by position: swapping them would compile
    // and turn received requests into sent ones. Both keys are required, and a side with no
    // requests must come as an empty array.
    return {recordList<PersonDTO>(r, QStringLiteral("received")),
            recordList<PersonDTO>(r, QStringLiteral("sent"))};
}

QJsonObject RequestsDTO::toJson() const
{
    return {{QStringLiteral("received"), encodeList(received)}, {QStringLiteral("sent"), encodeList(sent)}};
}

Search::Result Search::Result::fromJson(const QJsonValue &value)
{
    const JsonReader r(value);
    // Filled by name, which keeps the two neighbouring flags, isFriend and requested, from being
    // swapped unnoticed as they could be in a positional list.
    Result s;
    s.id = r.string(QStringLiteral("id"));
    s.name = r.string(QStringLiteral("name"));
    s.mutual = integer(r, QStringLiteral("mutual"));
    s.isFriend = r.boolean(QStringLiteral("isFriend"));
    s.requested = r.boolean(QStringLiteral("requested"));
    return s;
}

QJsonObject Search::Result::toJson() const
{
    return {{QStringLiteral("id"), id},
            {QStringLiteral("name"), name},
            {QStringLiteral("mutual"), mutual},
            {QStringLiteral("isFriend"), isFriend},
            {QStringLiteral("requested"), requested}};
}

Search Search::fromJson(const QJsonValue &value)
{
    const JsonReader r(value);
    // A search without matches is an empty array and gives an empty list; a missing "results" key
    // is an error.
    return {recordList<Result>(r, QStringLiteral("results"))};
}

QJsonObject Search::toJson() const
{
    return {{QStringLiteral("results"), encodeList(results)}};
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
    // May be missing, unlike a friend's status. When the key holds an object, it is read as
    // strictly as elsewhere, so a status without "kind" fails the whole profile.
    p.status = optRecord<Status>(r, QStringLiteral("status"));
    p.mutual = integer(r, QStringLiteral("mutual"));
    return p;
}

QJsonObject Profile::toJson() const
{
    // Holds the seven required keys; favorite and status follow only when set, so a profile with
    // neither is written with exactly these seven.
    QJsonObject out{{QStringLiteral("id"), id},
                    {QStringLiteral("name"), name},
                    {QStringLiteral("level"), level},
                    {QStringLiteral("games"), games},
                    {QStringLiteral("wins"), wins},
                    {QStringLiteral("isFriend"), isFriend},
                    {QStringLiteral("mutual"), mutual}};
    insertIfSet(out, QStringLiteral("favorite"), favorite);
    insertIfSet(out, QStringLiteral("status"), status);
    return out;
}

Ranking::Entry Ranking::Entry::fromJson(const QJsonValue &value)
{
    const JsonReader r(value);
    // The order follows the struct: id, name, points, isYou. The first two are both strings, so
    // the compiler would not notice a swap.
    return {r.string(QStringLiteral("id")), r.string(QStringLiteral("name")),
            integer(r, QStringLiteral("points")), r.boolean(QStringLiteral("isYou"))};
}

QJsonObject Ranking::Entry::toJson() const
{
    return {{QStringLiteral("id"), id},
            {QStringLiteral("name"), name},
            {QStringLiteral("points"), points},
            {QStringLiteral("isYou"), isYou}};
}

Ranking Ranking::fromJson(const QJsonValue &value)
{
    const JsonReader r(value);
    // The user's rank is read from its own key rather than worked out from the list, so it does
    // not depend on an entry with isYou set being present.
    return {recordList<Entry>(r, QStringLiteral("world")), integer(r, QStringLiteral("myRank"))};
}

QJsonObject Ranking::toJson() const
{
    return {{QStringLiteral("world"), encodeList(world)}, {QStringLiteral("myRank"), myRank}};
}

Reaction Reaction::fromJson(const QJsonValue &value)
{
    const JsonReader r(value);
    // The flag comes first, as declared. Both values are the state the reply reports, so the count
    // replaces an earlier one and is not a difference to add.
    return {r.boolean(QStringLiteral("reacted")), integer(r, QStringLiteral("reactions"))};
}

QJsonObject Reaction::toJson() const
{
    return {{QStringLiteral("reacted"), reacted}, {QStringLiteral("reactions"), reactions}};
}

} // namespace velmorra::Wire
