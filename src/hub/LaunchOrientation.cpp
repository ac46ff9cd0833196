/*
 * Wraps the orientation lock in two callables that hold it weakly, so copies can be kept and
 * called after the lock is destroyed.
 */
#include "hub/LaunchOrientation.h"

#include "shell/OrientationLock.h"

#include <QPointer>

namespace velmorra {

namespace {

// The parameters are taken by value so that the coroutine frame owns them while it is suspended.
QCoro::Task<> turnWith(QPointer<OrientationLock> lock, bool toLandscape, std::function<void()> whenTurned)
{
    if (lock)
        co_await lock->turn(toLandscape, std::move(whenTurned));
}

} // namespace

LaunchOrientation LaunchOrientation::of(OrientationLock *lock)
{
    QPointer<OrientationLock> weak(lock);
    return {[weak](bool toLandscape, std::function<void()> whenTurned) {
                return turnWith(weak, toLandscape, std::move(whenTurned));
            },
            [weak] {
                if (weak)
                    weak->lock(OrientationLock::portrait, OrientationLock::portrait);
            }};
}

} // namespace velmorra
