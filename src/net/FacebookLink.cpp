/*
 * Runs a Facebook login in a web session, sends the resulting access token to the back end and
 * publishes the link state and the friends it returns. connect() stores a random state and opens
 * the dialog, loginEnded() accepts the one result that ends the wait, and link() makes the request
 * and reports through the store's hooks. m_busy stays true from connect() until a cancel, a
 * failure, a finished link or reset(). Each coroutine notes m_epoch before its request and drops
 * the reply if reset() has raised it since.
 */
#include "net/FacebookLink.h"

#include "core/Defaults.h"
#include "core/Haptics.h"
#include "core/JsonReader.h"
#include "net/Api.h"
#include "net/ApiError.h"
#include "net/SessionToken.h"

#include <QPointer>
#include <QRandomGenerator>
#include <QUrlQuery>

using namespace Qt::Literals::StringLiterals;

namespace velmorra {

const QString FacebookLink::defaultRedirect = QStringLiteral("https://velmorra.app/fb/");
const QString FacebookLink::notConfiguredText = QStringLiteral("Facebook n'est pas encore configuré dans l'app.");
const QString FacebookLink::failedText = QStringLiteral("Connexion Facebook impossible.");

namespace {

// One entry of the link reply. The two flags are independent: isFriend keeps the account out of
// the friends list, requested puts its id among the sent requests.
struct LinkedAccount {
    QString id;
    QString pseudo;
    bool isFriend;
    bool requested;
};

LinkedAccount linkedAccountOf(const QJsonValue &value)
{
    const JsonReader r(value);
    return {r.string(u"id"_s), r.string(u"pseudo"_s), r.boolean(u"isFriend"_s), r.boolean(u"requested"_s)};
}

QList<LinkedAccount> linkReplyOf(const QJsonValue &value)
{
    const JsonReader r(value);
    r.optBoolean(u"linked"_s); // read for its type only: a link always ends linked
    return r.list(u"friends"_s, linkedAccountOf);
}

bool statusOf(const QJsonValue &value)
{
    return JsonReader(value).boolean(u"linked"_s);
}

QString randomState()
{
    // 16 bytes are filled as four 32-bit words and become 32 hex digits, which need no escaping in
    // a URL and so come back unchanged for the comparison in loginEnded().
    QByteArray bytes(16, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(bytes.data()), bytes.size() / 4);
    return QString::fromLatin1(bytes.toHex());
}

} // namespace

FacebookLink::FacebookLink(Api &api, SessionToken &token, const Defaults &defaults, WebAuthSession &web,
                           Haptics &haptics, QObject *parent)
    : QObject(parent), m_api(api), m_token(token), m_defaults(defaults), m_web(web), m_haptics(haptics)
{
}

QString FacebookLink::appId() const
{
    // Trimmed so that a setting of blanks alone counts as not configured in connect().
    return m_defaults.string(appIdKey).trimmed();
}

QVariantList FacebookLink::friendList() const
{
    QVariantList list;
    for (const auto &person : m_friends)
        list.append(QVariant::fromValue(person));
    return list;
}

void FacebookLink::setLinked(bool linked)
{
    // The setters signal real changes only, so callers such as reset() can call them without
    // checking first.
    if (m_linked == linked)
        return;
    m_linked = linked;
    emit linkedChanged();
}

void FacebookLink::setFriends(QList<FacebookFriend> friends)
{
    if (m_friends == friends)
        return;
    m_friends = std::move(friends);
    emit friendsChanged();
}

void FacebookLink::setBusy(bool busy)
{
    if (m_busy == busy)
        return;
    m_busy = busy;
    emit busyChanged();
}

QUrl FacebookLink::dialogUrl(const QString &state) const
{
    const auto redirect = m_defaults.string(redirectKey);
    QUrl url(u"https://www.facebook.com/v19.0/dialog/oauth"_s);
    QUrlQuery query;
    query.addQueryItem(u"client_id"_s, appId());
    query.addQueryItem(u"redirect_uri"_s, redirect.isEmpty() ? defaultRedirect : redirect);
    // With this response type the access token itself comes back in the redirect, which is why
    // loginEnded() can read it straight from the callback.
    query.addQueryItem(u"response_type"_s, u"token"_s);
    query.addQueryItem(u"scope"_s, u"public_profile,user_friends"_s);
    query.addQueryItem(u"display"_s, u"touch"_s);
    query.addQueryItem(u"state"_s, state);
    url.setQuery(query);
    return url;
}

std::optional<QString> FacebookLink::callbackValue(const QUrl &callback, const QString &name)
{
    // The query is looked at only when the fragment is empty; the two are never merged. The text
    // stays encoded until it is split, so an escaped & or = inside a value does not cut it.
    auto text = callback.fragment(QUrl::FullyEncoded);
    if (text.isEmpty())
        text = callback.query(QUrl::FullyEncoded);
    for (const auto &parameter : text.split(QLatin1Char('&'), Qt::SkipEmptyParts)) {
        const auto mark = parameter.indexOf(QLatin1Char('='));
        // Skips parameters without a name or a value. For "state=&state=a%3Db" the first is passed
        // over and the second gives "a=b".
        if (mark <= 0 || mark == parameter.size() - 1)
            continue;
        if (parameter.left(mark) == name)
            return QUrl::fromPercentEncoding(parameter.mid(mark + 1).toUtf8());
    }
    return std::nullopt;
}

QCoro::Task<> FacebookLink::load()
{
    QPointer<FacebookLink> self(this);
    const auto epoch = m_epoch;
    try {
        const auto status = co_await m_api.sendDecodedOrNull(u"GET"_s, u"me/facebook"_s, std::nullopt,
                                                              m_token.current(), statusOf);
        // A missing status leaves the link state as it was, while a status of false does clear it.
        // The object may be gone after the wait, so self is tested before any member is read.
        if (self && m_epoch == epoch && status)
            setLinked(*status);
    } catch (const ApiError &) {
    }
}

void FacebookLink::connect(StoreHooks store)
{
    // One login at a time: a second dialog would leave the first one waiting
    // for a callback that never comes.
    if (m_busy)
        return;
    const auto id = appId();
    if (id.isEmpty()) {
        if (store.showToast)
            store.showToast(notConfiguredText);
        return;
    }
    setBusy(true);
    // The callback must bring this back: a URL made up by anything else on
    // the machine cannot link another Facebook account.
    const auto state = randomState();
    // State and store are in place before the session starts, so a result delivered from inside
    // start() already finds them.
    m_pendingState = state;
    m_pendingStore = std::move(store);
    QPointer<FacebookLink> self(this);
    // The scheme the session waits for is "fb" plus the application id: id 123 gives "fb123".
    m_web.start(dialogUrl(state), u"fb"_s + id, [self](const WebAuthSession::Result &result) {
        if (self)
            self->loginEnded(result);
    });
}

void FacebookLink::loginEnded(const WebAuthSession::Result &result)
{
    // No login is waiting: it was cancelled, reset or already answered, so a late or repeated
    // result is dropped.
    if (!m_pendingState)
        return;
    using Kind = WebAuthSession::Result::Kind;
    // A callback with a wrong or missing state is ignored and the login goes on waiting. Cancelled
    // and failed results carry no state and skip this test.
    if (result.kind == Kind::callback && callbackValue(result.url, u"state"_s) != m_pendingState)
        return;
    // The pending login is cleared before end() and before any hook runs, so a result that arrives
    // during those calls stops at the first test above.
    const auto store = std::exchange(m_pendingStore, {});
    m_pendingState.reset();
    m_web.end();
    switch (result.kind) {
    case Kind::cancelled:
        setBusy(false);
        return;
    case Kind::failed:
        // Error code 1 ends as quietly as a cancel; other codes show a message.
        if (result.errorCode == 1)
            setBusy(false);
        else
            fail(store, result.errorText.isEmpty() ? failedText : result.errorText);
        return;
    case Kind::callback:
        break;
    }
    if (const auto token = callbackValue(result.url, u"access_token"_s))
        link(*token, store);
    else
        fail(store, ApiError::unexpected().text());
}

void FacebookLink::cancelLogin()
{
    // Once the callback has been accepted no state is pending, so a cancel no longer stops the
    // link request.
    if (m_pendingState)
        loginEnded({WebAuthSession::Result::Kind::cancelled, {}, 0, {}});
}

// Both parameters are taken by value because the coroutine outlives the caller's copies while it
// waits for the reply.
QCoro::Task<> FacebookLink::link(QString accessToken, StoreHooks store)
{
    QPointer<FacebookLink> self(this);
    const auto epoch = m_epoch;
    const QJsonObject body{{u"accessToken"_s, accessToken}};
    QList<LinkedAccount> accounts;
    try {
        accounts = co_await m_api.sendDecoded(u"POST"_s, u"me/facebook"_s, body, m_token.current(), linkReplyOf);
    } catch (const ApiError &error) {
        // After a reset() the busy flag may already belong to a new login, so a stale reply leaves
        // it alone, here and below.
        if (self && m_epoch == epoch)
            fail(store, error.text());
        co_return;
    }
    if (!self || m_epoch != epoch)
        co_return;
    setLinked(true);
    QList<FacebookFriend> friends;
    QStringList requested;
    for (const auto &account : std::as_const(accounts)) {
        // The reply carries no count of mutual friends, so it is set to 0.
        if (!account.isFriend)
            friends.append({account.id, account.pseudo, 0});
        if (account.requested)
            requested.append(account.id);
    }
    setFriends(std::move(friends));
    if (!requested.isEmpty() && store.addSentRequests)
        store.addSentRequests(requested);
    m_haptics.feedback(Feedback::notificationSuccess);
    setBusy(false);
}

void FacebookLink::fail(const StoreHooks &store, const QString &text)
{
    if (store.showToast)
        store.showToast(text);
    setBusy(false);
}

QCoro::Task<> FacebookLink::disconnect()
{
    QPointer<FacebookLink> self(this);
    const auto epoch = m_epoch;
    try {
        co_await m_api.send(u"DELETE"_s, u"me/facebook"_s, std::nullopt, m_token.current());
    } catch (const ApiError &) {
        // When the request fails the account still counts as linked and the friends stay.
        co_return;
    }
    if (!self || m_epoch != epoch)
        co_return;
    setLinked(false);
    setFriends({});
}

void FacebookLink::reset()
{
    // A link sent at epoch 0 finds 1 when its reply comes, and changes nothing.
    ++m_epoch;
    // A login still waiting belongs to the account signing out: its callback
    // must not link the next one.
    if (m_pendingState) {
        // Cleared before end(), so a result reported from inside it finds no login waiting.
        m_pendingState.reset();
        m_pendingStore = {};
        m_web.end();
    }
    // A link on the way would have ended the wait; it no longer will.
    setBusy(false);
    setLinked(false);
    setFriends({});
}

} // namespace velmorra
