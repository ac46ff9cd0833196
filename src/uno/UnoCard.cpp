/*
 * Defines the cards themselves: their names, wire form, scores, order and the full deck. Faces and
 * colours are converted separately, and UnoCard joins the two, with an empty colour standing for a
 * wild or an unknown card. Ids are made once per card by newId(); seed() derives from the id
 * alone, so a card that keeps its id keeps its seed.
 */
#include "uno/UnoCard.h"

#include "core/JsonReader.h"

#include <QUuid>

#include <algorithm>

namespace velmorra {

namespace UnoColors {

std::optional<UnoColor> fromRaw(qint64 raw)
{
    // The range is checked before the cast, so a number from outside can't become a colour that
    // the enum lacks.
    if (raw < 0 || raw > 3)
        return std::nullopt;
    return UnoColor(raw);
}

QString name(UnoColor color)
{
    switch (color) {
    case UnoColor::coral: return QStringLiteral("Corail");
    case UnoColor::jade: return QStringLiteral("Jade");
    case UnoColor::violet: return QStringLiteral("Violet");
    case UnoColor::gold: return QStringLiteral("Or");
    }
    return {};
}

} // namespace UnoColors

QString UnoFace::label() const
{
    switch (kind) {
    case number: return QString::number(value);
    case skip: return QStringLiteral("Passe");
    case reverse: return QStringLiteral("Inversion");
    case drawTwo: return QStringLiteral("+2");
    case wild: return QStringLiteral("Joker");
    case wildDrawFour: return QStringLiteral("Joker +4");
    }
    return {};
}

// These names differ from the wire text: drawTwo here is "draw2" there, so the two can't be
// swapped.
QString UnoFace::kindName() const
{
    switch (kind) {
    case number: return QStringLiteral("number");
    case skip: return QStringLiteral("skip");
    case reverse: return QStringLiteral("reverse");
    case drawTwo: return QStringLiteral("drawTwo");
    case wild: return QStringLiteral("wild");
    case wildDrawFour: return QStringLiteral("wildDrawFour");
    }
    return {};
}

std::optional<qint64> unoParseInteger(const QString &text)
{
    // toLongLong alone would accept surrounding blanks.
    const int start = (text.startsWith(u'+') || text.startsWith(u'-')) ? 1 : 0;
    // Refuses an empty text and a lone sign.
    if (text.size() <= start)
        return std::nullopt;
    for (int i = start; i < text.size(); ++i) {
        if (text.at(i) < u'0' || text.at(i) > u'9')
            return std::nullopt;
    }
    bool ok = false;
    const qint64 n = text.toLongLong(&ok, 10);
    // Digits alone don't guarantee a result: a number beyond 64 bits makes toLongLong clear ok,
    // and nothing is returned.
    return ok ? std::optional(n) : std::nullopt;
}

UnoFace UnoFace::fromWire(const QString &text)
{
    if (text == u"skip") return {skip};
    if (text == u"reverse") return {reverse};
    if (text == u"draw2") return {drawTwo};
    if (text == u"wild") return {wild};
    if (text == u"wild4") return {wildDrawFour};
    // Any other text becomes a number card, and one that doesn't parse becomes 0 rather than an
    // error. The value isn't limited to 0 to 9 here.
    return numbered(unoParseInteger(text).value_or(0));
}

QString UnoFace::wireText() const
{
    switch (kind) {
    case number: return QString::number(value);
    case skip: return QStringLiteral("skip");
    case reverse: return QStringLiteral("reverse");
    case drawTwo: return QStringLiteral("draw2");
    case wild: return QStringLiteral("wild");
    case wildDrawFour: return QStringLiteral("wild4");
    }
    return {};
}

// A rolling hash over the id's code points, kept within 0 to 65535 by the modulo at each step. For
// the id "A" it is 7 * 31 + 65 = 282.
int UnoCard::seed() const
{
    uint value = 7;
    for (const char32_t scalar : id.toUcs4())
        value = (value * 31 + scalar) % 65536;
    return int(value);
}

QString UnoCard::accessibilityName() const
{
    const auto facePart = face.label();
    return color ? facePart + u' ' + UnoColors::name(*color) : facePart;
}

int UnoCard::points() const
{
    // Numbers count their own value, the three action faces 20 and both wild faces 50.
    if (face.kind == UnoFace::number)
        return int(face.value);
    return face.isWild() ? 50 : 20;
}

QString UnoCard::newId()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
}

UnoCard UnoCard::placeholder()
{
    return {newId(), UnoFace::numbered(0), std::nullopt};
}

// Each colour has one 0 and two runs of nine numbers and three actions, 1 + 2 * 12 = 25 cards.
// Four colours make 100, and the eight wild cards bring it to 108. The order is fixed, so
// shuffling is left to the caller.
QList<UnoCard> UnoCard::deck()
{
    QList<UnoCard> cards;
    cards.reserve(108);
    for (const auto color : UnoColors::all) {
        cards.append({newId(), UnoFace::numbered(0), color});
        for (int run = 0; run < 2; ++run) {
            for (int n = 1; n <= 9; ++n)
                cards.append({newId(), UnoFace::numbered(n), color});
            for (const auto kind : {UnoFace::skip, UnoFace::reverse, UnoFace::drawTwo})
                cards.append({newId(), {kind}, color});
        }
    }
    for (int i = 0; i < 4; ++i) {
        cards.append({newId(), {UnoFace::wild}, std::nullopt});
        cards.append({newId(), {UnoFace::wildDrawFour}, std::nullopt});
    }
    return cards;
}

// Actions start at 10 so that they follow the numbers 0 to 9 within a colour.
static qint64 handRank(const UnoFace &face)
{
    switch (face.kind) {
    case UnoFace::number: return face.value;
    case UnoFace::skip: return 10;
    case UnoFace::reverse: return 11;
    case UnoFace::drawTwo: return 12;
    case UnoFace::wild: return 13;
    case UnoFace::wildDrawFour: return 14;
    }
    return 0;
}

QList<UnoCard> UnoCard::sorted(QList<UnoCard> cards)
{
    // The list is taken by value, so the caller's own order stays as it was. Cards of equal colour
    // and rank keep their relative order, as the sort is stable.
    std::stable_sort(cards.begin(), cards.end(), [](const UnoCard &a, const UnoCard &b) {
        // Colours use 0 to 3, so 4 puts cards without colour last.
        const int ca = a.color ? int(*a.color) : 4;
        const int cb = b.color ? int(*b.color) : 4;
        if (ca != cb)
            return ca < cb;
        return handRank(a.face) < handRank(b.face);
    });
    return cards;
}

UnoCard UnoCard::fromWire(const QJsonValue &value)
{
    const JsonReader r(value);
    UnoCard card;
    card.id = r.string(QStringLiteral("id"));
    card.face = UnoFace::fromWire(r.string(QStringLiteral("f")));
    // A missing colour and one outside 0 to 3 both leave the card without colour.
    if (const auto c = r.optInteger(QStringLiteral("c")))
        card.color = UnoColors::fromRaw(*c);
    return card;
}

QJsonObject UnoCard::toWire() const
{
    return {{QStringLiteral("id"), id},
            {QStringLiteral("f"), face.wireText()},
            {QStringLiteral("c"), color ? QJsonValue(int(*color)) : QJsonValue(QJsonValue::Null)}};
}

} // namespace velmorra
