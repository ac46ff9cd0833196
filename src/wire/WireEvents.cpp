/*
 * Turns realtime frames into typed payloads and back. Each fromJson takes the whole frame, reads
 * plain keys itself and passes nested objects to the fromJson of the record they hold. A
 * DecodeError from an inner record passes through the outer call, which is how one bad part costs
 * the whole frame; the decode helper turns that into an empty optional. The toJson methods mirror
 * the reads key by key, so a key changed on one side must change on the other.
 */
#include "wire/WireEvents.h"

#include "wire/Decoding.h"
#include "wire/WireDecode.h"

namespace velmorra::Wire {

AvatarEvent AvatarEvent::fromJson(const QJsonValue &frame)
{
    const JsonReader r(frame);
    return {r.string(QStringLiteral("pseudo"))};
}

QJsonObject AvatarEvent::toJson() const
{
    return {{QStringLiteral("pseudo"), pseudo}};
}

RenameEvent RenameEvent::fromJson(const QJsonValue &frame)
{
    const JsonReader r(frame);
    // The values fill the struct by position, and both are strings: swapping them would still
    // compile but would reverse the rename.
    return {r.string(QStringLiteral("from")), r.string(QStringLiteral("to"))};
}

QJsonObject RenameEvent::toJson() const
{
    return {{QStringLiteral("from"), from}, {QStringLiteral("to"), to}};
}

NotificationEvent NotificationEvent::fromJson(const QJsonValue &frame)
{
    const JsonReader r(frame);
    // The notification may be absent while the count is required, so a frame with just "unread": 3
    // gives no notification and unread 3. A notification that is present but malformed still
    // throws.
    return {optRecord<NotificationDTO>(r, QStringLiteral("notification")),
            decoding::integer(r, QStringLiteral("unread"))};
}

QJsonObject NotificationEvent::toJson() const
{
    QJsonObject out{{QStringLiteral("unread"), unread}};
    insertIfSet(out, QStringLiteral("notification"), notification);
    return out;
}

RoomEvent RoomEvent::fromJson(const QJsonValue &frame)
{
    const JsonReader r(frame);
    return {Room::fromJson(r.object(QStringLiteral("room")))};
}

QJsonObject RoomEvent::toJson() const
{
    return {{QStringLiteral("room"), room.toJson()}};
}

RoomListEvent RoomListEvent::fromJson(const QJsonValue &frame)
{
    const JsonReader r(frame);
    // The key is required, but an empty array is valid and gives an empty list.
    return {recordList<Room>(r, QStringLiteral("rooms"))};
}

QJsonObject RoomListEvent::toJson() const
{
    return {{QStringLiteral("rooms"), encodeList(rooms)}};
}

MatchEnvelope MatchEnvelope::fromJson(const QJsonValue &frame)
{
    const JsonReader r(frame);
    // The match event sits in its own object, so its keys stay apart from the frame's own, such as
    // "type".
    return {MatchEvent::fromJson(r.object(QStringLiteral("event")))};
}

QJsonObject MatchEnvelope::toJson() const
{
    return {{QStringLiteral("event"), event.toJson()}};
}

PresenceEvent PresenceEvent::fromJson(const QJsonValue &frame)
{
    const JsonReader r(frame);
    // The status object is required here, unlike in Profile, where it may be missing.
    return {r.string(QStringLiteral("userId")), Status::fromJson(r.object(QStringLiteral("status")))};
}

QJsonObject PresenceEvent::toJson() const
{
    return {{QStringLiteral("userId"), userId}, {QStringLiteral("status"), status.toJson()}};
}

TypingEvent TypingEvent::fromJson(const QJsonValue &frame)
{
    const JsonReader r(frame);
    return {r.string(QStringLiteral("fromUserId"))};
}

QJsonObject TypingEvent::toJson() const
{
    return {{QStringLiteral("fromUserId"), fromUserId}};
}

ReadEvent ReadEvent::fromJson(const QJsonValue &frame)
{
    const JsonReader r(frame);
    return {r.string(QStringLiteral("byUserId"))};
}

QJsonObject ReadEvent::toJson() const
{
    return {{QStringLiteral("byUserId"), byUserId}};
}

ReactionEvent ReactionEvent::fromJson(const QJsonValue &frame)
{
    const JsonReader r(frame);
    // Two strings in a row are matched to the fields by position, so their order must follow the
    // struct. The list is required: an empty array means that no reactions are left, and a missing
    // key is an error.
    return {r.string(QStringLiteral("withUserId")), r.string(QStringLiteral("messageId")),
            recordList<ChatReaction>(r, QStringLiteral("reactions"))};
}

QJsonObject ReactionEvent::toJson() const
{
    return {{QStringLiteral("withUserId"), withUserId},
            {QStringLiteral("messageId"), messageId},
            {QStringLiteral("reactions"), encodeList(reactions)}};
}

MessageEvent MessageEvent::fromJson(const QJsonValue &frame)
{
    const JsonReader r(frame);
    return {r.string(QStringLiteral("withUserId")), Message::fromJson(r.object(QStringLiteral("message")))};
}

QJsonObject MessageEvent::toJson() const
{
    return {{QStringLiteral("withUserId"), withUserId}, {QStringLiteral("message"), message.toJson()}};
}

} // namespace velmorra::Wire
