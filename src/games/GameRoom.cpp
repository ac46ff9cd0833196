#include "games/GameRoom.h"

#include "games/VariantLists.h"

namespace velmorra {

QVariantList GameRoom::playerList() const
{
    return toVariantList(players);
}

} // namespace velmorra
