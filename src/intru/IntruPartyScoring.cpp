#include "intru/IntruPartyGame.h"

#include "core/Haptics.h"

#include <algorithm>

namespace velmorra {

namespace {
// What one player earns when `team` wins the round.
int gainFor(const IntruPartyPlayer &player, IntruTeam team, bool isGuesser)
{
    const int alive = player.alive ? 100 : 0;
    const int guesser = isGuesser ? 200 : 0;
    switch (team) {
    case IntruTeam::civils:
        return player.role == IntruRole::civil ? 300 + alive : 0;
    case IntruTeam::intrus:
        switch (player.role) {
        case IntruRole::civil: return 0;
        case IntruRole::intrus: return 600 + alive + guesser;
        case IntruRole::fantome: return 500 + alive + guesser;
        }
        return 0;
    case IntruTeam::fantome:
        return player.role == IntruRole::fantome && isGuesser ? 800 : 0;
    }
    return 0;
}
} // namespace

void IntruPartyGame::endRound(IntruTeam team, std::optional<int> guesser)
{
    for (Player &player : m_players) {
        const int gain = gainFor(player, team, guesser == player.id);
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
    std::stable_sort(out.begin(), out.end(), [](const Player &a, const Player &b) {
        if (a.score != b.score)
            return a.score > b.score;
        return a.wins > b.wins;
    });
    return out;
}

void IntruPartyGame::nextRound()
{
    if (!at(Step::Kind::roundOver))
        return;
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
