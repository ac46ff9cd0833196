#include "intru/IntruRole.h"

namespace velmorra {

namespace {
// Case index shared by the two enumerations: civil/civils, intrus, fantome.
QColor tintAt(int index)
{
    switch (index) {
    case 0: return QColor(0x5F, 0xD0, 0xB8); // the bright jade token
    case 1: return QColor(255, 77, 109);
    default: return QColor(154, 139, 255);
    }
}
} // namespace

QString rawValue(IntruRole role)
{
    switch (role) {
    case IntruRole::civil: return QStringLiteral("civil");
    case IntruRole::intrus: return QStringLiteral("intrus");
    case IntruRole::fantome: return QStringLiteral("fantome");
    }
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

QColor tint(IntruRole role)
{
    return tintAt(int(role));
}

QColor tint(IntruTeam team)
{
    return tintAt(int(team));
}

} // namespace velmorra
