#pragma once

#include <qcoro/qcorotask.h>

#include <functional>

namespace velmorra {

class OrientationLock;

// What a match launch needs of the orientation lock: the turn behind the
// veil, and the way back to portrait. Copied into the turn's callback, so
// it outlives the launch that started it.
struct LaunchOrientation {
    std::function<QCoro::Task<>(bool toLandscape, std::function<void()> whenTurned)> turn;
    std::function<void()> lockPortrait;

    // Over the app's lock; does nothing once the lock is gone.
    static LaunchOrientation of(OrientationLock *lock);
};

} // namespace velmorra
