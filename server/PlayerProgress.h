#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QStringList>
#include <QUuid>

#include <optional>

namespace velmorra::server {

// One entry of a player's match history. Its JSON key for the game is
// "gameID", unlike every other record.
struct MatchRecord {
    QUuid id;
    QString gameId;
    QDateTime date;
    int rank = 0;
    int players = 0;
    int score = 0;
    int xp = 0;

    QJsonObject toJson() const;
    static MatchRecord fromJson(const QJsonObject &object); // throws DecodeError
};

// A player's progress; a new account starts with every count at zero.
struct PlayerProgress {
    int played = 0;
    int wins = 0;
    int streak = 0;
    int bestStreak = 0;
    int xp = 0;
    int weeklyPoints = 0;
    QList<MatchRecord> history; // newest first
    QStringList recentGames;
    QMap<QString, int> bestScores;
    std::optional<QString> dailyDoneOn; // "yyyy-MM-dd"
    bool stakeWaitlist = false;

    QJsonObject toJson() const;
    static PlayerProgress fromJson(const QJsonObject &object); // throws DecodeError
};

} // namespace velmorra::server
