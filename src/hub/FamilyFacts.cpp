/*
 * Gives each game family its tagline, symbol and count text, the last worked out from the
 * catalogue on every call.
 */
#include "hub/FamilyFacts.h"

#include "games/GameMode.h"

namespace velmorra {

QString familyTagline(GameFamily family)
{
    switch (family) {
    case GameFamily::originals: return QStringLiteral("Des jeux qui n'existent que sur VELMORRA.");
    case GameFamily::classics: return QStringLiteral("Les grands jeux de toujours, version VELMORRA.");
    case GameFamily::words: return QStringLiteral("Vitesse, culture et vocabulaire.");
    // This family leaves the switch for the final return, which also gives the function a value on
    // every path.
    case GameFamily::bluff: break;
    }
    return QStringLiteral("Mentir, deviner, survivre.");
}

QString familySymbol(GameFamily family)
{
    switch (family) {
    case GameFamily::originals: return QStringLiteral("sparkles");
    case GameFamily::classics: return QStringLiteral("square.grid.2x2");
    case GameFamily::words: return QStringLiteral("text.bubble");
    case GameFamily::bluff: break;
    }
    return QStringLiteral("theatermasks");
}

QString familyCountText(GameFamily family)
{
    // A family with five games reads "5 jeux".
    return QString::number(GameMode::games(family).size()) + QStringLiteral(" jeux");
}

} // namespace velmorra
