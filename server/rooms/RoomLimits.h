#pragma once

#include "base/RateLimiter.h"

#include <QHostAddress>

namespace velmorra::server {

// How fast one user may open rooms and act in them, and how many wrong room
// codes one client address may try whatever the accounts it uses; each check
// counts the action or throws a French Refusal. Leaving a room is never held
// back.
class RoomLimits {
public:
    static constexpr int CreationsPerWindow = 10;
    static constexpr qint64 CreationWindowMs = 10 * 60 * 1000;
    static constexpr int ActionsPerWindow = 60;
    static constexpr qint64 ActionWindowMs = 60 * 1000;
    static constexpr int WrongCodesPerWindow = 60;
    static constexpr qint64 WrongCodeWindowMs = 60 * 1000;

    explicit RoomLimits(Clock &clock);

    void creating(qint64 userId);
    void acting(qint64 userId);
    // A code tried from `client`: refused, unanswered, while that address
    // has tried its fill of wrong codes within the window.
    void guessing(const QHostAddress &client);
    // The code tried from `client` was no room for the caller.
    void wrongCode(const QHostAddress &client);

    // Addresses whose wrong codes are held.
    qsizetype guessersHeld() const { return m_wrongCodes.keysHeld(); }

private:
    RateLimiter m_creations;
    RateLimiter m_actions;
    KeyedRateLimiter<QString> m_wrongCodes; // by client address
};

} // namespace velmorra::server
