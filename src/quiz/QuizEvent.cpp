/*
 * Translates between the quiz's realtime JSON and C++ values: incoming event frames become a
 * QuizEvent, the local answer becomes an outgoing frame. Decoding is all or nothing: a DecodeError
 * from any field is caught in one place and gives nullopt instead of a half-filled event.
 */
#include "quiz/QuizEvent.h"

#include "core/JsonReader.h"

namespace velmorra {

namespace {

QuizEvent::Result decodeResult(const QJsonValue &value)
{
    const JsonReader r(value);
    return {r.string(QStringLiteral("userId")), r.boolean(QStringLiteral("correct")),
            r.integer(QStringLiteral("gain")), r.integer(QStringLiteral("score"))};
}

QuizEvent::Rank decodeRank(const QJsonValue &value)
{
    const JsonReader r(value);
    return {r.string(QStringLiteral("userId")), r.integer(QStringLiteral("score"))};
}

template<typename Decode>
auto optList(const JsonReader &r, const QString &key, Decode decode)
    -> std::optional<QList<decltype(decode(QJsonValue()))>>
{
    // Absent and empty stay distinct: no key gives nullopt, an empty array gives an empty list.
    if (!r.has(key))
        return std::nullopt;
    return r.list(key, decode);
}

} // namespace

std::optional<QuizEvent> QuizEvent::decode(const QByteArray &frame)
{
    const auto json = parseJson(frame);
    if (!json)
        return std::nullopt;
    try {
        const JsonReader r(JsonReader(*json).object(QStringLiteral("event")));
        QuizEvent event;
        // Required for every event; the fields below are optional, so code using them must check
        // each one before reading it.
        event.kind = r.string(QStringLiteral("kind"));
        event.index = r.optInteger(QStringLiteral("index"));
        event.total = r.optInteger(QStringLiteral("total"));
        event.category = r.optString(QStringLiteral("category"));
        event.text = r.optString(QStringLiteral("text"));
        if (r.has(QStringLiteral("choices")))
            event.choices = r.stringList(QStringLiteral("choices"));
        event.seconds = r.optNumber(QStringLiteral("seconds"));
        event.userId = r.optString(QStringLiteral("userId"));
        event.answer = r.optInteger(QStringLiteral("answer"));
        event.results = optList(r, QStringLiteral("results"), decodeResult);
        event.ranking = optList(r, QStringLiteral("ranking"), decodeRank);
        if (const auto xp = r.optObject(QStringLiteral("xp"))) {
            // Keyed by the object's own keys. An empty xp object still gives a present, empty map,
            // unlike a missing one.
            QHash<QString, qint64> byUser;
            for (auto it = xp->begin(); it != xp->end(); ++it)
                byUser.insert(it.key(), JsonReader::toInteger(it.value(), it.key()));
            event.xp = byUser;
        }
        return event;
    } catch (const DecodeError &) {
        return std::nullopt;
    }
}

QJsonObject quizAnswerFrame(const QString &matchId, qint64 index, qint64 choice)
{
    // Both numbers count from 0: picking the third choice of the first question sends index 0 and
    // choice 2.
    return {{QStringLiteral("type"), QStringLiteral("quiz_answer")},
            {QStringLiteral("matchId"), matchId},
            {QStringLiteral("index"), index},
            {QStringLiteral("choice"), choice}};
}

} // namespace velmorra
