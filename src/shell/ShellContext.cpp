/*
 * Holds the current context weakly: `current` gives null once it is destroyed.
 */
#include "shell/ShellContext.h"

namespace velmorra {

QPointer<ShellContext> ShellContext::s_current;

ShellContext *ShellContext::current()
{
    return s_current;
}

void ShellContext::setCurrent(ShellContext *context)
{
    s_current = context;
}

} // namespace velmorra
