#pragma once

#include "base/SocialHooks.h"
#include "wire/WireRoom.h"

#include <QSet>

namespace velmorra::server {

class RealtimeHub;
class RoomStore;

// Who hears of rooms: a room's changes go to its seated people only, the
// public list to the users watching it, without rooms hosted by someone on
// either side of a block. A user stops watching when their last socket closes.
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

    // Membership, not a count: watching twice is watching.
    void watch(qint64 userId);
    void unwatch(qint64 userId);

    QList<Wire::Room> publicRoomsFor(qint64 viewer) const;

private:
    void sendList(qint64 watcher);

    RealtimeHub &m_realtime;
    const SocialHooks &m_social;
    const RoomStore &m_rooms;
    QSet<qint64> m_watchers;
    QMetaObject::Connection m_offline;
};

} // namespace velmorra::server
