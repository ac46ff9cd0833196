/*
 * Keeps the current context without owning it; current() gives null once it is destroyed.
 */
#include "profile/ProfileContext.h"

namespace velmorra {

QPointer<ProfileContext> ProfileContext::s_current;

ProfileContext *ProfileContext::current()
{
    return s_current;
}

void ProfileContext::setCurrent(ProfileContext *context)
{
    s_current = context;
}

} // namespace velmorra
