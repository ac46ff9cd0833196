#include "uno/UnoTableServices.h"

namespace velmorra {

namespace {
UnoTableServices *s_current = nullptr;
}

UnoTableServices *UnoTableServices::current()
{
    return s_current;
}

void UnoTableServices::setCurrent(UnoTableServices *services)
{
    s_current = services;
}

} // namespace velmorra
