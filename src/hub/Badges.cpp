/*
 * Turns counts into badge text, giving a null QString when there is nothing to show.
 */
#include "hub/Badges.h"

namespace velmorra {

QString bellBadge(int unread)
{
    if (unread <= 0)
        return {};
    return unread >= 10 ? QStringLiteral("9+") : QString::number(unread);
}

QString tabBadge(int count)
{
    return count <= 0 ? QString() : QString::number(count);
}

} // namespace velmorra
