#pragma once

#include "wire/WireRoom.h"

namespace velmorra::server {

class RealtimeHub;

// Match starts until the server referees matches: each app plays the match
// on its own against the bots, so every start is offline.
namespace MatchStarts {

using Seat = Wire::MatchEvent::Player;

// A "start" with a new match id and the seats in order.
Wire::MatchEvent start(const QString &mode, const QString &gameId, const Wire::Settings &settings,
                       const QList<Seat> &seats);
// The seats of a room, in order.
QList<Seat> seatsOf(const Wire::Room &room);
// The event, to every person seated, who is playing from then on.
void sendToPlayers(RealtimeHub &realtime, const Wire::MatchEvent &event);

} // namespace MatchStarts

} // namespace velmorra::server
