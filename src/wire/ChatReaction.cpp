/*
 * Reads and writes a reaction as JSON and compares emoji without regard to variation selectors.
 */
#include "wire/ChatReaction.h"

#include "core/JsonReader.h"

namespace velmorra {

ChatReaction ChatReaction::fromJson(const QJsonValue &value)
{
    const JsonReader r(value);
    return {r.string(QStringLiteral("emoji")), r.boolean(QStringLiteral("fromMe"))};
}

QJsonObject ChatReaction::toJson() const
{
    return {{QStringLiteral("emoji"), emoji}, {QStringLiteral("fromMe"), fromMe}};
}

bool ChatReaction::sameEmoji(const QString &a, const QString &b)
{
    // Both sides are stripped as copies, wherever the selector stands, so neither argument is
    // changed.
    static constexpr QChar emojiSelector(0xFE0F);
    return QString(a).remove(emojiSelector) == QString(b).remove(emojiSelector);
}

} // namespace velmorra
