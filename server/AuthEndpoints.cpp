/*
 * Registers the sign-up, sign-in and sign-out routes on the context's router. Sign-up and sign-in
 * both end in a new session token sent with the account's JSON, and sign-out revokes the caller's
 * session. The handlers keep a reference to `ctx`, so it must outlive them. Sign-up checks the
 * input first, then asks the store about duplicates, and hashes and writes last.
 */
#include "AccountErrors.h"
#include "AccountStore.h"
#include "Database.h"
#include "Router.h"
#include "ServerContext.h"
#include "SessionStore.h"
#include "SignupRules.h"
#include "core/Clock.h"
#include "core/JsonReader.h"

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
    // At 11:00 UTC on 9 May it is already 01:00 on 10 May at UTC+14, so someone born on a 10 May
    // counts as a year older from 10:00 UTC on the 9th.
    return clock.currentDateTime().toUTC().addSecs(14 * 3600).date();
}

} // namespace

void registerAuthEndpoints(ServerContext &ctx)
{
    ctx.router.add(QStringLiteral("POST"), QStringLiteral("auth/signup"), Router::Access::Public,
                   [&ctx](const ApiRequest &request) {
        const JsonReader body(request.jsonBody());
        const auto pseudo = SignupRules::canonicalPseudo(body.string(QStringLiteral("pseudo")));
        const auto birthText = body.string(QStringLiteral("birthDate"));
        const auto email = body.string(QStringLiteral("email")).trimmed().toLower();
        const auto password = body.string(QStringLiteral("password"));

        if (pseudo.isEmpty() || email.isEmpty() || password.isEmpty())
            return AccountErrors::emptyField();
        const auto birth = SignupRules::parseBirthDate(birthText);
        if (!birth)
            return AccountErrors::invalidBirthDate();
        if (!SignupRules::isValidPseudo(pseudo))
            return AccountErrors::invalidPseudo();
        if (!SignupRules::isValidEmail(email))
            return AccountErrors::invalidEmail();
        if (SignupRules::characterCount(password) < SignupRules::MinimumPasswordLength)
            return AccountErrors::weakPassword();
        if (SignupRules::ageOn(*birth, latestToday(ctx.clock)) < SignupRules::MinimumAge)
            return AccountErrors::tooYoung();
        // A reserved pseudo gets the same reply as a taken one and skips the store lookup.
        if (SignupRules::isReservedPseudo(pseudo) || ctx.accounts.pseudoTaken(pseudo))
            return AccountErrors::pseudoTaken();
        if (ctx.accounts.emailTaken(email))
            return AccountErrors::emailTaken();

        // Hashing is slow on purpose, so it runs after every refusal and before the transaction
        // opens.
        const auto passwordHash = ctx.hasher.hash(password);
        // Account and session are written together: if creating the session throws, the account is
        // rolled back and its pseudo and email stay free. The reply is returned only once the
        // commit has succeeded.
        return ctx.db.transaction([&] {
            const auto id = ctx.accounts.create({pseudo, email, birth->toString(Qt::ISODate), passwordHash});
            const auto token = ctx.sessions.create(id);
            return authReply(token, *ctx.accounts.find(id));
        });
    });

    // Runs a full verification for unknown identifiers too, so the reply time
    // does not tell whether an account exists.
    const auto decoyHash = ctx.hasher.hash(QStringLiteral("decoy"));
    // The decoy is hashed once, at registration, and copied into the handler. It carries the
    // hasher's own iteration count, so checking it costs as much as checking a hash made with that
    // count.
    ctx.router.add(QStringLiteral("POST"), QStringLiteral("auth/signin"), Router::Access::Public,
                   [&ctx, decoyHash](const ApiRequest &request) {
        const JsonReader body(request.jsonBody());
        const auto identifier = body.string(QStringLiteral("identifier")).trimmed();
        const auto password = body.string(QStringLiteral("password"));
        if (identifier.isEmpty() || password.isEmpty())
            return AccountErrors::emptyField();
        const auto found = ctx.accounts.findForSignIn(identifier);
        // Must run before `found` is tested; an early return for an unknown identifier would skip
        // the slow step.
        const bool matches = PasswordHasher::verify(password, found ? found->second : decoyHash);
        // Both tests are needed: an unknown identifier with the password "decoy" does match the
        // decoy hash, and `found` is then empty.
        if (!found || !matches)
            return AccountErrors::invalidCredentials();
        return authReply(ctx.sessions.create(found->first.id), found->first);
    });

    ctx.router.add(QStringLiteral("POST"), QStringLiteral("auth/signout"), Router::Access::User,
                   [&ctx](const ApiRequest &request) {
        // Dereferenced without a check, so the handler relies on User access to fill in the
        // caller.
        ctx.sessions.revoke(*request.caller);
        return ApiReply::ok();
    });
}

} // namespace velmorra::server
