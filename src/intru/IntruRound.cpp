/*
 * Computes the rules of a round from its arguments alone, keeping no state between calls; only the
 * deal draws on the caller's random generator. Seats are plain indexes, so the role and living
 * lists passed together must be equally long.
 */
#include "intru/IntruRound.h"

#include <QRandomGenerator>

#include <algorithm>

namespace velmorra::IntruRound {

QList<IntruRole> deal(const IntruMix &mix, int players, QRandomGenerator &random)
{
    QList<IntruRole> roles;
    roles.fill(IntruRole::intrus, mix.intrus);
    roles.append(QList<IntruRole>(mix.fantome, IntruRole::fantome));
    // Civils take the seats left over: 6 players with 1 impostor and 1 Fantôme leave 4. The mix
    // must not exceed the table.
    roles.append(QList<IntruRole>(players - mix.intrus - mix.fantome, IntruRole::civil));
    std::shuffle(roles.begin(), roles.end(), random);
    return roles;
}

std::optional<IntruRole> knownRole(IntruRole role, const QStringList &rules)
{
    if (role == IntruRole::fantome || rules.contains(QStringLiteral("aware")))
        return role;
    return std::nullopt;
}

bool guesses(IntruRole role, const QStringList &rules)
{
    return role == IntruRole::fantome || (role == IntruRole::intrus && rules.contains(QStringLiteral("lastword")));
}

QList<int> speakingOrder(int starter, const QList<IntruRole> &roles, const QList<bool> &alive)
{
    const int n = int(roles.size());
    QList<int> kept;
    for (int k = 0; k < n; ++k) {
        const int index = (starter + k) % n;
        if (alive[index])
            kept.append(index);
    }
    // A Fantôme never opens a cycle, but otherwise speaks in its seat's turn.
    const auto opener =
        std::find_if(kept.begin(), kept.end(), [&](int index) { return roles[index] != IntruRole::fantome; });
    // Rotating keeps the circular order: living seats 2, 3, 4 with a Fantôme in 2 become 3, 4, 2.
    // When only Fantômes live, the order stays as built.
    if (opener != kept.end())
        std::rotate(kept.begin(), opener, kept.end());
    return kept;
}

int nextStarter(int starter, const QList<bool> &alive)
{
    const int n = int(alive.size());
    // Counting up to n tests the starter last, so a lone survivor is its own successor.
    for (int k = 1; k <= n; ++k) {
        const int index = (starter + k) % n;
        if (alive[index])
            return index;
    }
    return starter;
}

std::optional<IntruTeam> winner(int aliveCivils, int aliveOthers)
{
    // Checked first, so one civil left with no opponent is still a civil win; 2 civils against 1
    // opponent play on.
    if (aliveOthers == 0)
        return IntruTeam::civils;
    if (aliveCivils < 2)
        return IntruTeam::intrus;
    return std::nullopt;
}

int gain(IntruRole role, bool alive, IntruTeam team, bool isGuesser)
{
    const int standing = alive ? 100 : 0;
    const int guesser = isGuesser ? 200 : 0;
    switch (team) {
    case IntruTeam::civils:
        return role == IntruRole::civil ? 300 + standing : 0;
    case IntruTeam::intrus:
        switch (role) {
        case IntruRole::civil: return 0;
        // A living impostor who made the guess earns 600 + 100 + 200 = 900.
        case IntruRole::intrus: return 600 + standing + guesser;
        case IntruRole::fantome: return 500 + standing + guesser;
        }
        return 0;
    case IntruTeam::fantome:
        return role == IntruRole::fantome && isGuesser ? 800 : 0;
    }
    return 0;
}

bool ranksBefore(int scoreA, int winsA, int scoreB, int winsB)
{
    if (scoreA != scoreB)
        return scoreA > scoreB;
    return winsA > winsB;
}

} // namespace velmorra::IntruRound
