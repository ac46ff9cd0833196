/*
 * Decides from plain values whether a special move may be used and who wins a duel.
 */
#include "uno/UnoOriginals.h"

#include "uno/UnoRule.h"

namespace velmorra::UnoOriginals {

bool hasUseLeft(const QString &id, int used, const QStringList &rules)
{
    const auto limit = UnoRule::limit(id, rules);
    // With limit 1, used 0 passes and used 1 fails.
    return limit == 0 || used < limit;
}

bool isDuelCard(const UnoCard &card)
{
    return card.face.kind == UnoFace::number;
}

bool defenderWins(const UnoCard &attack, const UnoCard &defense)
{
    return defense.points() > attack.points();
}

} // namespace velmorra::UnoOriginals
