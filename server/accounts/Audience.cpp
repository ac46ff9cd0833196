/*
 * Gathers the user and the online, unblocked people of four relations into one set, then sends
 * each member the frame.
 */
#include "accounts/Audience.h"

#include "base/ServerContext.h"
#include "realtime/RealtimeHub.h"

#include <QSet>

namespace velmorra::server {

void tellThoseWhoSee(const ServerContext &ctx, qint64 userId, const QJsonObject &frame)
{
    // A set, so a friend who is also a room mate gets one frame; the user skips both checks below.
    QSet<qint64> audience{userId};
    for (const auto &people : {ctx.social.friendsOf(userId), ctx.social.roomMatesOf(userId),
                               ctx.social.conversationPartnersOf(userId), ctx.social.requestListersOf(userId)})
        for (const auto other : people)
            if (ctx.realtime.isOnline(other) && !ctx.social.isBlocked(userId, other))
                audience.insert(other);
    for (const auto other : std::as_const(audience))
        ctx.realtime.sendTo(other, frame);
}

} // namespace velmorra::server
