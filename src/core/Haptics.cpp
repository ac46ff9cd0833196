/*
 * Plays haptic patterns and single feedback kinds through a driver supplied from outside. A
 * pattern passes the settings switch, then goes out as timed taps if the driver has an engine, or
 * as one feedback kind chosen for that pattern if it has none. The string-based calls map their
 * text to a feedback kind and share the same switch through feedback.
 */
#include "core/Haptics.h"

#include "core/SettingKey.h"

#include <QHash>

namespace velmorra {

// Both references are kept, not copied: the defaults and the driver must outlive this object.
Haptics::Haptics(const Defaults &defaults, HapticsDriver &driver, QObject *parent)
    : QObject(parent), m_defaults(defaults), m_driver(driver)
{
}

QList<HapticTap> Haptics::taps(Pattern pattern)
{
    // Each row is time, intensity, sharpness and optional duration. A tap and a continuous event
    // may share a start: penalty taps at 0.14 and also begins a 0.22 long event there, which ends
    // at 0.36.
    switch (pattern) {
    case Pattern::oneCall:
        return {{0, 0.35f, 0.30f, {}}, {0.09, 0.50f, 0.40f, {}}, {0.17, 0.70f, 0.55f, {}},
                {0.24, 0.95f, 0.70f, {}}, {0.34, 1.00f, 0.25f, 0.28}};
    case Pattern::tick:
        return {{0, 0.55f, 0.90f, {}}, {0.05, 0.30f, 0.20f, {}}};
    case Pattern::penalty:
        return {{0, 1.00f, 0.15f, {}}, {0.14, 0.80f, 0.10f, {}}, {0.14, 0.50f, 0.10f, 0.22}};
    case Pattern::strike:
        return {{0, 0.90f, 0.95f, {}}, {0.10, 1.00f, 0.95f, {}}, {0.10, 0.40f, 0.30f, 0.18}};
    case Pattern::nudge:
        return {{0, 0.40f, 0.60f, {}}, {0.10, 0.25f, 0.50f, {}}};
    case Pattern::victory:
        return {{0, 0.30f, 0.40f, {}}, {0.10, 0.45f, 0.50f, {}}, {0.20, 0.60f, 0.60f, {}},
                {0.30, 0.80f, 0.70f, {}}, {0.42, 1.00f, 0.80f, {}}, {0.42, 0.60f, 0.20f, 0.50}};
    case Pattern::defeat:
        return {{0, 0.80f, 0.20f, {}}, {0.18, 0.55f, 0.15f, {}}, {0.40, 0.30f, 0.10f, {}}};
    }
    // Reached only by a value outside the enum. With no default case, a compiler can warn when a
    // new pattern lacks its taps.
    return {};
}

Feedback Haptics::fallback(Pattern pattern)
{
    switch (pattern) {
    case Pattern::oneCall:
    case Pattern::victory:
        return Feedback::notificationSuccess;
    case Pattern::tick:
        return Feedback::impactLight;
    case Pattern::penalty:
    case Pattern::defeat:
        return Feedback::notificationWarning;
    case Pattern::strike:
        return Feedback::impactRigid;
    case Pattern::nudge:
        return Feedback::impactSoft;
    }
    return Feedback::impactMedium;
}

bool Haptics::enabled() const
{
    return SettingKey::isOn(m_defaults, SettingKey::haptics);
}

void Haptics::play(Pattern pattern)
{
    if (!enabled())
        return;
    if (!m_driver.hasEngine()) {
        m_driver.playFeedback(fallback(pattern));
        return;
    }
    // An engine that fails to play gets the same medium impact for every pattern; fallback serves
    // only the case without an engine.
    if (!m_driver.playTaps(taps(pattern)))
        m_driver.playFeedback(Feedback::impactMedium);
}

void Haptics::feedback(Feedback kind)
{
    if (enabled())
        m_driver.playFeedback(kind);
}

void Haptics::impact(const QString &style)
{
    static const QHash<QString, Feedback> styles{
        {QStringLiteral("light"), Feedback::impactLight},   {QStringLiteral("medium"), Feedback::impactMedium},
        {QStringLiteral("heavy"), Feedback::impactHeavy},   {QStringLiteral("rigid"), Feedback::impactRigid},
        {QStringLiteral("soft"), Feedback::impactSoft}};
    // The lookup is case-sensitive, and an unknown style plays as medium: "Heavy" gives
    // impactMedium, "heavy" gives impactHeavy.
    feedback(styles.value(style, Feedback::impactMedium));
}

void Haptics::notification(const QString &kind)
{
    static const QHash<QString, Feedback> kinds{{QStringLiteral("success"), Feedback::notificationSuccess},
                                                {QStringLiteral("warning"), Feedback::notificationWarning},
                                                {QStringLiteral("error"), Feedback::notificationError}};
    feedback(kinds.value(kind, Feedback::notificationSuccess));
}

} // namespace velmorra
