/*
 * Declares the object a screen binds to during one online impostor match: frames come in through
 * apply, moves go out through the Send function, and const getters read the mirrored state. Values
 * that may be missing are offered twice, to C++ as std::optional and to QML as a plain value with
 * a flag or a sentinel. All notifying properties share one signal, so a single emit makes their
 * bindings read again.
 */
#pragma once

#include "core/Clock.h"
#include "games/IntruCatalog.h"
#include "intru/IntruAnimation.h"
#include "intru/IntruMatchRecords.h"
#include "intru/IntruRoleLook.h"
#include "intru/IntruMix.h"

#include <QDateTime>
#include <QJsonObject>
#include <QObject>

#include <functional>
#include <optional>

namespace velmorra {

// Forward declarations are enough because these types appear below only as references; a source
// that uses their members includes their own headers.
class Haptics;
struct MatchConfig;
namespace IntruWire {
struct Frame;
struct Event;
} // namespace IntruWire

// The client of one online impostor match. The server referees everything;
// this engine mirrors its state frames, replays their events as feedback and
// a speech bubble, checks a clue before sending it, and sends the local
// player's clue, vote, guess and reactions.
class IntruEngine : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString matchID READ matchID CONSTANT)
    Q_PROPERTY(Phase phase READ phase NOTIFY changed)
    Q_PROPERTY(int round READ round NOTIFY changed)
    Q_PROPERTY(int rounds READ rounds NOTIFY changed)
    Q_PROPERTY(int cycle READ cycle NOTIFY changed)
    Q_PROPERTY(double seconds READ seconds NOTIFY changed)
    Q_PROPERTY(velmorra::IntruMode mode READ mode NOTIFY changed)
    Q_PROPERTY(QStringList rules READ rules NOTIFY changed)
    Q_PROPERTY(bool hasMix READ hasMix NOTIFY changed)
    Q_PROPERTY(velmorra::IntruMix mix READ mixOrZero NOTIFY changed)
    Q_PROPERTY(int me READ me NOTIFY changed)
    Q_PROPERTY(QString word READ wordText NOTIFY changed)
    Q_PROPERTY(bool hasWord READ hasWord NOTIFY changed)
    Q_PROPERTY(QString role READ roleText NOTIFY changed)
    Q_PROPERTY(QList<velmorra::IntruSeat> seats READ seats NOTIFY changed)
    Q_PROPERTY(QString themeTitle READ themeTitle NOTIFY changed)
    Q_PROPERTY(int speaker READ speakerOrNone NOTIFY changed)
    Q_PROPERTY(QList<int> order READ order NOTIFY changed)
    Q_PROPERTY(QList<velmorra::IntruClue> clues READ clues NOTIFY changed)
    Q_PROPERTY(QList<velmorra::IntruVote> shownVotes READ shownVotes NOTIFY changed)
    Q_PROPERTY(bool hasEliminated READ hasEliminated NOTIFY changed)
    Q_PROPERTY(velmorra::IntruElimination eliminated READ eliminatedOrEmpty NOTIFY changed)
    Q_PROPERTY(bool hasGuess READ hasGuess NOTIFY changed)
    Q_PROPERTY(velmorra::IntruGuess guess READ guessOrEmpty NOTIFY changed)
    Q_PROPERTY(bool hasResult READ hasResult NOTIFY changed)
    Q_PROPERTY(velmorra::IntruRoundResult result READ resultOrEmpty NOTIFY changed)
    Q_PROPERTY(QDateTime endsAt READ endsAtOrNull NOTIFY changed)
    Q_PROPERTY(double countdown READ countdown NOTIFY changed)
    Q_PROPERTY(int serverXP READ serverXPOrNone NOTIFY changed)
    Q_PROPERTY(QList<velmorra::IntruShownReaction> reactions READ reactions NOTIFY changed)
    Q_PROPERTY(bool hasSpoken READ hasSpoken NOTIFY changed)
    Q_PROPERTY(velmorra::IntruSpoken spoken READ spokenOrEmpty NOTIFY changed)
    Q_PROPERTY(QString notice READ noticeText NOTIFY changed)
    Q_PROPERTY(int myVote READ myVoteOrNone NOTIFY changed)
    Q_PROPERTY(bool isMyTurn READ isMyTurn NOTIFY changed)
    Q_PROPERTY(bool isGuessing READ isGuessing NOTIFY changed)
    Q_PROPERTY(bool isSpared READ isSpared NOTIFY changed)
    Q_PROPERTY(int votedCount READ votedCount NOTIFY changed)
    Q_PROPERTY(int aliveCount READ aliveCount NOTIFY changed)
    Q_PROPERTY(bool myTeamWon READ myTeamWon NOTIFY changed)
    Q_PROPERTY(QList<velmorra::IntruSeat> standings READ standings NOTIFY changed)
    Q_PROPERTY(int myRank READ myRank NOTIFY changed)
    Q_PROPERTY(velmorra::IntruAnimation animation READ animation NOTIFY changed)

public:
    // phaseNamed maps texts to these values through its own table, so an enumerator added here
    // must be added there too.
    enum class Phase { waiting, dealing, clues, vote, reveal, guess, roundOver, matchOver };
    Q_ENUM(Phase)

    using Seat = IntruSeat;
    using Clue = IntruClue;
    using Vote = IntruVote;
    using Mix = IntruMix;
    using Elimination = IntruElimination;
    using Guess = IntruGuess;
    using RoundResult = IntruRoundResult;
    using Reaction = IntruShownReaction;
    using Spoken = IntruSpoken;
    using Send = std::function<bool(const QJsonObject &)>;

    // The config is read during construction and not kept. Haptics and clock are held by
    // reference.
    IntruEngine(const MatchConfig &config, Haptics &haptics, Clock &clock, QObject *parent = nullptr);

    // Exact, case-sensitive; any other text gives none.
    static std::optional<Phase> phaseNamed(const QString &name);

    // Where intents go, saying whether the frame went; unset, nothing is
    // sent and moves show as made.
    Send send;

    // The bytes of one realtime "match" frame of this match.
    void apply(const QByteArray &frame);

    // None when the clue was sent (or it is not the local turn), else the
    // message to show; nothing is sent then. The message is empty when the
    // clue was fine but could not go.
    //
    // A move whose frame cannot go (the socket down or opening) changes
    // nothing on screen and is felt as a refusal: the person sees the move
    // as not made and makes it again once the connection is back, on the
    // state the server then shows.
    std::optional<QString> submitClue(const QString &text);
    // For QML, which has no std::optional. An empty text covers three outcomes: the clue went, it
    // was not the local turn, or the clue was fine but could not go. C++ callers can tell the last
    // one apart through submitClue.
    Q_INVOKABLE QString submitClueText(const QString &text) { return submitClue(text).value_or(QString()); }
    Q_INVOKABLE void vote(int seat);
    // Whether the guess went.
    Q_INVOKABLE bool submitGuess(const QString &text);
    // An unset `to` is what reactToAll passes. The two invokable wrappers exist because QML cannot
    // hand over an optional.
    void react(const QString &reaction, std::optional<int> to);
    Q_INVOKABLE void reactTo(const QString &reaction, int to) { react(reaction, to); }
    Q_INVOKABLE void reactToAll(const QString &reaction) { react(reaction, std::nullopt); }

    // The property is declared CONSTANT, so bindings would not follow a later change; the value
    // must stay the one set at construction.
    QString matchID() const { return m_matchID; }
    Phase phase() const { return m_phase; }
    int round() const { return m_round; }
    int rounds() const { return m_rounds; }
    int cycle() const { return m_cycle; }
    double seconds() const { return m_seconds; }
    IntruMode mode() const { return m_mode; }
    QStringList rules() const { return m_rules; }
    // The optional form for C++. QML uses the next two together: mixOrZero alone cannot tell an
    // unset mix from a default one, so hasMix has to be asked first.
    std::optional<Mix> mix() const { return m_mix; }
    bool hasMix() const { return m_mix.has_value(); }
    Mix mixOrZero() const { return m_mix.value_or(Mix{}); }
    int me() const { return m_me; }
    std::optional<QString> word() const { return m_word; }
    // An unset word and an empty one both read as "" here; hasWord separates them.
    QString wordText() const { return m_word.value_or(QString()); }
    bool hasWord() const { return m_word.has_value(); }
    std::optional<IntruRole> role() const { return m_role; }
    // Empty while no role is set. IntruDrawingQml::role accepts that text and then returns just a
    // tint.
    QString roleText() const { return m_role ? rawValue(*m_role) : QString(); }
    // A reference to the live list, as in clues(), votes() and reactions(): copy it if it must
    // outlast the next change of state or the engine.
    const QList<Seat> &seats() const { return m_seats; }
    std::optional<IntruTheme> theme() const { return m_theme; }
    QString themeTitle() const { return m_theme ? m_theme->title : QString(); }
    std::optional<int> speaker() const { return m_speaker; }
    // Seats are numbered from 0, so -1 cannot be mistaken for one.
    int speakerOrNone() const { return m_speaker.value_or(-1); }
    QList<int> order() const { return m_order; }
    const QList<Clue> &clues() const { return m_clues; }
    const QList<Vote> &votes() const { return m_votes; }
    // Unset means that the vote is open to each living opponent; a set list narrows canVote to the
    // seats in it.
    std::optional<QList<int>> candidates() const { return m_candidates; }
    std::optional<Elimination> eliminated() const { return m_eliminated; }
    bool hasEliminated() const { return m_eliminated.has_value(); }
    // A default elimination looks like a value to QML, so hasEliminated decides whether to use it.
    // The guess, result and spoken getters follow the same pattern.
    Elimination eliminatedOrEmpty() const { return m_eliminated.value_or(Elimination{}); }
    std::optional<Guess> guess() const { return m_guess; }
    bool hasGuess() const { return m_guess.has_value(); }
    Guess guessOrEmpty() const { return m_guess.value_or(Guess{}); }
    std::optional<RoundResult> result() const { return m_result; }
    bool hasResult() const { return m_result.has_value(); }
    RoundResult resultOrEmpty() const { return m_result.value_or(RoundResult{}); }
    std::optional<QDateTime> endsAt() const { return m_endsAt; }
    // Gives an invalid date when there is no deadline; IntruDrawingQml::ring tests for that and
    // shows "–".
    QDateTime endsAtOrNull() const { return m_endsAt.value_or(QDateTime()); }
    double countdown() const { return m_countdown; }
    std::optional<QStringList> ranking() const { return m_ranking; }
    std::optional<int> serverXP() const { return m_serverXP; }
    // The sentinel is -1 so that an award of 0 can still be told from no award.
    int serverXPOrNone() const { return m_serverXP.value_or(-1); }
    const QList<Reaction> &reactions() const { return m_reactions; }
    std::optional<Spoken> spoken() const { return m_spoken; }
    bool hasSpoken() const { return m_spoken.has_value(); }
    Spoken spokenOrEmpty() const { return m_spoken.value_or(Spoken{}); }
    std::optional<QString> notice() const { return m_notice; }
    QString noticeText() const { return m_notice.value_or(QString()); }
    std::optional<int> pendingVote() const { return m_pendingVote; }
    IntruAnimation animation() const { return m_animation; }

    // Returns a copy, and none when m_me lies outside the seat list. Prefer it to indexing m_seats
    // with m_me.
    std::optional<Seat> mySeat() const;
    bool isMyTurn() const;
    bool isGuessing() const;
    std::optional<int> myVote() const;
    // Follows myVote, so a pending choice appears here before it is among the recorded votes.
    int myVoteOrNone() const { return myVote().value_or(-1); }
    int votedCount() const;
    int aliveCount() const;
    bool isSpared() const;
    Q_INVOKABLE bool canVote(int seat) const;
    // Counts shownVotes and not votes, so during the vote phase the tally includes the local
    // player's pending choice.
    Q_INVOKABLE int votesAgainst(int seat) const;
    QList<Vote> shownVotes() const;
    std::optional<Clue> lastClue(int seat) const;
    QList<Clue> cluesOf(int seat) const;
    // The texts of the clues in the order given, across all seats, with passes left out.
    QStringList saidClues() const;
    bool myTeamWon() const;
    // Rebuilt at each read, and myRank builds it again, so keep the result in a local when several
    // entries are needed.
    QList<Seat> standings() const;
    int myRank() const;

signals:
    // The NOTIFY signal of each property that is not CONSTANT. It carries no hint of what changed.
    void changed();

private:
    void applyState(const IntruWire::Frame &frame);
    void applyReaction(const IntruWire::Frame &frame);
    void applyNotice(const QString &text);
    void play(const IntruWire::Event &event);
    // Call it after the members are updated: bindings re-evaluate during the emit and would
    // otherwise show the old state.
    void publish(IntruAnimation animation);
    bool sendIntent(QJsonObject intent) const;
    // A move of the local player: a frame that cannot go is felt as a refusal.
    bool sendMove(const QJsonObject &intent) const;

    // Held by reference, so both objects must outlive the engine; the constructor takes no
    // ownership.
    Haptics &m_haptics;
    Clock &m_clock;

    QString m_matchID;
    Phase m_phase = Phase::waiting;
    // Rounds and cycles count from 1, so these defaults already read as the first round and cycle
    // before a frame arrives.
    int m_round = 1;
    int m_rounds = 0;
    int m_cycle = 1;
    double m_seconds = 0;
    IntruMode m_mode;
    QStringList m_rules;
    std::optional<Mix> m_mix;
    // A position in m_seats. The default 0 is also the fallback when no seat is marked as local,
    // so it does not prove that such a seat exists.
    int m_me = 0;
    std::optional<QString> m_word;
    std::optional<IntruRole> m_role;
    QList<Seat> m_seats;
    std::optional<IntruTheme> m_theme;
    std::optional<int> m_speaker;
    QList<int> m_order;
    QList<Clue> m_clues;
    QList<Vote> m_votes;
    std::optional<QList<int>> m_candidates;
    // Unset has a meaning during the reveal phase: isSpared then reports that nobody was
    // eliminated.
    std::optional<Elimination> m_eliminated;
    // Goes through two steps: set without a text while the guess is awaited, then with the text.
    // Its seat also decides who wins when the winner is `fantome`.
    std::optional<Guess> m_guess;
    std::optional<RoundResult> m_result;
    std::optional<QDateTime> m_endsAt;
    double m_countdown = 1.0;
    // User ids from first to last. While unset, standings sorts the seats by score instead.
    std::optional<QStringList> m_ranking;
    std::optional<int> m_serverXP;
    QList<Reaction> m_reactions;
    std::optional<Spoken> m_spoken;
    std::optional<QString> m_notice;
    // The seat the local player has just chosen. While set it hides that player's entry in m_votes
    // from myVote and, during the vote phase, from shownVotes, so a stale value would mask the
    // recorded vote.
    std::optional<int> m_pendingVote;
    // Belongs to the latest publish and is replaced by each one; it describes how to show that
    // change, not a lasting state.
    IntruAnimation m_animation;

    qint64 m_lastSeq = 0;
    TimerHandle m_noticeTimer;
};

} // namespace velmorra
