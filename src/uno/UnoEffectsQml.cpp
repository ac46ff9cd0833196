/*
 * Puts the effect texts, geometry, reactions and rules within reach of QML. Calls turn a QVariant
 * record or a colour index into its C++ type, pass it on to UnoEffectTexts, UnoEffectGeometry or a
 * catalogue, and give the answer back as a string, number, map or list. No state is kept here, so
 * an answer reflects the engine's seats at the moment of the call.
 */
#include "uno/UnoEffectsQml.h"

#include "uno/UnoCardLook.h"
#include "uno/UnoEffectGeometry.h"
#include "uno/UnoEffectTexts.h"
#include "uno/UnoEngine.h"
#include "uno/UnoReactionItems.h"
#include "uno/UnoSpecials.h"

namespace velmorra {

namespace {
QVariantList itemsOf(const QList<UnoReactionItem> &items)
{
    QVariantList out;
    for (const auto &item : items)
        out.append(QVariant::fromValue(item));
    return out;
}

const QList<UnoSeat> &seatsOf(UnoEngine *engine)
{
    // The function returns a reference, so a null engine needs an empty list that outlives the
    // call.
    static const QList<UnoSeat> none;
    return engine ? engine->seats() : none;
}
} // namespace

QVariantList UnoEffectsQml::emojis() const { return itemsOf(UnoReaction::emojis()); }
QVariantList UnoEffectsQml::phrases() const { return itemsOf(UnoReaction::phrases()); }
double UnoEffectsQml::accuseSpan() const { return UnoEffectTexts::accuseSpan; }
double UnoEffectsQml::heistSpan() const { return UnoEffectTexts::heistSpan; }
double UnoEffectsQml::heistDangerBelow() const { return UnoEffectTexts::heistDangerBelow; }
int UnoEffectsQml::sparkCount() const { return UnoEffectGeometry::sparkCount; }

QVariant UnoEffectsQml::reactionItem(const QString &id) const
{
    const auto item = UnoReaction::item(id);
    // An empty optional becomes an invalid QVariant, the form QML reads as undefined.
    return item ? QVariant::fromValue(*item) : QVariant();
}

QVariantList UnoEffectsQml::rulesOf(const QStringList &rules) const
{
    QVariantList out;
    for (const auto &rule : UnoSpecials::rulesOf(rules))
        out.append(QVariant::fromValue(rule));
    return out;
}

QPointF UnoEffectsQml::slapPoint(QPointF from, QPointF to, double p) const
{
    return UnoEffectGeometry::slapPoint(from, to, p);
}

double UnoEffectsQml::slapAngle(double p) const { return UnoEffectGeometry::slapAngle(p); }

QVariantMap UnoEffectsQml::spark(int i, bool released) const
{
    const auto s = UnoEffectGeometry::spark(i, released);
    // Spark has no Q_GADGET, so QML couldn't read its fields; the map's keys stand in for them.
    return {{QStringLiteral("dx"), s.dx},
            {QStringLiteral("dy"), s.dy},
            {QStringLiteral("length"), s.length},
            {QStringLiteral("rotation"), s.rotation},
            {QStringLiteral("white"), s.white}};
}

double UnoEffectsQml::flipFaceOpacity(double angle) const { return UnoEffectGeometry::flipFaceOpacity(angle); }
double UnoEffectsQml::flipBackOpacity(double angle) const { return UnoEffectGeometry::flipBackOpacity(angle); }

QString UnoEffectsQml::seatName(UnoEngine *engine, int seat) const
{
    // With a null engine the seat list is empty and the name comes out blank.
    return UnoEffectTexts::seatName(seatsOf(engine), seat);
}

QString UnoEffectsQml::verdictSentence(UnoEngine *engine, const QVariant &verdict) const
{
    // value gives a default-constructed UnoVerdict when the variant can't be converted to one, so
    // the sentence then rests on that struct's defaults. The other verdict, duel and offer calls
    // work the same way.
    return UnoEffectTexts::verdictSentence(seatsOf(engine), verdict.value<UnoVerdict>());
}

QString UnoEffectsQml::revealCaption(UnoEngine *engine, const QVariant &verdict, bool turned) const
{
    return UnoEffectTexts::revealCaption(seatsOf(engine), verdict.value<UnoVerdict>(), turned);
}

QString UnoEffectsQml::penaltyLine(UnoEngine *engine, const QVariant &verdict) const
{
    return UnoEffectTexts::penaltyLine(seatsOf(engine), verdict.value<UnoVerdict>());
}

QString UnoEffectsQml::stampText(const QVariant &verdict) const
{
    return UnoEffectTexts::stampText(verdict.value<UnoVerdict>());
}

QString UnoEffectsQml::stampTint(const QVariant &verdict) const
{
    // Tint isn't exposed to QML, so it travels as its name.
    return UnoEffectTexts::tintName(UnoEffectTexts::stampTint(verdict.value<UnoVerdict>()));
}

QString UnoEffectsQml::verdictOutcome(const QVariant &verdict) const
{
    // Rests on the loser alone, so a verdict that makes another seat draw gives success even when
    // the local player took no part.
    return verdict.value<UnoVerdict>().loser == 0 ? QStringLiteral("error") : QStringLiteral("success");
}

QString UnoEffectsQml::duelLine(UnoEngine *engine, const QVariant &duel) const
{
    return UnoEffectTexts::duelLine(seatsOf(engine), duel.value<UnoDuel>());
}

QString UnoEffectsQml::duelTint(const QVariant &duel) const
{
    return UnoEffectTexts::tintName(UnoEffectTexts::duelTint(duel.value<UnoDuel>()));
}

QString UnoEffectsQml::duelOutcome(const QVariant &duel) const
{
    // The seat isn't looked at: a defender's win gives warning whoever the defender is.
    return duel.value<UnoDuel>().defenderWins ? QStringLiteral("warning") : QStringLiteral("success");
}

QVariantMap UnoEffectsQml::heistMessage(UnoEngine *engine, const QVariant &offer) const
{
    const auto m = UnoEffectTexts::heistMessage(seatsOf(engine), offer.value<UnoHeistOffer>());
    return {{QStringLiteral("text"), m.text}, {QStringLiteral("dimmed"), m.dimmed}};
}

QString UnoEffectsQml::cardCount(int count) const { return UnoEffectTexts::cardCount(count); }

double UnoEffectsQml::remainingFraction(double secondsLeft, double total) const
{
    return UnoEffectTexts::remainingFraction(secondsLeft, total);
}

QString UnoEffectsQml::colorName(int colorIndex) const
{
    // The optional is empty for an index that stands for no colour, and the name is then blank.
    const auto color = UnoColors::fromRaw(colorIndex);
    return color ? UnoColors::name(*color) : QString();
}

QColor UnoEffectsQml::colorTint(int colorIndex) const
{
    const auto color = UnoColors::fromRaw(colorIndex);
    // The fallback equals the coral tint (0xFF, 0x7A, 0x59) but is written out here, so a change
    // to that tint doesn't reach it.
    return color ? UnoColors::tint(*color) : QColor(255, 122, 89);
}

QString UnoEffectsQml::oneCaption(const QString &name, bool isMe) const
{
    return UnoEffectTexts::oneCaption(name, isMe);
}

QString UnoEffectsQml::penaltyHeadline(const QString &reason) const
{
    return UnoEffectTexts::penaltyHeadline(reason);
}

QString UnoEffectsQml::penaltyCount(int count) const { return UnoEffectTexts::penaltyCount(count); }

} // namespace velmorra
