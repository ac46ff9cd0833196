#pragma once

#include "wire/WireAccount.h"

#include <QList>

#include <functional>

namespace velmorra::server {

// Questions on the social graph that other areas ask. The defaults answer
// "nobody" and "all switches on"; the server fills them from its social store.
struct SocialHooks {
    std::function<QList<qint64>(qint64 userId)> friendsOf = [](qint64) { return QList<qint64>{}; };
    std::function<QList<qint64>(qint64 userId)> sentRequestsOf = [](qint64) { return QList<qint64>{}; };
    std::function<bool(qint64 a, qint64 b)> areFriends = [](qint64, qint64) { return false; };
    // Either has blocked the other.
    std::function<bool(qint64 a, qint64 b)> isBlocked = [](qint64, qint64) { return false; };
    std::function<Wire::PrivacyBody(qint64 userId)> privacy = [](qint64) {
        return Wire::PrivacyBody{.readReceipts = true};
    };
};

} // namespace velmorra::server
