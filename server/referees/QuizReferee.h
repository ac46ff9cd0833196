#pragma once

#include "core/Clock.h"
#include "quiz/QuizQuestion.h"
#include "referees/MatchStarts.h"

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QObject>

#include <functional>
#include <optional>

class QRandomGenerator;

namespace velmorra::server {

// Referees one online quiz match: asks the questions on the server's clock,
// takes one answer per player and question, plays the bots' seats, reveals,
// ranks and has the result credited. Its events go to the human seats only;
// no question carries its answer before the reveal.
class QuizReferee : public QObject {
    Q_OBJECT
public:
    // The client's launch countdown runs before it shows anything.
    static constexpr qint64 LaunchDelayMs = 5000;
    // The revealed answer stays on screen this long before the next question.
    static constexpr qint64 RevealPauseMs = 2600;

    struct Standing {
        QString userId;
        bool isBot = false;
        qint64 score = 0;
        int correct = 0;
        int rank = 0; // 1-based, ties kept in seat order
    };

    // An event (the "event" object of a match frame) for one human seat.
    using Send = std::function<void(const QString &userId, const QJsonObject &event)>;
    // Credits the finished match once and answers each human's XP.
    using Credit = std::function<QHash<QString, qint64>(const QList<Standing> &standings)>;

    struct Setup {
        QString matchId;
        QList<MatchStarts::Seat> seats;
        double seconds = 0; // per question
        QList<QuizQuestion> questions;
    };

    // `clock` and `random` must outlive the referee.
    QuizReferee(Setup setup, Clock &clock, QRandomGenerator &random, Send send, Credit credit,
                QObject *parent = nullptr);

    // Asks the first question after the launch countdown.
    void start();

    // A seated player's choice for the open question; false when refused
    // (not seated, another index, a choice out of range, already answered,
    // after the timer or outside a question).
    bool answer(const QString &userId, qint64 index, qint64 choice);

    // What a seated player needs after reconnecting: the open question with
    // its seconds left and the answers already given, or the end.
    void sync(const QString &userId);

    bool isFinished() const { return m_phase == Phase::finished; }

signals:
    // After "finished" went out and the result was credited.
    void finished();

private:
    enum class Phase { launching, asking, revealed, finished };
    struct Given {
        qint64 choice = 0;
        double secondsLeft = 0;
    };

    void ask(qsizetype index);
    void reveal();
    void finish();
    double secondsLeft() const;
    QJsonObject event(const QString &kind) const;
    QJsonObject questionEvent() const;
    QJsonObject answeredEvent(const QString &userId) const;
    void toHumans(const QJsonObject &event);
    bool isSeated(const QString &userId) const;

    const Setup m_setup;
    Clock &m_clock;
    QRandomGenerator &m_random;
    Send m_send;
    Credit m_credit;

    Phase m_phase = Phase::launching;
    qsizetype m_index = -1;
    qint64 m_askedAt = 0;
    QHash<QString, Given> m_given;
    QHash<QString, qint64> m_scores;
    QHash<QString, int> m_correct;
    std::optional<QJsonObject> m_finished;
    TimerHandle m_timer;
};

} // namespace velmorra::server
