#pragma once

#include "core/Clock.h"

#include <QPointF>

#include <functional>
#include <optional>

namespace velmorra {

// Tells a tap on a seat from a long press, on the Clock: a finger held for
// `holdMs` without travelling more than `maxTravel` points is a long press,
// reported as soon as the time is up; lifted before then it is a tap;
// travelling further, or a touch taken away, is neither. On the Clock, a
// test decides how long the finger stays down, whatever the machine's load.
class IntruSeatPress {
public:
    static constexpr qint64 holdMs = 500;
    static constexpr qreal maxTravel = 10;

    // `context` outlives the callbacks: the hold's step never runs after it.
    IntruSeatPress(const QObject *context, std::function<void(int)> tapped, std::function<void(int)> held);

    void press(Clock &clock, int seat, QPointF at);
    void move(QPointF to);
    void release();
    void cancel();

private:
    const QObject *m_context;
    std::function<void(int)> m_tapped;
    std::function<void(int)> m_held;
    std::optional<int> m_seat; // the seat under a finger that may still tap
    QPointF m_landed;
    TimerHandle m_hold;
};

} // namespace velmorra
