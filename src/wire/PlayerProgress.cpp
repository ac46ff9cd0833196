/*
 * Holds the JSON form of a player's progress and the views derived from it. The date encoding
 * given to toJson or fromJson is handed on to each history record, so one call uses one encoding
 * throughout. The list and map getters build fresh variant copies, so changing their result leaves
 * the progress untouched.
 */
#include "wire/PlayerProgress.h"

#include "core/JsonReader.h"
#include "wire/Decoding.h"
#include "wire/VariantLists.h"

#include <QJsonArray>

namespace velmorra {

// Played and wins are counted from the history, while best comes from the separate bestScores map.
// Ranks 1, 3 and 1 for a game give 3 played and 2 won, and a game with no history entry can still
// have a best score.
GameStats PlayerProgress::stats(const QString &gameId) const
{
    GameStats out;
    for (const auto &record : history) {
        if (record.gameID != gameId)
            continue;
        ++out.played;
        if (record.rank == 1)
            ++out.wins;
    }
    out.best = bestScores.value(gameId, 0);
    return out;
}

QVariantList PlayerProgress::historyList() const
{
    return toVariantList(history);
}

QVariantMap PlayerProgress::bestScoreMap() const
{
    QVariantMap out;
    for (auto it = bestScores.cbegin(); it != bestScores.cend(); ++it)
        out.insert(it.key(), it.value());
    return out;
}

QJsonObject PlayerProgress::toJson(DateEncoding dates) const
{
    QJsonArray historyJson;
    for (const auto &record : history)
        historyJson.append(record.toJson(dates));
    QJsonObject scores;
    for (auto it = bestScores.cbegin(); it != bestScores.cend(); ++it)
        scores.insert(it.key(), it.value());

    QJsonObject out{
        {QStringLiteral("played"), played},
        {QStringLiteral("wins"), wins},
        {QStringLiteral("streak"), streak},
        {QStringLiteral("bestStreak"), bestStreak},
        {QStringLiteral("xp"), xp},
        {QStringLiteral("weeklyPoints"), weeklyPoints},
        {QStringLiteral("history"), historyJson},
        {QStringLiteral("recentGames"), QJsonArray::fromStringList(recentGames)},
        {QStringLiteral("bestScores"), scores},
        {QStringLiteral("stakeWaitlist"), stakeWaitlist},
    };
    // Left out when unset instead of written as null or empty, so the reader gets an empty
    // optional back.
    if (dailyDoneOn)
        out.insert(QStringLiteral("dailyDoneOn"), *dailyDoneOn);
    return out;
}

PlayerProgress PlayerProgress::fromJson(const QJsonValue &value, DateEncoding dates)
{
    const JsonReader r(value);
    PlayerProgress p;
    p.played = decoding::integer(r, QStringLiteral("played"));
    p.wins = decoding::integer(r, QStringLiteral("wins"));
    p.streak = decoding::integer(r, QStringLiteral("streak"));
    p.bestStreak = decoding::integer(r, QStringLiteral("bestStreak"));
    p.xp = decoding::integer(r, QStringLiteral("xp"));
    p.weeklyPoints = decoding::integer(r, QStringLiteral("weeklyPoints"));
    // The list keeps the order of the JSON array and is not sorted here, so newest first depends
    // on the data.
    p.history = r.list(QStringLiteral("history"),
                       [dates](const QJsonValue &v) { return MatchRecord::fromJson(v, dates); });
    p.recentGames = r.stringList(QStringLiteral("recentGames"));
    const auto scores = r.object(QStringLiteral("bestScores"));
    // The keys are game ids, not fixed names, so they are walked instead of looked up. The id is
    // also passed as the label, so an error can name the game, and a score beyond int throws and
    // fails the whole record.
    for (auto it = scores.begin(); it != scores.end(); ++it)
        p.bestScores.insert(it.key(), decoding::toInt(JsonReader::toInteger(it.value(), it.key()), it.key()));
    p.dailyDoneOn = r.optString(QStringLiteral("dailyDoneOn"));
    p.stakeWaitlist = r.boolean(QStringLiteral("stakeWaitlist"));
    return p;
}

} // namespace velmorra
