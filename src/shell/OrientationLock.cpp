/*
 * Rotates the screen while a veil hides it. The veil goes up, the lock changes and asks the
 * platform to rotate, and the coroutine polls until the wanted side is reported or time runs out.
 * Then it runs the caller's swap and lifts the veil.
 */
#include "shell/OrientationLock.h"

#include "core/Clock.h"
#include "shell/OrientationVeil.h"

#include <QPointer>

namespace velmorra {

OrientationLock::OrientationLock(Clock &clock, OrientationVeil &veil, OrientationPlatform *platform, QObject *parent)
    : QObject(parent), m_clock(clock), m_veil(veil), m_platform(platform)
{
}

void OrientationLock::lock(int mask, int rotateTo)
{
    if (m_mask == mask)
        return;
    m_mask = mask;
    emit maskChanged();
    // Either landscape bit will do: landscapeRight gives 4 & 6 = 4, portrait gives 1 & 6 = 0.
    if (m_platform)
        m_platform->requestRotation((rotateTo & landscape) != 0);
}

QCoro::Task<> OrientationLock::turn(bool toLandscape, std::function<void()> whenTurned)
{
    QPointer<OrientationLock> self(this);
    m_veil.setCovered(true);
    co_await m_clock.sleep(coverMs);
    if (!self)
        co_return;
    if (toLandscape)
        lock(landscape, landscapeRight);
    else
        lock(portrait, portrait);
    // Measured on the monotonic clock, so a change of the wall clock cannot
    // stretch or cut the wait.
    const auto deadline = m_clock.elapsed() + deadlineMs;
    while (m_clock.elapsed() < deadline) {
        // Without a platform this reads as portrait: a turn to landscape then waits out the
        // deadline, and the swap still runs.
        const bool landscapeNow = m_platform && m_platform->isLandscape();
        if (landscapeNow == toLandscape)
            break;
        co_await m_clock.sleep(pollMs);
        if (!self)
            co_return;
    }
    co_await m_clock.sleep(settleMs);
    if (!self)
        co_return;
    whenTurned();
    co_await m_clock.sleep(uncoverMs);
    if (!self)
        co_return;
    m_veil.setCovered(false);
}

} // namespace velmorra
