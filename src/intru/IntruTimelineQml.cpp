/*
 * Picks the steps of a timeline from two text properties, so QML can set them in either order
 * before calling start().
 */
#include "intru/IntruTimelineQml.h"

namespace velmorra {

namespace {
QPointer<Clock> s_clock;
QPointer<Haptics> s_haptics;
} // namespace

IntruTimelineQml::IntruTimelineQml(QObject *parent) : IntruTimeline(parent)
{
    // The defaults are copied here, so setDefaults() must run before QML creates a timeline.
    setCollaborators(s_clock, s_haptics);
}

void IntruTimelineQml::setDefaults(Clock *clock, Haptics *haptics)
{
    s_clock = clock;
    s_haptics = haptics;
}

void IntruTimelineQml::setKind(const QString &kind)
{
    if (kind == m_kind)
        return;
    m_kind = kind;
    rebuild();
    emit kindChanged();
}

void IntruTimelineQml::setRole(const QString &role)
{
    if (role == m_role)
        return;
    m_role = role;
    rebuild();
    emit roleChanged();
}

void IntruTimelineQml::rebuild()
{
    // A role intruRole() gives no value for is revealed as civil, and an unknown kind leaves no
    // steps.
    if (m_kind == QLatin1String("slap"))
        setSteps(slap());
    else if (m_kind == QLatin1String("elimination"))
        setSteps(elimination());
    else if (m_kind == QLatin1String("reveal"))
        setSteps(roleReveal(intruRole(m_role).value_or(IntruRole::civil)));
    else
        setSteps({});
}

} // namespace velmorra
