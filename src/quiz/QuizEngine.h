#pragma once

#include "core/Clock.h"
#include "games/MatchConfig.h"
#include "quiz/QuizPlayer.h"
#include "quiz/QuizQuestion.h"

#include <QHash>
#include <QJsonObject>
#include <QObject>
#include <QSet>
#include <QVariantList>

#include <functional>
#include <optional>

class QRandomGenerator;

namespace velmorra {

class Haptics;
class QuizDraw;
struct QuizEvent;

// One timed multiple-choice quiz match. Offline (no match id) it draws its
// questions, plays every other seat as a bot, scores by speed and ends by
// itself. Online the server referees: the engine mirrors its events, runs a
// display countdown and sends the local player's answer.
class QuizEngine : public QObject {
    Q_OBJECT
    Q_PROPERTY(double roundTime READ roundTime CONSTANT)
    Q_PROPERTY(qint64 roundsPerMatch READ roundsPerMatch NOTIFY roundsPerMatchChanged)
    Q_PROPERTY(QVariant serverXP READ serverXPValue NOTIFY serverXPChanged)
    Q_PROPERTY(QList<velmorra::QuizPlayer> players READ players NOTIFY playersChanged)
    Q_PROPERTY(QList<velmorra::QuizQuestion> questions READ questions NOTIFY questionChanged)
    Q_PROPERTY(qint64 index READ index NOTIFY questionChanged)
    Q_PROPERTY(Phase phase READ phase NOTIFY phaseChanged)
    Q_PROPERTY(double remaining READ remaining NOTIFY remainingChanged)
    Q_PROPERTY(QVariant selected READ selectedValue NOTIFY selectedChanged)
    Q_PROPERTY(int correctCount READ correctCount NOTIFY outcomeChanged)
    Q_PROPERTY(QVariantList results READ resultsValue NOTIFY outcomeChanged)
    Q_PROPERTY(int streak READ streak NOTIFY outcomeChanged)
    Q_PROPERTY(QVariant question READ questionValue NOTIFY questionChanged)
    Q_PROPERTY(QVariant you READ youValue NOTIFY playersChanged)
    Q_PROPERTY(int yourRank READ yourRank NOTIFY playersChanged)
    Q_PROPERTY(QString matchID READ matchIdText CONSTANT)
    Q_PROPERTY(bool online READ isOnline CONSTANT)
public:
    enum class Phase { asking, revealed, finished };
    Q_ENUM(Phase)

    using Send = std::function<bool(const QJsonObject &frame)>;

    static inline const QString localPlayer = QStringLiteral("Toi");
    static constexpr qint64 tickMs = 50;
    static constexpr qint64 startDelayMs = 300;
    static constexpr qint64 revealPauseMs = 2600;

    // `clock`, `haptics`, `draw` and `random` must outlive the engine.
    QuizEngine(const MatchConfig &config, Clock &clock, Haptics &haptics, QuizDraw &draw,
               QRandomGenerator &random, QObject *parent = nullptr);

    double roundTime() const { return m_roundTime; }
    qint64 roundsPerMatch() const { return m_roundsPerMatch; }
    std::optional<int> serverXP() const { return m_serverXP; }
    const QList<QuizPlayer> &players() const { return m_players; }
    const QList<QuizQuestion> &questions() const { return m_questions; }
    qint64 index() const { return m_index; }
    Phase phase() const { return m_phase; }
    double remaining() const { return m_remaining; }
    std::optional<int> selected() const { return m_selected; }
    int correctCount() const { return m_correctCount; }
    const QList<std::optional<bool>> &results() const { return m_results; }
    int streak() const { return m_streak; }
    const std::optional<QString> &matchID() const { return m_matchID; }
    bool isOnline() const { return m_matchID.has_value(); }

    // Online: the open question; offline: the one at `index`, none during
    // the start pause.
    std::optional<QuizQuestion> question() const;
    std::optional<QuizPlayer> you() const;
    // 1-based place of "Toi" by score, ties kept in seat order; 1 without "Toi".
    int yourRank() const;
    // Whether an offline run is in progress.
    bool isRunning() const { return m_running; }

    // Offline only, and only when no run is in progress.
    Q_INVOKABLE void start();
    // Cancels the run and the online countdown.
    Q_INVOKABLE void stop();
    // Locks the local player's choice for the open question; online, only
    // once its frame went (else the refusal is felt and nothing is locked).
    Q_INVOKABLE void answer(int choice);

    // The raw bytes of one realtime "match" frame and the local user's id.
    void apply(const QByteArray &frame, const QString &myID);
    // Where the online answer frame goes, saying whether it went; unset,
    // nothing is sent and the answer locks.
    void setSend(Send send) { m_send = std::move(send); }

signals:
    void roundsPerMatchChanged();
    void serverXPChanged();
    void playersChanged();
    void questionChanged();
    void phaseChanged();
    void remainingChanged();
    void selectedChanged();
    void outcomeChanged();

private:
    struct Pending {
        qint64 gain;
        bool correct;
    };
    struct BotMove {
        qsizetype seat;
        double at; // seconds into the question
        int choice;
    };

    // Offline run.
    void reset();
    void playQuestion(qsizetype position);
    void scheduleTick();
    void tick();
    void finishRun();
    void beginRound(qsizetype position);
    void record(qsizetype seat, int choice, double secondsLeft, const QuizQuestion &question);
    void reveal();

    // Online frames.
    void applyQuestion(const QuizEvent &event);
    void applyAnswered(const QuizEvent &event);
    void applyReveal(const QuizEvent &event, const QString &myID);
    void applyFinished(const QuizEvent &event, const QString &myID);
    void countdown(double seconds);
    void countdownTick();
    // The seat of a user id: its position in the match's ids; null when the
    // id is not there or has no seat.
    QuizPlayer *seatOf(const QString &userId);

    // Shared.
    // The first seat named "Toi"; -1 without one.
    qsizetype localSeat() const;
    void settle(bool correct);
    void countCorrect(bool correct);
    void playEndFeedback();
    void clearAnswers();
    void setPhase(Phase phase);
    void setRemaining(double seconds);
    void setSelected(std::optional<int> choice);
    QVariant serverXPValue() const { return m_serverXP ? QVariant(*m_serverXP) : QVariant(); }
    QVariant selectedValue() const { return m_selected ? QVariant(*m_selected) : QVariant(); }
    QVariantList resultsValue() const;
    QVariant questionValue() const;
    QVariant youValue() const;
    QString matchIdText() const { return m_matchID.value_or(QString()); }

    Clock &m_clock;
    Haptics &m_haptics;
    QuizDraw &m_draw;
    QRandomGenerator &m_random;

    const double m_roundTime;
    const QStringList m_names;
    const std::optional<QString> m_matchID;
    const QStringList m_ids;
    const QString m_theme;
    const QString m_difficulty;
    const qint64 m_maxRounds;

    qint64 m_roundsPerMatch = 0;
    std::optional<int> m_serverXP;
    QList<QuizPlayer> m_players;
    QList<QuizQuestion> m_questions;
    qint64 m_index = 0;
    Phase m_phase = Phase::asking;
    double m_remaining = 0;
    std::optional<int> m_selected;
    int m_correctCount = 0;
    QList<std::optional<bool>> m_results;
    int m_streak = 0;
    Send m_send;

    // Offline run: one chain of clock steps; `m_running` is the run in
    // progress, `m_opened` whether its first question is open yet. Seats are
    // known by position: two players may share a name.
    bool m_running = false;
    bool m_opened = false;
    TimerHandle m_step;
    qint64 m_ticks = 0;
    QList<BotMove> m_botPlan;
    QHash<qsizetype, Pending> m_pending;

    // Online: the open question, the countdown, and the question indices
    // already asked and revealed, so a repeated event is applied once.
    std::optional<QuizQuestion> m_current;
    TimerHandle m_countdown;
    qint64 m_countdownStart = 0;
    double m_countdownFrom = 0;
    QSet<qint64> m_asked;
    QSet<qint64> m_revealed;
};

} // namespace velmorra
