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

} // namespace velmorra
