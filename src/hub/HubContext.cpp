/*
 * Holds the process-wide current context and its motion preference. The static QPointer owns
 * nothing and reads as null once the context is destroyed.
 */
#include "hub/HubContext.h"

namespace velmorra {

QPointer<HubContext> HubContext::s_current;

void HubContext::setReduceMotion(bool on)
{
    if (on == m_reduceMotion)
        return;
    m_reduceMotion = on;
    emit reduceMotionChanged();
}

bool HubContext::reduceMotionFromEnvironment()
{
    // An unset or non-numeric variable reads as 0, which means off.
    return qEnvironmentVariableIntValue(reduceMotionVariable) != 0;
}

HubContext *HubContext::current()
{
    return s_current;
}

void HubContext::setCurrent(HubContext *context)
{
    s_current = context;
}

} // namespace velmorra
