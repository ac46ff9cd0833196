/*
 * Keeps one process-wide context pointer, null until setCurrent is called, without owning it.
 */
#include "intru/IntruPartyContext.h"

namespace velmorra {

namespace {
IntruPartyContext *s_current = nullptr;
} // namespace

IntruPartyContext *IntruPartyContext::current()
{
    return s_current;
}

void IntruPartyContext::setCurrent(IntruPartyContext *context)
{
    s_current = context;
}

} // namespace velmorra
