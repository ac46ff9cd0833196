#pragma once

#include <QList>

#include <functional>

namespace velmorra::Wire {
struct PrivacyBody;
}

namespace velmorra::server {

// Questions on the social graph that other areas ask. The defaults answer
// "nobody" and "every switch on"; the server fills them from its social store.
// Wire's records stay out of this header: the server still has its own
// PlayerProgress, which files that use both namespaces would find twice.
struct SocialHooks {
    SocialHooks();

    std::function<QList<qint64>(qint64 userId)> friendsOf;
    std::function<QList<qint64>(qint64 userId)> sentRequestsOf;
    std::function<bool(qint64 a, qint64 b)> areFriends;
    std::function<bool(qint64 a, qint64 b)> isBlocked; // either has blocked the other
    std::function<Wire::PrivacyBody(qint64 userId)> privacy;
};

} // namespace velmorra::server
