#include "rooms/RoomFanout.h"

#include "realtime/GameFrames.h"
#include "rooms/RoomStore.h"

namespace velmorra::server {

RoomFanout::RoomFanout(RealtimeHub &realtime, const SocialHooks &social, const RoomStore &rooms)
    : m_realtime(realtime), m_social(social), m_rooms(rooms),
      m_closed(QObject::connect(&realtime, &RealtimeHub::socketClosed, &realtime,
                                [this](RealtimeHub::SocketId socket) { unwatch(socket); }))
{
}

RoomFanout::~RoomFanout()
{
    QObject::disconnect(m_closed);
}

void RoomFanout::changed(const Wire::Room &room)
{
    const auto frame = roomFrame(room);
    for (const auto userId : RoomStore::humans(room))
        m_realtime.sendTo(userId, frame);
    if (!room.isPublic)
        return;
    const auto rooms = listed();
    // Each user's text is made once for all their sockets. The watchers are
    // copied: a socket cut while being written to stops watching.
    QHash<qint64, QString> texts;
    const auto watchers = m_watchers;
    for (auto it = watchers.cbegin(); it != watchers.cend(); ++it) {
        auto text = texts.constFind(it.value());
        if (text == texts.cend())
            text = texts.insert(it.value(), listTextFor(it.value(), rooms));
        m_realtime.sendNewest(it.key(), QStringLiteral("rooms"), *text);
    }
}

void RoomFanout::closedFor(qint64 userId, Wire::Room room, const QString &reason)
{
    room.closed = true;
    room.reason = reason;
    m_realtime.sendTo(userId, roomFrame(room));
}

void RoomFanout::watch(qint64 userId, RealtimeHub::SocketId socket)
{
    if (m_watchers.contains(socket))
        return;
    m_watchers.insert(socket, userId);
    m_realtime.sendNewest(socket, QStringLiteral("rooms"), listTextFor(userId, listed()));
}

void RoomFanout::unwatch(RealtimeHub::SocketId socket)
{
    m_watchers.remove(socket);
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

QList<Wire::Room> RoomFanout::listed() const
{
    auto rooms = m_rooms.publicRooms();
    if (rooms.size() > MaxListedRooms)
        rooms.resize(MaxListedRooms);
    return rooms;
}

QString RoomFanout::listTextFor(qint64 viewer, const QList<Wire::Room> &listed)
{
    for (const auto &room : listed) {
        if (m_social.isBlocked(viewer, room.hostId.toLongLong()))
            return RealtimeHub::textOf(roomListFrame(publicRoomsFor(viewer)));
    }
    if (m_sharedText.isNull() || listed != m_shared) {
        m_shared = listed;
        m_sharedText = RealtimeHub::textOf(roomListFrame(listed));
    }
    return m_sharedText;
}

} // namespace velmorra::server
