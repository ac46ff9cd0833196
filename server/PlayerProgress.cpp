/*
 * Converts a player's progress and match history to JSON and back. The two directions must keep
 * the same keys, since a renamed key would leave progress saved earlier unreadable under its new
 * name. `PlayerProgress` hands each history entry to `MatchRecord`, and decoding fills a local
 * value that is returned only when every field has been read.
 */
#include "PlayerProgress.h"

#include "core/JsonReader.h"

#include <QJsonArray>

namespace velmorra::server {

QJsonObject MatchRecord::toJson() const
{
    // The id is written in upper case without braces, a form QUuid::fromString reads back. The
    // date is written by `formatIsoDate` and read by the reader's `date`, so the two formats must
    // agree.
    return {
        {QStringLiteral("id"), id.toString(QUuid::WithoutBraces).toUpper()},
        {QStringLiteral("gameID"), gameId},
        {QStringLiteral("date"), formatIsoDate(date)},
        {QStringLiteral("rank"), rank},
        {QStringLiteral("players"), players},
        {QStringLiteral("score"), score},
        {QStringLiteral("xp"), xp},
    };
}

MatchRecord MatchRecord::fromJson(const QJsonObject &object)
{
    const JsonReader r(object);
    MatchRecord m;
    m.id = QUuid::fromString(r.string(QStringLiteral("id")));
    // QUuid::fromString does not fail on bad text but returns a null UUID, so this test is what
    // rejects it.
    if (m.id.isNull())
        throw DecodeError(QStringLiteral("id: not a UUID"));
    m.gameId = r.string(QStringLiteral("gameID"));
    m.date = r.date(QStringLiteral("date"));
    m.rank = int(r.integer(QStringLiteral("rank")));
    m.players = int(r.integer(QStringLiteral("players")));
    m.score = int(r.integer(QStringLiteral("score")));
    m.xp = int(r.integer(QStringLiteral("xp")));
    return m;
}

QJsonObject PlayerProgress::toJson() const
{
    QJsonArray historyJson;
    // Order is kept in both directions, so the newest match stays first.
    for (const auto &entry : history)
        historyJson.append(entry.toJson());
    QJsonObject best;
    // The map becomes a nested object: a best score of 1200 for "quizrush" is written as
    // {"quizrush": 1200}.
    for (auto it = bestScores.cbegin(); it != bestScores.cend(); ++it)
        best.insert(it.key(), it.value());
    QJsonObject out{
        {QStringLiteral("played"), played},
        {QStringLiteral("wins"), wins},
        {QStringLiteral("streak"), streak},
        {QStringLiteral("bestStreak"), bestStreak},
        {QStringLiteral("xp"), xp},
        {QStringLiteral("weeklyPoints"), weeklyPoints},
        {QStringLiteral("history"), historyJson},
        {QStringLiteral("recentGames"), QJsonArray::fromStringList(recentGames)},
        {QStringLiteral("bestScores"), best},
        {QStringLiteral("stakeWaitlist"), stakeWaitlist},
    };
    // Without a value the key is left out instead of being written as null.
    if (dailyDoneOn)
        out.insert(QStringLiteral("dailyDoneOn"), *dailyDoneOn);
    return out;
}

PlayerProgress PlayerProgress::fromJson(const QJsonObject &object)
{
    const JsonReader r(object);
    PlayerProgress p;
    p.played = int(r.integer(QStringLiteral("played")));
    p.wins = int(r.integer(QStringLiteral("wins")));
    p.streak = int(r.integer(QStringLiteral("streak")));
    p.bestStreak = int(r.integer(QStringLiteral("bestStreak")));
    p.xp = int(r.integer(QStringLiteral("xp")));
    p.weeklyPoints = int(r.integer(QStringLiteral("weeklyPoints")));
    // A DecodeError from one entry is not caught here, so a bad history entry is not silently
    // dropped.
    p.history = r.list(QStringLiteral("history"), [](const QJsonValue &v) {
        return MatchRecord::fromJson(JsonReader(v).object());
    });
    p.recentGames = r.stringList(QStringLiteral("recentGames"));
    const auto best = r.object(QStringLiteral("bestScores"));
    // The keys here are data, not fixed names, so the object is walked entry by entry.
    for (auto it = best.begin(); it != best.end(); ++it)
        p.bestScores.insert(it.key(), int(JsonReader::toInteger(it.value(), it.key())));
    // The one field read as optional, to match `toJson`, which may omit it.
    p.dailyDoneOn = r.optString(QStringLiteral("dailyDoneOn"));
    p.stakeWaitlist = r.boolean(QStringLiteral("stakeWaitlist"));
    return p;
}

} // namespace velmorra::server
