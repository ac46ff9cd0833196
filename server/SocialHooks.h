#pragma once

#include <QList>

#include <functional>

namespace velmorra::server {

// Questions on the social graph that other areas ask. Until friendships and
// requests are stored, everyone answers "nobody".
struct SocialHooks {
    std::function<QList<qint64>(qint64 userId)> friendsOf = [](qint64) { return QList<qint64>{}; };
    std::function<QList<qint64>(qint64 userId)> sentRequestsOf = [](qint64) { return QList<qint64>{}; };
};

} // namespace velmorra::server
