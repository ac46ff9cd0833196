#pragma once

#include "base/SocialHooks.h"
#include "referees/IntruReferee.h"
#include "referees/QuizReferee.h"
#include "referees/UnoReferee.h"
#include "wire/WireRoom.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QRandomGenerator>
#include <QSet>
#include <QStringList>

#include <functional>
#include <optional>

namespace velmorra {
class Clock;
class JsonReader;
}

namespace velmorra::server {

class Database;
class ProgressStore;
class RealtimeHub;

// The matches the server referees: it tells the seated people of the start
// ("online" for the games it referees), runs each match to its end, takes
// their intents from the "ws" channel and credits the progress of every
// human who did not leave, once, in one transaction, whose friends then
// hear that their weekly points changed. A match in which
// nobody is present any more ends there, uncredited. Other games start
// offline and end unseen.
class Referees : public QObject {
    Q_OBJECT
public:
    Referees(RealtimeHub &realtime, Database &db, ProgressStore &progress, const SocialHooks &social, Clock &clock,
             QObject *parent = nullptr);

    // Whether the server referees that game's matches.
    static bool referees(const QString &gameId);

    // Sends the start to every person seated and, for a refereed game,
    // starts refereeing it.
    void start(Wire::MatchEvent event);

    // Nobody plays that match any more, as its room knows: it ends there
    // as a deserted match does, and sends nothing more.
    void abandon(const QString &matchId);

    // The person is out of that match, as their room knows: the server
    // plays their seat from then on, as when they leave it in the game.
    void leave(const QString &matchId, qint64 userId);

    // The start of the refereed match that person is seated in and has not
    // left; none once it is over, deserted or abandoned. A person plays one
    // such match at a time.
    std::optional<Wire::MatchEvent> runningFor(qint64 userId) const;
    // The same, but for a quiz outside a room: the app says nothing when its
    // person quits one, so such a quiz keeps them from no other match.
    std::optional<Wire::MatchEvent> holding(qint64 userId) const;
    // Takes the person out of a quiz outside a room they are still seated in,
    // as another match of theirs starts: they quit it, or play on elsewhere.
    void leaveQuitQuiz(qint64 userId);

    // The deals, draws and bots' choices of the matches started from now on
    // follow from `seed`, so that a test replays the same matches.
    void seed(quint32 seed) { m_random.seed(seed); }

signals:
    // A refereed match is over: its referee sent the result, or nobody was
    // present in it any more (then it ended there, credited to nobody).
    void over(const Wire::MatchEvent &start);

private:
    // A refereed match that runs: its start, and the people who left it.
    struct Running {
        Wire::MatchEvent start;
        QSet<QString> left; // user ids
    };
    // One seat's result, as its progress counts it.
    struct Result {
        QString userId;
        bool isBot = false;
        int rank = 0;
        int score = 0;
        int correct = 0;
    };
    using UnoIntent = std::function<void(UnoReferee &referee, const QString &userId, const JsonReader &frame)>;

    void startQuiz(const Wire::MatchEvent &event);
    void startUno(const Wire::MatchEvent &event);
    // The match is over for its people, who stop playing, and for its room.
    void ended(const Wire::MatchEvent &event);
    // Forgets a match that is over; its referee goes.
    void forget(const QString &matchId);
    // The person left the match, whose referee gave their seat to the
    // server: they are no longer present in it and are never credited.
    void left(const QString &matchId, const QString &userId);
    // A person is present in a match while they have a socket and have not
    // left it. A match with nobody present ends there, uncredited.
    bool isPresent(const Running &match, const QString &userId) const;
    void endIfDeserted(const QString &matchId);
    void desert(const QString &matchId);
    QHash<QString, qint64> credit(const Wire::MatchEvent &start, const QList<Result> &results);
    void answer(qint64 userId, const QJsonObject &frame);
    void onUno(const QString &type, UnoIntent intent);
    void sync(qint64 userId, const QJsonObject &frame);
    void startIntru(const Wire::MatchEvent &event);
    void onIntru(qint64 userId, const QJsonObject &frame);

    RealtimeHub &m_realtime;
    Database &m_db;
    ProgressStore &m_progress;
    const SocialHooks &m_social;
    Clock &m_clock;
    QRandomGenerator m_random = QRandomGenerator::securelySeeded();
    QStringList m_recentQuestions;
    QHash<QString, QPointer<QuizReferee>> m_quizzes; // by match id
    QHash<QString, QPointer<UnoReferee>> m_unos;     // by match id
    QHash<QString, QPointer<IntruReferee>> m_intrus; // by match id
    QHash<QString, Running> m_running;               // by match id
};

} // namespace velmorra::server
