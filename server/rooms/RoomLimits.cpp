/*
 * Holds back users who open rooms or act too often, and client addresses that try too many wrong
 * codes, each over its own window.
 */
#include "rooms/RoomLimits.h"

#include "base/ClientAddress.h"
#include "http/Refusal.h"

namespace velmorra::server {

namespace {

Refusal tooFast()
{
    return {429, QStringLiteral("tooManyActions"), QStringLiteral("Tu vas trop vite. Attends un instant avant de recommencer.")};
}

} // namespace

RoomLimits::RoomLimits(Clock &clock)
    : m_creations(clock, CreationsPerWindow, CreationWindowMs), m_actions(clock, ActionsPerWindow, ActionWindowMs),
      m_wrongCodes(clock, WrongCodesPerWindow, WrongCodeWindowMs)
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
        throw tooFast();
}

void RoomLimits::guessing(const QHostAddress &client)
{
    // Only asks whether the address is full; the counting is left to wrongCode, once a code has
    // failed, so codes that work do not use up the allowance.
    if (m_wrongCodes.full(clientKey(client)))
        throw tooFast();
}

void RoomLimits::wrongCode(const QHostAddress &client)
{
    m_wrongCodes.count(clientKey(client));
}

} // namespace velmorra::server
