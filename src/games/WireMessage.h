#pragma once

#include "games/AppNotification.h"
#include "games/ChatMessage.h"
#include "games/GifMedia.h"

#include <QDateTime>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <optional>

// Transfer records of chat messages and notifications. Each fromJson reads
// strictly and throws DecodeError.
namespace velmorra::Wire {

struct Message {
    QString id;
    bool fromMe = false;
    QString kind; // "text", "invite" or "gif"
    QString text; // shown only when the message reads as text
    std::optional<QString> gameId;
    std::optional<QString> roomCode;
    std::optional<GifMedia> media;
    QDateTime date;
    std::optional<QDateTime> readAt;
    std::optional<QList<ChatReaction>> reactions;

    static Message fromJson(const QJsonValue &value);
    ChatMessage value() const;
};

// Reply of GET messages/{user id}.
struct Messages {
    QList<Message> messages;
    static Messages fromJson(const QJsonValue &value);
};

// Reply of POST messages/{user id}: the server's copy of the message sent.
struct Sent {
    Message message;
    static Sent fromJson(const QJsonValue &value);
};

struct NotificationDTO {
    struct Extra {
        std::optional<QString> roomCode;
        std::optional<QString> gameId;
        static Extra fromJson(const QJsonValue &value);
    };

    QString id;
    QString kind; // "invite", "message" or "friend_request"
    std::optional<QString> fromId;
    QString title;
    QString body;
    std::optional<Extra> data;
    QDateTime date;
    bool read = false;

    static NotificationDTO fromJson(const QJsonValue &value);
    // Nothing for a kind the app does not know.
    std::optional<AppNotification> value() const;
};

// Reply of GET notifications.
struct Notifications {
    QList<NotificationDTO> notifications;
    int unread = 0;

    static Notifications fromJson(const QJsonValue &value);
    // The notifications of known kinds, in order.
    QList<AppNotification> values() const;
};

} // namespace velmorra::Wire
