#include "rooms/RoomLimits.h"

#include "base/ClientAddress.h"
#include "core/Clock.h"
#include "http/Refusal.h"

namespace velmorra::server {

namespace {

Refusal tooFast()
{
    return {429, QStringLiteral("tooManyActions"), QStringLiteral("Tu vas trop vite. Attends un instant avant de recommencer.")};
}

} // namespace

RoomLimits::RoomLimits(const Clock &clock)
    : m_clock(clock), m_creations(clock, CreationsPerWindow, CreationWindowMs),
      m_actions(clock, ActionsPerWindow, ActionWindowMs)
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
    const auto address = clientKey(client);
    const auto &times = wrongCodesOf(address);
    if (times.size() >= WrongCodesPerWindow)
        throw tooFast();
    if (times.isEmpty())
        m_wrongCodes.remove(address);
}

void RoomLimits::wrongCode(const QHostAddress &client)
{
    wrongCodesOf(clientKey(client)).append(m_clock.elapsed());
}

QList<qint64> &RoomLimits::wrongCodesOf(const QString &address)
{
    auto &times = m_wrongCodes[address];
    const auto since = m_clock.elapsed() - WrongCodeWindowMs;
    while (!times.isEmpty() && times.first() <= since)
        times.removeFirst();
    return times;
}

} // namespace velmorra::server
