/*
 * Builds the JSON request bodies of the games endpoints, one function per shape, and sends nothing
 * itself. Only textMessageBody can decline to give a body, so its caller has to handle an empty
 * optional.
 */
#include "games/WireBodies.h"

#include "games/WireValues.h"

namespace velmorra::Wire {

QJsonObject stakeWaitlistBody(bool stakeWaitlist)
{
    return {{QStringLiteral("stakeWaitlist"), stakeWaitlist}};
}

QJsonObject userIdBody(const QString &userId)
{
    return {{QStringLiteral("userId"), userId}};
}

std::optional<QJsonObject> textMessageBody(const QString &text)
{
    const auto trimmed = text.trimmed();
    // Text made only of whitespace ends here, while "  salut " goes out as "salut".
    if (trimmed.isEmpty())
        return std::nullopt;
    return QJsonObject{{QStringLiteral("kind"), QStringLiteral("text")}, {QStringLiteral("text"), trimmed}};
}

QJsonObject gifMessageBody(const QString &gifId)
{
    // "kind" tells this body from a text message, which is posted to the same endpoint.
    return {{QStringLiteral("kind"), QStringLiteral("gif")}, {QStringLiteral("gifId"), gifId}};
}

QJsonObject emojiBody(const QString &emoji)
{
    return {{QStringLiteral("emoji"), emoji}};
}

QJsonObject notificationReadBody(const QString &notificationId)
{
    return {{QStringLiteral("id"), notificationId}};
}

QJsonObject allNotificationsReadBody()
{
    return {{QStringLiteral("ignored"), true}};
}

QJsonObject createRoomBody(const GameMode &game, bool isPublic, int maxPlayers, const MatchSettings &settings)
{
    // The settings travel as a nested object, encoded from what wireSettings returns rather than
    // straight from the argument.
    return {
        {QStringLiteral("gameId"), game.id},
        {QStringLiteral("isPublic"), isPublic},
        {QStringLiteral("maxPlayers"), maxPlayers},
        {QStringLiteral("settings"), wireSettings(settings).toJson()},
    };
}

QJsonObject readyBody(bool ready)
{
    return {{QStringLiteral("ready"), ready}};
}

QJsonObject queueBody(const GameMode &game, int players)
{
    return {{QStringLiteral("gameId"), game.id}, {QStringLiteral("players"), players}};
}

} // namespace velmorra::Wire
