#pragma once

#include "base/RateLimiter.h"
#include "core/Clock.h"
#include "intru/IntruMix.h"
#include "intru/IntruRole.h"
#include "intru/IntruWords.h"
#include "referees/MatchStarts.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QObject>

#include <functional>
#include <optional>

class QRandomGenerator;

namespace velmorra::server {

// Referees one online impostor match on the server's clock: deals roles and
// words, runs the clue turns, the votes and their run-off, the last-chance
// guesses, checks who won, scores, plays the bots' and the departed players'
// seats and has the result credited. Every state frame is built for its
// recipient: a seat learns its own word and role only as the rules tell, the
// others' only once revealed, and under "blind" the votes only at the count.
class IntruReferee : public QObject {
    Q_OBJECT
public:
    // The client's launch countdown runs before it shows anything.
    static constexpr qint64 LaunchDelayMs = 5000;
    // Time to read the secret card before the first clue.
    static constexpr qint64 DealMs = 4000;
    // The verdict, or a judged guess, stays on screen this long.
    static constexpr qint64 VerdictMs = 4000;
    // The round's result stays on screen this long before the next deal.
    static constexpr qint64 RoundOverMs = 6000;
    // A last-chance guess.
    static constexpr qint64 GuessMs = 20000;
    // Reactions per player within the window.
    static constexpr int ReactionLimit = 5;
    static constexpr qint64 ReactionWindowMs = 10000;

    enum class Phase { waiting, dealing, clues, vote, reveal, guess, roundOver, matchOver };

    struct Standing {
        QString userId;
        bool isBot = false;
        qint64 score = 0;
        int wins = 0; // rounds in which the player scored
        int rank = 0; // 1-based
    };

    // An event (the "event" object of a match frame) for one human seat.
    using Send = std::function<void(const QString &userId, const QJsonObject &event)>;
    // Credits the finished match once and answers each human's XP.
    using Credit = std::function<QHash<QString, qint64>(const QList<Standing> &standings)>;

    struct Setup {
        QString matchId;
        QList<MatchStarts::Seat> seats;
        Wire::Settings settings;
        QList<IntruPair> pairs = IntruWords::pairs();
    };

    // `clock` and `random` must outlive the referee.
    IntruReferee(Setup setup, Clock &clock, QRandomGenerator &random, Send send, Credit credit,
                 QObject *parent = nullptr);

    // Deals the first round after the launch countdown.
    void start();

    // A seated player's intents. A refused one is answered with a notice.
    void clue(const QString &userId, const QString &text);
    void vote(const QString &userId, qint64 target);
    void guess(const QString &userId, const QString &text);
    void react(const QString &userId, const QString &reaction, std::optional<qint64> to);
    // The seat stays; a bot plays it from then on. False when refused (not
    // seated, already gone, the match over).
    bool leave(const QString &userId);
    // A fresh full state frame for that player, without events.
    void sync(const QString &userId);

    bool isFinished() const { return m_phase == Phase::matchOver; }

signals:
    // After the last frame went out and the result was credited.
    void finished();

private:
    struct Seat {
        MatchStarts::Seat who;
        IntruRole role = IntruRole::civil;
        std::optional<QString> word;
        bool alive = true;
        bool gone = false;
        bool roleShown = false; // to everyone: eliminated, or the round is over
        int score = 0;
        int gain = 0;
        int wins = 0;
        std::optional<int> vote; // the seat voted for in the current vote
        bool played() const { return who.isBot || gone; }
    };
    struct Clue {
        int seat = 0;
        QString text;
        int cycle = 0;
        bool pass = false;
    };
    struct Elimination {
        int seat = 0;
        int votes = 0;
    };
    struct Guess {
        int seat = 0;
        std::optional<QString> text;
        std::optional<bool> right;
    };
    struct Result {
        IntruTeam winner = IntruTeam::civils;
        QString by;
    };

    // Steps of a round.
    void deal();
    void openCycle();
    void giveTurn(int turn);
    void takeClue(int seat, const QString &text, bool pass);
    void openVote(std::optional<QList<int>> candidates);
    void takeVote(int seat, int target);
    void count();
    void afterVerdict();
    void takeGuess(int seat, const QString &text);
    void checkAndContinue();
    void endRound(IntruTeam team, const QString &by, std::optional<int> guesser);
    void nextRound();
    void finish();

    // Bots and departed players.
    void scheduleBots();
    void playFor(int seat);

    // Timers of the current step; moving on cancels them.
    void moveTo(Phase phase);
    void runStep(qint64 ms, std::function<void()> then);
    void later(qint64 ms, std::function<void()> then);

    // Frames.
    void event(const QString &type, std::optional<int> seat = std::nullopt,
               const QJsonObject &extra = QJsonObject());
    void broadcast();
    QJsonObject stateFor(int seat, const QJsonArray &events) const;
    QJsonObject seatRecord(int seat) const;
    void notice(const QString &userId, const QString &text);

    std::optional<int> seatOf(const QString &userId) const;
    std::optional<int> speaker() const;
    QList<int> voters() const;
    bool canVoteFor(int voter, int target) const;
    QStringList said() const;
    bool rule(const QString &id) const;
    qint64 turnMs() const;
    int roundCount() const;

    const Setup m_setup;
    const QString m_mode;
    Clock &m_clock;
    QRandomGenerator &m_random;
    Send m_send;
    Credit m_credit;
    RateLimiter m_reactions;

    QList<Seat> m_seats;
    Phase m_phase = Phase::waiting;
    bool m_started = false;
    int m_round = 1;
    int m_cycle = 1;
    QStringList m_recentPairs;
    QString m_civil;
    QString m_intrus;
    QString m_theme;
    IntruMix m_mix;
    int m_starter = 0;
    QList<int> m_order;
    int m_turn = 0;
    QList<Clue> m_clues;
    QList<int> m_voteOrder; // voters in the order they last voted
    std::optional<QList<int>> m_candidates;
    std::optional<Elimination> m_eliminated;
    std::optional<Guess> m_guess;
    std::optional<Result> m_result;
    QStringList m_ranking;
    QHash<QString, qint64> m_xp;

    qint64 m_seq = 0;
    QJsonArray m_events; // since the last frame
    quint64 m_step = 0;  // bumped at each step: older timers do nothing
    qint64 m_deadline = -1; // elapsed ms; -1 without a timed step
    TimerHandle m_timer;
};

} // namespace velmorra::server
