/*
 * Turns a finished match into XP and updates the player's totals, streak, best score, history and
 * recent games in place. The caller passes in both the time and the day, so apply() reads no clock
 * itself.
 */
#include "games/ProgressCredit.h"

#include <algorithm>

namespace velmorra::ProgressCredit {

int baseXp(int rank)
{
    switch (rank) {
    case 1: return 120;
    case 2: return 70;
    case 3: return 50;
    default: return 30;
    }
}

bool isDailyDone(const PlayerProgress &progress, const QString &today)
{
    return progress.dailyDoneOn && *progress.dailyDoneOn == today;
}

int apply(PlayerProgress &p, const MatchCredit &credit, const QDateTime &now, const QString &today)
{
    // Decided before dailyDoneOn is set below; a second daily match on the same day finds it set
    // and gets no bonus.
    const bool dailyBonus = credit.daily && !isDailyDone(p, today);
    // Rank 2 with 5 correct answers in the day's first daily match earns 70 + 50 + 100 = 220.
    const int gain = baseXp(credit.rank) + credit.correct * 10 + (dailyBonus ? 100 : 0);

    p.played += 1;
    if (credit.rank == 1) {
        p.wins += 1;
        p.streak += 1;
        p.bestStreak = std::max(p.bestStreak, p.streak);
    } else {
        p.streak = 0;
    }
    p.xp += gain;
    p.weeklyPoints += gain;
    p.bestScores.insert(credit.gameId, std::max(credit.score, p.bestScores.value(credit.gameId, 0)));

    MatchRecord entry;
    entry.id = QUuid::createUuid();
    entry.gameID = credit.gameId;
    entry.date = now;
    entry.rank = credit.rank;
    entry.players = credit.players;
    entry.score = credit.score;
    entry.xp = gain;
    p.history.prepend(entry);
    if (p.history.size() > historyLimit)
        p.history.resize(historyLimit);

    // Removing the game first keeps it from appearing twice; playing it again moves it to the
    // front.
    p.recentGames.removeAll(credit.gameId);
    p.recentGames.prepend(credit.gameId);
    if (p.recentGames.size() > recentGamesLimit)
        p.recentGames.resize(recentGamesLimit);

    if (dailyBonus)
        p.dailyDoneOn = today;
    return gain;
}

QString dayOf(const QDateTime &moment)
{
    return moment.toLocalTime().date().toString(QStringLiteral("yyyy-MM-dd"));
}

} // namespace velmorra::ProgressCredit
