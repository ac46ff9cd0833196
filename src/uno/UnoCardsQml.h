#pragma once

#include "uno/UnoCard.h"
#include "uno/UnoCardLook.h"

#include <QObject>
#include <QVariant>
#include <QVariantList>

namespace velmorra {

// The card views' access to the card model (`UnoCards` in `Velmorra.Uno`):
// fixed cards of the artwork, fresh ids, each view's look and the colour
// wheel's stops.
class UnoCardsQml : public QObject {
    Q_OBJECT
    Q_PROPERTY(QVariantList wheelStops READ wheelStops CONSTANT)
public:
    using QObject::QObject;

    // `kind` is a face kind name ("number", "skip", "reverse", "drawTwo",
    // "wild", "wildDrawFour"); a colour index below 0 means no colour.
    Q_INVOKABLE velmorra::UnoCard card(const QString &id, const QString &kind, int number, int colorIndex) const;
    Q_INVOKABLE QString newId() const { return UnoCard::newId(); }
    // `card` may be absent (undefined or null).
    Q_INVOKABLE velmorra::UnoCardLook look(const QVariant &card, bool faceUp, qreal width) const;

    // The wheel's sectors in turn order from three o'clock, clockwise:
    // jade, violet, coral, gold, each solid over 0.18 of a turn, blending into
    // the next over 0.07, the gold-to-jade seam through their average.
    // Each stop is {position, color}.
    static QVariantList wheelStops();
};

} // namespace velmorra
