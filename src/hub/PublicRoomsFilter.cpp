#include "hub/PublicRoomsFilter.h"

#include "core/Haptics.h"
#include "games/GamesStore.h"
#include "shell/ShellContext.h"

namespace velmorra {

PublicRoomsFilter::PublicRoomsFilter(QObject *parent)
    : PublicRoomsFilter(ShellContext::current() ? ShellContext::current()->haptics : nullptr, parent)
{
}

PublicRoomsFilter::PublicRoomsFilter(Haptics *haptics, QObject *parent) : QObject(parent), m_haptics(haptics) {}

PublicRoomsFilter::~PublicRoomsFilter()
{
    if (m_watching && m_store)
        m_store->unwatchPublicRooms();
}

void PublicRoomsFilter::setStore(GamesStore *store)
{
    if (store == m_store)
        return;
    if (m_store)
        disconnect(m_store, nullptr, this, nullptr);
    m_store = store;
    if (m_store)
        connect(m_store, &GamesStore::publicRoomsChanged, this, &PublicRoomsFilter::roomsChanged);
    emit roomsChanged();
}

void PublicRoomsFilter::setFilterID(const QString &id)
{
    if (id == m_filterID)
        return;
    m_filterID = id;
    emit roomsChanged();
}

QList<GameRoom> PublicRoomsFilter::rooms() const
{
    if (!m_store)
        return {};
    QList<GameRoom> out;
    for (const auto &room : m_store->publicRooms()) {
        if (m_filterID.isEmpty() || room.game.id == m_filterID)
            out.append(room);
    }
    return out;
}

QVariantList PublicRoomsFilter::roomList() const
{
    QVariantList rows;
    for (const auto &room : rooms())
        rows.append(QVariantMap{{QStringLiteral("code"), room.code}, {QStringLiteral("room"), QVariant::fromValue(room)}});
    return rows;
}

QVariantList PublicRoomsFilter::chips() const
{
    QVariantList out{QVariantMap{{QStringLiteral("gameId"), QString()},
                                 {QStringLiteral("title"), QStringLiteral("Tous les jeux")},
                                 {QStringLiteral("on"), m_filterID.isEmpty()}}};
    if (!m_store)
        return out;
    QStringList seen;
    for (const auto &room : m_store->publicRooms()) {
        if (seen.contains(room.game.id))
            continue;
        seen.append(room.game.id);
        out.append(QVariantMap{{QStringLiteral("gameId"), room.game.id},
                               {QStringLiteral("title"), room.game.title},
                               {QStringLiteral("on"), room.game.id == m_filterID}});
    }
    return out;
}

QString PublicRoomsFilter::countText() const
{
    const qsizetype count = rooms().size();
    return QString::number(count) + (count == 1 ? QStringLiteral(" salon ouvert") : QStringLiteral(" salons ouverts"));
}

void PublicRoomsFilter::start()
{
    if (m_watching || !m_store)
        return;
    m_watching = true;
    m_store->watchPublicRooms();
}

void PublicRoomsFilter::refresh()
{
    if (m_haptics)
        m_haptics->feedback(Feedback::selection);
    if (m_store)
        m_store->refreshPublicRooms();
}

void PublicRoomsFilter::create()
{
    if (!m_store)
        return;
    const GameMode game = m_filterID.isEmpty() ? m_store->featuredGame() : GameMode::named(m_filterID);
    m_store->setSheet(GamesSheet::createRoom(game));
}

void PublicRoomsFilter::join(const QString &code)
{
    if (m_store)
        m_store->join(code);
}

} // namespace velmorra
