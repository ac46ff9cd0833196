/*
 * Formats a match configuration's UUID as upper-case text without braces.
 */
#include "games/MatchConfig.h"

namespace velmorra {

QString MatchConfig::idText() const
{
    return id.toString(QUuid::WithoutBraces).toUpper();
}

} // namespace velmorra
