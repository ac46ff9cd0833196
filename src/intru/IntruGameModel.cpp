/*
 * Connects one match's engine to its screen. Once built, the engine signals each change; the model
 * compares it with the values it saw last, starts the effects of a transition, such as focus, card
 * flip, seat shakes or the final record, and then signals its own change. User actions run the
 * other way: they are checked here, passed to the engine and followed by a change signal. The
 * model must be built before appear can wire the engine to the store and the socket.
 */
#include "intru/IntruGameModel.h"

#include "core/Haptics.h"
#include "intru/IntruScreenTexts.h"

#include <algorithm>
#include <utility>

namespace velmorra {

namespace {
using Phase = IntruEngine::Phase;
}

// Falls back to default services when there are no current ones; build() makes no engine as long
// as the clock or the haptics is null.
IntruGameModel::IntruGameModel(QObject *parent)
    : QObject(parent),
      m_services(IntruScreenServices::current() ? *IntruScreenServices::current() : IntruScreenServices())
{
}

IntruGameModel::IntruGameModel(const MatchConfig &config, GamesStore *store, const IntruScreenServices &services,
                               QObject *parent)
    : QObject(parent), m_config(config), m_store(store), m_services(services)
{
    build();
}

IntruGameModel::~IntruGameModel() = default;

void IntruGameModel::componentComplete()
{
    build();
}

// The engine takes the config when it is built, so later changes are ignored.
void IntruGameModel::setConfig(const MatchConfig &config)
{
    if (m_engine || m_config == config)
        return;
    m_config = config;
    emit configChanged();
}

void IntruGameModel::setStore(GamesStore *store)
{
    if (m_store == store)
        return;
    m_store = store;
    emit configChanged();
}

// Creates the engine at most once; a later call returns at once.
void IntruGameModel::build()
{
    if (m_engine || !m_services.clock || !m_services.haptics)
        return;
    m_engine = std::make_unique<IntruEngine>(m_config, *m_services.haptics, *m_services.clock);
    const auto *e = m_engine.get();
    // The comparison values start from the engine's own state, before the signal is connected, so
    // the first update reports only what has changed since and not the starting state as a
    // transition.
    m_phase = e->phase();
    m_myTurn = e->isMyTurn();
    m_guessing = e->isGuessing();
    m_notice = e->notice();
    m_reactions = e->reactions();
    m_serverXP = e->serverXP();
    connect(e, &IntruEngine::changed, this, &IntruGameModel::engineUpdated);
    emit engineChanged();
    emit changed();
}

// Wiring order: intents reach the socket, the listener takes the buffered
// frames in arrival order, then the server is asked for the current state.
void IntruGameModel::appear()
{
    if (!m_engine)
        return;
    m_engine->send = m_services.send;
    const QString id = m_engine->matchID();
    if (m_store) {
        // The store keeps this callback, so it holds a guarded pointer: a frame that comes after
        // the engine is destroyed does nothing.
        QPointer<IntruEngine> weak(m_engine.get());
        m_store->addMatchListener(id, [weak](const QByteArray &frame) {
            if (weak)
                weak->apply(frame);
        });
    }
    if (m_services.send)
        m_services.send({{QStringLiteral("type"), QStringLiteral("match_sync")}, {QStringLiteral("matchId"), id}});
}

// Only the listener goes; the engine keeps its state, and appear can wire it again.
void IntruGameModel::disappear()
{
    if (m_engine && m_store)
        m_store->removeMatchListener(m_engine->matchID());
}

// The order of the blocks matters. A phase other than clues drops the focus, and the turn and
// guess blocks set it afterwards; were the phase handled last, a guess starting together with its
// phase would lose its focus. Each new value is stored before its handler runs, so a change
// signalled from inside a handler already shows it.
void IntruGameModel::engineUpdated()
{
    const auto &e = *m_engine;
    if (const Phase phase = e.phase(); phase != m_phase) {
        m_phase = phase;
        phaseChanged(phase);
    }
    // The text is emptied both when the turn starts and when it ends, which is also how a clue
    // that was sent leaves the field.
    if (const bool turn = e.isMyTurn(); turn != m_myTurn) {
        m_myTurn = turn;
        m_clueText.clear();
        m_clueError.reset();
        if (turn)
            m_focus = Field::clue;
    }
    if (const bool guessing = e.isGuessing(); guessing != m_guessing) {
        m_guessing = guessing;
        m_guessText.clear();
        if (guessing)
            m_focus = Field::guess;
    }
    // A notice that ends leaves its message in m_clueError, where the next edit or accepted clue
    // clears it.
    if (const auto notice = e.notice(); notice != m_notice) {
        m_notice = notice;
        if (notice)
            showError(*notice);
    }
    // The exchange puts the new list in m_reactions and hands the previous one over for
    // comparison.
    if (e.reactions() != m_reactions)
        reactionsChanged(std::exchange(m_reactions, e.reactions()));
    // XP that arrives after the end still counts, once.
    if (const auto xp = e.serverXP(); xp != m_serverXP) {
        m_serverXP = xp;
        if (xp && m_recorded && !m_earned && e.phase() == Phase::matchOver) {
            m_earned = xp;
            if (m_store)
                m_store->syncProgress();
        }
    }
    emit changed();
}

void IntruGameModel::phaseChanged(Phase phase)
{
    if (phase == Phase::dealing) {
        m_dealDismissed = false;
        m_dealFaceUp = false;
        // Sets the card face up instead of toggling it, so a card already turned by hand in the
        // first 700 ms is not turned back.
        m_services.clock->after(dealFlipMs, [this] {
            m_dealFaceUp = true;
            emit changed();
        }, this);
    }
    if (phase == Phase::matchOver)
        record();
    if (phase != Phase::clues)
        m_focus.reset();
}

// Only a slap with a target that was not in the old list shakes a seat; without that test, each
// change to the list would shake it again for a slap still on show.
void IntruGameModel::reactionsChanged(const QList<IntruShownReaction> &old)
{
    for (const auto &r : m_reactions) {
        if (r.kind != QLatin1String("slap") || !r.to)
            continue;
        const bool known = std::any_of(old.begin(), old.end(), [&](const IntruShownReaction &o) { return o.id == r.id; });
        if (known)
            continue;
        // The seat is copied, since the reaction may have left the list when the step runs.
        const int seat = *r.to;
        m_services.clock->after(slapShakeMs, [this, seat] {
            ++m_shakes[seat];
            emit changed();
        }, this);
    }
}

// Runs once, however often the end phase is entered. XP that came with the end is taken here, and
// engineUpdated then finds m_earned filled and does not sync again.
void IntruGameModel::record()
{
    if (m_recorded)
        return;
    m_recorded = true;
    m_earned = m_engine->serverXP();
    if (m_store)
        m_store->syncProgress();
}

// Only the first call counts. The leave intent goes straight to the send callback, and a failed
// send does not keep the player on the screen.
void IntruGameModel::exit()
{
    if (m_left)
        return;
    m_left = true;
    m_confirmQuit = false;
    if (m_engine && m_engine->send)
        m_engine->send({{QStringLiteral("type"), QStringLiteral("intru_leave")},
                        {QStringLiteral("matchId"), m_engine->matchID()}});
    emit changed();
    emit quit();
}

void IntruGameModel::rematch()
{
    if (m_left)
        return;
    m_earned.reset();
    // Everything needed later is copied before exit(), because its quit signal lets the owner
    // remove this model. No member is used after that call.
    QPointer<GamesStore> store = m_store;
    Clock *clock = m_services.clock;
    const GameMode game = m_config.game;
    exit();
    if (store)
        clock->after(rematchSheetMs, [store, game] {
            if (store)
                store->setSheet(GamesSheet::matchmaking(game));
        }, store);
}

void IntruGameModel::pressSeat(int seat, QPointF at)
{
    if (m_services.clock)
        m_seatPress.press(*m_services.clock, seat, at);
}

// A seat that can be voted for takes the vote; otherwise the tap opens the reaction picker, except
// on the player's own seat.
void IntruGameModel::tap(int seat)
{
    if (!m_engine || seat < 0 || seat >= m_engine->seats().size())
        return;
    if (m_engine->canVote(seat)) {
        m_engine->vote(seat);
        return;
    }
    if (!m_engine->seats().at(seat).isMe)
        openPicker(seat, QString());
}

// Opens the picker even during a vote, when a tap on the same seat would cast one.
void IntruGameModel::longPress(int seat)
{
    if (!m_engine || seat < 0 || seat >= m_engine->seats().size() || m_engine->seats().at(seat).isMe)
        return;
    openPicker(seat, QStringLiteral("medium"));
}

// An empty style is the selection feedback; Haptics obeys the setting.
void IntruGameModel::openPicker(int seat, const QString &feedback)
{
    if (feedback.isEmpty())
        m_services.haptics->selection();
    else
        m_services.haptics->impact(feedback);
    m_pickerSeat = seat;
    emit changed();
}

void IntruGameModel::closePicker()
{
    m_pickerSeat.reset();
    emit changed();
}

void IntruGameModel::pickReaction(const QString &kind)
{
    if (const auto seat = pickerSeat())
        sendReaction(kind, seat);
}

void IntruGameModel::quickReact(const QString &kind)
{
    if (m_engine)
        sendReaction(kind, IntruScreenTexts::quickTarget(*m_engine));
}

// A reaction sent at 10000 ms blocks others until 11300 ms. One at 11299 ms is dropped without
// feedback and leaves the picker open.
void IntruGameModel::sendReaction(const QString &kind, std::optional<int> to)
{
    const qint64 now = m_services.clock->elapsed();
    if (now < m_reactionReadyAt)
        return;
    m_reactionReadyAt = now + reactionGapMs;
    m_services.haptics->impact(kind == QLatin1String("slap") ? QStringLiteral("medium") : QStringLiteral("light"));
    m_engine->react(kind, to);
    closePicker();
}

void IntruGameModel::turnDealCard()
{
    m_services.haptics->impact(QStringLiteral("light"));
    m_dealFaceUp = !m_dealFaceUp;
    emit changed();
}

void IntruGameModel::acknowledgeDeal()
{
    m_services.haptics->impact(QStringLiteral("medium"));
    m_dealDismissed = true;
    emit changed();
}

void IntruGameModel::sendClue()
{
    if (const auto refusal = m_engine->submitClue(m_clueText)) {
        // A clue that could not go stays in the field, shaken, with no text:
        // the person sends it again.
        if (refusal->isEmpty()) {
            ++m_errorShake;
            emit changed();
        } else {
            showError(*refusal);
        }
        return;
    }
    // The text stays for now; engineUpdated empties it when the turn ends.
    m_clueError.reset();
    emit changed();
}

// The return key and the send button alike: an empty guess would spend the
// only try, so it is not sent and the keyboard stays.
void IntruGameModel::submitGuess()
{
    if (m_guessText.trimmed().isEmpty())
        return;
    // On a refusal or a failed send, text and focus stay for another try.
    if (!m_engine->submitGuess(m_guessText))
        return;
    m_focus.reset();
    emit changed();
}

void IntruGameModel::showError(const QString &message)
{
    m_clueError = message;
    ++m_errorShake;
    emit changed();
}

void IntruGameModel::setConfirmQuit(bool on)
{
    if (m_confirmQuit == on)
        return;
    m_confirmQuit = on;
    emit changed();
}

// Typing or pasting past the limit cuts; any edit clears the last refusal.
void IntruGameModel::setClueText(const QString &text)
{
    const QString kept = IntruScreenTexts::capped(text);
    if (kept == m_clueText) {
        // The cut text equals the one held, but the field on screen still shows the longer input;
        // the signal makes it read the kept text again.
        if (kept != text)
            emit changed();
        return;
    }
    m_clueText = kept;
    m_clueError.reset();
    emit changed();
}

void IntruGameModel::setGuessText(const QString &text)
{
    const QString kept = IntruScreenTexts::capped(text);
    if (kept == m_guessText) {
        if (kept != text)
            emit changed();
        return;
    }
    m_guessText = kept;
    emit changed();
}

void IntruGameModel::setShowNotebook(bool on)
{
    if (m_showNotebook == on)
        return;
    m_showNotebook = on;
    emit changed();
}

void IntruGameModel::setShowRules(bool on)
{
    if (m_showRules == on)
        return;
    m_showRules = on;
    emit changed();
}

void IntruGameModel::setFocus(std::optional<Field> field)
{
    if (m_focus == field)
        return;
    m_focus = field;
    emit changed();
}

QString IntruGameModel::focusName() const
{
    if (!m_focus)
        return QString();
    return *m_focus == Field::clue ? QStringLiteral("clue") : QStringLiteral("guess");
}

// Any name other than these two clears the focus, the empty one included.
void IntruGameModel::setFocusName(const QString &name)
{
    if (name == QLatin1String("clue"))
        setFocus(Field::clue);
    else if (name == QLatin1String("guess"))
        setFocus(Field::guess);
    else
        setFocus(std::nullopt);
}

// A size with no width or no height is ignored, so the layout keeps the last usable one.
void IntruGameModel::setTableSize(QSizeF size)
{
    if (m_tableSize == size || size.isEmpty())
        return;
    m_tableSize = size;
    emit changed();
}

IntruSeatLayout IntruGameModel::layout() const
{
    if (!m_engine)
        return {m_tableSize, 0, 0};
    return {m_tableSize, int(m_engine->seats().size()), m_engine->me()};
}

} // namespace velmorra
