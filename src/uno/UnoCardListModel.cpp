#include "uno/UnoCardListModel.h"

#include <QHash>

namespace velmorra {

UnoCardListModel::UnoCardListModel(QObject *parent) : QAbstractListModel(parent) {}

int UnoCardListModel::rowCount(const QModelIndex &parent) const
{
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
    const int before = int(m_cards.size());

    if (cards == m_cards)
        return;

    // 1. Rows whose id is gone (or repeated beyond its count) leave.
    QHash<QString, int> wanted;
    for (const auto &card : cards)
        ++wanted[card.id];
    QList<int> leaving;
    for (int i = 0; i < m_cards.size(); ++i) {
        int &left = wanted[m_cards.at(i).id];
        if (left > 0)
            --left;
        else
            leaving.append(i);
    }
    for (auto it = leaving.crbegin(); it != leaving.crend(); ++it) {
        beginRemoveRows({}, *it, *it);
        m_cards.removeAt(*it);
        endRemoveRows();
    }

    // 2. Walk the target order: move an existing row into place, or insert.
    for (int target = 0; target < cards.size(); ++target) {
        const auto &card = cards.at(target);
        int from = -1;
        for (int i = target; i < m_cards.size(); ++i) {
            if (m_cards.at(i).id == card.id) {
                from = i;
                break;
            }
        }
        if (from < 0) {
            beginInsertRows({}, target, target);
            m_cards.insert(target, card);
            endInsertRows();
            continue;
        }
        if (from != target) {
            beginMoveRows({}, from, from, {}, target);
            m_cards.move(from, target);
            endMoveRows();
        }
        if (!(m_cards.at(target) == card)) {
            m_cards[target] = card;
            const auto idx = index(target);
            emit dataChanged(idx, idx);
        }
    }

    if (m_cards.size() != before)
        emit countChanged();
}

} // namespace velmorra
