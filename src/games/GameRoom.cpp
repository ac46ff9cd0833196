/*
 * Turns a room's typed seats into the variant list QML reads.
 */
#include "games/GameRoom.h"

#include "wire/VariantLists.h"

namespace velmorra {

QVariantList GameRoom::playerList() const
{
    return toVariantList(players);
}

} // namespace velmorra
