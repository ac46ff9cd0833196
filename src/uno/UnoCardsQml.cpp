/*
 * Lets QML build cards, ask for their look and read the colour wheel's gradient. Names and indexes
 * from QML become the model's types here, while the drawing rules stay in UnoCardLook and
 * UnoColors.
 */
#include "uno/UnoCardsQml.h"

#include "uno/UnoCardLook.h"

namespace velmorra {

namespace {

UnoFace::Kind kindNamed(const QString &name)
{
    static const QHash<QString, UnoFace::Kind> kinds{
        {QStringLiteral("number"), UnoFace::number},   {QStringLiteral("skip"), UnoFace::skip},
        {QStringLiteral("reverse"), UnoFace::reverse}, {QStringLiteral("drawTwo"), UnoFace::drawTwo},
        {QStringLiteral("wild"), UnoFace::wild},       {QStringLiteral("wildDrawFour"), UnoFace::wildDrawFour},
    };
    // An unknown name falls back to a number card.
    return kinds.value(name, UnoFace::number);
}

QVariantMap stop(qreal position, const QColor &color)
{
    return {{QStringLiteral("position"), position}, {QStringLiteral("color"), color}};
}

} // namespace

UnoCard UnoCardsQml::card(const QString &id, const QString &kind, int number, int colorIndex) const
{
    UnoCard card;
    card.id = id;
    card.face.kind = kindNamed(kind);
    // A number passed with another kind is dropped and the value is 0.
    card.face.value = card.face.kind == UnoFace::number ? number : 0;
    card.color = UnoColors::fromRaw(colorIndex);
    return card;
}

UnoCardLook UnoCardsQml::look(const QVariant &card, bool faceUp, qreal width) const
{
    std::optional<UnoCard> given;
    // Only a variant that holds exactly an UnoCard counts; undefined, null or another type leaves
    // the card absent, and the look then shows no face.
    if (card.metaType() == QMetaType::fromType<UnoCard>())
        given = card.value<UnoCard>();
    return UnoCardLook::of(given, faceUp, width);
}

QVariantList UnoCardsQml::wheelStops()
{
    static const QVariantList stops = [] {
        const UnoColor order[] = {UnoColor::jade, UnoColor::violet, UnoColor::coral, UnoColor::gold};
        const QColor jade = UnoColors::tint(UnoColor::jade);
        const QColor gold = UnoColors::tint(UnoColor::gold);
        const QColor seam = QColor::fromRgbF((jade.redF() + gold.redF()) / 2, (jade.greenF() + gold.greenF()) / 2,
                                             (jade.blueF() + gold.blueF()) / 2);
        // Positions 0 and 1 meet at the same angle, so both need the seam colour or a hard edge
        // would show.
        QVariantList list{stop(0, seam)};
        for (int k = 0; k < 4; ++k) {
            const QColor color = UnoColors::tint(order[k]);
            // Each sector gives up 0.035 at both ends to blending: for k = 1, violet is solid from
            // 0.285 to 0.465.
            list.append(stop(k * 0.25 + 0.035, color));
            list.append(stop((k + 1) * 0.25 - 0.035, color));
        }
        list.append(stop(1, seam));
        return list;
    }();
    return stops;
}

} // namespace velmorra
