/*
 * Decodes chat messages and notifications, then converts them to the types the app shows. fromJson
 * keeps the wire's shape, with absent optional keys left empty. Defaults and the choice by kind
 * come later, in value(). An unknown message kind still yields a message, shown as text, while an
 * unknown notification kind yields nothing.
 */
#include "games/WireMessage.h"

#include "games/Decoding.h"
#include "games/GameMode.h"
#include "games/WireDecode.h"

namespace velmorra::Wire {

Message Message::fromJson(const QJsonValue &value)
{
    const JsonReader r(value);
    Message m;
    m.id = r.string(QStringLiteral("id"));
    m.fromMe = r.boolean(QStringLiteral("fromMe"));
    m.kind = r.string(QStringLiteral("kind"));
    m.text = r.string(QStringLiteral("text"));
    m.gameId = r.optString(QStringLiteral("gameId"));
    m.roomCode = r.optString(QStringLiteral("roomCode"));
    m.media = optRecord<GifMedia>(r, QStringLiteral("media"));
    m.date = r.date(QStringLiteral("date"));
    m.readAt = r.optDate(QStringLiteral("readAt"));
    // An absent list stays distinct from an empty one in the record; value() turns both into an
    // empty list.
    m.reactions = optRecordList<ChatReaction>(r, QStringLiteral("reactions"));
    return m;
}

ChatMessage Message::value() const
{
    ChatMessage m;
    m.id = id;
    m.fromMe = fromMe;
    // Only one of invite, gif and text becomes the content. A "gif" without media fails the second
    // test and falls through to text, as does any unknown kind.
    if (kind == QLatin1String("invite")) {
        // A roomCode of "AB12" gives the label "salon AB12"; without a code the label is "salon
        // privé" and the invite carries no code.
        const auto label = roomCode ? QStringLiteral("salon ") + *roomCode : QStringLiteral("salon privé");
        m.content = ChatInvite{GameMode::named(gameId.value_or(QStringLiteral("quizrush"))), label, roomCode};
    } else if (kind == QLatin1String("gif") && media) {
        m.content = *media;
    } else {
        m.content = text;
    }
    m.date = date;
    m.readAt = readAt;
    m.reactions = reactions.value_or(QList<ChatReaction>());
    return m;
}

Messages Messages::fromJson(const QJsonValue &value)
{
    const JsonReader r(value);
    return {recordList<Message>(r, QStringLiteral("messages"))};
}

Sent Sent::fromJson(const QJsonValue &value)
{
    const JsonReader r(value);
    return {Message::fromJson(r.object(QStringLiteral("message")))};
}

NotificationDTO::Extra NotificationDTO::Extra::fromJson(const QJsonValue &value)
{
    const JsonReader r(value);
    return {r.optString(QStringLiteral("roomCode")), r.optString(QStringLiteral("gameId"))};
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
    n.data = optRecord<Extra>(r, QStringLiteral("data"));
    n.date = r.date(QStringLiteral("date"));
    n.read = r.boolean(QStringLiteral("read"));
    return n;
}

std::optional<AppNotification> NotificationDTO::value() const
{
    // The kind is checked first, so no notification is built for a kind that has no app value.
    const auto appKind = AppNotification::kindFromValue(kind);
    if (!appKind)
        return std::nullopt;
    AppNotification n;
    n.id = id;
    n.kind = *appKind;
    n.fromID = fromId.value_or(QString());
    n.title = title;
    n.body = body;
    // A missing data object and a data object without roomCode both end as no code.
    n.roomCode = data ? data->roomCode : std::nullopt;
    n.date = date;
    n.read = read;
    return n;
}

Notifications Notifications::fromJson(const QJsonValue &value)
{
    const JsonReader r(value);
    return {recordList<NotificationDTO>(r, QStringLiteral("notifications")),
            decoding::integer(r, QStringLiteral("unread"))};
}

QList<AppNotification> Notifications::values() const
{
    QList<AppNotification> out;
    for (const auto &dto : notifications) {
        // Skipped kinds make the result shorter than the decoded list, while the unread field
        // keeps the number that was sent.
        if (const auto notification = dto.value())
            out.append(*notification);
    }
    return out;
}

} // namespace velmorra::Wire
