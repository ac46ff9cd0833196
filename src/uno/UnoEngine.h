#pragma once

#include "core/Clock.h"
#include "core/Haptics.h"
#include "games/MatchConfig.h"
#include "uno/UnoCardListModel.h"
#include "uno/UnoTask.h"
#include "uno/UnoTypes.h"
#include "uno/UnoWire.h"

#include <QJsonObject>
#include <QObject>
#include <QRandomGenerator>
#include <QVariant>

#include <QCoro/QCoroTask>

#include <coroutine>
#include <functional>
#include <optional>


namespace velmorra {

// One match of the card game. Offline (no match id) it is the whole game:
// it deals, runs the turn clock, plays the bots and applies the rules.
// Online it sends the local player's intents through `send` and presents the
// server's snapshots, handed to `apply` as the raw bytes of "match" frames.
// Seat 0 is always the local player, whose seat id is "Toi". Every timed step
// runs on the injected Clock.
class UnoEngine : public QObject {
    Q_OBJECT
    Q_PROPERTY(int rounds READ rounds CONSTANT)
    Q_PROPERTY(double turnTime READ turnTime CONSTANT)
    Q_PROPERTY(QVariantList seats READ seatList NOTIFY seatsChanged)
    Q_PROPERTY(velmorra::UnoCardListModel *drawPile READ drawPileModel CONSTANT)
    Q_PROPERTY(velmorra::UnoCardListModel *discard READ discardModel CONSTANT)
    Q_PROPERTY(int color READ colorIndex NOTIFY colorChanged)
    Q_PROPERTY(int current READ current NOTIFY currentChanged)
    Q_PROPERTY(int direction READ direction NOTIFY directionChanged)
    Q_PROPERTY(Phase phase READ phase NOTIFY phaseChanged)
    Q_PROPERTY(QVariant drawnCard READ drawnCardValue NOTIFY drawnCardChanged)
    Q_PROPERTY(double turnRemaining READ turnRemaining NOTIFY turnRemainingChanged)
    Q_PROPERTY(int round READ round NOTIFY roundChanged)
    Q_PROPERTY(QString banner READ bannerText NOTIFY bannerChanged)
    Q_PROPERTY(int lastPlayer READ lastPlayerIndex NOTIFY lastPlayerChanged)
    Q_PROPERTY(int flyTarget READ flyTarget NOTIFY flyTargetChanged)
    Q_PROPERTY(int roundWinner READ roundWinnerIndex NOTIFY roundWinnerChanged)
    Q_PROPERTY(int roundPoints READ roundPoints NOTIFY roundPointsChanged)
    Q_PROPERTY(bool callWindow READ callWindow NOTIFY callWindowChanged)
    Q_PROPERTY(int catchable READ catchableIndex NOTIFY catchableChanged)
    Q_PROPERTY(QStringList rules READ rules NOTIFY rulesChanged)
    Q_PROPERTY(int pending READ pending NOTIFY pendingChanged)
    Q_PROPERTY(QVariant heistOffer READ heistOfferValue NOTIFY heistOfferChanged)
    Q_PROPERTY(QVariant bluffWindow READ bluffWindowValue NOTIFY bluffWindowChanged)
    Q_PROPERTY(QVariant duel READ duelValue NOTIFY duelChanged)
    Q_PROPERTY(QVariant verdict READ verdictValue NOTIFY verdictChanged)
    Q_PROPERTY(QVariant burst READ burstValue NOTIFY burstChanged)
    Q_PROPERTY(QVariant penaltyFx READ penaltyFxValue NOTIFY penaltyFxChanged)
    Q_PROPERTY(QVariantList reactions READ reactionList NOTIFY reactionsChanged)
    Q_PROPERTY(QVariant oneFx READ oneFxValue NOTIFY oneFxChanged)
    Q_PROPERTY(int drawCount READ drawCount NOTIFY drawCountChanged)
    Q_PROPERTY(QStringList serverRanking READ serverRankingList NOTIFY serverRankingChanged)
    Q_PROPERTY(QVariant serverXP READ serverXPValue NOTIFY serverXPChanged)
    Q_PROPERTY(velmorra::UnoAnimationHint hint READ hint NOTIFY hintChanged)
    Q_PROPERTY(bool online READ isOnline CONSTANT)
    // Derived queries, re-read on any change.
    Q_PROPERTY(int pileCount READ pileCount NOTIFY changed)
    Q_PROPERTY(int myRank READ myRank NOTIFY changed)
    Q_PROPERTY(bool isMyTurn READ isMyTurn NOTIFY changed)
    Q_PROPERTY(bool mustDraw READ mustDraw NOTIFY changed)
    Q_PROPERTY(bool canCall READ canCall NOTIFY changed)
    Q_PROPERTY(bool hasOriginals READ hasOriginals NOTIFY changed)
    Q_PROPERTY(bool canHeist READ canHeist NOTIFY changed)
    Q_PROPERTY(bool canBreath READ canBreath NOTIFY changed)
    Q_PROPERTY(bool canAccuse READ canAccuse NOTIFY changed)
    Q_PROPERTY(QList<int> breathTargets READ breathTargets NOTIFY changed)
    Q_PROPERTY(QVariantList duelCards READ duelCardList NOTIFY changed)

public:
    enum Phase { dealing, playing, choosingColor, heist, duel, roundOver, matchOver };
    Q_ENUM(Phase)

    using Send = std::function<bool(const QJsonObject &)>;

    // The local player's seat id.
    static inline const QString me = QStringLiteral("Toi");

    // `random` defaults to the system generator; tests pass a seeded one.
    UnoEngine(const QStringList &names, int rounds, double turnTime, const std::optional<QString> &matchID,
              const QStringList &rules, Clock &clock, Haptics &haptics, QRandomGenerator *random = nullptr,
              QObject *parent = nullptr);
    // From the match the store started: players in seat order, rounds,
    // turn seconds and rules of its settings; online only with a match id.
    UnoEngine(const MatchConfig &config, Clock &clock, Haptics &haptics, QRandomGenerator *random = nullptr,
              QObject *parent = nullptr);
    ~UnoEngine() override;

    // Outbound channel for intents (online), saying whether the frame went;
    // unset: nothing is sent and moves show as made.
    //
    // A move whose frame cannot go (the socket down or opening) changes
    // nothing on the table and is felt as a refusal: the person sees the
    // move as not made and makes it again once the connection is back, on
    // the state the server then shows.
    Send send;

    // Lifecycle.
    Q_INVOKABLE void start();
    Q_INVOKABLE void stop();
    Q_INVOKABLE void leave();
    Q_INVOKABLE void restart();
    Q_INVOKABLE void continueAfterRound();

    // Play (offline rules; online they check and send an intent).
    // Cards are taken by value: callers often pass a card of the hand the play removes it from.
    // Whether the card was played (offline) or its intent went (online).
    Q_INVOKABLE bool playMine(velmorra::UnoCard card);
    Q_INVOKABLE void playMineById(const QString &cardId);
    Q_INVOKABLE void drawForMe(bool automatic = false);
    Q_INVOKABLE void keepDrawn();
    Q_INVOKABLE void chooseColor(int color);
    Q_INVOKABLE void callLast();
    Q_INVOKABLE void catchForgetter();

    // Special moves and reactions (online only).
    Q_INVOKABLE void startHeist(int seat);
    Q_INVOKABLE void answerHeist(bool accept);
    Q_INVOKABLE void accuse();
    Q_INVOKABLE void startDuel(int seat, const velmorra::UnoCard &card);
    Q_INVOKABLE void sendReaction(const QString &kind, int toSeat = -1);

    // One realtime "match" frame of this match, as received.
    void apply(const QByteArray &frame);

    // Queries.
    Q_INVOKABLE bool isPlayable(const velmorra::UnoCard &card, int seat) const;
    Q_INVOKABLE bool canPlayNow(const velmorra::UnoCard &card) const;
    Q_INVOKABLE velmorra::UnoCardListModel *handModel(int seat) const;
    int pileCount() const;
    // Standings as seat indexes: the server's order when it sent one (each id
    // taking the first seat with that id), else by score.
    QList<int> rankingSeats() const;
    QList<UnoSeat> ranking() const;
    // 1-based place of the local seat (0); last when the standings leave it out.
    int myRank() const;
    bool isMyTurn() const;
    bool mustDraw() const;
    bool canCall() const;
    bool hasOriginals() const;
    bool canHeist() const;
    QList<int> breathTargets() const;
    QList<UnoCard> duelCards() const;
    bool canBreath() const;
    bool canAccuse() const;
    int remote(int local) const;
    int local(qint64 server) const;
    // Seconds left on this engine's clock before the open bluff window or the
    // pending heist offer closes; 0 when there is none or it has passed.
    // Views read them every frame.
    Q_INVOKABLE double bluffSecondsLeft() const;
    Q_INVOKABLE double heistSecondsLeft() const;

    // State, for C++ readers.
    int rounds() const { return m_rounds; }
    double turnTime() const { return m_turnTime; }
    const QList<UnoSeat> &seats() const { return m_seats; }
    const QList<UnoCard> &drawPile() const { return m_drawPile; }
    const QList<UnoCard> &discard() const { return m_discard; }
    UnoColor color() const { return m_color; }
    int current() const { return m_current; }
    int direction() const { return m_direction; }
    Phase phase() const { return m_phase; }
    const std::optional<UnoCard> &drawnCard() const { return m_drawnCard; }
    double turnRemaining() const { return m_turnRemaining; }
    int round() const { return m_round; }
    const std::optional<QString> &banner() const { return m_banner; }
    std::optional<int> lastPlayer() const { return m_lastPlayer; }
    int flyTarget() const { return m_flyTarget; }
    std::optional<int> roundWinner() const { return m_roundWinner; }
    int roundPoints() const { return m_roundPoints; }
    bool callWindow() const { return m_callWindow; }
    std::optional<int> catchable() const { return m_catchable; }
    QStringList rules() const { return m_rules; }
    int pending() const { return m_pending; }
    const std::optional<UnoHeistOffer> &heistOfferState() const { return m_heistOffer; }
    const std::optional<UnoBluffWindow> &bluffWindowState() const { return m_bluffWindow; }
    const std::optional<UnoDuel> &duelState() const { return m_duel; }
    const std::optional<UnoVerdict> &verdictState() const { return m_verdict; }
    const std::optional<UnoBurst> &burstState() const { return m_burst; }
    const std::optional<UnoPenaltyFx> &penaltyFxState() const { return m_penaltyFx; }
    const std::optional<UnoOneFx> &oneFxState() const { return m_oneFx; }
    const QList<UnoSeatReaction> &reactions() const { return m_reactions; }
    int drawCount() const { return m_drawCount; }
    const std::optional<QStringList> &serverRanking() const { return m_serverRanking; }
    std::optional<int> serverXP() const { return m_serverXP; }
    const std::optional<QString> &matchID() const { return m_matchID; }
    bool isOnline() const { return m_matchID.has_value(); }
    int offset() const { return m_offset; }
    qint64 lastSeq() const { return m_lastSeq; }
    UnoAnimationHint hint() const { return m_hint; }
    UnoCardListModel *drawPileModel() const { return m_drawPileModel; }
    UnoCardListModel *discardModel() const { return m_discardModel; }

    // The banner text of one server event (empty: no banner), read against
    // the seats and rules as they stand.
    std::optional<QString> bannerText(const UnoWireEvent &event) const;
    // Text of a refused card for the local player, as the refusal banner says it.
    static QString refusalText(UnoColor color, const std::optional<UnoCard> &top);

signals:
    void changed();
    void seatsChanged();
    void colorChanged();
    void currentChanged();
    void directionChanged();
    void phaseChanged();
    void drawnCardChanged();
    void turnRemainingChanged();
    void roundChanged();
    void bannerChanged();
    void lastPlayerChanged();
    void flyTargetChanged();
    void roundWinnerChanged();
    void roundPointsChanged();
    void callWindowChanged();
    void catchableChanged();
    void rulesChanged();
    void pendingChanged();
    void heistOfferChanged();
    void bluffWindowChanged();
    void duelChanged();
    void verdictChanged();
    void burstChanged();
    void penaltyFxChanged();
    void reactionsChanged();
    void oneFxChanged();
    void drawCountChanged();
    void serverRankingChanged();
    void serverXPChanged();
    void hintChanged();

private:
    // Tests arrange hands and piles directly to reach a case.
    friend struct UnoEngineTestAccess;

    struct InboxEntry {
        UnoOnlineState state;
        qint64 arrivedAt; // monotonic ms
    };

    // Writes.
    template<typename T> void write(T &field, const T &value, void (UnoEngine::*signal)())
    {
        if (field == value)
            return;
        field = value;
        emit(this->*signal)();
        emit changed();
    }
    void animate(const UnoAnimationHint &hint);
    void cardsChanged();
    void setPhase(Phase phase);
    void setCurrent(int seat);
    void setColor(UnoColor color);
    void setDrawnCard(const std::optional<UnoCard> &card);
    void setTurnRemaining(double seconds);
    void setBanner(const std::optional<QString> &text);
    void setCallWindow(bool open);
    void setCatchable(std::optional<int> seat);
    void setLastPlayer(std::optional<int> seat);
    void setFlyTarget(int seat);
    void setRoundWinner(std::optional<int> seat);
    void setBluffWindow(const std::optional<UnoBluffWindow> &window);
    void setVerdict(const std::optional<UnoVerdict> &verdict);
    void setDuel(const std::optional<UnoDuel> &duel);

    // Lifecycle and turns (offline).
    QCoro::Task<void> dealRound(UnoTaskHandle task);
    void beginTurn();
    void startFlow(std::function<QCoro::Task<void>(UnoTaskHandle)> body);

    // Rules.
    void explainRefusal(const UnoCard &card);
    void place(UnoCard card, int seat);
    void resolve(UnoCard card, int seat);
    int nextSeat(int seat) const;
    void scheduleNextTurn(double seconds);
    void passTurn(double seconds);
    QCoro::Task<void> waitThenBeginTurn(UnoTaskHandle task, qint64 ms);
    std::optional<UnoCard> takeTop();
    void checkLastCard(int seat);
    QCoro::Task<void> give(int count, int seat);
    void giveNow(int count, int seat);
    void sortMyHand();
    void endRound(int winner);

    // Clock and bots.
    QCoro::Task<void> runTimer(UnoTaskHandle task);
    void timeOut();
    QCoro::Task<void> botTurn(UnoTaskHandle task, int seat);
    std::optional<UnoCard> botChoice(int seat) const;
    void botPlay(UnoCard card, int seat);
    UnoColor bestColor(int seat);

    // Signals on the table.
    void showBanner(const QString &text);
    void showBurst(const UnoBurst &burst);
    void showPenalty(const UnoPenaltyFx &fx);
    void showOne(int seat);

    // Online.
    void applyReaction(const QByteArray &frame);
    bool seatsWithinTable(const UnoOnlineState &state) const;
    void startDrainLoop();
    QCoro::Task<void> drainLoop(UnoTaskHandle task);
    QCoro::Task<void> present(UnoTaskHandle task, UnoOnlineState state, qint64 arrivedAt);
    QCoro::Task<void> animateDeal(UnoTaskHandle task, const UnoOnlineState &state);
    QCoro::Task<void> tellAccusation(UnoTaskHandle task, UnoWireEvent accusation, const UnoOnlineState &state);
    void presentHaptics(const UnoOnlineState &state);
    void presentEffects(const UnoOnlineState &state, bool accusationShown);
    void reconcile(const UnoOnlineState &state, const QList<UnoCard> &hand, const QList<UnoCard> &arriving,
                   int pileCards, qint64 arrivedAt);
    void passHiddenCard(int seat);
    void countdown(double seconds);
    QCoro::Task<void> runCountdown(UnoTaskHandle task, double seconds);
    bool sendIntent(const QString &type, QJsonObject extra = {});
    // A move of the local player: a frame that cannot go is felt as a refusal.
    bool sendMove(const QString &type, QJsonObject extra = {});
    QString seatName(const std::optional<qint64> &serverSeat) const;
    bool isLocalSeat(const std::optional<qint64> &serverSeat) const;

    // QML readers.
    QVariantList seatList() const;
    int colorIndex() const { return int(m_color); }
    QVariant drawnCardValue() const;
    QString bannerText() const { return m_banner.value_or(QString()); }
    int lastPlayerIndex() const { return m_lastPlayer.value_or(-1); }
    int roundWinnerIndex() const { return m_roundWinner.value_or(-1); }
    int catchableIndex() const { return m_catchable.value_or(-1); }
    QVariant heistOfferValue() const;
    QVariant bluffWindowValue() const;
    QVariant duelValue() const;
    QVariant verdictValue() const;
    QVariant burstValue() const;
    QVariant penaltyFxValue() const;
    QVariantList reactionList() const;
    QVariantList duelCardList() const;
    QVariant oneFxValue() const;
    QStringList serverRankingList() const { return m_serverRanking.value_or(QStringList()); }
    QVariant serverXPValue() const;

    Clock &m_clock;
    Haptics &m_haptics;
    QRandomGenerator *m_random;

    int m_rounds;
    double m_turnTime;
    QList<UnoSeat> m_seats;
    QList<UnoCard> m_drawPile;
    QList<UnoCard> m_discard;
    UnoColor m_color = UnoColor::coral;
    int m_current = 0;
    int m_direction = 1;
    Phase m_phase = dealing;
    std::optional<UnoCard> m_drawnCard;
    double m_turnRemaining;
    int m_round = 1;
    std::optional<QString> m_banner;
    std::optional<int> m_lastPlayer;
    int m_flyTarget = 0;
    std::optional<int> m_roundWinner;
    int m_roundPoints = 0;
    bool m_callWindow = false;
    std::optional<int> m_catchable;
    QStringList m_rules;
    int m_pending = 0;
    std::optional<UnoHeistOffer> m_heistOffer;
    std::optional<UnoBluffWindow> m_bluffWindow;
    std::optional<UnoDuel> m_duel;
    std::optional<UnoVerdict> m_verdict;
    std::optional<UnoBurst> m_burst;
    std::optional<UnoPenaltyFx> m_penaltyFx;
    QList<UnoSeatReaction> m_reactions;
    std::optional<UnoOneFx> m_oneFx;
    std::optional<QString> m_matchID;
    int m_drawCount = 0;
    std::optional<QStringList> m_serverRanking;
    std::optional<int> m_serverXP;
    int m_offset = 0;
    UnoAnimationHint m_hint;

    UnoTaskHandle m_flowTask;
    UnoTaskHandle m_timerTask;
    TimerHandle m_callTask;
    TimerHandle m_bannerTask;
    TimerHandle m_bluffTask;
    TimerHandle m_duelTask;
    TimerHandle m_burstTask;
    TimerHandle m_penaltyTask;
    TimerHandle m_oneTask;

    qint64 m_lastSeq = 0;
    QList<InboxEntry> m_inbox;
    bool m_draining = false;
    bool m_loopAlive = false; // a drain loop is scheduled or running, stopped or not

    UnoCardListModel *m_drawPileModel;
    UnoCardListModel *m_discardModel;
    QList<UnoCardListModel *> m_handModels;
};

} // namespace velmorra
