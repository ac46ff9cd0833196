/*
 * Closes a round, ranks the table and leads on to another round, the final or a fresh party.
 * Points are added in `endRound` alone, while `nextRound` and `restart` act only at their own
 * step, so a second tap does nothing.
 */
#include "intru/IntruPartyGame.h"

#include "core/Haptics.h"
#include "intru/IntruRound.h"

#include <algorithm>

namespace velmorra {

void IntruPartyGame::endRound(IntruTeam team, std::optional<int> guesser)
{
    for (Player &player : m_players) {
        // An empty `guesser` equals no id, so no player is credited with a guess.
        const int gain = IntruRound::gain(player.role, player.alive, team, guesser == player.id);
        if (gain != 0)
            ++player.wins;
        player.score += gain;
        player.gain = gain;
    }
    m_winner = team;
    m_services.haptics.feedback(Feedback::notificationSuccess);
    moveTo(Step::of(Step::Kind::roundOver), IntruAnimation::spring(0.5, 0.85));
}

QList<IntruPartyPlayer> IntruPartyGame::standings() const
{
    QList<Player> out = m_players;
    // The sort is stable: players tied on score and wins keep their table order.
    std::stable_sort(out.begin(), out.end(), [](const Player &a, const Player &b) {
        return IntruRound::ranksBefore(a.score, a.wins, b.score, b.wins);
    });
    return out;
}

void IntruPartyGame::nextRound()
{
    if (!at(Step::Kind::roundOver))
        return;
    // With 3 rounds, leaving rounds 1 and 2 deals again and leaving round 3 opens the final.
    if (m_round < m_settings.rounds) {
        ++m_round;
        deal();
        m_animation = IntruAnimation::spring(0.5, 0.85);
        emit changed();
        return;
    }
    moveTo(Step::of(Step::Kind::final), IntruAnimation::spring(0.5, 0.85));
}

void IntruPartyGame::restart()
{
    if (!at(Step::Kind::final))
        return;
    for (Player &player : m_players) {
        player.score = 0;
        player.wins = 0;
    }
    m_round = 1;
    deal();
    m_animation = IntruAnimation::spring(0.5, 0.85);
    emit changed();
}

} // namespace velmorra
