/*
 * Gives each hook a harmless default, so that callers can use them before the social areas have
 * filled them in; calling an empty std::function would throw.
 */
#include "base/SocialHooks.h"

namespace velmorra::server {

// The initialisers follow the order of declaration in the struct; a new hook needs its default
// here too.
SocialHooks::SocialHooks()
    : friendsOf([](qint64) { return QList<qint64>{}; }),
      sentRequestsOf([](qint64) { return QList<qint64>{}; }),
      requestListersOf([](qint64) { return QList<qint64>{}; }),
      areFriends([](qint64, qint64) { return false; }),
      isBlocked([](qint64, qint64) { return false; }),
      blockedEitherWay([](qint64) { return QSet<qint64>{}; }),
      privacy([](qint64) { return Wire::PrivacyBody{.readReceipts = true}; }),
      friendsSeeChanges([](const QList<qint64> &) {}),
      roomMatesOf([](qint64) { return QList<qint64>{}; }),
      conversationPartnersOf([](qint64) { return QList<qint64>{}; }),
      blockChanged([](qint64, qint64) {}),
      renamed([](qint64, const QString &) {})
{
}

} // namespace velmorra::server
