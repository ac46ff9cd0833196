#pragma once

#include "games/GameMode.h"
#include "wire/WireRoom.h"

#include <QJsonObject>
#include <QString>

#include <optional>

// Request bodies of the games endpoints, each encoded as one JSON object.
// Calls with nothing to send use the empty object.
namespace velmorra::Wire {

// PATCH me/progress
QJsonObject stakeWaitlistBody(bool stakeWaitlist);
// POST friends/requests, blocks, reports, rooms/{code}/invite, rooms/{code}/kick
QJsonObject userIdBody(const QString &userId);
// POST messages/{user id}: the text trimmed; nothing to send when that leaves nothing.
std::optional<QJsonObject> textMessageBody(const QString &text);
// POST messages/{user id} with a GIF
QJsonObject gifMessageBody(const QString &gifId);
// POST messages/{message id}/reaction
QJsonObject emojiBody(const QString &emoji);
// POST notifications/read, one notification
QJsonObject notificationReadBody(const QString &notificationId);
// POST notifications/read, every notification
QJsonObject allNotificationsReadBody();
// POST rooms
QJsonObject createRoomBody(const GameMode &game, bool isPublic, int maxPlayers, const MatchSettings &settings);
// POST rooms/{code}/ready
QJsonObject readyBody(bool ready);
// POST matchmaking
QJsonObject queueBody(const GameMode &game, int players);

} // namespace velmorra::Wire
