/*
 * Exposes a plain list of cards to views, one row per card in the order given. setCards() is the
 * only way in: it hands the new list to reconcile(), which matches cards by id, and the roles are
 * then read from m_cards on demand.
 */
#include "uno/UnoCardListModel.h"

namespace velmorra {

UnoCardListModel::UnoCardListModel(QObject *parent) : KeyedListModel(parent) {}

int UnoCardListModel::rowCount(const QModelIndex &parent) const
{
    // The list is flat, so a valid parent, being a row itself, has no children.
    return parent.isValid() ? 0 : int(m_cards.size());
}

QVariant UnoCardListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_cards.size())
        return {};
    const auto &card = m_cards.at(index.row());
    switch (role) {
    case CardRole: return QVariant::fromValue(card);
    case IdRole: return card.id;
    case KindRole: return card.kindName();
    case NumberRole: return card.number();
    case ColorRole: return card.colorIndex();
    case SeedRole: return card.seed();
    case NameRole:
    case Qt::DisplayRole: return card.accessibilityName();
    default: return {};
    }
}

QHash<int, QByteArray> UnoCardListModel::roleNames() const
{
    return {{CardRole, "card"}, {IdRole, "cardId"},   {KindRole, "kind"}, {NumberRole, "number"},
            {ColorRole, "colorIndex"}, {SeedRole, "seed"}, {NameRole, "accessibilityName"}};
}

// Searches from the front, so the first match wins; an unknown id gives -1.
int UnoCardListModel::indexOf(const QString &cardId) const
{
    for (int i = 0; i < m_cards.size(); ++i) {
        if (m_cards.at(i).id == cardId)
            return i;
    }
    return -1;
}

void UnoCardListModel::setCards(const QList<UnoCard> &cards)
{
    reconcile(m_cards, cards, [](const UnoCard &card) { return card.id; });
}

} // namespace velmorra
