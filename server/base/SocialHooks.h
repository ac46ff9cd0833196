#pragma once

#include "wire/WireAccount.h"

#include <QList>
#include <QSet>

#include <functional>

namespace velmorra::server {

// Questions on the social graph that other areas ask, and what they tell it.
// The defaults answer "nobody" and "every switch on" and tell nobody; the
// server fills them from its social store.
struct SocialHooks {
    SocialHooks();

    std::function<QList<qint64>(qint64 userId)> friendsOf;
    std::function<QList<qint64>(qint64 userId)> sentRequestsOf;
    // Those whose request lists show the user (SocialStore::requestListersOf).
    std::function<QList<qint64>(qint64 userId)> requestListersOf;
    std::function<bool(qint64 a, qint64 b)> areFriends;
    std::function<bool(qint64 a, qint64 b)> isBlocked; // either has blocked the other
    // Everyone the user has blocked or is blocked by, kept in memory: no query.
    std::function<QSet<qint64>(qint64 userId)> blockedEitherWay;
    std::function<Wire::PrivacyBody(qint64 userId)> privacy;
    // What the friends of these users see of them changed (their weekly
    // points): each online friend of any of them hears it by one "social" frame.
    std::function<void(const QList<qint64> &userIds)> friendsSeeChanges;
    // The signed-in people seated in the room the user sits in, the user too.
    std::function<QList<qint64>(qint64 userId)> roomMatesOf;
    // Everyone the user has exchanged a message with.
    std::function<QList<qint64>(qint64 userId)> conversationPartnersOf;
    // A block between the two was made or undone.
    std::function<void(qint64 a, qint64 b)> blockChanged;
    // The user now goes by this pseudo.
    std::function<void(qint64 userId, const QString &pseudo)> renamed;
};

} // namespace velmorra::server
