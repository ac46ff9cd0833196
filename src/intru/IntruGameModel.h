/*
 * Declares the object that the QML screen binds to. QML sets the config and store, completion
 * builds the engine, and appear starts the flow of frames; gestures then come in through the
 * invokable methods. Nearly all properties share one change signal, so a single emit makes the
 * screen read them again, and a setter must emit it for its new value to show. Optional values are
 * held as such in C++ and have a second getter that turns "none" into something QML can read.
 */
#pragma once

#include "core/Clock.h"
#include "games/GamesStore.h"
#include "games/MatchConfig.h"
#include "intru/IntruEngine.h"
#include "intru/IntruScreenServices.h"
#include "intru/IntruSeatLayout.h"
#include "intru/IntruSeatPress.h"

#include <QColor>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QSizeF>
#include <QVariantList>

#include <limits>
#include <memory>
#include <optional>

namespace velmorra {

// The online impostor screen of one match: owns its engine, wires it to the
// store and the socket, and keeps the view state that the screen's
// behaviour depends on (the deal card, the dock's texts and focus, the
// reaction picker and its cooldown, the seats' shakes, the once-only
// record and exit) with the texts and rows the screen shows. Every delay is
// a Clock step with this model as context, except the rematch's sheet,
// which runs with the store as context since the screen is gone by then.
class IntruGameModel : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(velmorra::MatchConfig config READ config WRITE setConfig NOTIFY configChanged)
    Q_PROPERTY(velmorra::GamesStore *store READ store WRITE setStore NOTIFY configChanged)
    Q_PROPERTY(velmorra::IntruEngine *engine READ engine NOTIFY engineChanged)
    Q_PROPERTY(QSizeF tableSize READ tableSize WRITE setTableSize NOTIFY changed)
    // Everything below is re-read on `changed`.
    Q_PROPERTY(bool confirmQuit READ confirmQuit WRITE setConfirmQuit NOTIFY changed)
    Q_PROPERTY(QVariant earned READ earnedValue NOTIFY changed)
    Q_PROPERTY(bool showsRematch READ showsRematch NOTIFY changed)
    Q_PROPERTY(QString clueText READ clueText WRITE setClueText NOTIFY changed)
    Q_PROPERTY(QString clueError READ clueErrorText NOTIFY changed)
    Q_PROPERTY(QString guessText READ guessText WRITE setGuessText NOTIFY changed)
    Q_PROPERTY(int pickerSeat READ pickerSeatOrNone NOTIFY changed)
    Q_PROPERTY(QString pickerName READ pickerName NOTIFY changed)
    Q_PROPERTY(bool showNotebook READ showNotebook WRITE setShowNotebook NOTIFY changed)
    Q_PROPERTY(bool showRules READ showRules WRITE setShowRules NOTIFY changed)
    Q_PROPERTY(bool dealFaceUp READ dealFaceUp NOTIFY changed)
    Q_PROPERTY(bool dealDismissed READ dealDismissed NOTIFY changed)
    Q_PROPERTY(bool showsDeal READ showsDeal NOTIFY changed)
    Q_PROPERTY(int errorShake READ errorShake NOTIFY changed)
    Q_PROPERTY(QString focus READ focusName WRITE setFocusName NOTIFY changed)
    Q_PROPERTY(bool writing READ writing NOTIFY changed)
    Q_PROPERTY(QColor backgroundTint READ backgroundTint NOTIFY changed)
    Q_PROPERTY(QColor phaseTint READ phaseTint NOTIFY changed)
    Q_PROPERTY(QString phaseTitle READ phaseTitle NOTIFY changed)
    Q_PROPERTY(QString instruction READ instruction NOTIFY changed)
    Q_PROPERTY(QString hint READ hint NOTIFY changed)
    Q_PROPERTY(QString roundLine READ roundLine NOTIFY changed)
    Q_PROPERTY(QString dealTitle READ dealTitle NOTIFY changed)
    Q_PROPERTY(QString mixLine READ mixLine NOTIFY changed)
    Q_PROPERTY(QString themeSymbol READ themeSymbol NOTIFY changed)
    Q_PROPERTY(QVariantList chips READ chips NOTIFY changed)
    Q_PROPERTY(QVariantList ruleIcons READ ruleIcons NOTIFY changed)
    Q_PROPERTY(QString dockFace READ dockFace NOTIFY changed)
    Q_PROPERTY(QString caption READ caption NOTIFY changed)
    Q_PROPERTY(bool captionIsError READ captionIsError NOTIFY changed)
    Q_PROPERTY(bool canSend READ canSend NOTIFY changed)
    Q_PROPERTY(bool sendEnabled READ sendEnabled NOTIFY changed)
    Q_PROPERTY(QString counterText READ counterText NOTIFY changed)
    Q_PROPERTY(bool counterDanger READ counterDanger NOTIFY changed)
    Q_PROPERTY(QString liveClueProblem READ liveClueProblemText NOTIFY changed)
    Q_PROPERTY(QString centreStage READ centreStage NOTIFY changed)
    Q_PROPERTY(QString stageOverlay READ stageOverlay NOTIFY changed)
    Q_PROPERTY(bool showsSpoken READ showsSpoken NOTIFY changed)
    Q_PROPERTY(QString thinkingName READ thinkingName NOTIFY changed)
    Q_PROPERTY(bool thinkingMine READ thinkingMine NOTIFY changed)
    Q_PROPERTY(QString ballotCount READ ballotCount NOTIFY changed)
    Q_PROPERTY(bool blindVote READ blindVote NOTIFY changed)
    Q_PROPERTY(QVariantList seatRows READ seatRows NOTIFY changed)
    Q_PROPERTY(QVariantList arrows READ arrows NOTIFY changed)
    Q_PROPERTY(QVariantList reactionRows READ reactionRows NOTIFY changed)
    Q_PROPERTY(QVariantList boardRows READ boardRows NOTIFY changed)
    Q_PROPERTY(QVariantList standingRows READ standingRows NOTIFY changed)
    Q_PROPERTY(QVariantList quickReactions READ quickReactions CONSTANT)
    Q_PROPERTY(QPointF tableCentre READ tableCentre NOTIFY changed)
    Q_PROPERTY(QSizeF tableSurface READ tableSurface NOTIFY changed)
    Q_PROPERTY(QSizeF stageFrame READ stageFrame NOTIFY changed)
    Q_PROPERTY(int seatSize READ seatSize NOTIFY changed)

public:
    // The text field that holds the keyboard; an empty optional stands for neither.
    enum class Field { clue, guess };

    // How long a dealt card lies face down before it turns by itself.
    static constexpr qint64 dealFlipMs = 700;
    // Time from a slap's arrival to the shake of its target. It is shorter than the 1600 ms the
    // engine keeps a slap, so the seat shakes while the slap is still listed.
    static constexpr qint64 slapShakeMs = 450;
    // Shortest time between two reactions sent from this screen, whatever their kind or target.
    static constexpr qint64 reactionGapMs = 1300;
    // Wait between leaving the match and opening the matchmaking sheet.
    static constexpr qint64 rematchSheetMs = 500;

    // For QML: the collaborators come from IntruScreenServices::current(),
    // the match from `config` and `store`, set before completion.
    explicit IntruGameModel(QObject *parent = nullptr);
    // For tests.
    IntruGameModel(const MatchConfig &config, GamesStore *store, const IntruScreenServices &services,
                   QObject *parent = nullptr);
    ~IntruGameModel() override;

    // Nothing to do this early: QML has not set the properties yet, so building waits for
    // componentComplete.
    void classBegin() override {}
    void componentComplete() override;

    // Lifecycle of the screen.
    Q_INVOKABLE void appear();
    Q_INVOKABLE void disappear();

    // Gestures. A finger on a seat (`at` in the seat's touch area) becomes a
    // tap or a long press on the Clock.
    Q_INVOKABLE void pressSeat(int seat, QPointF at);
    // The three calls that follow a press go straight to the press tracker; only pressSeat hands
    // it the Clock, so it has to come first.
    Q_INVOKABLE void moveSeatPress(QPointF to) { m_seatPress.move(to); }
    Q_INVOKABLE void releaseSeat() { m_seatPress.release(); }
    Q_INVOKABLE void cancelSeatPress() { m_seatPress.cancel(); }
    Q_INVOKABLE void tap(int seat);
    Q_INVOKABLE void longPress(int seat);
    Q_INVOKABLE void closePicker();
    Q_INVOKABLE void pickReaction(const QString &kind);
    Q_INVOKABLE void quickReact(const QString &kind);
    // Not invokable, so QML comes here through pickReaction, which needs a picked seat, or
    // quickReact, which works out its own target.
    void sendReaction(const QString &kind, std::optional<int> to);
    Q_INVOKABLE void turnDealCard();
    Q_INVOKABLE void acknowledgeDeal();
    Q_INVOKABLE void sendClue();
    Q_INVOKABLE void submitGuess();
    Q_INVOKABLE void showError(const QString &message);
    Q_INVOKABLE void exit();
    Q_INVOKABLE void rematch();
    // A seat that was never slapped gives 0, and asking does not add it to the hash. Being a
    // method, this has no change signal of its own: a binding that calls it must also read a
    // property that notifies. The same goes for point().
    Q_INVOKABLE int seatShakes(int seat) const { return m_shakes.value(seat); }
    Q_INVOKABLE QPointF point(int seat) const { return layout().point(seat); }

    const MatchConfig &config() const { return m_config; }
    void setConfig(const MatchConfig &config);
    GamesStore *store() const { return m_store; }
    void setStore(GamesStore *store);
    // The model owns the engine; this is null until build() has succeeded.
    IntruEngine *engine() const { return m_engine.get(); }
    QSizeF tableSize() const { return m_tableSize; }
    void setTableSize(QSizeF size);
    // Made anew on each call from the table size, the seat count and the own seat, so it cannot
    // lag behind the engine.
    IntruSeatLayout layout() const;

    bool confirmQuit() const { return m_confirmQuit; }
    void setConfirmQuit(bool on);
    // Stays empty until the match is over and its XP is known; QML reads it through earnedValue().
    std::optional<int> earned() const { return m_earned; }
    // Only a quick match offers a rematch.
    bool showsRematch() const { return m_config.kind == MatchConfig::Kind::quick; }
    QString clueText() const { return m_clueText; }
    void setClueText(const QString &text);
    std::optional<QString> clueError() const { return m_clueError; }
    // The empty string stands for no error, since a QString property has no other way to say so.
    QString clueErrorText() const { return m_clueError.value_or(QString()); }
    QString guessText() const { return m_guessText; }
    void setGuessText(const QString &text);
    std::optional<int> pickerSeat() const;
    // QML sees -1 when no seat is picked, because 0 is a valid seat.
    int pickerSeatOrNone() const { return pickerSeat().value_or(-1); }
    QString pickerName() const;
    bool showNotebook() const { return m_showNotebook; }
    void setShowNotebook(bool on);
    bool showRules() const { return m_showRules; }
    void setShowRules(bool on);
    bool dealFaceUp() const { return m_dealFaceUp; }
    bool dealDismissed() const { return m_dealDismissed; }
    bool showsDeal() const;
    // A count and not a flag: the same refusal twice in a row still changes the value, so the
    // screen can shake again.
    int errorShake() const { return m_errorShake; }
    std::optional<Field> focus() const { return m_focus; }
    void setFocus(std::optional<Field> field);
    // The focus as QML sees it: "clue", "guess", or empty for none.
    QString focusName() const;
    void setFocusName(const QString &name);
    bool writing() const;

    QColor backgroundTint() const;
    QColor phaseTint() const;
    QString phaseTitle() const;
    QString instruction() const;
    QString hint() const;
    QString roundLine() const;
    QString dealTitle() const;
    QString mixLine() const;
    // Empty before the engine exists and while the match has no theme.
    QString themeSymbol() const { return m_engine && m_engine->theme() ? m_engine->theme()->symbol : QString(); }
    QVariantList chips() const;
    QVariantList ruleIcons() const;
    // "clue", "guess" or "idle".
    QString dockFace() const;
    QString caption() const;
    bool captionIsError() const;
    bool canSend() const;
    bool sendEnabled() const;
    // Empty while the text holds 13 characters or fewer.
    QString counterText() const;
    bool counterDanger() const;
    std::optional<QString> liveClueProblem() const;
    QString liveClueProblemText() const { return liveClueProblem().value_or(QString()); }
    // "hide", "clues", "vote", "spared" or "".
    QString centreStage() const;
    // "elimination", "guess", "roundOver" or "".
    QString stageOverlay() const;
    bool showsSpoken() const;
    // Empty when no thinking line shows.
    QString thinkingName() const;
    bool thinkingMine() const;
    QString ballotCount() const;
    bool blindVote() const;
    QVariantList seatRows() const;
    QVariantList arrows() const;
    QVariantList reactionRows() const;
    QVariantList boardRows() const;
    // The seats in final order, for the result.
    QVariantList standingRows() const;
    // Declared CONSTANT, so bindings read it once; the list must not change during the model's
    // life.
    QVariantList quickReactions() const;
    QPointF tableCentre() const { return layout().centre(); }
    QSizeF tableSurface() const { return layout().surface(); }
    // Scales with the table: an rx of 100 and an ry of 80 give a frame of 135 by 100.
    QSizeF stageFrame() const { return {1.35 * layout().rx(), 1.25 * layout().ry()}; }
    // Asks for the size at zero seats until there is an engine.
    int seatSize() const { return IntruSeatLayout::seatSize(m_engine ? int(m_engine->seats().size()) : 0); }

signals:
    // Can fire several times for one engine update, since a handler such as showError emits it too
    // before engineUpdated does.
    void changed();
    // Shared by config and store, so a change to one makes bindings read both.
    void configChanged();
    // Emitted once, when build() has made the engine, just before the first change signal.
    void engineChanged();
    // The screen has been left: its owner removes it.
    void quit();

private:
    void build();
    void engineUpdated();
    void phaseChanged(IntruEngine::Phase phase);
    // Expects m_reactions to hold the new list already; the argument is the one before it.
    void reactionsChanged(const QList<IntruShownReaction> &old);
    void record();
    void openPicker(int seat, const QString &feedback);
    // An invalid QVariant reaches QML as undefined, which keeps "no XP yet" apart from an XP of 0.
    QVariant earnedValue() const { return m_earned ? QVariant(*m_earned) : QVariant(); }

    MatchConfig m_config;
    // Turns null by itself if the store is destroyed first, hence the tests before it is used.
    QPointer<GamesStore> m_store;
    // The clock and the haptics behind it are used for as long as the model lives, so they must
    // outlive it.
    IntruScreenServices m_services;
    std::unique_ptr<IntruEngine> m_engine;
    // Starting size for the layout until the screen reports its own. As setTableSize refuses empty
    // sizes, it is never empty.
    QSizeF m_tableSize{393, 520};

    bool m_confirmQuit = false;
    std::optional<int> m_earned;
    // Set at the end of the match. It blocks a second record and also lets engineUpdated accept XP
    // that comes late.
    bool m_recorded = false;
    // Set by the first exit; after that neither exit nor rematch does anything.
    bool m_left = false;
    QString m_clueText;
    std::optional<QString> m_clueError;
    QString m_guessText;
    std::optional<int> m_pickerSeat;
    // Decides between tap and long press and calls back here. Both targets test the seat number
    // again, as the seats may have changed while the finger was down.
    IntruSeatPress m_seatPress{this, [this](int seat) { tap(seat); }, [this](int seat) { longPress(seat); }};
    // Starts at the lowest value, so the first reaction passes whatever the clock reads, even 0.
    qint64 m_reactionReadyAt = std::numeric_limits<qint64>::min();
    bool m_showNotebook = false;
    bool m_showRules = false;
    bool m_dealFaceUp = false;
    bool m_dealDismissed = false;
    QHash<int, int> m_shakes;
    int m_errorShake = 0;
    std::optional<Field> m_focus;

    // What the change handlers compare against.
    IntruEngine::Phase m_phase = IntruEngine::Phase::waiting;
    bool m_myTurn = false;
    bool m_guessing = false;
    std::optional<QString> m_notice;
    // The list as of the last update; the ids in it tell a new slap from one already handled.
    QList<IntruShownReaction> m_reactions;
    // The last value seen from the engine at any phase, while m_earned is filled only for a
    // finished match.
    std::optional<int> m_serverXP;
};

} // namespace velmorra
