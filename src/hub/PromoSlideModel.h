#pragma once

#include "hub/PromoSlide.h"

#include "core/KeyedListModel.h"
#include "games/GameMode.h"

namespace velmorra {

class GamesStore;

// The home carousel's cards for the featured game and its player count,
// keyed by slide id: when the featured game changes, the cards that stay
// keep their delegates (and the card fan its cards).
class PromoSlideModel : public KeyedListModel {
    Q_OBJECT
    Q_PROPERTY(velmorra::GameMode featured READ featured WRITE setFeatured NOTIFY featuredChanged)
    Q_PROPERTY(int players READ players WRITE setPlayers NOTIFY playersChanged)
public:
    enum Role { SlideRole = Qt::UserRole + 1, IdRole };

    explicit PromoSlideModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    GameMode featured() const { return m_featured; }
    void setFeatured(const GameMode &game);
    int players() const { return m_players; }
    void setPlayers(int players);

    const QList<PromoSlide> &slides() const { return m_slides; }

    // What a card's button does to the store: a sheet, a pushed game page
    // or the friends tab.
    static void perform(GamesStore &store, const PromoAction &action);
    Q_INVOKABLE void act(velmorra::GamesStore *store, const velmorra::PromoAction &action) const;
    // The online pill's tap.
    Q_INVOKABLE void openFriends(velmorra::GamesStore *store) const { act(store, {PromoAction::Kind::friends, {}}); }

signals:
    void featuredChanged();
    void playersChanged();

private:
    void rebuild();

    GameMode m_featured;
    int m_players = 0;
    QList<PromoSlide> m_slides;
};

} // namespace velmorra
