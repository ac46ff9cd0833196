/*
 * Holds the table of optional rules with their player-facing texts and checks ids against it. The
 * list is built on first use and shared by reference until exit.
 */
#include "intru/IntruRule.h"

#include <algorithm>

namespace velmorra {

const QList<IntruRule> &IntruRule::all()
{
    // IntruRound matches "aware" and "lastword" as literals, so renaming an id here alone would
    // leave the rule listed but without its effect there.
    static const QList<IntruRule> table{
        {QStringLiteral("aware"), QStringLiteral("Imposteur conscient"),
         QStringLiteral("L'imposteur connaît son rôle."),
         QStringLiteral("L'imposteur découvre son rôle avec son mot et peut bluffer dès le premier tour. "
                        "Les civils, eux, savent qu'ils sont civils."),
         QStringLiteral("eye.fill")},
        {QStringLiteral("lastword"), QStringLiteral("Dernière chance"),
         QStringLiteral("L'imposteur éliminé peut tout renverser."),
         QStringLiteral("Comme le Fantôme, un imposteur éliminé a 20 secondes pour deviner le mot des civils. "
                        "S'il trouve, son camp remporte la manche."),
         QStringLiteral("bolt.heart.fill")},
        {QStringLiteral("blind"), QStringLiteral("Vote à l'aveugle"),
         QStringLiteral("Les votes restent secrets jusqu'au verdict."),
         QStringLiteral("Impossible de suivre la foule : chacun vote seul, les flèches n'apparaissent "
                        "qu'au moment du décompte."),
         QStringLiteral("eye.slash.fill")},
    };
    return table;
}

bool IntruRule::isKnown(const QString &id)
{
    // Both all() calls must reach the same list for the iterators to form a range, which returning
    // a reference to the static ensures. The match is exact and case-sensitive.
    return std::any_of(all().cbegin(), all().cend(), [&](const IntruRule &rule) { return rule.id == id; });
}

} // namespace velmorra
