/*
 * Gathers players who want the same game and table size, and hands each group to the referees as
 * one match. Two maps must agree: the queues by key, and the key each player waits under. A queue
 * is created by its first player, together with its timer, and goes away when it empties or
 * starts.
 */
#include "rooms/Matchmaker.h"

#include "realtime/GameFrames.h"
#include "realtime/RealtimeHub.h"
#include "referees/Referees.h"
#include "rooms/BotSeats.h"
#include "rooms/GameLimits.h"
#include "wire/WireRoom.h"

namespace velmorra::server {

Matchmaker::Matchmaker(RealtimeHub &realtime, Referees &referees, Clock &clock, QObject *parent)
    : QObject(parent), m_realtime(realtime), m_referees(referees), m_clock(clock)
{
    // A player without a socket would never hear of the start.
    connect(&m_realtime, &RealtimeHub::wentOffline, this, &Matchmaker::leave);
}

void Matchmaker::join(const MatchStarts::Seat &player, const GameMode &game, int players)
{
    const auto key = game.id + QLatin1Char('/') + QString::number(players);
    const qint64 userId = player.userId.toLongLong();
    m_realtime.presence().stoppedPlaying(userId);
    // Asking again for the same queue keeps the place and the running timer; the list is just sent
    // again.
    if (m_queueOf.value(userId) == key) {
        announce(m_queues[key]);
        return;
    }
    // Leaves any other queue first, so m_queueOf holds one key per player.
    leave(userId);
    auto &queue = m_queues[key];
    // Empty means new: only the first player sets the timer, and later ones do not extend the
    // wait.
    if (queue.waiting.isEmpty()) {
        queue.gameId = game.id;
        queue.players = players;
        queue.settings = GameLimits::defaultSettings(game);
        queue.fill = m_clock.after(FillDelayMs, [this, key] { startMatch(key); }, this);
    }
    queue.waiting.append(player);
    m_queueOf.insert(userId, key);
    announce(queue);
    if (queue.waiting.size() >= players)
        startMatch(key);
}

void Matchmaker::leave(qint64 userId)
{
    const auto key = m_queueOf.take(userId);
    if (key.isEmpty())
        return;
    auto &queue = m_queues[key];
    const auto id = QString::number(userId);
    queue.waiting.removeIf([&](const MatchStarts::Seat &seat) { return seat.userId == id; });
    if (!queue.waiting.isEmpty()) {
        announce(queue);
        return;
    }
    // The last player is gone, so the timer must not start a match for this key.
    queue.fill.cancel();
    m_queues.remove(key);
}

void Matchmaker::announce(const Queue &queue) const
{
    Wire::MatchEvent event;
    event.kind = QStringLiteral("queue");
    event.gameId = queue.gameId;
    event.players = queue.waiting;
    const auto frame = matchFrame(event);
    for (const auto &seat : queue.waiting)
        m_realtime.sendTo(seat.userId.toLongLong(), frame);
}

void Matchmaker::startMatch(const QString &key)
{
    // Taken out of the map before the match starts, so a later join under this key opens a new
    // queue.
    auto queue = m_queues.take(key);
    queue.fill.cancel();
    for (const auto &seat : std::as_const(queue.waiting))
        m_queueOf.remove(seat.userId.toLongLong());
    // One whose room started its match meanwhile plays that one only.
    queue.waiting.removeIf([this](const MatchStarts::Seat &seat) {
        return m_referees.runningFor(seat.userId.toLongLong()).has_value();
    });
    if (queue.waiting.isEmpty())
        return;
    auto seats = queue.waiting;
    // With four places and one person, three bots are added. The names are collected again on each
    // pass so that two bots never share one.
    while (seats.size() < queue.players) {
        QStringList taken;
        for (const auto &seat : std::as_const(seats))
            taken << seat.name;
        seats.append({BotSeats::newId(), BotSeats::freeName(taken), true});
    }
    m_referees.start(MatchStarts::start(QStringLiteral("quick"), queue.gameId, queue.settings, seats));
}

} // namespace velmorra::server
