#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QMetaType>
#include <QString>

namespace velmorra {

// One reaction on a chat message.
struct ChatReaction {
    Q_GADGET
    Q_PROPERTY(QString emoji MEMBER emoji CONSTANT)
    Q_PROPERTY(bool fromMe MEMBER fromMe CONSTANT)
public:
    QString emoji;
    bool fromMe = false; // the user's own reaction

    // Both keys written and required; fromJson throws DecodeError.
    static ChatReaction fromJson(const QJsonValue &value);
    QJsonObject toJson() const;

    // Whether two emoji are one reaction: the server keeps an emoji in its
    // listed form, which may lack or carry a variation selector that the one
    // sent did not ("⭐" for "⭐️").
    static bool sameEmoji(const QString &a, const QString &b);

    friend bool operator==(const ChatReaction &, const ChatReaction &) = default;
};

} // namespace velmorra

Q_DECLARE_METATYPE(velmorra::ChatReaction)
