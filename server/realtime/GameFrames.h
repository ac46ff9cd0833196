#pragma once

#include "wire/WireRoom.h"

#include <QJsonObject>
#include <QList>

namespace velmorra::server {

// The realtime frames of rooms and matches, encoded with the wire records.
QJsonObject roomFrame(const Wire::Room &room);
QJsonObject roomListFrame(const QList<Wire::Room> &rooms);
QJsonObject matchFrame(const Wire::MatchEvent &event);

} // namespace velmorra::server
