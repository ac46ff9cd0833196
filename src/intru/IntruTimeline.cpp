/*
 * Switches named flags on after set delays and tells listeners, with an optional haptic for each.
 * start() queues each step on the clock once, and fire() later records the flag in m_on, which
 * flags() and isOn() read.
 */
#include "intru/IntruTimeline.h"

namespace velmorra {

QList<IntruTimeline::Step> IntruTimeline::slap()
{
    return {{450, QStringLiteral("landed"), std::nullopt}, {700, QStringLiteral("fading"), std::nullopt}};
}

QList<IntruTimeline::Step> IntruTimeline::roleReveal(IntruRole role)
{
    const auto feel = role == IntruRole::civil ? Feedback::notificationWarning : Feedback::notificationSuccess;
    return {{1100, QStringLiteral("turned"), feel}};
}

QList<IntruTimeline::Step> IntruTimeline::elimination()
{
    return {{250, QStringLiteral("stamped"), std::nullopt}, {1800, QStringLiteral("told"), std::nullopt}};
}

IntruTimeline::IntruTimeline(QObject *parent) : QObject(parent) {}

IntruTimeline::IntruTimeline(Clock *clock, Haptics *haptics, QList<Step> steps, QObject *parent)
    : QObject(parent), m_clock(clock), m_haptics(haptics), m_steps(std::move(steps))
{
}

void IntruTimeline::setCollaborators(Clock *clock, Haptics *haptics)
{
    m_clock = clock;
    m_haptics = haptics;
}

QStringList IntruTimeline::flags() const
{
    QStringList flags;
    // m_on has no order, so the steps are walked instead; a flag used by two steps is listed once.
    for (const auto &step : m_steps)
        if (m_on.contains(step.flag) && !flags.contains(step.flag))
            flags.append(step.flag);
    return flags;
}

void IntruTimeline::start()
{
    // Without a clock m_started stays false, so a later start() can still work.
    if (m_started || !m_clock)
        return;
    m_started = true;
    for (const auto &step : m_steps)
        m_clock->after(step.atMs, [this, step] { fire(step); }, this);
}

void IntruTimeline::fire(const Step &step)
{
    if (m_on.contains(step.flag))
        return;
    // Recorded before the signals, so a slot asking isOn() already sees the flag.
    m_on.insert(step.flag);
    // Haptics obeys the "settings.haptics" switch itself.
    if (step.haptic && m_haptics)
        m_haptics->feedback(*step.haptic);
    emit switched(step.flag);
    emit flagsChanged();
}

} // namespace velmorra
