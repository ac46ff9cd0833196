/*
 * Moves a page index forward on a single pending wait. The property setters return early on an
 * unchanged value and otherwise lead to restart(), which cancels the wait and arms a new one only
 * when nothing holds the carousel. When the wait fires it calls setCurrent(), which restarts it,
 * so the advance keeps itself going.
 */
#include "hub/CarouselTimer.h"

#include "hub/HubContext.h"

#include <algorithm>

namespace velmorra {

CarouselTimer::CarouselTimer(Clock *clock, QObject *parent) : QObject(parent), m_clock(clock) {}

CarouselTimer::CarouselTimer(QObject *parent) : QObject(parent)
{
    HubContext *context = HubContext::current();
    if (!context)
        return;
    m_clock = context->clock;
    m_reduceMotion = context->reduceMotion();
    connect(context, &HubContext::reduceMotionChanged, this,
            [this, context] { setReduceMotion(context->reduceMotion()); });
}

void CarouselTimer::setClock(Clock *clock)
{
    m_clock = clock;
    restart();
}

void CarouselTimer::setCurrent(int index)
{
    // The inner max keeps the upper bound at 0 when there are no cards, since std::clamp needs low
    // <= high.
    index = std::clamp(index, 0, std::max(m_count - 1, 0));
    if (index == m_current)
        return;
    m_current = index;
    emit currentChanged();
    restart();
}

void CarouselTimer::setCount(int count)
{
    count = std::max(count, 0);
    if (count == m_count)
        return;
    m_count = count;
    emit countChanged();
    // Going from four cards to three on index 3 gives 3 > 2, so setCurrent(2) restarts the wait.
    // Otherwise a running wait goes on undisturbed while at least two cards remain.
    if (m_current > std::max(m_count - 1, 0))
        setCurrent(m_count - 1);
    else if (m_count < 2 || !m_wait.isActive())
        restart();
}

void CarouselTimer::setOnScreen(bool on)
{
    if (on == m_onScreen)
        return;
    m_onScreen = on;
    emit onScreenChanged();
    restart();
}

void CarouselTimer::setHovered(bool on)
{
    if (on == m_hovered)
        return;
    m_hovered = on;
    emit hoveredChanged();
    restart();
}

void CarouselTimer::setFocused(bool on)
{
    if (on == m_focused)
        return;
    m_focused = on;
    emit focusedChanged();
    restart();
}

void CarouselTimer::setReduceMotion(bool on)
{
    if (on == m_reduceMotion)
        return;
    m_reduceMotion = on;
    emit reduceMotionChanged();
    restart();
}

void CarouselTimer::restart()
{
    m_wait.cancel();
    if (!m_clock || !m_onScreen || m_hovered || m_focused || m_reduceMotion || m_count < 2)
        return;
    // With three cards, index 2 gives (2 + 1) % 3 = 0. The next wait is already armed when
    // advanced() is emitted.
    m_wait = m_clock->after(advanceMs, [this] {
        setCurrent((m_current + 1) % m_count);
        emit advanced();
    }, this);
}

} // namespace velmorra
