#include "rooms/RoomFanout.h"

#include "realtime/GameFrames.h"
#include "realtime/RealtimeHub.h"
#include "rooms/RoomStore.h"

namespace velmorra::server {

RoomFanout::RoomFanout(RealtimeHub &realtime, const SocialHooks &social, const RoomStore &rooms)
    : m_realtime(realtime), m_social(social), m_rooms(rooms),
      m_offline(QObject::connect(&realtime, &RealtimeHub::wentOffline, &realtime,
                                 [this](qint64 userId) { unwatch(userId); }))
{
}

RoomFanout::~RoomFanout()
{
    QObject::disconnect(m_offline);
}

void RoomFanout::changed(const Wire::Room &room)
{
    const auto frame = roomFrame(room);
    for (const auto userId : RoomStore::humans(room))
        m_realtime.sendTo(userId, frame);
    if (room.isPublic) {
        for (const auto watcher : std::as_const(m_watchers))
            sendList(watcher);
    }
}

void RoomFanout::closedFor(qint64 userId, Wire::Room room, const QString &reason)
{
    room.closed = true;
    room.reason = reason;
    m_realtime.sendTo(userId, roomFrame(room));
}

void RoomFanout::watch(qint64 userId)
{
    m_watchers.insert(userId);
    sendList(userId);
}

void RoomFanout::unwatch(qint64 userId)
{
    m_watchers.remove(userId);
}

QList<Wire::Room> RoomFanout::publicRoomsFor(qint64 viewer) const
{
    QList<Wire::Room> rooms;
    for (const auto &room : m_rooms.publicRooms()) {
        if (rooms.size() == MaxListedRooms)
            break;
        if (!m_social.isBlocked(viewer, room.hostId.toLongLong()))
            rooms << room;
    }
    return rooms;
}

void RoomFanout::sendList(qint64 watcher)
{
    m_realtime.sendTo(watcher, roomListFrame(publicRoomsFor(watcher)));
}

} // namespace velmorra::server
