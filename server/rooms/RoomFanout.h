#pragma once

#include "base/SocialHooks.h"
#include "realtime/RealtimeHub.h"
#include "wire/WireRoom.h"

#include <QByteArray>
#include <QHash>

#include <functional>
#include <memory>

namespace velmorra::server {

class RoomStore;

// Who hears of rooms: a room's changes go to its seated people only, the
// public list to the sockets watching it and to GET rooms/public, without
// rooms hosted by someone on either side of a block. The list is made once
// per change, each room's JSON apart; each viewer's copy is those pieces less
// the rooms of the hosts their blocks hide, known by its size and a hash
// folded from the rooms' own, and put together only when the viewer's socket
// can take it, so that many viewers cost neither queries, serialisations nor
// texts held for sockets that do not read. A socket stops watching when it
// closes.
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

    // A block between the two was made or undone: their watching sockets get
    // the list as each now sees it.
    void blockChanged(qint64 a, qint64 b);

    // The body of GET rooms/public as `viewer` sees it.
    QByteArray publicBodyFor(qint64 viewer);

    // How many times the public list was made, for tests of what is made once.
    static quint64 listsMade();
    // How many copies were put together for viewers whose blocks hide some
    // of the list, for tests of when they are made.
    static quint64 copiesMade();

private:
    // The public list as made at its last change, in pieces: each room's
    // JSON apart, beside the whole list as a body and as a frame's copy.
    struct Listed {
        QList<qint64> hosts; // of each room, in list order
        QList<QByteArray> rooms;
        QList<QString> texts; // the rooms' JSON again, as frames are written
        QList<size_t> hashes; // of each room's JSON
        QByteArray body;
        RealtimeHub::StreamCopy whole;
    };
    using Copies = QHash<qint64, RealtimeHub::StreamCopy>; // by viewer

    std::shared_ptr<const Listed> listed();
    // The places in the list of the rooms whose hosts `viewer` is blocked with, either way.
    QList<qsizetype> hiddenFor(qint64 viewer, const Listed &listed) const;
    // The list's copy as `viewer` sees it: the shared one unless a block
    // hides one of its hosts; one of `made` when the viewer has one there.
    RealtimeHub::StreamCopy copyFor(qint64 viewer, Copies &made);
    // The size and hash of the list's frame less the rooms at `hidden`,
    // folded from the rooms' own; no text is made.
    static RealtimeHub::StreamCopy measured(const Listed &list, const QList<qsizetype> &hidden);
    // The list to each watching socket whose viewer `to` takes.
    void sendList(const std::function<bool(qint64 viewer)> &to);

    RealtimeHub &m_realtime;
    const SocialHooks &m_social;
    const RoomStore &m_rooms;
    QHash<RealtimeHub::SocketId, qint64> m_watchers; // the user of each socket
    // Made when first asked after a change of a public room.
    std::shared_ptr<const Listed> m_listed;
    QMetaObject::Connection m_closed;
};

} // namespace velmorra::server
