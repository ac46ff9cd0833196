/*
 * Chooses how many of each special role a table gets, from the mode and the player count.
 */
#include "intru/IntruMix.h"

#include <QRandomGenerator>

#include <algorithm>

namespace velmorra {

IntruMix IntruMix::of(const QString &modeId, int players, QRandomGenerator &random)
{
    const int n = players;
    const int base = n >= 7 ? 2 : 1;
    if (modeId == QLatin1String("fantome"))
        return {n >= 5 ? base : 0, 1};
    if (modeId == QLatin1String("imposteur"))
        return {0, base};
    if (modeId == QLatin1String("chaos")) {
        const int thirdUp = (n + 2) / 3; // ceiling of n / 3 for n >= 0
        // With 6 players, min(5 / 2, 8 / 3) is 2, so total is 1 or 2. The max keeps the random
        // bound at 1 for tiny tables.
        const int upper = std::max(1, std::min((n - 1) / 2, thirdUp));
        const int total = 1 + int(random.bounded(upper));
        if (n < 5)
            return {total, 0};
        if (random.bounded(2) == 0)
            return {total - 1, 1};
        return {total, 0};
    }
    return {base, 0};
}

} // namespace velmorra
