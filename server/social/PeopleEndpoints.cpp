/*
 * Serves player search, one player's profile and the weekly ranking to signed-in users. Each
 * handler holds the shared SocialService, which reads the data and decides what the caller may
 * see; the handlers check the input and turn a missing result into a refusal.
 */
#include "accounts/SignupRules.h"
#include "base/ServerContext.h"
#include "http/Router.h"
#include "social/SocialErrors.h"
#include "social/SocialService.h"

namespace velmorra::server {

void registerPeopleEndpoints(const std::shared_ptr<SocialService> &social)
{
    auto &router = social->ctx.router;

    // Players who hide from search, and those blocked either way, are not found.
    router.add(QStringLiteral("GET"), QStringLiteral("users/search"), Router::Access::User,
               [social](const ApiRequest &request) {
        const auto query = request.query.value(QStringLiteral("q")).trimmed();
        // Counted in UTF-16 code units after trimming, so spaces around the text do not use up the
        // limit; a query exactly at the limit still goes through.
        if (query.size() > SignupRules::MaximumPseudoCodeUnits)
            return SocialErrors::queryTooLong();
        return ApiReply::json(social->search(request.userId(), query).toJson());
    });

    router.add(QStringLiteral("GET"), QStringLiteral("users/{}"), Router::Access::User,
               [social](const ApiRequest &request) {
        const auto userId = SocialService::parseId(request.params.at(0));
        if (!userId)
            return ApiReply::badRequest();
        // Empty for an account that does not exist and for a block in either direction alike, so
        // both end in the same 404.
        const auto profile = social->profile(request.userId(), *userId);
        if (!profile)
            return SocialErrors::unknownPlayer();
        return ApiReply::json(profile->toJson());
    });

    router.add(QStringLiteral("GET"), QStringLiteral("ranking"), Router::Access::User,
               [social](const ApiRequest &request) {
        // The service hands over JSON already serialized, perhaps kept from an earlier call, so it
        // is sent as bytes and not built again.
        return ApiReply::jsonBytes(social->rankingAnswer(request.userId()));
    });
}

} // namespace velmorra::server
