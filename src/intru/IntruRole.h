#pragma once

#include <QString>

#include <optional>

namespace velmorra {

// A seat's or a party player's role in a round.
enum class IntruRole { civil, intrus, fantome };

// The side that wins a round.
enum class IntruTeam { civils, intrus, fantome };

QString rawValue(IntruRole role);
QString rawValue(IntruTeam team);

// Exact, case-sensitive: any other text gives none.
std::optional<IntruRole> intruRole(const QString &raw);
std::optional<IntruTeam> intruTeam(const QString &raw);

} // namespace velmorra
