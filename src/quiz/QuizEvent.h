#pragma once

#include <QHash>
#include <QJsonObject>
#include <QStringList>

#include <optional>

namespace velmorra {

// One inbound quiz match event: the "event" member of a realtime "match"
// frame. Every key but "kind" may be absent.
struct QuizEvent {
    struct Result {
        QString userId;
        bool correct = false;
        qint64 gain = 0;
        qint64 score = 0;
    };
    struct Rank {
        QString userId;
        qint64 score = 0;
    };

    QString kind;
    std::optional<qint64> index;
    std::optional<qint64> total;
    std::optional<QString> category;
    std::optional<QString> text;
    std::optional<QStringList> choices;
    std::optional<double> seconds;
    std::optional<QString> userId;
    std::optional<qint64> answer;
    std::optional<QList<Result>> results;
    std::optional<QList<Rank>> ranking;
    std::optional<QHash<QString, qint64>> xp;

    // Nothing for a frame that is not JSON, lacks "event" or "kind", or
    // holds a known key with a value of another type.
    static std::optional<QuizEvent> decode(const QByteArray &frame);
};

// The one frame the quiz sends: the local player's choice for a question.
QJsonObject quizAnswerFrame(const QString &matchId, qint64 index, qint64 choice);

} // namespace velmorra
