#pragma once

#include "wire/MatchRecord.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QMap>
#include <QMetaType>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

#include <optional>

namespace velmorra {

// Played, wins and best score of one game, as the game's page shows them.
struct GameStats {
    Q_GADGET
    Q_PROPERTY(int played MEMBER played CONSTANT)
    Q_PROPERTY(int wins MEMBER wins CONSTANT)
    Q_PROPERTY(int best MEMBER best CONSTANT)
public:
    int played = 0;
    int wins = 0;
    int best = 0;

    friend bool operator==(const GameStats &, const GameStats &) = default;
};

// The account's progress in the games universe. The same JSON form serves
// the server's replies and the local cache; only the history dates differ.
struct PlayerProgress {
    Q_GADGET
    Q_PROPERTY(int played MEMBER played)
    Q_PROPERTY(int wins MEMBER wins)
    Q_PROPERTY(int streak MEMBER streak)
    Q_PROPERTY(int bestStreak MEMBER bestStreak)
    Q_PROPERTY(int xp MEMBER xp)
    Q_PROPERTY(int weeklyPoints MEMBER weeklyPoints)
    Q_PROPERTY(QVariantList history READ historyList)
    Q_PROPERTY(QStringList recentGames MEMBER recentGames)
    Q_PROPERTY(QVariantMap bestScores READ bestScoreMap)
    Q_PROPERTY(QString dailyDoneOn READ dailyDoneOnText)
    Q_PROPERTY(bool stakeWaitlist MEMBER stakeWaitlist)
public:
    int played = 0;
    int wins = 0;
    int streak = 0;
    int bestStreak = 0;
    int xp = 0;
    int weeklyPoints = 0;
    QList<MatchRecord> history; // newest first
    QStringList recentGames;    // game ids, most recent first
    QMap<QString, int> bestScores;
    std::optional<QString> dailyDoneOn; // "yyyy-MM-dd"
    bool stakeWaitlist = false;

    // History entries of that game, those won, and its best score or 0.
    Q_INVOKABLE velmorra::GameStats stats(const QString &gameId) const;

    QVariantList historyList() const;
    QVariantMap bestScoreMap() const;
    QString dailyDoneOnText() const { return dailyDoneOn.value_or(QString()); }

    // Every key is written, "dailyDoneOn" only when present; every key but
    // "dailyDoneOn" is required when read. fromJson throws DecodeError.
    QJsonObject toJson(DateEncoding dates) const;
    static PlayerProgress fromJson(const QJsonValue &value, DateEncoding dates);

    friend bool operator==(const PlayerProgress &, const PlayerProgress &) = default;
};

} // namespace velmorra

Q_DECLARE_METATYPE(velmorra::GameStats)
Q_DECLARE_METATYPE(velmorra::PlayerProgress)
