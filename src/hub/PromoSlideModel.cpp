#include "hub/PromoSlideModel.h"

#include "games/GamesStore.h"

namespace velmorra {

PromoSlideModel::PromoSlideModel(QObject *parent) : KeyedListModel(parent)
{
    rebuild();
}

int PromoSlideModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_slides.size());
}

QVariant PromoSlideModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_slides.size())
        return {};
    const auto &slide = m_slides.at(index.row());
    switch (role) {
    case SlideRole: return QVariant::fromValue(slide);
    case IdRole: return slide.id;
    default: return {};
    }
}

QHash<int, QByteArray> PromoSlideModel::roleNames() const
{
    return {{SlideRole, "slide"}, {IdRole, "slideId"}};
}

void PromoSlideModel::setFeatured(const GameMode &game)
{
    if (game == m_featured)
        return;
    m_featured = game;
    emit featuredChanged();
    rebuild();
}

void PromoSlideModel::setPlayers(int players)
{
    if (players == m_players)
        return;
    m_players = players;
    emit playersChanged();
    rebuild();
}

void PromoSlideModel::rebuild()
{
    reconcile(m_slides, PromoSlide::slides(m_featured, m_players), [](const PromoSlide &s) { return s.id; });
}

void PromoSlideModel::perform(GamesStore &store, const PromoAction &action)
{
    switch (action.kind) {
    case PromoAction::Kind::quickMatch: store.setSheet(GamesSheet::matchmaking(action.game)); break;
    case PromoAction::Kind::openGame: store.setPlayPath(store.playPath() + QList{PlayRoute::game(action.game.id)}); break;
    case PromoAction::Kind::createRoom: store.setSheet(GamesSheet::createRoom(action.game)); break;
    case PromoAction::Kind::friends: store.setTab(GamesTab::friends); break;
    }
}

void PromoSlideModel::act(GamesStore *store, const PromoAction &action) const
{
    if (store)
        perform(*store, action);
}

} // namespace velmorra
