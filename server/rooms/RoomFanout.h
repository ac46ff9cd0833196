#pragma once

#include "base/SocialHooks.h"
#include "realtime/RealtimeHub.h"
#include "wire/WireRoom.h"

#include <QHash>

namespace velmorra::server {

class RoomStore;

// Who hears of rooms: a room's changes go to its seated people only, the
// public list to the sockets watching it, without rooms hosted by someone on
// either side of a block. The list is made once per change and shared by
// every watcher who sees it whole; a socket stops watching when it closes.
class RoomFanout {
public:
    // At most this many rooms in a public list, the first by code.
    static constexpr qsizetype MaxListedRooms = 100;

    RoomFanout(RealtimeHub &realtime, const SocialHooks &social, const RoomStore &rooms);
    ~RoomFanout();
    RoomFanout(const RoomFanout &) = delete;
    RoomFanout &operator=(const RoomFanout &) = delete;

    // To the room's people; to the watchers too when the room is public.
    void changed(const Wire::Room &room);
    // One person's lobby closes with `reason`, the room going on without them.
    void closedFor(qint64 userId, Wire::Room room, const QString &reason);

    // Membership of a socket: one that starts watching gets the list, one
    // that already watches gets nothing more (it has the list and its changes).
    void watch(qint64 userId, RealtimeHub::SocketId socket);
    void unwatch(RealtimeHub::SocketId socket);

    QList<Wire::Room> publicRoomsFor(qint64 viewer) const;

private:
    QList<Wire::Room> listed() const;
    // The list's text as `viewer` sees it: the shared one unless a block hides one of its hosts.
    QString listTextFor(qint64 viewer, const QList<Wire::Room> &listed);

    RealtimeHub &m_realtime;
    const SocialHooks &m_social;
    const RoomStore &m_rooms;
    QHash<RealtimeHub::SocketId, qint64> m_watchers; // the user of each socket
    // The last list made whole and its text, kept until the list changes.
    QList<Wire::Room> m_shared;
    QString m_sharedText;
    QMetaObject::Connection m_closed;
};

} // namespace velmorra::server
