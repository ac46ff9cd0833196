/*
 * Serves reading, setting and clearing an account's Facebook link under the one path me/facebook.
 * The link itself is kept by ctx.accounts; setting it also answers with the accounts behind the
 * configured test list, marked from what ctx.social knows of the caller. The handlers hold ctx by
 * reference, so the context must outlive them.
 */
#include "accounts/AccountStore.h"
#include "base/ServerContext.h"
#include "core/JsonReader.h"
#include "http/Router.h"

#include <QJsonArray>

namespace velmorra::server {

namespace {

// Facebook's servers are out of reach of this server, so a real token cannot
// be exchanged; only the test list (--facebook-test-friends) answers.
ApiReply facebookUnavailable()
{
    return ApiReply::error(503, QStringLiteral("facebookUnavailable"),
                           QStringLiteral("La connexion à Facebook n'est pas disponible sur ce serveur."));
}

QJsonArray friendsFound(const ServerContext &ctx, qint64 userId, const QStringList &pseudos)
{
    // Both lists are read once, ahead of the loop, so every entry is marked from the same reading.
    const auto friends = ctx.social.friendsOf(userId);
    const auto requested = ctx.social.sentRequestsOf(userId);
    QJsonArray out;
    QList<qint64> seen;
    for (const auto &pseudo : pseudos) {
        const auto account = ctx.accounts.findByPseudo(pseudo);
        // The 0 is only a filler for a pseudo nobody has: the test below skips that case before
        // the id is used.
        const auto id = account ? AccountStore::idOf(*account) : 0;
        // Two pseudos that lead to the same account give one entry, at the place of the first.
        if (!account || id == userId || seen.contains(id))
            continue;
        seen << id;
        out.append(QJsonObject{{QStringLiteral("id"), account->id},
                               {QStringLiteral("pseudo"), account->pseudo},
                               {QStringLiteral("isFriend"), friends.contains(id)},
                               {QStringLiteral("requested"), requested.contains(id)}});
    }
    return out;
}

} // namespace

void registerFacebookEndpoints(ServerContext &ctx)
{
    ctx.router.add(QStringLiteral("GET"), QStringLiteral("me/facebook"), Router::Access::User,
                   [&ctx](const ApiRequest &request) {
        return ApiReply::json({{QStringLiteral("linked"), ctx.accounts.facebookLinked(request.userId())}});
    });

    ctx.router.add(QStringLiteral("POST"), QStringLiteral("me/facebook"), Router::Access::User,
                   [&ctx](const ApiRequest &request) {
        const auto accessToken = JsonReader(request.jsonBody()).string(QStringLiteral("accessToken"));
        if (accessToken.isEmpty())
            return ApiReply::badRequest();
        // This comes before the link is set, so a 503 reply leaves the stored link as it was.
        if (!ctx.options.facebookTestFriends)
            return facebookUnavailable();
        ctx.accounts.setFacebookLinked(request.userId(), true);
        return ApiReply::json({{QStringLiteral("linked"), true},
                               {QStringLiteral("friends"),
                                friendsFound(ctx, request.userId(), *ctx.options.facebookTestFriends)}});
    });

    ctx.router.add(QStringLiteral("DELETE"), QStringLiteral("me/facebook"), Router::Access::User,
                   [&ctx](const ApiRequest &request) {
        ctx.accounts.setFacebookLinked(request.userId(), false);
        return ApiReply::ok();
    });
}

} // namespace velmorra::server
