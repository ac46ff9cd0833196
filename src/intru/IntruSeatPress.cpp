/*
 * Runs one touch at a time: press starts the hold timer, and whichever of timer, release or cancel
 * comes first clears the seat, so at most one callback fires.
 */
#include "intru/IntruSeatPress.h"

#include <QLineF>

#include <utility>

namespace velmorra {

IntruSeatPress::IntruSeatPress(const QObject *context, std::function<void(int)> tapped, std::function<void(int)> held)
    : m_context(context), m_tapped(std::move(tapped)), m_held(std::move(held))
{
}

void IntruSeatPress::press(Clock &clock, int seat, QPointF at)
{
    cancel();
    m_seat = seat;
    m_landed = at;
    m_hold = clock.after(holdMs, [this] {
        // Cleared before the callback, so the finger lifting afterwards is not reported as a tap.
        const int seat = *m_seat;
        m_seat.reset();
        m_held(seat);
    }, m_context);
}

void IntruSeatPress::move(QPointF to)
{
    if (m_seat && QLineF(m_landed, to).length() > maxTravel)
        cancel();
}

void IntruSeatPress::release()
{
    if (!m_seat)
        return;
    const int seat = *m_seat;
    cancel();
    m_tapped(seat);
}

void IntruSeatPress::cancel()
{
    m_hold.cancel();
    m_seat.reset();
}

} // namespace velmorra
