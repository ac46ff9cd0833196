/*
 * Turns roles and teams into their text ids and back. The parsers compare the text with rawValue
 * of each listed case, so a spelling lives in one place, but a new case needs both a switch branch
 * and an entry in the parser's list.
 */
#include "intru/IntruRole.h"

namespace velmorra {

QString rawValue(IntruRole role)
{
    switch (role) {
    case IntruRole::civil: return QStringLiteral("civil");
    case IntruRole::intrus: return QStringLiteral("intrus");
    case IntruRole::fantome: return QStringLiteral("fantome");
    }
    // Reached only by a value outside the enumeration, which yields a null string.
    return {};
}

QString rawValue(IntruTeam team)
{
    switch (team) {
    case IntruTeam::civils: return QStringLiteral("civils");
    case IntruTeam::intrus: return QStringLiteral("intrus");
    case IntruTeam::fantome: return QStringLiteral("fantome");
    }
    return {};
}

std::optional<IntruRole> intruRole(const QString &raw)
{
    for (const auto role : {IntruRole::civil, IntruRole::intrus, IntruRole::fantome}) {
        if (rawValue(role) == raw)
            return role;
    }
    return std::nullopt;
}

std::optional<IntruTeam> intruTeam(const QString &raw)
{
    for (const auto team : {IntruTeam::civils, IntruTeam::intrus, IntruTeam::fantome}) {
        if (rawValue(team) == raw)
            return team;
    }
    return std::nullopt;
}

} // namespace velmorra
