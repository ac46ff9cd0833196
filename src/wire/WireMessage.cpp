/*
 * Reads and writes chat messages and notifications. The list replies build their elements through
 * recordList, which calls the element's own fromJson, and write them back with encodeList.
 * Required keys go straight into the object that toJson builds, while optional ones are added
 * afterwards through insertIfSet. One malformed element therefore fails the whole reply, as the
 * exception is not caught here.
 */
#include "wire/WireMessage.h"

#include "wire/Decoding.h"
#include "wire/WireDecode.h"

namespace velmorra::Wire {

Message Message::fromJson(const QJsonValue &value)
{
    const JsonReader r(value);
    Message m;
    m.id = r.string(QStringLiteral("id"));
    m.fromMe = r.boolean(QStringLiteral("fromMe"));
    // Any string is accepted, and the optional fields below are not checked against it: an
    // "invite" without a room code still decodes.
    m.kind = r.string(QStringLiteral("kind"));
    m.text = r.string(QStringLiteral("text"));
    m.gameId = r.optString(QStringLiteral("gameId"));
    m.roomCode = r.optString(QStringLiteral("roomCode"));
    m.media = optRecord<GifMedia>(r, QStringLiteral("media"));
    m.date = r.date(QStringLiteral("date"));
    m.readAt = r.optDate(QStringLiteral("readAt"));
    // Absent and empty stay distinct: no key gives no value, while an empty array gives a list of
    // size 0, which toJson writes back as an empty array.
    m.reactions = optRecordList<ChatReaction>(r, QStringLiteral("reactions"));
    return m;
}

QJsonObject Message::toJson() const
{
    // The date is formatted by hand because QJsonValue has no conversion from QDateTime; readAt
    // gets the same treatment inside encodeValue.
    QJsonObject out{{QStringLiteral("id"), id},
                    {QStringLiteral("fromMe"), fromMe},
                    {QStringLiteral("kind"), kind},
                    {QStringLiteral("text"), text},
                    {QStringLiteral("date"), formatIsoDate(date)}};
    insertIfSet(out, QStringLiteral("gameId"), gameId);
    insertIfSet(out, QStringLiteral("roomCode"), roomCode);
    insertIfSet(out, QStringLiteral("media"), media);
    insertIfSet(out, QStringLiteral("readAt"), readAt);
    insertIfSet(out, QStringLiteral("reactions"), reactions);
    return out;
}

Messages Messages::fromJson(const QJsonValue &value)
{
    const JsonReader r(value);
    return {recordList<Message>(r, QStringLiteral("messages"))};
}

QJsonObject Messages::toJson() const
{
    return {{QStringLiteral("messages"), encodeList(messages)}};
}

Sent Sent::fromJson(const QJsonValue &value)
{
    const JsonReader r(value);
    return {Message::fromJson(r.object(QStringLiteral("message")))};
}

QJsonObject Sent::toJson() const
{
    return {{QStringLiteral("message"), message.toJson()}};
}

NotificationDTO::Extra NotificationDTO::Extra::fromJson(const QJsonValue &value)
{
    const JsonReader r(value);
    // The order follows the struct, room code before game id, which is the reverse of Message.
    // Both have the same type, so a swap would compile.
    return {r.optString(QStringLiteral("roomCode")), r.optString(QStringLiteral("gameId"))};
}

QJsonObject NotificationDTO::Extra::toJson() const
{
    // With neither field set this gives an empty object, not null, so a notification whose data is
    // set but empty keeps its "data" key.
    QJsonObject out;
    insertIfSet(out, QStringLiteral("roomCode"), roomCode);
    insertIfSet(out, QStringLiteral("gameId"), gameId);
    return out;
}

NotificationDTO NotificationDTO::fromJson(const QJsonValue &value)
{
    const JsonReader r(value);
    NotificationDTO n;
    n.id = r.string(QStringLiteral("id"));
    n.kind = r.string(QStringLiteral("kind"));
    n.fromId = r.optString(QStringLiteral("fromId"));
    n.title = r.string(QStringLiteral("title"));
    n.body = r.string(QStringLiteral("body"));
    // Missing data is fine, but data of the wrong shape fails the notification.
    n.data = optRecord<Extra>(r, QStringLiteral("data"));
    n.date = r.date(QStringLiteral("date"));
    n.read = r.boolean(QStringLiteral("read"));
    return n;
}

QJsonObject NotificationDTO::toJson() const
{
    QJsonObject out{{QStringLiteral("id"), id},
                    {QStringLiteral("kind"), kind},
                    {QStringLiteral("title"), title},
                    {QStringLiteral("body"), body},
                    {QStringLiteral("date"), formatIsoDate(date)},
                    {QStringLiteral("read"), read}};
    insertIfSet(out, QStringLiteral("fromId"), fromId);
    insertIfSet(out, QStringLiteral("data"), data);
    return out;
}

Notifications Notifications::fromJson(const QJsonValue &value)
{
    const JsonReader r(value);
    // The unread count comes from its own key and is not compared with the read flags in the list,
    // so the two may differ.
    return {recordList<NotificationDTO>(r, QStringLiteral("notifications")),
            decoding::integer(r, QStringLiteral("unread"))};
}

QJsonObject Notifications::toJson() const
{
    return {{QStringLiteral("notifications"), encodeList(notifications)}, {QStringLiteral("unread"), unread}};
}

} // namespace velmorra::Wire
