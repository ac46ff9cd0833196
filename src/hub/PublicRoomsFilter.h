#pragma once

#include "games/GameRoom.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>

namespace velmorra {

class GamesStore;
class Haptics;

// The public rooms sheet: the store's live list narrowed to one game. The
// sheet watches the list while it lives: one watch when it starts, one
// unwatch at the model's end, however the sheet goes.
class PublicRoomsFilter : public QObject {
    Q_OBJECT
    Q_MOC_INCLUDE("games/GamesStore.h")
    Q_PROPERTY(velmorra::GamesStore *store READ store WRITE setStore NOTIFY roomsChanged)
    Q_PROPERTY(QString filterID READ filterID WRITE setFilterID NOTIFY roomsChanged)
    Q_PROPERTY(QVariantList rooms READ roomList NOTIFY roomsChanged)
    Q_PROPERTY(QVariantList chips READ chips NOTIFY roomsChanged)
    Q_PROPERTY(QString countText READ countText NOTIFY roomsChanged)
public:
    // Haptics from the current ShellContext (QML).
    explicit PublicRoomsFilter(QObject *parent = nullptr);
    explicit PublicRoomsFilter(Haptics *haptics, QObject *parent = nullptr);
    ~PublicRoomsFilter() override;

    GamesStore *store() const { return m_store; }
    void setStore(GamesStore *store);
    // Empty: every game.
    QString filterID() const { return m_filterID; }
    void setFilterID(const QString &id);

    QList<GameRoom> rooms() const;
    // Rows keyed by code: {code, room}.
    QVariantList roomList() const;
    // "Tous les jeux", then one chip per game with an open room, in the
    // order of its first room: {gameId, title, on}; the first has gameId "".
    QVariantList chips() const;
    // "1 salon ouvert", "3 salons ouverts".
    QString countText() const;

    // The sheet is on screen: watch the list.
    Q_INVOKABLE void start();
    Q_INVOKABLE void refresh();
    // Opens the create-room sheet for the chosen game, else the featured one.
    Q_INVOKABLE void create();
    Q_INVOKABLE void join(const QString &code);

signals:
    void roomsChanged();

private:
    QPointer<GamesStore> m_store;
    Haptics *m_haptics = nullptr;
    QString m_filterID;
    bool m_watching = false;
};

} // namespace velmorra
