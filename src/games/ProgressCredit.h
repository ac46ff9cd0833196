#pragma once

#include "wire/PlayerProgress.h"

namespace velmorra {

// What one finished match is worth to one player.
struct MatchCredit {
    QString gameId;
    int rank = 0; // 1 = winner
    int players = 0;
    int score = 0;
    int correct = 0; // right answers (quiz); each earns XP
    bool daily = false;
};

// How a finished match counts in a player's progress: the same rule for a
// match the app scores itself and for one the server referees.
namespace ProgressCredit {

inline constexpr int historyLimit = 40;
inline constexpr int recentGamesLimit = 6;

// 120, 70, 50, then 30 XP by rank.
int baseXp(int rank);

// Whether the daily bonus of `today` ("yyyy-MM-dd") is already earned.
bool isDailyDone(const PlayerProgress &progress, const QString &today);

// Counts the match in `progress` at `now`, the daily bonus at most once on
// `today`; returns the XP it earned.
int apply(PlayerProgress &progress, const MatchCredit &credit, const QDateTime &now, const QString &today);

// The day a daily bonus belongs to: Gregorian, ASCII digits, local time.
QString dayOf(const QDateTime &moment);

} // namespace ProgressCredit

} // namespace velmorra
