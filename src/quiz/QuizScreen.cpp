/*
 * Connects one QuizEngine to the QML quiz screen. setConfig() creates the engine and wires its
 * signals, appear() starts the match and disappear() stops it, so the configuration must come
 * first, and an online match also needs its store before appear(). Engine changes refresh the seat
 * and ranking models, while the text and result getters are worked out on demand by
 * QuizScreenRules. When the engine finishes, an offline match is recorded in the store, and an
 * online one takes the XP the server sent.
 */
#include "quiz/QuizScreen.h"

#include "core/Haptics.h"
#include "games/GamesStore.h"
#include "quiz/QuizContext.h"

namespace velmorra {

using namespace QuizScreenRules;

// The constructor QML uses. If no context is current, setConfig() does nothing and the screen
// stays without an engine.
QuizScreen::QuizScreen(QObject *parent) : QuizScreen(QuizContext::current(), parent) {}

QuizScreen::QuizScreen(QuizContext *context, QObject *parent)
    : QObject(parent), m_context(context), m_seats(this), m_ranking(this)
{
}

QuizScreen::~QuizScreen()
{
    // The engine is a child object, deleted only later by the QObject destructor, so it can still
    // be used here to remove the listener and stop the timers.
    disappear();
}

void QuizScreen::setConfig(const MatchConfig &config)
{
    // Only the first configuration counts; a screen keeps its engine for life.
    if (m_engine || !m_context)
        return;
    m_config = config;
    m_engine = new QuizEngine(config, m_context->clock, m_context->haptics, m_context->draw, m_context->random, this);
    // The starting value for watchCountdown(), which reacts only when the shown second differs
    // from this one.
    m_shownSecond = shownSecond(m_engine->remaining());

    connect(m_engine, &QuizEngine::phaseChanged, this, [this] {
        // Recorded first, so that whoever handles feedbackChanged already finds the earned XP.
        recordIfFinished();
        emit feedbackChanged();
    });
    connect(m_engine, &QuizEngine::questionChanged, this, &QuizScreen::counterChanged);
    connect(m_engine, &QuizEngine::roundsPerMatchChanged, this, &QuizScreen::counterChanged);
    for (auto changed : {&QuizEngine::questionChanged, &QuizEngine::selectedChanged, &QuizEngine::playersChanged,
                         &QuizEngine::outcomeChanged})
        connect(m_engine, changed, this, &QuizScreen::feedbackChanged);
    for (auto changed : {&QuizEngine::playersChanged, &QuizEngine::outcomeChanged,
                         &QuizEngine::roundsPerMatchChanged})
        connect(m_engine, changed, this, &QuizScreen::resultChanged);
    connect(m_engine, &QuizEngine::remainingChanged, this, &QuizScreen::watchCountdown);
    connect(m_engine, &QuizEngine::playersChanged, this, &QuizScreen::updateSeats);
    connect(m_engine, &QuizEngine::phaseChanged, this, &QuizScreen::updateSeats);
    // The engine was set up before these connections existed, so the models are filled and the
    // signals sent once by hand.
    updateSeats();
    emit engineChanged();
    emit counterChanged();
    emit feedbackChanged();
    emit resultChanged();
}

void QuizScreen::setStore(GamesStore *store)
{
    if (m_store == store)
        return;
    m_store = store;
    emit storeChanged();
}

QObject *QuizScreen::storeObject() const
{
    return m_store.data();
}

void QuizScreen::setStoreObject(QObject *store)
{
    // An object of another type casts to null and so clears the store.
    setStore(qobject_cast<GamesStore *>(store));
}

bool QuizScreen::showsRematch() const
{
    return QuizScreenRules::showsRematch(isOnline(), m_config.kind);
}

void QuizScreen::appear()
{
    if (!m_engine)
        return;
    if (m_engine->isOnline() && m_store) {
        m_engine->setSend(m_context ? m_context->send : QuizEngine::Send());
        // Weak on both sides: a frame that arrives after the screen or the
        // store has gone does nothing.
        QPointer<QuizEngine> engine(m_engine);
        QPointer<GamesStore> store(m_store);
        m_listening = true;
        m_store->addMatchListener(*m_engine->matchID(), [engine, store](const QByteArray &frame) {
            if (engine)
                engine->apply(frame, store ? store->myID() : QString());
        });
    }
    // Has an effect offline only: start() returns at once for an online engine, which moves on
    // through the frames its listener receives.
    m_engine->start();
}

// May run more than once, as the destructor calls it again. m_listening makes sure that only a
// listener added by this screen is removed.
void QuizScreen::disappear()
{
    if (!m_engine)
        return;
    if (m_listening && m_store)
        m_store->removeMatchListener(*m_engine->matchID());
    m_listening = false;
    m_engine->stop();
}

void QuizScreen::recordIfFinished()
{
    // Once m_earned holds a value the match is not recorded again, until rematch() clears it.
    if (m_engine->phase() != Phase::finished || m_earned)
        return;
    const auto me = m_engine->you();
    if (!me)
        return;
    if (m_engine->isOnline()) {
        // May be empty when the server sent no XP for this player; applyFinished() has stored it
        // before changing the phase.
        setEarned(m_engine->serverXP());
        if (m_store)
            m_store->syncProgress();
        return;
    }
    // Without a store an offline result is not recorded and the earned XP stays empty.
    if (!m_store)
        return;
    MatchOutcome outcome;
    outcome.game = m_config.game;
    outcome.rank = m_engine->yourRank();
    outcome.players = int(m_engine->players().size());
    outcome.score = int(me->score);
    outcome.correct = m_engine->correctCount();
    outcome.kind = m_config.kind;
    setEarned(m_store->record(outcome));
}

void QuizScreen::updateSeats()
{
    m_seats.update(m_engine->players(), m_engine->phase());
    m_ranking.update(m_engine->players());
}

void QuizScreen::rematch()
{
    if (!m_engine)
        return;
    // Must be cleared before the new run, or recordIfFinished() would take its end for one already
    // recorded.
    setEarned(std::nullopt);
    if (!m_engine->isOnline()) {
        // start() ignores a run still under way, so the old one is stopped first.
        m_engine->stop();
        m_engine->start();
        return;
    }
    // Scheduled on the store, which outlives this screen: leaving closes it.
    if (m_store && m_context) {
        const QPointer<GamesStore> store(m_store);
        const GameMode game = m_config.game;
        m_context->clock.after(matchmakingDelayMs, [store, game] {
            if (store)
                store->setSheet(GamesSheet::matchmaking(game));
        }, store.data());
    }
    emit leave();
}

// One light tap as the shown second becomes 3, 2 and 1 of an open question
// the player has not answered yet.
void QuizScreen::watchCountdown()
{
    const int second = shownSecond(m_engine->remaining());
    // The remaining time changes on every tick, but the shown second only now and then; this keeps
    // it to one tap per second.
    if (second == m_shownSecond)
        return;
    m_shownSecond = second;
    if (second >= 1 && second <= 3 && m_engine->phase() == Phase::asking && !m_engine->selected() && m_context)
        m_context->haptics.feedback(velmorra::Feedback::impactLight);
}

// Comparing optionals keeps an earned 0 distinct from nothing earned, so going from one to the
// other is still signalled.
void QuizScreen::setEarned(std::optional<int> xp)
{
    if (m_earned == xp)
        return;
    m_earned = xp;
    emit earnedChanged();
}

QString QuizScreen::counter() const
{
    return m_engine ? QuizScreenRules::counter(m_engine->index(), m_engine->roundsPerMatch()) : QString();
}

QuizScreenRules::Feedback QuizScreen::feedback() const
{
    if (!m_engine)
        return QuizScreenRules::Feedback::noLine;
    return QuizScreenRules::feedback(m_engine->isOnline(), m_engine->question().has_value(), m_engine->phase(),
                                     m_engine->selected(), m_engine->you());
}

QString QuizScreen::gainPill() const
{
    // The gain can be missing for three reasons: no engine, no seat for the local player, or a
    // question still open. All of them reach the rule as an empty optional.
    const auto me = m_engine ? m_engine->you() : std::nullopt;
    return QuizScreenRules::gainPill(me ? me->gain : std::nullopt);
}

QString QuizScreen::streakLabel() const
{
    return m_engine ? QuizScreenRules::streakLabel(m_engine->streak()) : QString();
}

QString QuizScreen::bonusLine() const
{
    const auto me = m_engine ? m_engine->you() : std::nullopt;
    return QuizScreenRules::bonusLine(me ? me->gain : std::nullopt);
}

QString QuizScreen::resultTitle() const
{
    // The second argument tells the rule whether the local player has a seat, so the rank is not
    // judged on its own.
    return m_engine ? QuizScreenRules::resultTitle(m_engine->yourRank(), m_engine->you().has_value()) : QString();
}

bool QuizScreen::victory() const
{
    return m_engine && resultIsVictory(m_engine->yourRank(), m_engine->you().has_value());
}

QString QuizScreen::resultSummary() const
{
    return m_engine ? QuizScreenRules::resultSummary(m_engine->correctCount(), m_engine->roundsPerMatch()) : QString();
}

} // namespace velmorra
