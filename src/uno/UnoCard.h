#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QMetaType>
#include <QString>

#include <optional>

namespace velmorra {

// The four card colours; the raw value is the wire and sort order.
enum class UnoColor { coral = 0, jade = 1, violet = 2, gold = 3 };

namespace UnoColors {
inline constexpr UnoColor all[] = {UnoColor::coral, UnoColor::jade, UnoColor::violet, UnoColor::gold};
std::optional<UnoColor> fromRaw(qint64 raw);
QString name(UnoColor color);
} // namespace UnoColors

// A base-10 signed 64-bit integer: one optional sign, then ASCII digits only.
std::optional<qint64> unoParseInteger(const QString &text);

struct UnoFace {
    enum Kind { number, skip, reverse, drawTwo, wild, wildDrawFour };
    Kind kind = number;
    qint64 value = 0; // only for `number`

    static UnoFace numbered(qint64 n) { return {number, n}; }
    bool isWild() const { return kind == wild || kind == wildDrawFour; }
    bool isAction() const { return kind == skip || kind == reverse || kind == drawTwo; }
    friend bool operator==(const UnoFace &a, const UnoFace &b)
    {
        return a.kind == b.kind && (a.kind != number || a.value == b.value);
    }

    // The face part of a card's spoken name and of refusal texts:
    // "7", "Passe", "Inversion", "+2", "Joker", "Joker +4".
    QString label() const;
    // Wire text: "skip", "reverse", "draw2", "wild", "wild4", else the number.
    static UnoFace fromWire(const QString &text);
    QString wireText() const;
    QString kindName() const; // "number", "skip", … for QML
};

// One physical card. Equality covers id, face and colour.
struct UnoCard {
    Q_GADGET
    Q_PROPERTY(QString id MEMBER id)
    Q_PROPERTY(QString kind READ kindName)
    Q_PROPERTY(qint64 number READ number)
    Q_PROPERTY(int colorIndex READ colorIndex)
    Q_PROPERTY(int seed READ seed)
    Q_PROPERTY(QString accessibilityName READ accessibilityName)
public:
    QString id;
    UnoFace face;
    std::optional<UnoColor> color;

    QString kindName() const { return face.kindName(); }
    qint64 number() const { return face.kind == UnoFace::number ? face.value : 0; }
    int colorIndex() const { return color ? int(*color) : -1; }
    int seed() const;
    QString accessibilityName() const;
    // Round score of a card left in a hand.
    int points() const;

    // The 108 cards in their fixed order, each with a fresh id.
    static QList<UnoCard> deck();
    // A face-down stand-in for a card whose face is not known (online).
    static UnoCard placeholder();
    static QString newId();
    // Hand order: colour, then cards without colour; then rank.
    static QList<UnoCard> sorted(QList<UnoCard> cards);
    // {"id", "f", "c"?}; throws DecodeError.
    static UnoCard fromWire(const QJsonValue &value);
    // The same form, "c" null for a card without colour.
    QJsonObject toWire() const;

    friend bool operator==(const UnoCard &a, const UnoCard &b)
    {
        return a.id == b.id && a.face == b.face && a.color == b.color;
    }
};

} // namespace velmorra

Q_DECLARE_METATYPE(velmorra::UnoCard)
