/*
 * Lets signed-in players read and change their privacy switches and their place on the stake
 * waitlist. The privacy routes go through the shared service's PrivacyStore and tell presence when
 * online visibility changed; the waitlist route edits one field of the stored progress. Both
 * changes answer with the resulting state.
 */
#include "accounts/ProgressStore.h"
#include "base/ServerContext.h"
#include "core/JsonReader.h"
#include "http/Router.h"
#include "realtime/RealtimeHub.h"
#include "social/SocialService.h"
#include "wire/WireAccount.h"

namespace velmorra::server {

void registerSettingsEndpoints(const std::shared_ptr<SocialService> &social)
{
    auto &router = social->ctx.router;

    router.add(QStringLiteral("GET"), QStringLiteral("me/settings"), Router::Access::User,
               [social](const ApiRequest &request) {
        return ApiReply::json(Wire::PrivacyResponse{social->privacy.load(request.userId())}.toJson());
    });

    router.add(QStringLiteral("PATCH"), QStringLiteral("me/settings"), Router::Access::User,
               [social](const ApiRequest &request) {
        const auto me = request.userId();
        const auto wanted = Wire::PrivacyBody::fromJson(request.jsonBody());
        // Taken before the save, as the old value of showOnline is needed for the comparison
        // below.
        const auto before = social->privacy.load(me);
        social->privacy.save(me, wanted);
        // Loaded again rather than echoing the body: read receipts may be missing from it, and the
        // reply must carry the value that was kept.
        const auto after = social->privacy.load(me);
        // Saving the same value again, or changing other switches, does not disturb presence.
        if (before.showOnline != after.showOnline)
            social->ctx.realtime.presence().visibilityChanged(me);
        return ApiReply::json(Wire::PrivacyResponse{after}.toJson());
    });

    router.add(QStringLiteral("PATCH"), QStringLiteral("me/progress"), Router::Access::User,
               [social](const ApiRequest &request) {
        const auto me = request.userId();
        // Only this field is taken from the body. The rest of the progress is loaded and saved
        // back as it was, so a client cannot set its points or wins here.
        const bool stakeWaitlist = JsonReader(request.jsonBody()).boolean(QStringLiteral("stakeWaitlist"));
        auto progress = social->ctx.progress.load(me);
        progress.stakeWaitlist = stakeWaitlist;
        social->ctx.progress.save(me, progress);
        return ApiReply::json(Wire::ProgressResponse{progress}.toJson());
    });
}

} // namespace velmorra::server
