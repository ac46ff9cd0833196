#pragma once

#include "games/ChatMessage.h"
#include "games/WireMessage.h"
#include "games/WirePeople.h"
#include "games/WireRoom.h"

#include <QJsonValue>
#include <QList>
#include <QString>

#include <optional>

// Payloads of realtime frames, each read from the whole frame (its keys stand
// beside "type"). fromJson reads strictly and throws DecodeError; a frame that
// fails is dropped.
namespace velmorra::Wire {

// "avatar": whose photo changed.
struct AvatarEvent {
    QString pseudo;
    static AvatarEvent fromJson(const QJsonValue &frame);
};

// "renamed": a player's old and new pseudo.
struct RenameEvent {
    QString from;
    QString to;
    static RenameEvent fromJson(const QJsonValue &frame);
};

// "notification": the new notification, if any, and the new unread count.
struct NotificationEvent {
    std::optional<NotificationDTO> notification;
    int unread = 0;
    static NotificationEvent fromJson(const QJsonValue &frame);
};

// "room"
struct RoomEvent {
    Room room;
    static RoomEvent fromJson(const QJsonValue &frame);
};

// "rooms": the public rooms.
struct RoomListEvent {
    QList<Room> rooms;
    static RoomListEvent fromJson(const QJsonValue &frame);
};

// "match"
struct MatchEnvelope {
    MatchEvent event;
    static MatchEnvelope fromJson(const QJsonValue &frame);
};

// "presence"
struct PresenceEvent {
    QString userId;
    Status status;
    static PresenceEvent fromJson(const QJsonValue &frame);
};

// "typing"
struct TypingEvent {
    QString fromUserId;
    static TypingEvent fromJson(const QJsonValue &frame);
};

// "read": who read the user's messages.
struct ReadEvent {
    QString byUserId;
    static ReadEvent fromJson(const QJsonValue &frame);
};

// "reaction": the message's whole new list of reactions.
struct ReactionEvent {
    QString withUserId;
    QString messageId;
    QList<ChatReaction> reactions;
    static ReactionEvent fromJson(const QJsonValue &frame);
};

// "message"
struct MessageEvent {
    QString withUserId;
    Message message;
    static MessageEvent fromJson(const QJsonValue &frame);
};

} // namespace velmorra::Wire
