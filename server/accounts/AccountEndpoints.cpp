/*
 * Registers the endpoints with which people read their account, change their pseudo or profile,
 * and ask whether a pseudo is free. The router resolves the session first, then a handler
 * canonicalises or checks the input, writes through the account store and replies with the account
 * read anew. The rename and the availability check share pseudoFree, so they judge a name by the
 * same rule.
 */
#include "accounts/AccountErrors.h"
#include "accounts/AccountStore.h"
#include "accounts/Audience.h"
#include "accounts/ProfileRules.h"
#include "accounts/ProgressStore.h"
#include "accounts/SignupRules.h"
#include "base/ServerContext.h"
#include "core/JsonReader.h"
#include "http/Router.h"

namespace velmorra::server {

namespace {

// Called after a write, so the reply shows what the store now holds. A session whose account is
// gone gets the unauthorized reply.
ApiReply accountReply(const ServerContext &ctx, qint64 userId)
{
    const auto account = ctx.accounts.find(userId);
    if (!account)
        return ApiReply::unauthorized();
    return ApiReply::json({{QStringLiteral("account"), account->toJson()}});
}

// Someone's own pseudo does not count as taken when their id is given, but a reserved one is
// refused whoever asks. Account ids start at 1, so 0 exempts nobody.
bool pseudoFree(const ServerContext &ctx, const QString &pseudo, qint64 exceptUserId)
{
    return !SignupRules::isReservedPseudo(pseudo) && !ctx.accounts.pseudoTaken(pseudo, exceptUserId);
}

} // namespace

void registerAccountEndpoints(ServerContext &ctx)
{
    // One reply for both readers: the account for the session, the progress
    // for the games.
    ctx.router.add(QStringLiteral("GET"), QStringLiteral("me"), Router::Access::User,
                   [&ctx](const ApiRequest &request) {
        const auto account = ctx.accounts.find(request.userId());
        if (!account)
            return ApiReply::unauthorized();
        return ApiReply::json({{QStringLiteral("account"), account->toJson()},
                               {QStringLiteral("progress"),
                                ctx.progress.load(request.userId()).toJson(DateEncoding::iso8601)}});
    });

    ctx.router.add(QStringLiteral("PATCH"), QStringLiteral("me/pseudo"), Router::Access::User,
                   [&ctx](const ApiRequest &request) {
        // Put in canonical form first, so the checks, the comparison with the old pseudo and the
        // stored text all work on the same string.
        const auto pseudo = SignupRules::canonicalPseudo(JsonReader(request.jsonBody()).string(QStringLiteral("pseudo")));
        if (pseudo.isEmpty())
            return AccountErrors::emptyField();
        if (!SignupRules::isValidPseudo(pseudo))
            return AccountErrors::invalidPseudo();
        if (!pseudoFree(ctx, pseudo, request.userId()))
            return AccountErrors::pseudoTaken();
        // Read before the write because the "renamed" event needs the old pseudo. This is a copy,
        // so setPseudo does not change it.
        const auto account = ctx.accounts.find(request.userId());
        if (!account)
            return ApiReply::unauthorized();
        // Sending the current pseudo again succeeds without a write or an event.
        if (account->pseudo != pseudo) {
            ctx.accounts.setPseudo(request.userId(), pseudo);
            // The store already has the new name when the hook and the event go out, so whoever
            // reads the account in response gets the new one.
            ctx.social.renamed(request.userId(), pseudo);
            tellThoseWhoSee(ctx, request.userId(), {{QStringLiteral("type"), QStringLiteral("renamed")},
                                                    {QStringLiteral("from"), account->pseudo},
                                                    {QStringLiteral("to"), pseudo}});
        }
        return accountReply(ctx, request.userId());
    });

    ctx.router.add(QStringLiteral("PATCH"), QStringLiteral("me/profile"), Router::Access::User,
                   [&ctx](const ApiRequest &request) {
        const JsonReader body(request.jsonBody());
        // Only a carrier for the seven profile fields; setProfile ignores the rest of it, such as
        // the id and the email.
        Account profile;
        profile.firstName = body.string(QStringLiteral("firstName"));
        profile.lastName = body.string(QStringLiteral("lastName"));
        profile.phone = body.string(QStringLiteral("phone"));
        profile.address = body.string(QStringLiteral("address"));
        profile.postalCode = body.string(QStringLiteral("postalCode"));
        profile.city = body.string(QStringLiteral("city"));
        profile.country = body.string(QStringLiteral("country"));
        // Checked before the write, so one overlong field leaves the whole profile as it was.
        if (const auto field = ProfileRules::overlongField(profile))
            return AccountErrors::fieldTooLong(*field);
        // Writes all seven columns at once: the request replaces the profile and is not merged
        // into it.
        ctx.accounts.setProfile(request.userId(), profile);
        return accountReply(ctx, request.userId());
    });

    // The caller's own pseudo, in any case, counts as available to them.
    ctx.router.add(QStringLiteral("GET"), QStringLiteral("pseudo/available"), Router::Access::Optional,
                   [&ctx](const ApiRequest &request) {
        // Only a missing parameter is a bad request. A pseudo that cannot be used is a normal
        // answer, with "available" false and the text to show.
        if (!request.query.contains(QStringLiteral("pseudo")))
            return ApiReply::badRequest();
        const auto pseudo = SignupRules::canonicalPseudo(request.query.value(QStringLiteral("pseudo")));
        auto unavailable = [](const QString &message) {
            return ApiReply::json({{QStringLiteral("available"), false}, {QStringLiteral("message"), message}});
        };
        if (!SignupRules::isValidPseudo(pseudo))
            return unavailable(AccountErrors::invalidPseudoText());
        // An anonymous caller is passed as 0, which leaves every account in the comparison.
        if (!pseudoFree(ctx, pseudo, request.caller ? request.caller->userId : 0))
            return unavailable(AccountErrors::pseudoTakenText());
        return ApiReply::json({{QStringLiteral("available"), true}});
    });
}

} // namespace velmorra::server
