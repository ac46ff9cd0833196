/*
 * Holds the current context in a QPointer, which reads as null once that context is destroyed.
 */
#include "friends/FriendsContext.h"

namespace velmorra {

QPointer<FriendsContext> FriendsContext::s_current;

FriendsContext *FriendsContext::current()
{
    return s_current;
}

void FriendsContext::setCurrent(FriendsContext *context)
{
    s_current = context;
}

} // namespace velmorra
