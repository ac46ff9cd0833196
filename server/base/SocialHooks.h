#pragma once

#include "wire/WireAccount.h"

#include <QList>

#include <functional>

namespace velmorra::server {

// Questions on the social graph that other areas ask. The defaults answer
// "nobody" and "every switch on"; the server fills them from its social store.
struct SocialHooks {
    SocialHooks();

    std::function<QList<qint64>(qint64 userId)> friendsOf;
    std::function<QList<qint64>(qint64 userId)> sentRequestsOf;
    std::function<bool(qint64 a, qint64 b)> areFriends;
    std::function<bool(qint64 a, qint64 b)> isBlocked; // either has blocked the other
    std::function<Wire::PrivacyBody(qint64 userId)> privacy;
};

} // namespace velmorra::server
