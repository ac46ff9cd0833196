#pragma once

#include "wire/WireRoom.h"

namespace velmorra::server {

class RealtimeHub;

// Match starts: the seats and a new match id. A start is offline until the
// referees take it on.
namespace MatchStarts {

using Seat = Wire::MatchEvent::Player;

// A match id never given before.
QString newMatchId();
// A "start" with that match id and the seats in order.
Wire::MatchEvent start(const QString &mode, const QString &gameId, const Wire::Settings &settings,
                       const QList<Seat> &seats, const QString &matchId = newMatchId());
// The seats of a room, in order.
QList<Seat> seatsOf(const Wire::Room &room);
// The event, to every person seated, who is playing from then on: until told
// otherwise for a room's match or a refereed one, else for a while.
void sendToPlayers(RealtimeHub &realtime, const Wire::MatchEvent &event);

} // namespace MatchStarts

} // namespace velmorra::server
