/*
 * Mirrors a capped, filtered view of the store's public rooms as list rows. A new store, a new
 * game id and the store's publicRoomsChanged all lead to refresh(), which computes the wanted
 * rooms and lets reconcile bring m_rooms to them.
 */
#include "hub/GameRoomsModel.h"

#include "hub/GamePage.h"

namespace velmorra {

void GameRoomsModel::setStore(GamesStore *store)
{
    if (store == m_store)
        return;
    // The old store's connection must go before m_watch is overwritten, or its pushes would still
    // trigger refreshes with no handle left to stop them.
    disconnect(m_watch);
    m_store = store;
    if (m_store)
        m_watch = connect(m_store, &GamesStore::publicRoomsChanged, this, &GameRoomsModel::refresh);
    emit storeChanged();
    refresh();
}

void GameRoomsModel::setGameId(const QString &gameId)
{
    if (gameId == m_gameId)
        return;
    m_gameId = gameId;
    emit gameIdChanged();
    refresh();
}

void GameRoomsModel::refresh()
{
    const auto target = m_store ? GamePage::rooms(m_store->publicRooms(), m_gameId) : QList<GameRoom>();
    // The room code is the row's identity, so a room whose other fields changed keeps its row.
    reconcile(m_rooms, target, [](const GameRoom &room) { return room.code; });
}

int GameRoomsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rooms.size());
}

QVariant GameRoomsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rooms.size())
        return {};
    const GameRoom &room = m_rooms.at(index.row());
    switch (role) {
    case RoomRole:
        return QVariant::fromValue(room);
    case CodeRole:
        return room.code;
    default:
        return {};
    }
}

QHash<int, QByteArray> GameRoomsModel::roleNames() const
{
    return {{RoomRole, "room"}, {CodeRole, "code"}};
}

} // namespace velmorra
