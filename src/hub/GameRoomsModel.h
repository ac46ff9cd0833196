#pragma once

#include "core/KeyedListModel.h"
#include "games/GameRoom.h"
#include "games/GamesStore.h"

#include <QPointer>

namespace velmorra {

// The rooms a game's page lists (GamePage::rooms), kept live from the store
// and keyed by room code: a "rooms" push that changes one room updates that
// row in place and leaves the others' delegates alone. Roles: `room` (the
// GameRoom) and `code`.
class GameRoomsModel : public KeyedListModel {
    Q_OBJECT
    Q_PROPERTY(velmorra::GamesStore *store READ store WRITE setStore NOTIFY storeChanged)
    Q_PROPERTY(QString gameId READ gameId WRITE setGameId NOTIFY gameIdChanged)
public:
    enum Role { RoomRole = Qt::UserRole + 1, CodeRole };

    using KeyedListModel::KeyedListModel;

    GamesStore *store() const { return m_store; }
    void setStore(GamesStore *store);
    QString gameId() const { return m_gameId; }
    void setGameId(const QString &gameId);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void storeChanged();
    void gameIdChanged();

private:
    void refresh();

    QPointer<GamesStore> m_store;
    QMetaObject::Connection m_watch;
    QString m_gameId;
    QList<GameRoom> m_rooms;
};

} // namespace velmorra
