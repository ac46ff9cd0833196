#include "uno/UnoTableTexts.h"

#include "uno/UnoEngine.h"

#include <algorithm>

namespace velmorra {

namespace UnoTableTexts {

QString seatName(const UnoEngine &engine, int seat)
{
    const auto &seats = engine.seats();
    return seat >= 0 && seat < seats.size() ? seats.at(seat).id : QString();
}

TurnText turnText(const UnoEngine &engine)
{
    const bool mine = engine.isMyTurn();
    switch (engine.phase()) {
    case UnoEngine::dealing: return {QStringLiteral("DISTRIBUTION"), {}};
    case UnoEngine::playing:
        if (!mine)
            return {seatName(engine, engine.current()), QStringLiteral("réfléchit…")};
        if (engine.drawnCard())
            return {QStringLiteral("JOUE-LA OU GARDE-LA"), QStringLiteral("Tu viens de piocher une carte jouable")};
        if (engine.mustDraw())
            return {QStringLiteral("PIOCHE"), QStringLiteral("Aucune carte jouable")};
        return {QStringLiteral("À TOI"), QStringLiteral("Même couleur ou même symbole")};
    case UnoEngine::choosingColor:
        if (mine)
            return {QStringLiteral("CHOISIS UNE COULEUR"), QStringLiteral("Touche l'une des quatre couleurs")};
        return {seatName(engine, engine.current()), QStringLiteral("choisit une couleur…")};
    case UnoEngine::heist: return {QStringLiteral("BRAQUAGE"), QStringLiteral("en cours…")};
    case UnoEngine::duel: return {QStringLiteral("DUEL"), QStringLiteral("dernier souffle")};
    case UnoEngine::roundOver:
    case UnoEngine::matchOver: return {QStringLiteral("MANCHE TERMINÉE"), {}};
    }
    return {};
}

QString colorName(UnoColor color)
{
    switch (color) {
    case UnoColor::coral: return QStringLiteral("Corail");
    case UnoColor::jade: return QStringLiteral("Jade");
    case UnoColor::violet: return QStringLiteral("Violet");
    case UnoColor::gold: return QStringLiteral("Or");
    }
    return {};
}

QString drawTitle(int pending)
{
    return pending >= 1 ? QStringLiteral("Piocher +%1").arg(pending) : QStringLiteral("Piocher");
}

QString stackText(int pending, bool myTurn)
{
    if (pending < 1)
        return {};
    return myTurn ? QStringLiteral("+%1 : cumule ou pioche").arg(pending) : QStringLiteral("Cumul : +%1").arg(pending);
}

QString matchOverTitle(int rank)
{
    switch (rank) {
    case 1: return QStringLiteral("Victoire !");
    case 2: return QStringLiteral("2e place");
    case 3: return QStringLiteral("3e place");
    default: return QStringLiteral("Bien joué");
    }
}

QString roundChip(int round, int rounds)
{
    return QStringLiteral("Manche %1/%2").arg(round).arg(rounds);
}

QString discardLabel(const UnoEngine &engine)
{
    const auto &discard = engine.discard();
    const QString top = discard.isEmpty() ? QStringLiteral("vide") : discard.last().accessibilityName();
    return QStringLiteral("Défausse : ") + top + QStringLiteral(". Couleur demandée : ") + colorName(engine.color());
}

QString drawPileLabel(int count)
{
    return QStringLiteral("Pioche, %1 cartes").arg(count);
}

double ringProgress(bool myTurn, double remaining, double turnTime)
{
    if (!myTurn || turnTime <= 0)
        return 0;
    return std::clamp(remaining / turnTime, 0.0, 1.0);
}

bool ringUrgent(bool myTurn, double remaining)
{
    return myTurn && remaining <= 5;
}

} // namespace UnoTableTexts

} // namespace velmorra
