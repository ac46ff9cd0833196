#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace velmorra {

// The four shelves of the catalogue, in display order.
enum class GameFamily { originals, classics, words, bluff };

// The family's value: its wire string, its display title and its identity.
QString gameFamilyValue(GameFamily family);
// Exact match of one of the four values only.
std::optional<GameFamily> gameFamilyFromValue(const QString &value);
QList<GameFamily> allGameFamilies();

} // namespace velmorra
