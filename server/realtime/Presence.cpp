/*
 * Works out a user's status on demand from the hub's open sockets, the matches in m_playing and
 * the stored last-seen times. Events from matches, sockets and the privacy switch raise m_changes
 * and update that state before friends are told, so the frame is built from the new state.
 * Database errors while recording or announcing are logged and stop there.
 */
#include "realtime/Presence.h"

#include "base/Database.h"
#include "realtime/RealtimeHub.h"
#include "wire/WireEvents.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcPresence, "velmorra.server.presence")

namespace velmorra::server {

Presence::Presence(RealtimeHub &realtime, Database &db, const SocialHooks &social, Clock &clock)
    : m_realtime(realtime), m_social(social), m_clock(clock), m_lastSeen(db)
{
}

bool Presence::shown(qint64 userId) const
{
    return m_social.privacy(userId).showOnline;
}

Wire::Status Presence::statusOf(qint64 userId) const
{
    return statusesOf({userId}).value(userId);
}

QHash<qint64, Wire::Status> Presence::statusesOf(const QList<qint64> &userIds) const
{
    QHash<qint64, Wire::Status> out;
    QList<qint64> away; // shown, offline: told with when they were last seen
    for (const auto userId : userIds) {
        const bool isShown = shown(userId);
        // A hidden user gets the same answer as an offline one but stays out of `away`, so no time
        // is filled in below.
        if (!isShown || !m_realtime.isOnline(userId)) {
            out.insert(userId, {QStringLiteral("offline"), std::nullopt, std::nullopt});
            if (isShown)
                away.append(userId);
        } else if (const auto it = m_playing.constFind(userId); it != m_playing.cend()) {
            out.insert(userId, {QStringLiteral("playing"), it->gameId, std::nullopt});
        } else {
            out.insert(userId, {QStringLiteral("online"), std::nullopt, std::nullopt});
        }
    }
    if (away.isEmpty())
        return out;
    const auto seen = m_lastSeen.findAll(away);
    for (auto it = seen.cbegin(); it != seen.cend(); ++it)
        out[it.key()].lastSeen = it.value();
    return out;
}

void Presence::startedPlaying(qint64 userId, const QString &gameId, End end)
{
    const auto known = m_playing.constFind(userId);
    // Compared before operator[] below, which may insert and invalidate `known`, and before gameId
    // is overwritten.
    const bool sameGame = known != m_playing.cend() && known->gameId == gameId;
    ++m_changes;
    auto &match = m_playing[userId];
    // A timer left from an earlier match would end this one: with an unseen match at minute 0 and
    // a room match at minute 20, "playing" would vanish at minute 30.
    match.lapse.cancel();
    match.gameId = gameId;
    match.end = end;
    if (end == End::unseen)
        match.lapse = m_clock.after(UnseenMatchMs, [this, userId] { stoppedPlaying(userId); }, &m_realtime);
    if (!sameGame)
        matchChanged(userId);
}

void Presence::stoppedPlaying(qint64 userId)
{
    const auto it = m_playing.find(userId);
    if (it == m_playing.end())
        return;
    it->lapse.cancel();
    m_playing.erase(it);
    ++m_changes;
    matchChanged(userId);
}

void Presence::connectionChanged(qint64 userId)
{
    ++m_changes;
    // Kept at the first socket too: a server killed without closing its
    // sockets still knows when it saw their users.
    try {
        m_lastSeen.record(userId, m_clock.currentDateTime());
    } catch (const DatabaseError &e) {
        qCWarning(lcPresence) << "last seen not kept, database error:" << e.what();
    }
    if (!m_realtime.isOnline(userId)) {
        const auto it = m_playing.find(userId);
        // A match whose end is told stays, so a player who reconnects shows as playing again.
        if (it != m_playing.end() && it->end == End::unseen) {
            it->lapse.cancel();
            m_playing.erase(it);
        }
    }
    announce(userId, false);
}

void Presence::visibilityChanged(qint64 userId)
{
    // Counted for offline users too: the switch also decides whether their last-seen time is told.
    ++m_changes;
    if (m_realtime.isOnline(userId))
        announce(userId, true);
}

void Presence::matchChanged(qint64 userId)
{
    // Friends see an offline user as offline with or without a match, so there is nothing to tell.
    if (m_realtime.isOnline(userId))
        announce(userId, false);
}

void Presence::announce(qint64 userId, bool evenHidden)
{
    if (m_stopping)
        return;
    // The note to friends is a courtesy: the request or socket is served without it.
    try {
        // Friends of a user who hides it see the user offline throughout.
        if (!evenHidden && !shown(userId))
            return;
        // Read after the caller changed the state; a user who has just hidden comes out as
        // "offline" here, which is how friends see them vanish.
        auto status = statusOf(userId);
        // Hidden, a user is offline with no time, as every read tells it.
        if (status.kind == QLatin1String("offline") && shown(userId))
            status.lastSeen = m_clock.currentDateTime();
        auto frame = Wire::PresenceEvent{QString::number(userId), status}.toJson();
        frame.insert(QStringLiteral("type"), QStringLiteral("presence"));
        for (const auto friendId : m_social.friendsOf(userId))
            m_realtime.sendTo(friendId, frame);
    } catch (const DatabaseError &e) {
        qCWarning(lcPresence) << "presence not announced, database error:" << e.what();
    }
}

} // namespace velmorra::server
