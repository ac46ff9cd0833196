/*
 * Turns the JSON of a realtime frame into a typed payload. Plain values come from keys of the
 * frame itself, while nested objects and arrays go to the fromJson of their own records. No
 * DecodeError is caught here, so one bad nested record fails the whole event. The returned braces
 * fill fields by position and must follow the declaration order in the header.
 */
#include "games/WireEvents.h"

#include "games/Decoding.h"
#include "games/WireDecode.h"

namespace velmorra::Wire {

AvatarEvent AvatarEvent::fromJson(const QJsonValue &frame)
{
    const JsonReader r(frame);
    return {r.string(QStringLiteral("pseudo"))};
}

RenameEvent RenameEvent::fromJson(const QJsonValue &frame)
{
    const JsonReader r(frame);
    // Both fields are strings, so swapping these would still compile and would reverse the rename.
    return {r.string(QStringLiteral("from")), r.string(QStringLiteral("to"))};
}

NotificationEvent NotificationEvent::fromJson(const QJsonValue &frame)
{
    const JsonReader r(frame);
    // The unread count is read even when the frame carries no notification.
    return {optRecord<NotificationDTO>(r, QStringLiteral("notification")),
            decoding::integer(r, QStringLiteral("unread"))};
}

RoomEvent RoomEvent::fromJson(const QJsonValue &frame)
{
    const JsonReader r(frame);
    return {Room::fromJson(r.object(QStringLiteral("room")))};
}

RoomListEvent RoomListEvent::fromJson(const QJsonValue &frame)
{
    const JsonReader r(frame);
    return {recordList<Room>(r, QStringLiteral("rooms"))};
}

MatchEnvelope MatchEnvelope::fromJson(const QJsonValue &frame)
{
    const JsonReader r(frame);
    // The match keys sit one level down, so the inner object is passed on, not the frame.
    return {MatchEvent::fromJson(r.object(QStringLiteral("event")))};
}

PresenceEvent PresenceEvent::fromJson(const QJsonValue &frame)
{
    const JsonReader r(frame);
    return {r.string(QStringLiteral("userId")), Status::fromJson(r.object(QStringLiteral("status")))};
}

TypingEvent TypingEvent::fromJson(const QJsonValue &frame)
{
    const JsonReader r(frame);
    return {r.string(QStringLiteral("fromUserId"))};
}

ReadEvent ReadEvent::fromJson(const QJsonValue &frame)
{
    const JsonReader r(frame);
    return {r.string(QStringLiteral("byUserId"))};
}

ReactionEvent ReactionEvent::fromJson(const QJsonValue &frame)
{
    const JsonReader r(frame);
    return {r.string(QStringLiteral("withUserId")), r.string(QStringLiteral("messageId")),
            recordList<ChatReaction>(r, QStringLiteral("reactions"))};
}

MessageEvent MessageEvent::fromJson(const QJsonValue &frame)
{
    const JsonReader r(frame);
    return {r.string(QStringLiteral("withUserId")), Message::fromJson(r.object(QStringLiteral("message")))};
}

} // namespace velmorra::Wire
