#pragma once

#include "wire/ChatReaction.h"
#include "wire/WireMessage.h"
#include "wire/WirePeople.h"
#include "wire/WireRoom.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <optional>

// Payloads of realtime frames, each read from the whole frame (its keys stand
// beside "type"). fromJson reads strictly and throws DecodeError; a frame that
// fails is dropped. toJson writes the payload keys, without "type".
namespace velmorra::Wire {

// "avatar": whose photo changed.
struct AvatarEvent {
    QString pseudo;
    static AvatarEvent fromJson(const QJsonValue &frame);
    QJsonObject toJson() const;
    friend bool operator==(const AvatarEvent &, const AvatarEvent &) = default;
};

// "renamed": a player's old and new pseudo.
struct RenameEvent {
    QString from;
    QString to;
    static RenameEvent fromJson(const QJsonValue &frame);
    QJsonObject toJson() const;
    friend bool operator==(const RenameEvent &, const RenameEvent &) = default;
};

// "notification": the new notification, if any, and the new unread count.
struct NotificationEvent {
    std::optional<NotificationDTO> notification;
    int unread = 0;
    static NotificationEvent fromJson(const QJsonValue &frame);
    QJsonObject toJson() const;
    friend bool operator==(const NotificationEvent &, const NotificationEvent &) = default;
};

// "room"
struct RoomEvent {
    Room room;
    static RoomEvent fromJson(const QJsonValue &frame);
    QJsonObject toJson() const;
    friend bool operator==(const RoomEvent &, const RoomEvent &) = default;
};

// "rooms": the public rooms.
struct RoomListEvent {
    QList<Room> rooms;
    static RoomListEvent fromJson(const QJsonValue &frame);
    QJsonObject toJson() const;
    friend bool operator==(const RoomListEvent &, const RoomListEvent &) = default;
};

// "match"
struct MatchEnvelope {
    MatchEvent event;
    static MatchEnvelope fromJson(const QJsonValue &frame);
    QJsonObject toJson() const;
    friend bool operator==(const MatchEnvelope &, const MatchEnvelope &) = default;
};

// "presence"
struct PresenceEvent {
    QString userId;
    Status status;
    static PresenceEvent fromJson(const QJsonValue &frame);
    QJsonObject toJson() const;
    friend bool operator==(const PresenceEvent &, const PresenceEvent &) = default;
};

// "typing"
struct TypingEvent {
    QString fromUserId;
    static TypingEvent fromJson(const QJsonValue &frame);
    QJsonObject toJson() const;
    friend bool operator==(const TypingEvent &, const TypingEvent &) = default;
};

// "read": who read the user's messages.
struct ReadEvent {
    QString byUserId;
    static ReadEvent fromJson(const QJsonValue &frame);
    QJsonObject toJson() const;
    friend bool operator==(const ReadEvent &, const ReadEvent &) = default;
};

// "reaction": the message's whole new list of reactions.
struct ReactionEvent {
    QString withUserId;
    QString messageId;
    QList<ChatReaction> reactions;
    static ReactionEvent fromJson(const QJsonValue &frame);
    QJsonObject toJson() const;
    friend bool operator==(const ReactionEvent &, const ReactionEvent &) = default;
};

// "message"
struct MessageEvent {
    QString withUserId;
    Message message;
    static MessageEvent fromJson(const QJsonValue &frame);
    QJsonObject toJson() const;
    friend bool operator==(const MessageEvent &, const MessageEvent &) = default;
};

} // namespace velmorra::Wire
