/*
 * Tracks a press that reveals something only while it is held. Lifting, drifting too far and
 * reaching the time limit all end in `release`, which may run again without a second signal.
 */
#include "intru/IntruPeekPress.h"

#include <QLineF>

namespace velmorra {

namespace {
// Read only when an object is constructed, so `setDefaults` must run before QML creates one.
QPointer<Clock> s_pressClock;
QPointer<Haptics> s_pressHaptics;
} // namespace

IntruPeekPress::IntruPeekPress(QObject *parent) : IntruPeekPress(s_pressClock, s_pressHaptics, parent) {}

IntruPeekPress::IntruPeekPress(Clock *clock, Haptics *haptics, QObject *parent)
    : QObject(parent), m_clock(clock), m_haptics(haptics)
{
}

void IntruPeekPress::setDefaults(Clock *clock, Haptics *haptics)
{
    s_pressClock = clock;
    s_pressHaptics = haptics;
}

void IntruPeekPress::setMaxDistance(qreal distance)
{
    if (distance == m_maxDistance)
        return;
    m_maxDistance = distance;
    emit maxDistanceChanged();
}

void IntruPeekPress::press(QPointF at)
{
    // A second press during a peek keeps the first landing point and time limit.
    if (m_peeking)
        return;
    m_landed = at;
    if (m_haptics)
        m_haptics->selection();
    if (m_clock)
        m_limit = m_clock->after(longestHoldMs, [this] { release(); }, this);
    setPeeking(true);
}

void IntruPeekPress::move(QPointF to)
{
    // Measured from the landing point, so slow drift adds up.
    if (m_peeking && QLineF(m_landed, to).length() > m_maxDistance)
        release();
}

void IntruPeekPress::release()
{
    // Otherwise an old limit could cut a later press short.
    m_limit.cancel();
    setPeeking(false);
}

void IntruPeekPress::setPeeking(bool peeking)
{
    if (peeking == m_peeking)
        return;
    m_peeking = peeking;
    emit peekingChanged();
}

} // namespace velmorra
