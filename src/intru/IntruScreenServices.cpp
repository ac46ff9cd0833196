/*
 * Keeps one process-wide pointer to the services, null until set and not owned, so the pointed-to
 * object must outlive its use.
 */
#include "intru/IntruScreenServices.h"

namespace velmorra {

namespace {
IntruScreenServices *currentServices = nullptr;
}

IntruScreenServices *IntruScreenServices::current()
{
    return currentServices;
}

void IntruScreenServices::setCurrent(IntruScreenServices *services)
{
    currentServices = services;
}

} // namespace velmorra
