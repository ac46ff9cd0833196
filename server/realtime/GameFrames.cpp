/*
 * Builds the JSON frames for rooms, room lists and match events: a wire record encodes the
 * payload, then the shared helper adds the "type".
 */
#include "realtime/GameFrames.h"

#include "wire/WireEvents.h"

namespace velmorra::server {

namespace {

QJsonObject typed(const QString &type, QJsonObject payload)
{
    // Inserted last, so it replaces any "type" the payload already had.
    payload.insert(QStringLiteral("type"), type);
    return payload;
}

} // namespace

QJsonObject roomFrame(const Wire::Room &room)
{
    return typed(QStringLiteral("room"), Wire::RoomEvent{room}.toJson());
}

QJsonObject roomListFrame(const QList<Wire::Room> &rooms)
{
    return typed(QStringLiteral("rooms"), Wire::RoomListEvent{rooms}.toJson());
}

QJsonObject matchFrame(const Wire::MatchEvent &event)
{
    return typed(QStringLiteral("match"), Wire::MatchEnvelope{event}.toJson());
}

} // namespace velmorra::server
