/*
 * Sends rooms to the people who may see them. The public list is kept in m_listed as separate
 * pieces, read from the store when first asked for after changed() has dropped it. A viewer's
 * version is worked out from those pieces: hiddenFor finds the places to leave out, measured gives
 * size and hash, and joined writes the text when make is called. The store and the social hooks
 * must already hold a change when changed() or blockChanged() is called, since the sending reads
 * them.
 */
#include "rooms/RoomFanout.h"

#include "realtime/GameFrames.h"
#include "rooms/RoomStore.h"

#include <QJsonDocument>

#include <algorithm>

namespace velmorra::server {

namespace {

quint64 listCount = 0;
quint64 copyCount = 0;

QByteArray compact(const QJsonObject &object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// What comes before and after the rooms in a list's JSON, its array being
// the only one at its top: a list is these around its rooms' JSON, joined by commas.
struct Frame {
    // The cut falls between the two brackets: in {"x":[]} the pair is at 5, so `before` is the
    // first 6 characters, {"x":[, and `after` is ]}. This needs an empty list written with nothing
    // between its brackets, as Compact does.
    explicit Frame(const QByteArray &empty)
        : before(empty.left(empty.indexOf("[]") + 1)), after(empty.mid(empty.indexOf("[]") + 1)),
          beforeText(QString::fromUtf8(before)), afterText(QString::fromUtf8(after))
    {
    }
    QByteArray before;
    QByteArray after;
    QString beforeText;
    QString afterText;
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

// `rooms` but those at the places in `hidden` (ascending), joined by commas between `before` and `after`.
template <typename Text>
Text joined(const Text &before, const Text &after, const QList<Text> &rooms, const QList<qsizetype> &hidden = {})
{
    qsizetype size = before.size() + after.size() + rooms.size();
    for (const auto &room : rooms)
        size += room.size();
    Text out;
    out.reserve(size);
    out += before;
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
    out += after;
    return out;
}

size_t folded(size_t seed, size_t next)
{
    return seed ^ (next + 0x9e3779b9 + (seed << 6) + (seed >> 2));
}

} // namespace

// The hub is both sender and context of the connection, this class being no QObject. The
// destructor must therefore cut it, or a socket closing later would call into a destroyed object.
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
    // Dropped before sendList, whose copies would otherwise be made from the list as it was before
    // the change.
    m_listed.reset();
    sendList([](qint64) { return true; });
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
    // Inserted before the send, so that a socket closed during it is taken out again by unwatch
    // instead of staying here.
    m_watchers.insert(socket, userId);
    Copies copies;
    m_realtime.sendNewest(socket, QStringLiteral("rooms"), copyFor(userId, copies));
}

void RoomFanout::unwatch(RealtimeHub::SocketId socket)
{
    m_watchers.remove(socket);
}

void RoomFanout::blockChanged(qint64 a, qint64 b)
{
    // m_listed is kept: a block changes which places are hidden, not the rooms' pieces.
    sendList([a, b](qint64 viewer) { return viewer == a || viewer == b; });
}

QByteArray RoomFanout::publicBodyFor(qint64 viewer)
{
    const auto list = listed();
    const auto hidden = hiddenFor(viewer, *list);
    return hidden.isEmpty() ? list->body : joined(bodyFrame().before, bodyFrame().after, list->rooms, hidden);
}

quint64 RoomFanout::listsMade()
{
    return listCount;
}

quint64 RoomFanout::copiesMade()
{
    return copyCount;
}

std::shared_ptr<const RoomFanout::Listed> RoomFanout::listed()
{
    if (m_listed)
        return m_listed;
    ++listCount;
    auto list = std::make_shared<Listed>();
    for (const auto &room : m_rooms.publicRooms()) {
        // The limit comes before the blocks: of 130 public rooms 100 are kept, and a viewer with 3
        // of those hidden gets 97, with no later rooms in their place.
        if (list->rooms.size() == MaxListedRooms)
            break;
        // hosts, rooms, texts and hashes grow in step, so one place means the same room in each;
        // hiddenFor and measured rely on it.
        list->hosts << room.hostId.toLongLong();
        list->rooms << compact(room.toJson());
        list->texts << QString::fromUtf8(list->rooms.constLast());
        list->hashes << qHash(list->rooms.constLast());
    }
    list->body = joined(bodyFrame().before, bodyFrame().after, list->rooms);
    list->whole = measured(*list, {});
    list->whole.make = [text = joined(eventFrame().beforeText, eventFrame().afterText, list->texts)] { return text; };
    m_listed = list;
    return m_listed;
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

RealtimeHub::StreamCopy RoomFanout::copyFor(qint64 viewer, Copies &made)
{
    if (const auto kept = made.constFind(viewer); kept != made.cend())
        return *kept;
    const auto list = listed();
    const auto hidden = hiddenFor(viewer, *list);
    if (hidden.isEmpty())
        return *made.insert(viewer, list->whole);
    auto copy = measured(*list, hidden);
    // The copy holds `list` itself, so the pieces outlive a reset of m_listed, and a text made
    // later still matches the size and hash measured here.
    copy.make = [list, hidden] {
        ++copyCount;
        return joined(eventFrame().beforeText, eventFrame().afterText, list->texts, hidden);
    };
    return *made.insert(viewer, copy);
}

RealtimeHub::StreamCopy RoomFanout::measured(const Listed &list, const QList<qsizetype> &hidden)
{
    RealtimeHub::StreamCopy copy;
    copy.bytes = eventFrame().before.size() + eventFrame().after.size();
    qsizetype shown = 0;
    auto next = hidden.cbegin();
    for (qsizetype i = 0; i < list.rooms.size(); ++i) {
        if (next != hidden.cend() && *next == i) {
            ++next;
            continue;
        }
        copy.bytes += list.rooms.at(i).size();
        copy.hash = folded(copy.hash, list.hashes.at(i));
        ++shown;
    }
    // Commas stand only between rooms: with rooms of 200, 210 and 190 bytes and the second hidden,
    // 200 + 190 + 1 = 391 is added to the frame's own size. With no room shown, the max keeps -1
    // from being added.
    copy.bytes += std::max<qsizetype>(shown - 1, 0);
    return copy;
}

// The watchers are listed first: a socket cut while being written to stops watching.
void RoomFanout::sendList(const std::function<bool(qint64 viewer)> &to)
{
    Copies copies;
    const auto watchers = m_watchers;
    for (auto it = watchers.cbegin(); it != watchers.cend(); ++it) {
        if (to(it.value()))
            m_realtime.sendNewest(it.key(), QStringLiteral("rooms"), copyFor(it.value(), copies));
    }
}

} // namespace velmorra::server
