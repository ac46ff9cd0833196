#pragma once

#include "base/RateLimiter.h"

namespace velmorra::server {

// How fast one user may open rooms and act in them; each check counts the
// action or throws a French Refusal. Leaving a room is never held back.
class RoomLimits {
public:
    static constexpr int CreationsPerWindow = 10;
    static constexpr qint64 CreationWindowMs = 10 * 60 * 1000;
    static constexpr int ActionsPerWindow = 60;
    static constexpr qint64 ActionWindowMs = 60 * 1000;

    explicit RoomLimits(const Clock &clock);

    void creating(qint64 userId);
    void acting(qint64 userId);

private:
    RateLimiter m_creations;
    RateLimiter m_actions;
};

} // namespace velmorra::server
