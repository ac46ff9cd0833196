/*
 * Runs one card table for the view: it builds the engine from the match settings, turns the
 * engine's signals into view state and notifications, and carries out reactions, leaving, rematch
 * and the report of the result. build() has to run before appear() can do anything; from then on,
 * engine changes reach the handlers connected there, which update the state and tell the view to
 * re-read. appear() and disappear() pair up the lock service, the store's frame listener and the
 * engine's start and stop. Delayed steps go through the clock service.
 */
#include "uno/UnoGameModel.h"

#include "core/Haptics.h"
#include "games/GamesStore.h"

#include <utility>

namespace velmorra {

// Members are initialised in declaration order, so m_services is filled before its clock is
// dereferenced for m_cards. The engine is not created until componentComplete(), so code that can
// run earlier has to allow for a null m_engine.
UnoGameModel::UnoGameModel(QObject *parent)
    : QObject(parent),
      m_services(UnoTableServices::current() ? *UnoTableServices::current() : UnoTableServices()),
      m_cards(new UnoCardLayerModel(*m_services.clock, this))
{
}

UnoGameModel::UnoGameModel(const MatchConfig &config, GamesStore *store, const UnoTableServices &services,
                           QRandomGenerator *random, QObject *parent)
    : QObject(parent), m_config(config), m_store(store), m_services(services),
      m_cards(new UnoCardLayerModel(*m_services.clock, this))
{
    build(random);
}

UnoGameModel::~UnoGameModel() = default;

void UnoGameModel::componentComplete()
{
    // Seed 0 stands for no fixed seed: m_random stays empty and the engine receives a null
    // generator.
    if (m_seed != 0)
        m_random = std::make_unique<QRandomGenerator>(m_seed);
    build(m_random.get());
}

void UnoGameModel::setConfig(const MatchConfig &config)
{
    // The engine takes the config when it is built, so later writes are ignored rather than
    // leaving the two out of step.
    if (m_engine || m_config == config)
        return;
    m_config = config;
    emit configChanged();
}

void UnoGameModel::setStore(GamesStore *store)
{
    if (m_store == store)
        return;
    m_store = store;
    emit configChanged();
}

void UnoGameModel::setSeed(quint32 seed)
{
    if (m_engine || m_seed == seed)
        return;
    m_seed = seed;
    emit configChanged();
}

void UnoGameModel::build(QRandomGenerator *random)
{
    m_engine = std::make_unique<UnoEngine>(m_config, *m_services.clock, *m_services.haptics, random);
    auto *e = m_engine.get();
    // This is the baseline that phaseChanged() and reactionsChanged() compare against, so the
    // state at the start does not count as a change.
    m_phase = e->phase();
    m_reactions = e->reactions();
    connect(e, &UnoEngine::phaseChanged, this, &UnoGameModel::phaseChanged);
    connect(e, &UnoEngine::seatsChanged, this, &UnoGameModel::cardsMoved);
    connect(e, &UnoEngine::penaltyFxChanged, this, &UnoGameModel::penaltyChanged);
    connect(e, &UnoEngine::reactionsChanged, this, &UnoGameModel::reactionsChanged);
    // The turn clock ticks ten times a second: its tick updates the clock
    // ring alone instead of the whole table.
    connect(e, &UnoEngine::turnRemainingChanged, this, [this] {
        m_clockTick = true;
        emit clockChanged();
    });
    connect(e, &UnoEngine::changed, this, [this] {
        // exchange clears the flag as it reads it, so one tick skips one change and the next
        // change refreshes the table again.
        if (std::exchange(m_clockTick, false))
            return;
        refresh();
    });
    emit engineChanged();
    refresh();
}

void UnoGameModel::refresh()
{
    if (!m_engine)
        return;
    // The cards are synced before changed() goes out, so a view that re-reads on the signal finds
    // the card layer up to date.
    m_cards->sync(*m_engine, metrics(), m_throw ? std::optional(m_throw->card.id) : std::nullopt, flight());
    emit changed();
    // The clock ring also follows the turn: it empties once my turn has passed.
    emit clockChanged();
}

UnoTableMetrics UnoGameModel::metrics() const
{
    return {m_tableSize, m_engine ? int(m_engine->seats().size()) : 1};
}

void UnoGameModel::setTableSize(QSizeF size)
{
    // A size without width or height is dropped, so the geometry keeps the last usable one, at
    // first 852 by 393.
    if (m_tableSize == size || size.isEmpty())
        return;
    m_tableSize = size;
    refresh();
}

void UnoGameModel::appear()
{
    if (m_shown || !m_engine)
        return;
    m_shown = true;
    if (m_services.lock)
        m_services.lock(true);
    // The sending hook and the listener are in place before start(), so frames can travel both
    // ways from the engine's first step. The listener holds a guarded pointer because the store
    // may outlive the engine.
    if (const auto id = m_engine->matchID()) {
        m_engine->send = m_services.send;
        if (m_store) {
            QPointer<UnoEngine> weak(m_engine.get());
            m_store->addMatchListener(*id, [weak](const QByteArray &frame) {
                if (weak)
                    weak->apply(frame);
            });
        }
    }
    m_engine->start();
}

void UnoGameModel::disappear()
{
    if (!m_shown)
        return;
    m_shown = false;
    // m_shown is set only when an engine exists, so m_engine needs no check here. The listener is
    // removed before the engine stops.
    if (const auto id = m_engine->matchID(); id && m_store)
        m_store->removeMatchListener(*id);
    m_engine->stop();
    if (m_services.lock)
        m_services.lock(false);
}

void UnoGameModel::phaseChanged()
{
    const auto phase = m_engine->phase();
    if (phase == m_phase)
        return;
    m_phase = phase;
    if (phase == UnoEngine::playing) {
        introduceOriginals();
        return;
    }
    // The result is recorded before refresh(), so the earned value is there when the view re-reads
    // it.
    if (phase == UnoEngine::matchOver)
        record();
    m_showSpecials = false;
    refresh();
}

void UnoGameModel::penaltyChanged()
{
    if (const auto &fx = m_engine->penaltyFxState())
        shake(fx->seat, 100);
}

void UnoGameModel::reactionsChanged()
{
    // The former list is kept for comparison by id. A slap that stays listed through several
    // signals thus shakes its target once, 450 ms after it first appeared.
    const auto old = std::exchange(m_reactions, m_engine->reactions());
    for (const auto &r : m_reactions) {
        if (r.kind != QLatin1String("slap") || !r.to)
            continue;
        const bool known = std::any_of(old.begin(), old.end(), [&](const UnoSeatReaction &o) { return o.id == r.id; });
        if (!known)
            shake(*r.to, 450);
    }
}

void UnoGameModel::shake(int seat, qint64 delayMs)
{
    m_services.clock->after(delayMs, [this, seat] {
        ++m_shakes[seat];
        emit shakesChanged();
    }, this);
}

void UnoGameModel::introduceOriginals()
{
    if (!m_engine->hasOriginals() || m_introShown)
        return;
    // Set before the delay and not cleared afterwards, so the introduction runs once per model,
    // even across offline rematches. It opens 1000 ms after play begins and closes at 8000 ms; if
    // it was closed by hand, the last step merely clears the flag again.
    m_introShown = true;
    m_services.clock->after(introDelayMs, [this] {
        m_showIntro = true;
        emit changed();
        m_services.clock->after(introShownMs, [this] {
            m_showIntro = false;
            emit changed();
        }, this);
    }, this);
}

void UnoGameModel::closeIntro()
{
    m_showIntro = false;
    emit changed();
}

void UnoGameModel::record()
{
    // A filled m_earned marks the result as reported, and rematch() empties it so that the next
    // match counts. Offline the store returns the value; online it comes from the engine and the
    // store is only asked to sync.
    if (m_earned)
        return;
    if (!m_engine->isOnline()) {
        if (!m_store)
            return;
        const auto &seats = m_engine->seats();
        MatchOutcome outcome;
        outcome.game = m_config.game;
        outcome.rank = m_engine->myRank();
        outcome.players = int(seats.size());
        outcome.score = seats.isEmpty() ? 0 : seats.first().score;
        outcome.correct = seats.isEmpty() ? 0 : seats.first().roundsWon;
        outcome.kind = m_config.kind;
        m_earned = m_store->record(outcome);
        return;
    }
    m_earned = m_engine->serverXP();
    if (m_store)
        m_store->syncProgress();
}

void UnoGameModel::exit()
{
    leave({});
}

void UnoGameModel::leave(std::function<void()> then)
{
    if (m_leaving)
        return;
    m_leaving = true;
    m_confirmQuit = false;
    m_engine->leave();
    emit changed();
    // The turn service may call done after the model is gone, hence the guarded pointer. then runs
    // even in that case, so it must not capture this.
    QPointer self(this);
    auto done = [self, then] {
        if (self)
            emit self->quit();
        if (then)
            then();
    };
    if (m_services.turn)
        m_services.turn(false, done);
    else
        done();
}

void UnoGameModel::rematch()
{
    m_earned.reset();
    if (!m_engine->isOnline()) {
        m_engine->restart();
        refresh();
        return;
    }
    QPointer<GamesStore> store = m_store;
    Clock *clock = m_services.clock;
    const GameMode game = m_config.game;
    leave([store, clock, game] {
        if (store)
            clock->after(rematchSheetMs, [store, game] {
                if (store)
                    store->setSheet(GamesSheet::matchmaking(game));
            }, store);
    });
}

void UnoGameModel::openPicker(int seat)
{
    if (!isOnline())
        return;
    feedback(QString());
    m_pickerSeat = seat;
    emit changed();
}

void UnoGameModel::closePicker()
{
    m_pickerSeat.reset();
    emit changed();
}

void UnoGameModel::sendReaction(const QString &kind)
{
    if (!m_pickerSeat)
        return;
    // The gap counts from the last accepted reaction: after one at 5000 ms, a tap at 6299 is
    // dropped and one at 6300 passes. The initial minimum lets the first one through.
    const qint64 now = m_services.clock->elapsed();
    if (now < m_reactionReadyAt)
        return;
    m_reactionReadyAt = now + reactionGapMs;
    feedback(kind == QLatin1String("slap") ? QStringLiteral("medium") : QStringLiteral("light"));
    m_engine->sendReaction(kind, *m_pickerSeat);
    // Comes last because it empties m_pickerSeat, which the send above reads.
    closePicker();
}

// An empty style is the selection feedback; Haptics obeys the setting.
void UnoGameModel::feedback(const QString &style) const
{
    if (!m_services.haptics)
        return;
    if (style.isEmpty())
        m_services.haptics->selection();
    else
        m_services.haptics->impact(style);
}

void UnoGameModel::setShowSpecials(bool on)
{
    if (m_showSpecials == on)
        return;
    m_showSpecials = on;
    emit changed();
}

void UnoGameModel::openSpecials()
{
    feedback(QString());
    // Clearing the flag keeps an open introduction from returning once the specials are closed.
    m_showIntro = false;
    m_showSpecials = true;
    emit changed();
}

void UnoGameModel::setShowRules(bool on)
{
    if (m_showRules == on)
        return;
    m_showRules = on;
    emit changed();
}

void UnoGameModel::setConfirmQuit(bool on)
{
    if (m_confirmQuit == on)
        return;
    m_confirmQuit = on;
    emit changed();
}

} // namespace velmorra
