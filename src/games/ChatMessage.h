#pragma once

#include "games/GameMode.h"
#include "wire/ChatReaction.h"
#include "wire/GifMedia.h"

#include <QDateTime>
#include <QJsonValue>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QVariantList>

#include <optional>
#include <variant>

namespace velmorra {

// A room invitation carried by a chat message.
struct ChatInvite {
    GameMode game;
    QString label; // "salon 4821", "salon privé"
    std::optional<QString> code;

    friend bool operator==(const ChatInvite &, const ChatInvite &) = default;
};

// One chat message; identified by `id`.
struct ChatMessage {
    Q_GADGET
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(bool fromMe MEMBER fromMe CONSTANT)
    Q_PROPERTY(Kind kind READ kind CONSTANT)
    Q_PROPERTY(QString text READ text CONSTANT)
    Q_PROPERTY(velmorra::GameMode inviteGame READ inviteGame CONSTANT)
    Q_PROPERTY(QString inviteLabel READ inviteLabel CONSTANT)
    Q_PROPERTY(QString inviteCode READ inviteCode CONSTANT)
    Q_PROPERTY(velmorra::GifMedia gif READ gif CONSTANT)
    Q_PROPERTY(QDateTime date MEMBER date CONSTANT)
    Q_PROPERTY(QDateTime readAt READ readAtValue)
    Q_PROPERTY(QVariantList reactions READ reactionList)
    Q_PROPERTY(QString preview READ preview)
public:
    enum class Kind { text, invite, gif };
    Q_ENUM(Kind)
    using Reaction = ChatReaction;

    QString id;
    bool fromMe = false;
    std::variant<QString, ChatInvite, GifMedia> content; // in the order of Kind
    QDateTime date;
    std::optional<QDateTime> readAt; // when the other side read it
    QList<ChatReaction> reactions;   // in the server's order

    Kind kind() const { return Kind(content.index()); }
    // The payload of each kind; empty values for the other kinds.
    QString text() const;
    GameMode inviteGame() const;
    QString inviteLabel() const;
    QString inviteCode() const;
    GifMedia gif() const;
    QDateTime readAtValue() const { return readAt.value_or(QDateTime()); }
    QVariantList reactionList() const;

    // The one-line summary of a conversation's last message.
    QString preview() const;

    friend bool operator==(const ChatMessage &, const ChatMessage &) = default;
};

} // namespace velmorra

Q_DECLARE_METATYPE(velmorra::ChatMessage)
