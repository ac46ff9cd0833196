#pragma once

#include "base/SocialHooks.h"
#include "core/Clock.h"
#include "realtime/LastSeenStore.h"
#include "wire/WirePeople.h"

#include <QHash>

namespace velmorra::server {

class Database;
class RealtimeHub;

// What friends see of a user: "online" while a socket is open, "playing" with
// the game while seated in a started match, "offline" otherwise (with when the
// user was last seen) and throughout for a user who hides it (without). Friends
// hear of each change.
class Presence {
public:
    // Matches each app plays alone (quick and daily) end without telling the
    // server: "playing" lapses after this long, when the user's last socket
    // closes, or at the user's next queue, room or match.
    static constexpr qint64 UnseenMatchMs = 30 * 60 * 1000;

    // How the server learns that a match is over: a room's match ends with the
    // room's "back" or the player's leaving; any other match is unseen.
    enum class End { told, unseen };

    Presence(RealtimeHub &realtime, Database &db, const SocialHooks &social, Clock &clock);

    Wire::Status statusOf(qint64 userId) const;
    // The statuses of many users, with one read of when they were last seen.
    QHash<qint64, Wire::Status> statusesOf(const QList<qint64> &userIds) const;

    void startedPlaying(qint64 userId, const QString &gameId, End end);
    void stoppedPlaying(qint64 userId);

    // The user's first socket opened or last one closed: the user is seen now.
    void connectionChanged(qint64 userId);
    // The user's showOnline switch turned: friends see the user appear or vanish.
    void visibilityChanged(qint64 userId);
    // The server stops and closes every socket: those users are still seen
    // then, but their friends are told nothing, since nobody left; each app
    // keeps what it showed.
    void serverStopping() { m_stopping = true; }

    // Counts every change of what statusesOf may answer, so that an answer
    // made from it is known to still hold while the count stays.
    quint64 changes() const { return m_changes; }

private:
    struct Match {
        QString gameId;
        End end = End::told;
        TimerHandle lapse;
    };

    bool shown(qint64 userId) const;
    // Sends the user's status to the user's friends, unless the user hides it
    // and `evenHidden` is false.
    void announce(qint64 userId, bool evenHidden);
    void matchChanged(qint64 userId);

    RealtimeHub &m_realtime;
    const SocialHooks &m_social;
    Clock &m_clock;
    LastSeenStore m_lastSeen;
    QHash<qint64, Match> m_playing;
    quint64 m_changes = 0;
    bool m_stopping = false;
};

} // namespace velmorra::server
