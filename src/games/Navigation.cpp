/*
 * Compares and hashes pages of the play tab by kind and, for game and family pages, by the one
 * payload that kind uses.
 */
#include "games/Navigation.h"

#include <QHashFunctions>

namespace velmorra {

bool operator==(const PlayRoute &a, const PlayRoute &b)
{
    if (a.kind != b.kind)
        return false;
    switch (a.kind) {
    case PlayRoute::Kind::game: return a.gameId == b.gameId;
    case PlayRoute::Kind::family: return a.family == b.family;
    case PlayRoute::Kind::search: return true;
    }
    return false;
}

size_t qHash(const PlayRoute &route, size_t seed)
{
    // Reads the same fields as operator==, since equal routes must have equal hashes.
    switch (route.kind) {
    case PlayRoute::Kind::game: return qHashMulti(seed, 0, route.gameId);
    case PlayRoute::Kind::family: return qHashMulti(seed, 1, gameFamilyValue(route.family));
    case PlayRoute::Kind::search: return qHashMulti(seed, 2);
    }
    return seed;
}

} // namespace velmorra
