#pragma once

#include "uno/UnoCard.h"

#include "core/KeyedListModel.h"

namespace velmorra {

// A list of cards shown on the table (a hand, the draw pile, the discard
// pile). Rows keep their card's id across updates, so views keep their
// delegates and can fly a card from one list to another.
class UnoCardListModel : public KeyedListModel {
    Q_OBJECT
public:
    enum Role { CardRole = Qt::UserRole + 1, IdRole, KindRole, NumberRole, ColorRole, SeedRole, NameRole };

    explicit UnoCardListModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    const QList<UnoCard> &cards() const { return m_cards; }
    void setCards(const QList<UnoCard> &cards);
    Q_INVOKABLE int indexOf(const QString &cardId) const;

private:
    QList<UnoCard> m_cards;
};

} // namespace velmorra
