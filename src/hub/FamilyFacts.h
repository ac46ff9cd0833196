#pragma once

#include "games/GameFamily.h"

#include <QString>

namespace velmorra {

// The family page's tagline: "Mentir, deviner, survivre."
QString familyTagline(GameFamily family);
// The symbol of the family's shortcut on the search page.
QString familySymbol(GameFamily family);
// "6 jeux": the number of catalogue games of the family.
QString familyCountText(GameFamily family);

} // namespace velmorra
