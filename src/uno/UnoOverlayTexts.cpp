/*
 * Turns plain game values into the French wording shown on the table's overlays. The functions
 * keep no changing state: a caller passes counts, flags and names and gets back finished text, in
 * two cases with a tone or availability flag beside it. Where several conditions hold at once, the
 * order of the tests picks the text. The special-move rows take their wording from the catalogue
 * in UnoRule, while the basic rules are written out here.
 */
#include "uno/UnoOverlayTexts.h"

#include "uno/UnoRule.h"

namespace velmorra {

namespace UnoOverlayTexts {

OriginalsLabel originalsLabel(bool canBreath, bool canHeist)
{
    // The duel is tested first, so with both moves open the button names the duel.
    if (canBreath)
        return {QStringLiteral("Duel !"), true};
    if (canHeist)
        return {QStringLiteral("Braquage"), true};
    return {QStringLiteral("Originals"), false};
}

QString roundOverTitle(int round, int rounds)
{
    if (rounds < 2)
        return QStringLiteral("MANCHE TERMINÉE");
    return QStringLiteral("MANCHE %1/%2").arg(round).arg(rounds);
}

QString roundOverHeadline(std::optional<int> winner, const QString &winnerName)
{
    // An empty optional never equals 0, so an unknown winner falls through to the line below.
    if (winner == 0)
        return QStringLiteral("Manche remportée !");
    // With no winner known yet the name part stays empty.
    return (winner ? winnerName : QString()) + QStringLiteral(" remporte la manche");
}

QString roundOverPoints(int points)
{
    return QStringLiteral("+%1 points").arg(points);
}

QString nextRoundLabel(bool online, int round, int rounds)
{
    // Rounds count from 1: round 2 of 3 has more to come, round 3 of 3 leads to the result.
    const bool more = round < rounds;
    if (online)
        return more ? QStringLiteral("Manche suivante dans un instant…") : QStringLiteral("Calcul du résultat…");
    return more ? QStringLiteral("Manche suivante") : QStringLiteral("Voir le résultat");
}

QString matchSummary(int roundsWon, int score)
{
    const QString s = roundsWon > 1 ? QStringLiteral("s") : QString();
    // One arg() call replaces both %2 marks, so 2 gives "2 manches gagnées" and 1 gives "1 manche
    // gagnée".
    return QStringLiteral("%1 manche%2 gagnée%2 · %3 pts").arg(roundsWon).arg(s).arg(score);
}

bool rematchOffered(bool online, bool roomMatch)
{
    return !(online && roomMatch);
}

QString rematchLabel(bool online)
{
    return online ? QStringLiteral("Rejouer") : QStringLiteral("Revanche");
}

const QStringList &gameRules()
{
    static const QStringList rules{
        QStringLiteral("Pose une carte de la même couleur, du même chiffre ou du même symbole."),
        QStringLiteral("Passe : le suivant saute son tour. Inversion : le sens change. +2 : le suivant pioche 2 et passe."),
        QStringLiteral("Joker : tu choisis la couleur. Joker +4 : le suivant pioche 4 et passe ; il se joue seulement "
                       "sans carte de la couleur demandée."),
        QStringLiteral("Aucune carte jouable ? Pioche. Si la carte piochée se joue, tu peux la poser tout de suite."),
        QStringLiteral("À ton avant-dernière carte, appuie sur « ONE ! ». Un oubli coûte 2 cartes. Repère l'oubli "
                       "d'un adversaire avec « Contre ! »."),
        QStringLiteral("Le premier à vider sa main gagne la manche et marque les cartes adverses : chiffres à leur "
                       "valeur, actions 20, jokers 50."),
    };
    return rules;
}

QStringList originalsRows(const QStringList &rules)
{
    QStringList rows;
    for (const auto &id : rules) {
        for (const auto &rule : UnoRule::all()) {
            // Limit entries such as "heist#2" equal no id and give no row; a repeated id gives a
            // repeated row.
            if (rule.id == id) {
                rows.append(rule.title + QStringLiteral(" · ") + rule.detail);
                break;
            }
        }
    }
    return rows;
}

QString rulesFooter(bool online)
{
    return online ? QStringLiteral("Partie en ligne · le serveur arbitre")
                  : QStringLiteral("Adversaires simulés · prototype");
}

BadgeStatus badgeStatus(int count, bool active, bool doubted)
{
    // Doubt outranks the turn, and the turn outranks the card count.
    if (doubted)
        return {QStringLiteral("bluff ?"), BadgeStatus::danger, true};
    if (active)
        return {QStringLiteral("joue…"), BadgeStatus::accent, false};
    // The plural starts at 2, so 0 reads "0 carte".
    return {QStringLiteral("%1 carte%2").arg(count).arg(count >= 2 ? QStringLiteral("s") : QString()),
            BadgeStatus::neutral, false};
}

QString lastCardMark(int count, bool saidLast)
{
    if (count != 1)
        return {};
    return saidLast ? QStringLiteral("1") : QStringLiteral("!");
}

QString badgeAccessibleName(const QString &name, int count, bool active)
{
    // The count goes into the literal alone, so a "%1" inside a name stays as typed.
    return name + QStringLiteral(", %1 cartes").arg(count) + (active ? QStringLiteral(", joue") : QString())
           + QStringLiteral(". Touche pour réagir.");
}

} // namespace UnoOverlayTexts

} // namespace velmorra
