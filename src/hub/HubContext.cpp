#include "hub/HubContext.h"

namespace velmorra {

QPointer<HubContext> HubContext::s_current;

HubContext *HubContext::current()
{
    return s_current;
}

void HubContext::setCurrent(HubContext *context)
{
    s_current = context;
}

} // namespace velmorra
