#pragma once

#include "wire/ChatReaction.h"
#include "wire/GifMedia.h"

#include <QDateTime>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <optional>

// Transfer records of chat messages and notifications. Each fromJson reads
// strictly and throws DecodeError; toJson writes the form fromJson reads.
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
    QJsonObject toJson() const;
    friend bool operator==(const Message &, const Message &) = default;
};

// Reply of GET messages/{user id}.
struct Messages {
    QList<Message> messages;
    static Messages fromJson(const QJsonValue &value);
    QJsonObject toJson() const;
    friend bool operator==(const Messages &, const Messages &) = default;
};

// Reply of POST messages/{user id}: the server's copy of the message sent.
struct Sent {
    Message message;
    static Sent fromJson(const QJsonValue &value);
    QJsonObject toJson() const;
    friend bool operator==(const Sent &, const Sent &) = default;
};

struct NotificationDTO {
    struct Extra {
        std::optional<QString> roomCode;
        std::optional<QString> gameId;
        static Extra fromJson(const QJsonValue &value);
        QJsonObject toJson() const;
        friend bool operator==(const Extra &, const Extra &) = default;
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
    QJsonObject toJson() const;
    friend bool operator==(const NotificationDTO &, const NotificationDTO &) = default;
};

// Reply of GET notifications.
struct Notifications {
    QList<NotificationDTO> notifications;
    int unread = 0;

    static Notifications fromJson(const QJsonValue &value);
    QJsonObject toJson() const;
    friend bool operator==(const Notifications &, const Notifications &) = default;
};

} // namespace velmorra::Wire
