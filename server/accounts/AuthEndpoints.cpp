#include "accounts/AccountErrors.h"
#include "accounts/AccountStore.h"
#include "accounts/SignInThrottle.h"
#include "accounts/SignupRules.h"
#include "base/Database.h"
#include "base/ServerContext.h"
#include "core/Clock.h"
#include "core/JsonReader.h"
#include "http/Router.h"
#include "http/SessionStore.h"

#include <memory>

namespace velmorra::server {

namespace {

ApiReply authReply(const QString &token, const Account &account)
{
    return ApiReply::json({{QStringLiteral("token"), token}, {QStringLiteral("account"), account.toJson()}});
}

// The day it is somewhere: the app checks the age in the user's own zone, so
// the server accepts once the birthday has begun in the earliest one (UTC+14).
QDate latestToday(const Clock &clock)
{
    return clock.currentDateTime().toUTC().addSecs(14 * 3600).date();
}

std::optional<ApiReply> identityTaken(const ServerContext &ctx, const QString &pseudo, const QString &email)
{
    if (SignupRules::isReservedPseudo(pseudo) || ctx.accounts.pseudoTaken(pseudo))
        return AccountErrors::pseudoTaken();
    if (ctx.accounts.emailTaken(email))
        return AccountErrors::emailTaken();
    return std::nullopt;
}

ApiReply createAccount(ServerContext &ctx, const QString &pseudo, const QString &email, const QDate &birth,
                       const QString &passwordHash)
{
    return ctx.db.transaction([&] {
        const auto id = ctx.accounts.create({pseudo, email, birth.toString(Qt::ISODate), passwordHash});
        const auto token = ctx.sessions.create(id);
        return authReply(token, *ctx.accounts.find(id));
    });
}

QCoro::Task<ApiReply> signUp(ServerContext &ctx, ApiRequest request)
{
    const JsonReader body(request.jsonBody());
    const auto pseudo = SignupRules::canonicalPseudo(body.string(QStringLiteral("pseudo")));
    const auto birthText = body.string(QStringLiteral("birthDate"));
    const auto email = body.string(QStringLiteral("email")).trimmed().toLower();
    const auto password = body.string(QStringLiteral("password"));

    if (pseudo.isEmpty() || email.isEmpty() || password.isEmpty())
        co_return AccountErrors::emptyField();
    const auto birth = SignupRules::parseBirthDate(birthText);
    if (!birth)
        co_return AccountErrors::invalidBirthDate();
    if (!SignupRules::isValidPseudo(pseudo))
        co_return AccountErrors::invalidPseudo();
    if (!SignupRules::isValidEmail(email))
        co_return AccountErrors::invalidEmail();
    if (SignupRules::characterCount(password) < SignupRules::MinimumPasswordLength)
        co_return AccountErrors::weakPassword();
    if (SignupRules::ageOn(*birth, latestToday(ctx.clock)) < SignupRules::MinimumAge)
        co_return AccountErrors::tooYoung();
    if (const auto taken = identityTaken(ctx, pseudo, email))
        co_return *taken;

    const auto passwordHash = co_await ctx.hasher.hashAsync(password);
    if (!passwordHash) // the server has stopped meanwhile
        co_return ApiReply::internalError();
    // Another sign-up may have taken the pseudo or the address meanwhile.
    if (const auto taken = identityTaken(ctx, pseudo, email))
        co_return *taken;
    co_return createAccount(ctx, pseudo, email, *birth, *passwordHash);
}

QCoro::Task<ApiReply> signIn(ServerContext &ctx, std::shared_ptr<SignInThrottle> throttle, QString decoyHash,
                             ApiRequest request)
{
    const JsonReader body(request.jsonBody());
    const auto identifier = body.string(QStringLiteral("identifier")).trimmed();
    const auto password = body.string(QStringLiteral("password"));
    if (identifier.isEmpty() || password.isEmpty())
        co_return AccountErrors::emptyField();
    const auto found = ctx.accounts.findForSignIn(identifier);
    // An account is one whatever name it is tried by; a name that is nobody's
    // is held back alike at an address, but it guards nothing, so its
    // failures are not counted everywhere (whether a name is taken is no
    // secret: sign-up tells).
    const auto attempt = found ? QStringLiteral("account:%1").arg(found->first.id)
                               : QStringLiteral("name:") + SignupRules::identityKey(identifier);
    const auto tried = found ? SignInThrottle::Tried::Account : SignInThrottle::Tried::NoAccount;
    if (const auto wait = throttle->begin(attempt, tried, request.clientAddress))
        co_return AccountErrors::tooManyAttempts(*wait);

    // An unknown name's answer takes as long as a check, so that the time
    // taken does not tell whether an account exists.
    std::optional<bool> matches;
    if (found)
        matches = co_await ctx.hasher.verifyAsync(password, found->second);
    else
        matches = co_await ctx.hasher.standInAsync(decoyHash);
    if (!matches) // the server has stopped meanwhile
        co_return ApiReply::internalError();
    if (!found || !*matches) {
        throttle->failed(attempt, tried, request.clientAddress);
        co_return AccountErrors::invalidCredentials();
    }
    // Read again: the account may have been renamed during the check.
    const auto userId = AccountStore::idOf(found->first);
    const auto account = ctx.accounts.find(userId);
    if (!account) {
        throttle->failed(attempt, tried, request.clientAddress);
        co_return AccountErrors::invalidCredentials();
    }
    // The place signed in at and the session are stored together or not at all.
    co_return ctx.db.transaction([&] {
        throttle->succeeded(attempt, request.clientAddress);
        return authReply(ctx.sessions.create(userId), *account);
    });
}

} // namespace

void registerAuthEndpoints(ServerContext &ctx)
{
    ctx.router.addAsync(QStringLiteral("POST"), QStringLiteral("auth/signup"), Router::Access::Public,
                        [&ctx](ApiRequest request) { return signUp(ctx, std::move(request)); });

    const auto decoyHash = ctx.hasher.hash(QStringLiteral("decoy"));
    const auto throttle = std::make_shared<SignInThrottle>(ctx.db, ctx.clock);
    ctx.router.addAsync(QStringLiteral("POST"), QStringLiteral("auth/signin"), Router::Access::Public,
                        [&ctx, throttle, decoyHash](ApiRequest request) {
        return signIn(ctx, throttle, decoyHash, std::move(request));
    });

    ctx.router.add(QStringLiteral("POST"), QStringLiteral("auth/signout"), Router::Access::User,
                   [&ctx](const ApiRequest &request) {
        ctx.sessions.revoke(*request.caller);
        return ApiReply::ok();
    });
}

} // namespace velmorra::server
