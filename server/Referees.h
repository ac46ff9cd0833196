#pragma once

#include "IntruReferee.h"
#include "QuizReferee.h"
#include "wire/WireRoom.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QRandomGenerator>
#include <QStringList>

namespace velmorra {
class Clock;
}

namespace velmorra::server {

class Database;
class ProgressStore;
class RealtimeHub;

// The matches the server referees: it tells the seated people of the start
// ("online" for the games it referees), runs each match to its end, takes
// their intents from the "ws" channel and credits every human's progress
// once, in one transaction. Other games start offline and end unseen.
class Referees : public QObject {
    Q_OBJECT
public:
    Referees(RealtimeHub &realtime, Database &db, ProgressStore &progress, Clock &clock,
             QObject *parent = nullptr);

    // Whether the server referees that game's matches.
    static bool referees(const QString &gameId);

    // Sends the start to every person seated and, for a refereed game,
    // starts refereeing it.
    void start(Wire::MatchEvent event);

private:
    void startQuiz(const Wire::MatchEvent &event);
    QHash<QString, qint64> credit(const Wire::MatchEvent &start, const QList<QuizReferee::Standing> &standings);
    void answer(qint64 userId, const QJsonObject &frame);
    void sync(qint64 userId, const QJsonObject &frame);
    void startIntru(const Wire::MatchEvent &event);
    void onIntru(qint64 userId, const QJsonObject &frame);

    RealtimeHub &m_realtime;
    Database &m_db;
    ProgressStore &m_progress;
    Clock &m_clock;
    QRandomGenerator m_random = QRandomGenerator::securelySeeded();
    QStringList m_recentQuestions;
    QHash<QString, QPointer<QuizReferee>> m_quizzes; // by match id
    QHash<QString, QPointer<IntruReferee>> m_intrus; // by match id
};

} // namespace velmorra::server
