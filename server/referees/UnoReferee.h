#pragma once

#include "base/RateLimiter.h"
#include "core/Clock.h"
#include "referees/MatchStarts.h"
#include "uno/UnoCard.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QObject>

#include <functional>
#include <optional>

class QRandomGenerator;

namespace velmorra::server {

// Referees one online card match on the server's clock: deals, runs the turn
// clock and the answer windows, plays the bots' seats and the seats of those
// who left, judges every intent against the rules and sends each human seat
// its own snapshot (its hand only, numbered from 1 up per recipient).
// Seats are the start's players in order; a person's seat comes from who
// sent the intent, never from the intent.
class UnoReferee : public QObject {
    Q_OBJECT
public:
    // The client's launch countdown runs before it shows anything.
    static constexpr qint64 LaunchDelayMs = 5000;
    // The client animates a deal this long before the first turn.
    static constexpr qint64 DealMs = 3200;
    // A finished round stays on screen this long before the next deal.
    static constexpr qint64 RoundPauseMs = 5000;
    // A duel that ends the round plays out on the tables this long before
    // the round-over card covers it.
    static constexpr qint64 DuelShowMs = 3200;
    // A turn never runs shorter, whatever the settings say.
    static constexpr double MinTurnSeconds = 5;
    // Reactions per player within ReactionWindowMs.
    static constexpr int ReactionLimit = 5;
    static constexpr qint64 ReactionWindowMs = 4000;

    struct Standing {
        QString userId;
        bool isBot = false;
        int score = 0;
        int roundsWon = 0;
        int rank = 0; // 1-based, ties kept in seat order
    };

    // An event (the "event" object of a match frame) for one human seat.
    using Send = std::function<void(const QString &userId, const QJsonObject &event)>;
    // Credits the finished match once and answers each human's XP.
    using Credit = std::function<QHash<QString, qint64>(const QList<Standing> &standings)>;

    struct Setup {
        QString matchId;
        QList<MatchStarts::Seat> seats;
        int rounds = 1;
        double seconds = 0; // per turn
        QStringList rules;
    };

    // `clock` and `random` must outlive the referee.
    UnoReferee(Setup setup, Clock &clock, QRandomGenerator &random, Send send, Credit credit,
               QObject *parent = nullptr);

    // Deals the first round after the launch countdown.
    void start();

    // The intents of a seated person; each is false when refused (not
    // seated, gone, out of turn or phase, a card not in the hand, a move
    // the rules do not allow now).
    bool play(const QString &userId, const QString &cardId);
    bool draw(const QString &userId);
    bool keep(const QString &userId);
    bool chooseColor(const QString &userId, qint64 color);
    bool callLast(const QString &userId);
    bool catchForgetter(const QString &userId);
    bool leave(const QString &userId);
    bool heist(const QString &userId, qint64 target);
    bool answerHeist(const QString &userId, bool accept);
    bool accuse(const QString &userId);
    bool breath(const QString &userId, qint64 target, const QString &cardId);
    // Relays a reaction to every human seat; refused from one who left, for
    // a target that is not a seat, a reaction the app does not offer (one of
    // its catalogue's ids or "slap"), or too many in a while.
    bool react(const QString &userId, const QString &reaction, std::optional<qint64> to);

    // A fresh snapshot for that person, with a new number and no events.
    void sync(const QString &userId);

    bool isFinished() const { return m_phase == Phase::matchOver; }

signals:
    // The match is over and credited; its last snapshot goes out next.
    void finished();

private:
    // Tests arrange hands and the table directly to reach a case.
    friend struct UnoRefereeTestAccess;

    enum class Phase { dealing, playing, choosingColor, heist, duel, roundOver, matchOver };
    struct SeatState {
        MatchStarts::Seat seat;
        QList<UnoCard> hand;
        int score = 0;
        int roundsWon = 0;
        bool saidLast = false;
        bool gone = false;
        int heists = 0;
        int breaths = 0;
        qint64 seq = 0;
    };
    struct Offer {
        int from = 0;
        int to = 0;
        qint64 until = 0;
    };
    struct Bluff {
        int seat = 0;
        qint64 until = 0;
        std::optional<UnoCard> proof; // a card the seat could have played instead of drawing
    };

    // Flow (UnoReferee.cpp).
    void deal();
    void beginTurn();
    void passTurn();
    void timeOut();
    void botStep(int seat);
    void botAfterDraw(int seat, const QString &cardId);
    void botPlay(int seat, const UnoCard &card);
    void chooseFor(int seat);
    void colorChosen(int seat, UnoColor color);
    void botAnswer(int seat);
    void place(int seat, const UnoCard &card);
    void resolve(int seat, const UnoCard &card);
    void drawFor(int seat, bool keepPlayable);
    void give(int seat, int count, const QString &reason);
    std::optional<UnoCard> takeTop();
    void checkLastCard(int seat);
    void closeCall(int seat);
    void endHeist(bool accepted, bool timedOut);
    void endRound(int winner);
    void endRoundAfterDuel(int winner);
    void finish();
    void cancelTimers();

    // Questions.
    int seatOf(const QString &userId) const;
    // The seat of a person still at the table, or -1.
    int playingSeat(const QString &userId) const;
    bool isPlayedByServer(int seat) const;
    bool isPlayable(const UnoCard &card) const;
    bool canAct(int seat) const;
    std::optional<UnoCard> cardOf(int seat, const QString &cardId) const;

    // Frames (UnoRefereeFrames.cpp).
    void event(QJsonObject event);
    void publish();
    QJsonObject snapshot(int seat, const QJsonArray &events);
    QString phaseName() const;
    double turnLeft() const;

    Setup m_setup;
    Clock &m_clock;
    QRandomGenerator &m_random;
    Send m_send;
    Credit m_credit;
    RateLimiter m_reactions;

    QList<SeatState> m_seats;
    Phase m_phase = Phase::dealing;
    bool m_started = false;
    int m_round = 1;
    int m_current = 0;
    int m_direction = 1;
    UnoColor m_color = UnoColor::coral;
    QList<UnoCard> m_drawPile; // top last
    QList<UnoCard> m_discard;  // top last
    int m_pending = 0;
    std::optional<QString> m_drawn; // the current seat's just-drawn card it may still play
    std::optional<int> m_call;      // the seat whose "ONE !" window is open
    std::optional<Offer> m_offer;
    std::optional<Bluff> m_bluff;
    std::optional<int> m_roundWinner;
    int m_roundPoints = 0;
    qint64 m_turnStarted = 0;
    QStringList m_ranking;
    QHash<QString, qint64> m_xp;
    QJsonArray m_events; // since the last snapshot

    TimerHandle m_flowTimer;
    TimerHandle m_turnTimer;
    TimerHandle m_botTimer;
    TimerHandle m_callTimer;
    TimerHandle m_offerTimer;
};

} // namespace velmorra::server
