/*
 * Drives the countdown as one coroutine on the injected clock, publishing each step through
 * property signals. start() launches run() once; run() steps the count, then either shows the
 * engine screen directly or turns the window first. The coroutine can outlive the object, so it
 * checks a guarded pointer after each sleep before touching members.
 */
#include "hub/LaunchCountdown.h"

#include "core/Clock.h"
#include "core/Haptics.h"
#include "hub/HubContext.h"
#include "shell/ShellContext.h"

#include <algorithm>

namespace velmorra {

LaunchCountdown::LaunchCountdown(QObject *parent)
    : LaunchCountdown(HubContext::current() ? HubContext::current()->clock : nullptr,
                      ShellContext::current() ? ShellContext::current()->haptics : nullptr,
                      LaunchOrientation::of(ShellContext::current() ? ShellContext::current()->orientation : nullptr),
                      engineTable(), parent)
{
}

LaunchCountdown::LaunchCountdown(Clock *clock, Haptics *haptics, LaunchOrientation orientation, EngineTable table,
                                 QObject *parent)
    : QObject(parent), m_clock(clock), m_haptics(haptics), m_orientation(std::move(orientation)), m_table(std::move(table))
{
}

void LaunchCountdown::setConfig(const MatchConfig &config)
{
    if (config == m_config)
        return;
    m_config = config;
    emit configChanged();
}

int LaunchCountdown::titleSize() const
{
    return m_config.game.title.size() > 8 ? 26 : 32;
}

int LaunchCountdown::columns() const
{
    // No players still gives 1 column, and 7 players give 5.
    return std::clamp(int(m_config.players.size()), 1, maxColumns);
}

void LaunchCountdown::start()
{
    if (m_started || !m_clock)
        return;
    m_started = true;
    run();
}

void LaunchCountdown::setCount(int count)
{
    // The count starts at 3, so the first step emits no countChanged, but its haptic below still
    // plays.
    if (count != m_count) {
        m_count = count;
        emit countChanged();
    }
    if (m_haptics)
        m_haptics->feedback(count > 0 ? Feedback::impactLight : Feedback::notificationSuccess);
}

void LaunchCountdown::play()
{
    m_playing = true;
    emit playingChanged();
}

QCoro::Task<> LaunchCountdown::run()
{
    // Both locals live in the coroutine frame, so resuming after a sleep needs no member until
    // self has been checked.
    QPointer self(this);
    Clock *clock = m_clock;
    m_pulse = true;
    emit pulseChanged();
    m_globeShown = true;
    emit globeShownChanged();
    co_await clock->sleep(firstCountMs);
    // The counts 3, 2, 1 and 0 fall at 700, 1550, 2400 and 3250 ms; the last hold ends at 3950 ms.
    for (int n = 3; n >= 0; --n) {
        if (!self)
            co_return;
        setCount(n);
        co_await clock->sleep(n > 0 ? stepMs : goHoldMs);
    }
    // The object may have gone during the final hold, after the loop's last check.
    if (!self)
        co_return;
    if (!choice().turnsToLandscape || !m_orientation.turn) {
        play();
        co_return;
    }
    // The swap happens under the veil. A launch that left the screen during
    // the turn has no table to show: the window goes back to portrait.
    // Named, not a temporary of the co_await expression: g++ 12 mishandles
    // the captures of such temporaries.
    const std::function<void()> lockPortrait = m_orientation.lockPortrait;
    const std::function<void()> whenTurned = [self, lockPortrait] {
        if (self)
            self->play();
        else if (lockPortrait)
            lockPortrait();
    };
    // Copied into the frame because m_orientation dies with the object, while the turn's callable
    // must last through the await.
    const auto turn = m_orientation.turn;
    co_await turn(true, whenTurned);
}

} // namespace velmorra
