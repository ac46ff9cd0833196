/*
 * Builds the "start" event of a match and announces it to the people seated. Seats come from a
 * room through seatsOf or from the caller, start puts them in an event with its match id, and
 * sendToPlayers marks each person as playing before sending the frame.
 */
#include "referees/MatchStarts.h"

#include "realtime/GameFrames.h"
#include "realtime/RealtimeHub.h"

#include <QUuid>

namespace velmorra::server::MatchStarts {

QString newMatchId()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

Wire::MatchEvent start(const QString &mode, const QString &gameId, const Wire::Settings &settings,
                       const QList<Seat> &seats, const QString &matchId)
{
    Wire::MatchEvent event;
    event.kind = QStringLiteral("start");
    event.online = false;
    event.matchId = matchId;
    event.gameId = gameId;
    event.mode = mode;
    event.settings = settings;
    event.players = seats;
    return event;
}

QList<Seat> seatsOf(const Wire::Room &room)
{
    QList<Seat> seats;
    for (const auto &player : room.players)
        seats << Seat{player.userId, player.name, player.isBot};
    return seats;
}

void sendToPlayers(RealtimeHub &realtime, const Wire::MatchEvent &event)
{
    const auto frame = matchFrame(event);
    // Decides how the playing status ends. start leaves online false, so outside a room the caller
    // must set it before this call to get End::told.
    const bool told = event.mode == QLatin1String("room") || event.online.value_or(false);
    const auto end = told ? Presence::End::told : Presence::End::unseen;
    for (const auto &seat : event.players.value_or(QList<Seat>())) {
        if (seat.isBot)
            continue;
        const auto userId = seat.userId.toLongLong();
        realtime.presence().startedPlaying(userId, event.gameId.value_or(QString()), end);
        realtime.sendTo(userId, frame);
    }
}

} // namespace velmorra::server::MatchStarts
