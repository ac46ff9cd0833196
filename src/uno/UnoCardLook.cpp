/*
 * Works out what a card view paints from a card, its side and its width. The look starts as a
 * back, with frame and hatch widths set either way, and gains its kind, text and colours only when
 * a face is to show. The colour tables here also serve the wheel and the effects' tints.
 */
#include "uno/UnoCardLook.h"

#include <algorithm>

namespace velmorra {

namespace UnoColors {

QColor tint(UnoColor color)
{
    switch (color) {
    case UnoColor::coral: return QColor(0xFF, 0x7A, 0x59);
    case UnoColor::jade: return QColor(0x3F, 0xC4, 0xA6);
    case UnoColor::violet: return QColor(0x8F, 0x7C, 0xFF);
    case UnoColor::gold: return QColor(0xE8, 0xB5, 0x4F);
    }
    // A value outside the listed colours gives an invalid QColor.
    return {};
}

QColor deep(UnoColor color)
{
    switch (color) {
    case UnoColor::coral: return QColor(0xA8, 0x37, 0x1F);
    case UnoColor::jade: return QColor(0x0F, 0x6B, 0x57);
    case UnoColor::violet: return QColor(0x3F, 0x2F, 0xB0);
    case UnoColor::gold: return QColor(0x94, 0x62, 0x1A);
    }
    return {};
}

} // namespace UnoColors

namespace {

QString faceText(const UnoFace &face)
{
    switch (face.kind) {
    case UnoFace::number: return QString::number(face.value);
    case UnoFace::drawTwo: return QStringLiteral("+2");
    case UnoFace::wildDrawFour: return QStringLiteral("+4");
    case UnoFace::skip:
    case UnoFace::reverse:
    case UnoFace::wild: break;
    }
    return {};
}

} // namespace

UnoCardLook UnoCardLook::of(const std::optional<UnoCard> &card, bool faceUp, qreal width)
{
    UnoCardLook look;
    look.showsFace = faceUp && card.has_value();
    // A card lying face down gets the same label whatever it is, so the label doesn't give it
    // away.
    look.accessibleName = !faceUp ? QStringLiteral("Carte retournée")
                          : card  ? card->accessibilityName()
                                  : QStringLiteral("Carte");
    // The floors keep the lines visible on small cards: at width 50 the hatch step is 4 rather
    // than 3.5, at 100 it is 7.
    look.hatchStep = std::max(width * 0.07, 4.0);
    look.backFrameWidth = std::max(width * 0.02, 0.7);
    look.innerFrameWidth = std::max(width * 0.012, 0.8);
    if (!look.showsFace)
        return look;

    look.kind = card->kindName();
    look.text = faceText(card->face);
    // 6 and 9 look alike upside down, so the line tells them apart.
    look.underlined = card->face.kind == UnoFace::number && (card->face.value == 6 || card->face.value == 9);
    if (card->color) {
        look.top = UnoColors::tint(*card->color);
        look.bottom = UnoColors::deep(*card->color);
        look.innerFrameOpacity = 0.32;
    } else {
        look.top = QColor(0x26, 0x2C, 0x2A);
        look.bottom = QColor(0x05, 0x07, 0x07);
        look.glow = true;
        look.innerFrameOpacity = 0.16;
    }
    return look;
}

} // namespace velmorra
