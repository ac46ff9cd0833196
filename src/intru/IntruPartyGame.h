#pragma once

#include "intru/IntruAnimation.h"
#include "intru/IntruMix.h"
#include "intru/IntruPartySettings.h"
#include "intru/IntruRole.h"
#include "intru/IntruWords.h"

#include <QDateTime>
#include <QObject>

#include <memory>
#include <optional>

class QRandomGenerator;

namespace velmorra {

class Clock;
class Defaults;
class Haptics;

// One seat of a party table.
struct IntruPartyPlayer {
    Q_GADGET
    Q_PROPERTY(int id MEMBER id CONSTANT)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QString role READ roleText CONSTANT)
    Q_PROPERTY(QString word READ wordText CONSTANT)
    Q_PROPERTY(bool hasWord READ hasWord CONSTANT)
    Q_PROPERTY(bool alive MEMBER alive CONSTANT)
    Q_PROPERTY(int score MEMBER score CONSTANT)
    Q_PROPERTY(int gain MEMBER gain CONSTANT)
    Q_PROPERTY(int wins MEMBER wins CONSTANT)
public:
    int id = 0; // seat index, in the order of the names given
    QString name;
    IntruRole role = IntruRole::civil;
    std::optional<QString> word; // none for a Fantôme
    bool alive = true;
    int score = 0;
    int gain = 0; // points of the last scored round
    int wins = 0; // rounds in which the player scored

    QString roleText() const { return rawValue(role); }
    QString wordText() const { return word.value_or(QString()); }
    bool hasWord() const { return word.has_value(); }

    friend bool operator==(const IntruPartyPlayer &, const IntruPartyPlayer &) = default;
};

// The screen the party shows.
struct IntruPartyStep {
    Q_GADGET
    Q_PROPERTY(Kind kind MEMBER kind CONSTANT)
    Q_PROPERTY(int player MEMBER player CONSTANT)
    Q_PROPERTY(QString text MEMBER text CONSTANT)
    Q_PROPERTY(bool right MEMBER right CONSTANT)
public:
    enum class Kind { pass, look, eliminated, guessPass, guess, guessResult, clues, debate, vote, spared, roundOver, final };
    Q_ENUM(Kind)

    Kind kind = Kind::pass;
    int player = -1;   // the player of pass, look, eliminated and the guess steps
    QString text;      // guessResult: the guess as typed
    bool right = false; // guessResult: the verdict

    static IntruPartyStep of(Kind kind, int player = -1) { return {kind, player, {}, false}; }

    friend bool operator==(const IntruPartyStep &, const IntruPartyStep &) = default;
};

// The pass-the-phone party: one phone, no server. The table looks at its
// secret cards in turn, gives clues aloud, debates, votes aloud and enters
// the verdict; the engine deals, orders the speakers, judges last-chance
// guesses, checks who won and scores. Every operation belongs to one step
// and is ignored in any other, so a double tap cannot skip a speaker.
class IntruPartyGame : public QObject {
    Q_OBJECT
    Q_PROPERTY(QList<velmorra::IntruPartyPlayer> players READ players NOTIFY changed)
    Q_PROPERTY(velmorra::IntruPartyStep step READ step NOTIFY changed)
    Q_PROPERTY(int round READ round NOTIFY changed)
    Q_PROPERTY(int cycle READ cycle NOTIFY changed)
    Q_PROPERTY(QString civilWord READ civilWord NOTIFY changed)
    Q_PROPERTY(QString intrusWord READ intrusWord NOTIFY changed)
    Q_PROPERTY(QString pairTheme READ pairTheme NOTIFY changed)
    Q_PROPERTY(int mixIntrus READ mixIntrus NOTIFY changed)
    Q_PROPERTY(int mixFantome READ mixFantome NOTIFY changed)
    Q_PROPERTY(QList<int> order READ order NOTIFY changed)
    Q_PROPERTY(int turn READ turn NOTIFY changed)
    Q_PROPERTY(int speaker READ speakerIndex NOTIFY changed)
    Q_PROPERTY(QString winner READ winnerText NOTIFY changed)
    Q_PROPERTY(QDateTime debateEnds READ debateEndsOrNull NOTIFY changed)
    Q_PROPERTY(velmorra::IntruAnimation animation READ animation NOTIFY changed)
    Q_PROPERTY(velmorra::IntruPartySettings settings READ settings CONSTANT)

public:
    using Player = IntruPartyPlayer;
    using Step = IntruPartyStep;
    using Settings = IntruPartySettings;

    static constexpr int minPlayers = 3;

    struct Services {
        Defaults &defaults; // the memory of recent word pairs
        Haptics &haptics;
        Clock &clock;
        QRandomGenerator &random;
        QList<IntruPair> pairs = IntruWords::pairs();
    };

    // Deals round 1 at once. None for a table of fewer than three players.
    static std::unique_ptr<IntruPartyGame> create(const QStringList &names, const Settings &settings,
                                                  Services services);

    const QList<Player> &players() const { return m_players; }
    const Step &step() const { return m_step; }
    int round() const { return m_round; }
    int cycle() const { return m_cycle; }
    QString civilWord() const { return m_civilWord; }
    QString intrusWord() const { return m_intrusWord; }
    QString pairTheme() const { return m_pairTheme; } // the theme's title
    IntruMix mix() const { return m_mix; }
    int mixIntrus() const { return m_mix.intrus; }
    int mixFantome() const { return m_mix.fantome; }
    QList<int> order() const { return m_order; }
    int turn() const { return m_turn; }
    std::optional<IntruTeam> winner() const { return m_winner; }
    QString winnerText() const { return m_winner ? rawValue(*m_winner) : QString(); }
    std::optional<QDateTime> debateEnds() const { return m_debateEnds; }
    QDateTime debateEndsOrNull() const { return m_debateEnds.value_or(QDateTime()); }
    IntruAnimation animation() const { return m_animation; }
    const Settings &settings() const { return m_settings; }

    QList<Player> alive() const;
    std::optional<int> speaker() const;
    int speakerIndex() const { return speaker().value_or(-1); }
    // Score descending, then wins descending; ties keep table order.
    QList<Player> standings() const;
    // What the look screen tells player i: a Fantôme always, everyone under "aware".
    std::optional<IntruRole> knownRole(int i) const;
    Q_INVOKABLE QString knownRoleText(int i) const;
    // Whether player i gets a last-chance guess once eliminated.
    Q_INVOKABLE bool guesses(int i) const;

    Q_INVOKABLE void show(int i);
    Q_INVOKABLE void looked(int i);
    // `seat`: the speaker whose clue was given, as the screen showed it.
    Q_INVOKABLE void clueGiven(int seat);
    Q_INVOKABLE void startVote();
    Q_INVOKABLE void eliminate(int i);
    Q_INVOKABLE void spare();
    Q_INVOKABLE void afterElimination(int i);
    Q_INVOKABLE void openGuess(int i);
    Q_INVOKABLE void submitGuess(int i, const QString &text);
    Q_INVOKABLE void resolveGuess(int i, bool right);
    Q_INVOKABLE void nextCycle();
    Q_INVOKABLE void nextRound();
    Q_INVOKABLE void restart();

signals:
    void changed();

private:
    IntruPartyGame(const QStringList &names, const Settings &settings, Services services);

    bool validIndex(int i) const { return i >= 0 && i < m_players.size(); }
    bool at(Step::Kind kind, int player = -1) const { return m_step.kind == kind && m_step.player == player; }
    void moveTo(const Step &step, IntruAnimation animation);
    void deal();
    void startCycle(IntruAnimation animation);
    void checkAndContinue();
    void endRound(IntruTeam team, std::optional<int> guesser);

    Settings m_settings;
    Services m_services;
    QList<Player> m_players;
    Step m_step;
    int m_round = 1;
    int m_cycle = 1;
    QString m_civilWord;
    QString m_intrusWord;
    QString m_pairTheme;
    IntruMix m_mix;
    QList<int> m_order;
    int m_turn = 0;
    std::optional<IntruTeam> m_winner;
    std::optional<QDateTime> m_debateEnds;
    IntruAnimation m_animation;
    int m_starter = 0;
};

} // namespace velmorra

Q_DECLARE_METATYPE(velmorra::IntruPartyPlayer)
Q_DECLARE_METATYPE(velmorra::IntruPartyStep)
