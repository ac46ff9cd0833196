/*
 * Runs the account session against the server: input is checked locally, a request is awaited, and
 * the account in the reply goes through setUser(), which keeps the member, the Me name, the stored
 * copy and the change signal in step. Operations that apply a reply note m_session first and
 * compare it afterwards, so one that outlives its session is dropped. signIn() and signUp() share
 * authenticate(), which saves the new token before the account is published. signOut() clears the
 * local state without awaiting a reply.
 */
#include "auth/AuthStore.h"

#include "auth/Me.h"
#include "core/Clock.h"
#include "core/Defaults.h"
#include "core/JsonReader.h"
#include "net/Api.h"
#include "net/SessionToken.h"

#include <QPointer>
#include <QTextBoundaryFinder>

using namespace Qt::Literals::StringLiterals;

namespace velmorra {

namespace {

constexpr int minimumPasswordLength = 8;

// Counts graphemes, not code units: an "e" followed by a combining accent is two units but counts
// as 1. An empty text gives 0.
int characterCount(const QString &text)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    int count = 0;
    while (finder.toNextBoundary() != -1)
        ++count;
    return count;
}

// For replies that carry the account but no token, so the session goes on under the one it has.
Account accountOf(const QJsonValue &reply)
{
    return Account::fromJson(JsonReader(reply).object(u"account"_s));
}

struct AuthResponse {
    QString token;
    Account account;
};

AuthResponse authResponseOf(const QJsonValue &reply)
{
    const JsonReader r(reply);
    return {r.string(u"token"_s), Account::fromJson(r.object(u"account"_s))};
}

AuthStore::PseudoCheck pseudoCheckOf(const QJsonValue &reply)
{
    const JsonReader r(reply);
    return {r.boolean(u"available"_s), r.optString(u"message"_s)};
}

} // namespace

QJsonObject AuthStore::ProfileDetails::toJson() const
{
    return {
        {u"firstName"_s, firstName},
        {u"lastName"_s, lastName},
        {u"phone"_s, phone},
        {u"address"_s, address},
        {u"postalCode"_s, postalCode},
        {u"city"_s, city},
        {u"country"_s, country},
    };
}

AuthStore::ProfileDetails AuthStore::ProfileDetails::of(const Account &account)
{
    // Positional, in the order the fields are declared: all seven are strings, so a swapped pair
    // would still compile.
    return {account.firstName, account.lastName, account.phone,  account.address,
            account.postalCode, account.city,    account.country};
}

AuthStore::AuthStore(Api &api, SessionToken &token, Defaults &defaults, Clock &clock, QObject *parent)
    : QObject(parent), m_api(api), m_token(token), m_defaults(defaults), m_clock(clock)
{
    // Defaults::remove() does nothing for an absent key, so these write the file only on a start
    // that still finds one.
    m_defaults.remove(u"auth.accounts.v1"_s);
    m_defaults.remove(u"auth.session.v1"_s);
    // Without a token the cached account is not read, and the store opens signed out.
    if (m_token.current()) {
        const auto cached = m_defaults.value(sessionKey);
        if (cached.isObject()) {
            try {
                m_user = Account::fromJson(cached);
            } catch (const DecodeError &) {
                // An unreadable cache counts as absent; the launch refresh reloads it.
            }
        }
    }
    Me::setPseudo(m_user ? m_user->pseudo : u"Toi"_s);
}

void AuthStore::setUser(const std::optional<Account> &account)
{
    m_user = account;
    Me::setPseudo(account ? account->pseudo : u"Toi"_s);
    if (account)
        m_defaults.setValue(sessionKey, account->toJson());
    else
        m_defaults.remove(sessionKey);
    // Last, so that a slot reading the store, Me or Defaults already finds the new state.
    emit userChanged();
}

QCoro::Task<> AuthStore::signIn(QString identifier, QString password)
{
    // Only the identifier is trimmed; spaces in a password count as typed.
    const auto trimmed = identifier.trimmed();
    if (trimmed.isEmpty() || password.isEmpty())
        throw AuthError::emptyField;
    // Built before the co_await: g++ 12 miscompiles braced lists inside one.
    const QJsonObject body{{u"identifier"_s, trimmed}, {u"password"_s, password}};
    co_await authenticate(u"auth/signin"_s, body);
}

QCoro::Task<> AuthStore::signUp(QString pseudo, std::optional<QDateTime> birthDate, QString email, QString password)
{
    const auto name = pseudo.trimmed();
    const auto address = email.trimmed().toLower();
    // The first failing check decides the error, so an empty password reports emptyField and not
    // weakPassword.
    if (name.isEmpty() || address.isEmpty() || password.isEmpty())
        throw AuthError::emptyField;
    if (!birthDate)
        throw AuthError::invalidBirthDate;
    if (!isValidPseudo(name))
        throw AuthError::invalidPseudo;
    if (!isValidEmail(address))
        throw AuthError::invalidEmail;
    if (characterCount(password) < minimumPasswordLength)
        throw AuthError::weakPassword;
    // age() answers 0 for an invalid or future date, so those are refused here as tooYoung too.
    if (age(*birthDate, m_clock.currentDateTime()) < minimumAge)
        throw AuthError::tooYoung;
    const QJsonObject body{
        {u"pseudo"_s, name},
        {u"birthDate"_s, dayText(*birthDate)},
        {u"email"_s, address},
        {u"password"_s, password},
    };
    co_await authenticate(u"auth/signup"_s, body);
}

QCoro::Task<> AuthStore::authenticate(QString path, QJsonObject body)
{
    // The store may be destroyed while the request is awaited; self is tested first below because
    // m_session can only be read on a live store.
    QPointer<AuthStore> self(this);
    const auto session = m_session;
    const auto reply = co_await m_api.sendDecoded(u"POST"_s, path, body, m_token.current(),
                                                  authResponseOf);
    if (!self || m_session != session)
        co_return;
    m_token.save(reply.token);
    // Drops whatever else is still in flight. If two sign-ins both start at session 4, the first
    // reply raises it to 5 and the second no longer matches.
    ++m_session;
    if (m_hooks.resumeAvatars)
        m_hooks.resumeAvatars();
    // Comes after the token and the avatar hook, so whatever userChanged sets off runs under the
    // new session.
    setUser(reply.account);
}

void AuthStore::signOut()
{
    // Raised before anything else, so a reply still awaited cannot sign the user back in.
    ++m_session;
    const auto token = m_token.current();
    if (m_hooks.unregisterPush)
        m_hooks.unregisterPush(token);
    // Without a token there is no session to end on the server, but the local clearing still runs.
    // When refresh() comes here, the token is one the server has just refused.
    if (token)
        m_api.signOut(*token);
    if (m_hooks.disconnectRealtime)
        m_hooks.disconnectRealtime();
    // The token goes before what the session cached: nothing that clearing
    // it sets off can still ask anything with that token.
    m_token.save(std::nullopt);
    if (m_hooks.resetAvatars)
        m_hooks.resetAvatars();
    if (m_hooks.resetFacebook)
        m_hooks.resetFacebook();
    m_user.reset();
    Me::setPseudo(u"Toi"_s);
    emit userChanged();
    m_defaults.remove(sessionKey);
}

QCoro::Task<> AuthStore::changePseudo(QString pseudo)
{
    const auto name = pseudo.trimmed();
    if (name.isEmpty())
        throw AuthError::emptyField;
    if (!isValidPseudo(name))
        throw AuthError::invalidPseudo;
    QPointer<AuthStore> self(this);
    // Read before the request: a refresh() that ends meanwhile may already have put the new pseudo
    // in m_user, and the hook needs the old one.
    const auto previous = m_user ? std::optional<QString>(m_user->pseudo) : std::nullopt;
    const auto session = m_session;
    const QJsonObject body{{u"pseudo"_s, name}};
    const auto account = co_await m_api.sendDecoded(u"PATCH"_s, u"me/pseudo"_s, body,
                                                    m_token.current(), accountOf);
    if (!self || m_session != session)
        co_return;
    // Runs before setUser() announces the account, and uses the pseudo the server answered with,
    // not the one typed.
    if (previous && m_hooks.renameAvatar)
        m_hooks.renameAvatar(*previous, account.pseudo);
    setUser(account);
}

QCoro::Task<> AuthStore::refresh()
{
    const auto token = m_token.current();
    if (!token)
        co_return;
    QPointer<AuthStore> self(this);
    const auto session = m_session;
    // Only an unauthorized answer ends the session. Any other ApiError is swallowed and the
    // account already held stays.
    try {
        const auto account = co_await m_api.sendDecoded(u"GET"_s, u"me"_s, std::nullopt,
                                                        token, accountOf);
        if (self && m_session == session)
            setUser(account);
    } catch (const ApiError &error) {
        // An expired token of an earlier session says nothing about the current one.
        if (self && m_session == session && error.kind == ApiError::Kind::unauthorized)
            signOut();
    }
}

// Unlike changePseudo(), answers an invalid pseudo with a result instead of throwing, and sends no
// request for it. There is no session check because the reply changes nothing in the store.
QCoro::Task<AuthStore::PseudoCheck> AuthStore::checkPseudo(QString pseudo)
{
    const auto name = pseudo.trimmed();
    if (!isValidPseudo(name))
        co_return PseudoCheck{false, userText(AuthError::invalidPseudo)};
    co_return co_await m_api.sendDecoded(u"GET"_s,
                                         u"pseudo/available?pseudo="_s + Api::queryValue(name),
                                         std::nullopt, m_token.current(), pseudoCheckOf);
}

// Nothing is checked locally; the store takes the account the server answers with, not the details
// sent.
QCoro::Task<> AuthStore::updateProfile(ProfileDetails details)
{
    QPointer<AuthStore> self(this);
    const auto session = m_session;
    const auto account = co_await m_api.sendDecoded(u"PATCH"_s, u"me/profile"_s,
                                                    details.toJson(), m_token.current(), accountOf);
    if (self && m_session == session)
        setUser(account);
}

} // namespace velmorra
