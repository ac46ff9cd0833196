/*
 * Words the table effects in French from the engine's records. Seat indexes decide the wording:
 * lines about seat 0 address the player directly, the others name the seat through seatName.
 * Colours leave as a Tint, which tintName turns into a string for the views.
 */
#include "uno/UnoEffectTexts.h"

#include <algorithm>

namespace velmorra::UnoEffectTexts {

namespace {
const QString drawReminder = QStringLiteral("Pioche, c'est dire « je n'ai rien à jouer ».");
} // namespace

QString tintName(Tint tint)
{
    switch (tint) {
    case Tint::danger: return QStringLiteral("danger");
    case Tint::jadeBright: return QStringLiteral("jadeBright");
    case Tint::accent: break;
    }
    return QStringLiteral("accent");
}

QString seatName(const QList<UnoSeat> &seats, int seat)
{
    // The bounds are checked first because QList::at must not get a bad index; seats -1 and 4 of a
    // four-seat table both give an empty name.
    return seat >= 0 && seat < seats.size() ? seats.at(seat).id : QString();
}

QString verdictSentence(const QList<UnoSeat> &seats, const UnoVerdict &v)
{
    const auto a = seatName(seats, v.accuser);
    const auto b = seatName(seats, v.accused);
    if (v.accused == 0)
        return a + QStringLiteral(" t'accuse de bluffer. ") + drawReminder;
    if (v.accuser == 0)
        return QStringLiteral("Tu accuses ") + b + QStringLiteral(". ") + drawReminder;
    return a + QStringLiteral(" accuse ") + b + QStringLiteral(" de bluffer. ") + drawReminder;
}

QString revealCaption(const QList<UnoSeat> &seats, const UnoVerdict &v, bool turned)
{
    // Before the hand is turned the caption must not give the result away, so the verdict isn't
    // read yet.
    if (!turned)
        return QStringLiteral("On vérifie sa main…");
    const bool me = v.accused == 0;
    const auto b = seatName(seats, v.accused);
    // proof is optional, so it is tested before it is dereferenced for the card's name.
    if (v.right && v.proof) {
        const auto c = v.proof->accessibilityName();
        return me ? QStringLiteral("Tu avais ") + c + QStringLiteral(" : jouable !")
                  : b + QStringLiteral(" avait ") + c + QStringLiteral(" : jouable !");
    }
    return me ? QStringLiteral("Aucune carte jouable : tu disais vrai.")
              : QStringLiteral("Aucune carte jouable : ") + b + QStringLiteral(" disait vrai.");
}

QString penaltyLine(const QList<UnoSeat> &seats, const UnoVerdict &v)
{
    const auto n = QString::number(v.count);
    if (v.loser == 0)
        return QStringLiteral("Tu pioches ") + n + QStringLiteral(" cartes");
    return seatName(seats, v.loser) + QStringLiteral(" pioche ") + n + QStringLiteral(" cartes");
}

QString stampText(const UnoVerdict &v)
{
    return v.right ? QStringLiteral("BLUFF DÉMASQUÉ") : QStringLiteral("ACCUSATION À TORT");
}

Tint stampTint(const UnoVerdict &v)
{
    // The loser is tested first, so a penalty on the local player wins over the other cases. Jade
    // is for the local player being in the right, as accuser or as accused; a quarrel between
    // other seats stays accent.
    if (v.loser == 0)
        return Tint::danger;
    if ((v.accuser == 0 && v.right) || (v.accused == 0 && !v.right))
        return Tint::jadeBright;
    return Tint::accent;
}

QString duelLine(const QList<UnoSeat> &seats, const UnoDuel &duel)
{
    const auto d = duel.seat == 0 ? QStringLiteral("Toi") : seatName(seats, duel.seat);
    if (duel.defenderWins)
        return d + QStringLiteral(" remporte la manche !");
    // The 3 is written into both losing lines, not read from the duel, so they must change
    // together.
    if (duel.seat == 0)
        return QStringLiteral("Duel perdu · tu pioches 3");
    return d + QStringLiteral(" perd le duel · +3");
}

Tint duelTint(const UnoDuel &duel)
{
    return duel.defenderWins ? Tint::danger : Tint::accent;
}

HeistMessage heistMessage(const QList<UnoSeat> &seats, const UnoHeistOffer &offer)
{
    const auto f = seatName(seats, offer.from);
    const auto t = seatName(seats, offer.to);
    // The target is tested before the source, and only an offer made to the local player stays
    // undimmed.
    if (offer.to == 0)
        return {f + QStringLiteral(" veut échanger sa main avec toi"), false};
    if (offer.from == 0)
        return {QStringLiteral("En attente de ") + t + QStringLiteral("…"), true};
    return {f + QStringLiteral(" tente un braquage sur ") + t, true};
}

QString cardCount(int count)
{
    return QString::number(count) + (count >= 2 ? QStringLiteral(" cartes") : QStringLiteral(" carte"));
}

double remainingFraction(double secondsLeft, double total)
{
    // A total of 0 or less gives 0 instead of a division by zero. 2 of 5 seconds gives 0.4, and 6
    // of 5 is held at 1.
    return total > 0 ? std::clamp(secondsLeft / total, 0.0, 1.0) : 0.0;
}

QString oneCaption(const QString &name, bool isMe)
{
    if (isMe)
        return QStringLiteral("DERNIÈRE CARTE");
    return name.toUpper() + QStringLiteral(" · DERNIÈRE CARTE");
}

QString penaltyHeadline(const QString &reason)
{
    return reason == QLatin1String("forgot") ? QStringLiteral("OUBLIÉ !") : QString();
}

QString penaltyCount(int count)
{
    return QStringLiteral("+") + QString::number(count);
}

} // namespace velmorra::UnoEffectTexts
