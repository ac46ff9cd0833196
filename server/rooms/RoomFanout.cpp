#include "rooms/RoomFanout.h"

#include "realtime/GameFrames.h"
#include "rooms/RoomStore.h"

#include <QJsonDocument>

#include <algorithm>

namespace velmorra::server {

namespace {

quint64 listCount = 0;

QByteArray compact(const QJsonObject &object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// What comes before and after the rooms in a list's JSON, its array being
// the only one at its top: a list is these around its rooms' JSON, joined by commas.
struct Frame {
    explicit Frame(const QByteArray &empty)
        : before(empty.left(empty.indexOf("[]") + 1)), after(empty.mid(empty.indexOf("[]") + 1))
    {
    }
    QByteArray before;
    QByteArray after;
};

const Frame &bodyFrame()
{
    static const Frame frame(compact(Wire::Rooms{}.toJson()));
    return frame;
}

const Frame &eventFrame()
{
    static const Frame frame(compact(roomListFrame({})));
    return frame;
}

// The list in `frame` with the rooms of `rooms` but those at the places in `hidden` (ascending).
QByteArray joined(const Frame &frame, const QList<QByteArray> &rooms, const QList<qsizetype> &hidden = {})
{
    qsizetype size = frame.before.size() + frame.after.size() + rooms.size();
    for (const auto &room : rooms)
        size += room.size();
    QByteArray out;
    out.reserve(size);
    out += frame.before;
    auto next = hidden.cbegin();
    bool first = true;
    for (qsizetype i = 0; i < rooms.size(); ++i) {
        if (next != hidden.cend() && *next == i) {
            ++next;
            continue;
        }
        if (!first)
            out += ',';
        out += rooms.at(i);
        first = false;
    }
    out += frame.after;
    return out;
}

} // namespace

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
    m_listed.reset();
    // The texts of this change are kept only while it is sent. The watchers
    // are copied: a socket cut while being written to stops watching.
    Texts texts;
    const auto watchers = m_watchers;
    for (auto it = watchers.cbegin(); it != watchers.cend(); ++it)
        m_realtime.sendNewest(it.key(), QStringLiteral("rooms"), listTextFor(it.value(), texts));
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
    Texts texts;
    m_realtime.sendNewest(socket, QStringLiteral("rooms"), listTextFor(userId, texts));
}

void RoomFanout::unwatch(RealtimeHub::SocketId socket)
{
    m_watchers.remove(socket);
}

QByteArray RoomFanout::publicBodyFor(qint64 viewer)
{
    const auto &list = listed();
    const auto hidden = hiddenFor(viewer, list);
    return hidden.isEmpty() ? list.body : joined(bodyFrame(), list.rooms, hidden);
}

quint64 RoomFanout::listsMade()
{
    return listCount;
}

const RoomFanout::Listed &RoomFanout::listed()
{
    if (m_listed)
        return *m_listed;
    ++listCount;
    auto &list = m_listed.emplace();
    for (const auto &room : m_rooms.publicRooms()) {
        if (list.rooms.size() == MaxListedRooms)
            break;
        list.hosts << room.hostId.toLongLong();
        list.rooms << compact(room.toJson());
    }
    list.body = joined(bodyFrame(), list.rooms);
    list.text = QString::fromUtf8(joined(eventFrame(), list.rooms));
    return list;
}

QList<qsizetype> RoomFanout::hiddenFor(qint64 viewer, const Listed &listed) const
{
    const auto blocked = m_social.blockedEitherWay(viewer);
    QList<qsizetype> hidden;
    if (blocked.isEmpty())
        return hidden;
    for (qsizetype i = 0; i < listed.hosts.size(); ++i) {
        if (blocked.contains(listed.hosts.at(i)))
            hidden << i;
    }
    return hidden;
}

QString RoomFanout::listTextFor(qint64 viewer, Texts &made)
{
    const auto &list = listed();
    const auto hidden = hiddenFor(viewer, list);
    if (hidden.isEmpty())
        return list.text;
    auto text = made.constFind(hidden);
    if (text == made.cend())
        text = made.insert(hidden, QString::fromUtf8(joined(eventFrame(), list.rooms, hidden)));
    return *text;
}

} // namespace velmorra::server
