/*
 * Converts game families to their strings and back. The reverse lookup tries each family of
 * allGameFamilies() against gameFamilyValue(), so a new family needs both a case in the switch and
 * a place in that list.
 */
#include "games/GameFamily.h"

namespace velmorra {

QString gameFamilyValue(GameFamily family)
{
    switch (family) {
    case GameFamily::originals: return QStringLiteral("Originals");
    case GameFamily::classics: return QStringLiteral("Classiques");
    case GameFamily::words: return QStringLiteral("Mots & quiz");
    case GameFamily::bluff: return QStringLiteral("Bluff & arène");
    }
    return {};
}

std::optional<GameFamily> gameFamilyFromValue(const QString &value)
{
    for (const auto family : allGameFamilies()) {
        if (gameFamilyValue(family) == value)
            return family;
    }
    return std::nullopt;
}

QList<GameFamily> allGameFamilies()
{
    return {GameFamily::originals, GameFamily::classics, GameFamily::words, GameFamily::bluff};
}

} // namespace velmorra
