/*
 * Plays a timed two-step reveal with haptics, driven by property changes. Setting the key or the
 * activity stores and announces the value first, then starts or ends a run through maybeStart()
 * and finishNow(). The timers and an early end both go through advanceTo(), so a run plays a step
 * once. m_started stays set after the last step until finishNow() clears it, and m_ranKey keeps a
 * key from running twice in a row.
 */
#include "uno/UnoRevealSequence.h"

#include "core/Haptics.h"
#include "uno/UnoTableServices.h"

namespace velmorra {

UnoRevealSequence::Timing UnoRevealSequence::timing(const QString &kind)
{
    if (kind == QLatin1String("duel"))
        return {900, 1850, QStringLiteral("heavy")};
    return {1000, 1950, QStringLiteral("medium")};
}

UnoRevealSequence::UnoRevealSequence(QObject *parent) : QObject(parent)
{
    // Without a current table the clock stays null and maybeStart() does nothing.
    if (auto *services = UnoTableServices::current()) {
        m_clock = services->clock;
        m_haptics = services->haptics;
    }
}

UnoRevealSequence::UnoRevealSequence(Clock &clock, Haptics &haptics, QObject *parent)
    : QObject(parent), m_clock(&clock), m_haptics(&haptics)
{
}

UnoRevealSequence::~UnoRevealSequence()
{
    // Only the haptics are left to play: nobody watches the steps any more.
    finishNow(false);
}

void UnoRevealSequence::componentComplete()
{
    start();
}

void UnoRevealSequence::start()
{
    m_complete = true;
    maybeStart();
}

void UnoRevealSequence::maybeStart()
{
    if (!m_clock || !m_complete || !m_active || m_key.isEmpty() || m_started || m_ranKey == m_key)
        return;
    m_ranKey = m_key;
    m_started = true;
    if (m_step != 0) {
        m_step = 0;
        emit stepChanged();
    }
    const auto t = timing(m_kind);
    // Both delays count from the start: a duel flips at 900 ms and reveals 950 ms later.
    m_flip = m_clock->after(t.flipMs, [this] { advanceTo(1); }, this);
    m_reveal = m_clock->after(t.revealMs, [this] { advanceTo(2); }, this);
}

void UnoRevealSequence::advanceTo(int step, bool notify)
{
    // Ending early at step 0 plays the impact, then the notification; at step 2 nothing is left to
    // play.
    while (m_step < step) {
        ++m_step;
        if (m_haptics) {
            if (m_step == 1)
                m_haptics->impact(timing(m_kind).impact);
            else
                m_haptics->notification(m_outcome);
        }
        if (notify)
            emit stepChanged();
    }
}

void UnoRevealSequence::finishNow(bool notify)
{
    if (!m_started)
        return;
    m_flip.cancel();
    m_reveal.cancel();
    m_started = false;
    advanceTo(2, notify);
}

void UnoRevealSequence::setKind(const QString &kind)
{
    if (m_kind == kind)
        return;
    m_kind = kind;
    emit kindChanged();
}

void UnoRevealSequence::setKey(const QString &key)
{
    if (m_key == key)
        return;
    m_key = key;
    emit keyChanged();
    // finishNow() clears m_started, without which maybeStart() would refuse the new key.
    finishNow();
    maybeStart();
}

void UnoRevealSequence::setOutcome(const QString &outcome)
{
    if (m_outcome == outcome)
        return;
    m_outcome = outcome;
    emit outcomeChanged();
}

void UnoRevealSequence::setActive(bool active)
{
    if (m_active == active)
        return;
    m_active = active;
    emit activeChanged();
    // Coming back with the same key does not replay it, as m_ranKey still matches.
    if (active)
        maybeStart();
    else
        finishNow();
}

} // namespace velmorra
