#pragma once

#include "base/SocialHooks.h"
#include "realtime/RealtimeHub.h"
#include "wire/WireRoom.h"

#include <QByteArray>
#include <QHash>

#include <optional>

namespace velmorra::server {

class RoomStore;

// Who hears of rooms: a room's changes go to its seated people only, the
// public list to the sockets watching it and to GET rooms/public, without
// rooms hosted by someone on either side of a block. The list is made once
// per change; each viewer's copy is that list less the rooms of the hosts
// their blocks hide, put together from the same bytes, so that many readers
// cost copies, not queries or serialisations. A socket stops watching when
// it closes.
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

    // The body of GET rooms/public as `viewer` sees it.
    QByteArray publicBodyFor(qint64 viewer);

    // How many times the public list was made, for tests of what is made once.
    static quint64 listsMade();

private:
    // The public list as made at its last change: each room's JSON apart,
    // beside the whole list as a body and as a frame.
    struct Listed {
        QList<qint64> hosts; // of each room, in list order
        QList<QByteArray> rooms;
        QByteArray body;
        QString text;
    };
    // Texts made for viewers who miss some rooms, by the places of the rooms
    // they miss: viewers hiding the same hosts share one.
    using Texts = QHash<QList<qsizetype>, QString>;

    const Listed &listed();
    // The places in the list of the rooms whose hosts `viewer` is blocked with, either way.
    QList<qsizetype> hiddenFor(qint64 viewer, const Listed &listed) const;
    // The list's text as `viewer` sees it: the shared one unless a block
    // hides one of its hosts, then one of `made` or a new one kept there.
    QString listTextFor(qint64 viewer, Texts &made);

    RealtimeHub &m_realtime;
    const SocialHooks &m_social;
    const RoomStore &m_rooms;
    QHash<RealtimeHub::SocketId, qint64> m_watchers; // the user of each socket
    // Made when first asked after a change of a public room.
    std::optional<Listed> m_listed;
    QMetaObject::Connection m_closed;
};

} // namespace velmorra::server
