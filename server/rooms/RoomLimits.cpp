#include "rooms/RoomLimits.h"

#include "http/Refusal.h"

namespace velmorra::server {

RoomLimits::RoomLimits(const Clock &clock)
    : m_creations(clock, CreationsPerWindow, CreationWindowMs), m_actions(clock, ActionsPerWindow, ActionWindowMs)
{
}

void RoomLimits::creating(qint64 userId)
{
    if (!m_creations.allow(userId))
        throw Refusal{429, QStringLiteral("tooManyRooms"),
                      QStringLiteral("Tu as ouvert trop de salons. Réessaie dans quelques minutes.")};
}

void RoomLimits::acting(qint64 userId)
{
    if (!m_actions.allow(userId))
        throw Refusal{429, QStringLiteral("tooManyActions"),
                      QStringLiteral("Tu vas trop vite. Attends un instant avant de recommencer.")};
}

} // namespace velmorra::server
