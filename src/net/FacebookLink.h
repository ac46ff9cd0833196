#pragma once

#include "net/WebAuthSession.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace velmorra {

class Api;
class Defaults;
class Haptics;
class SessionToken;

// A Facebook friend who has an account and is not yet a friend in the app;
// the games store shows it as a Person.
struct FacebookFriend {
    Q_GADGET
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(int mutual MEMBER mutual CONSTANT)
public:
    QString id;
    QString name;
    int mutual = 0;
    bool operator==(const FacebookFriend &) const = default;
};

// Links the account to Facebook: runs the OAuth dialog in the browser, hands
// the access token to the back end and keeps the Facebook friends who play
// and are not friends yet.
//
// Settings: "facebook.appId" holds the Facebook application id (empty: not
// configured); "facebook.redirectURI" may replace the built-in redirect page.
// That page must forward "access_token" and "state" to "fb<appId>:" in the
// fragment or the query.
class FacebookLink : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool linked READ linked NOTIFY linkedChanged)
    Q_PROPERTY(QVariantList friends READ friendList NOTIFY friendsChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)

public:
    // What a link reports to the games store that asked for it.
    struct StoreHooks {
        std::function<void(const QString &text)> showToast;
        std::function<void(const QStringList &userIds)> addSentRequests;
    };

    static inline const QString appIdKey = QStringLiteral("facebook.appId");
    static inline const QString redirectKey = QStringLiteral("facebook.redirectURI");
    static const QString defaultRedirect;
    static const QString notConfiguredText;
    static const QString failedText;

    FacebookLink(Api &api, SessionToken &token, const Defaults &defaults, WebAuthSession &web, Haptics &haptics,
                 QObject *parent = nullptr);

    bool linked() const { return m_linked; }
    const QList<FacebookFriend> &friends() const { return m_friends; }
    QVariantList friendList() const;
    bool busy() const { return m_busy; }

    QCoro::Task<> load();
    // Ignored while a linking is under way.
    void connect(StoreHooks store);
    // Closing the browser reports nothing: the user gives up from the app.
    Q_INVOKABLE void cancelLogin();
    QCoro::Task<> disconnect();
    // Signed out: not linked, no friends, no login waiting; replies still on
    // the way belong to the account that left and change nothing.
    void reset();

    QUrl dialogUrl(const QString &state) const;
    // The value of the first `name` parameter that has one, in the callback's
    // fragment, else its query; percent-encoding removed.
    static std::optional<QString> callbackValue(const QUrl &callback, const QString &name);

signals:
    void linkedChanged();
    void friendsChanged();
    void busyChanged();

private:
    void loginEnded(const WebAuthSession::Result &result);
    QCoro::Task<> link(QString accessToken, StoreHooks store);
    void fail(const StoreHooks &store, const QString &text);
    void setLinked(bool linked);
    void setFriends(QList<FacebookFriend> friends);
    void setBusy(bool busy);
    QString appId() const;

    Api &m_api;
    SessionToken &m_token;
    const Defaults &m_defaults;
    WebAuthSession &m_web;
    Haptics &m_haptics;
    bool m_linked = false;
    QList<FacebookFriend> m_friends;
    bool m_busy = false;
    // The login waiting for its callback: the state its dialog carried and
    // the store to report to.
    std::optional<QString> m_pendingState;
    StoreHooks m_pendingStore;
    // Raised by reset(): a reply to a request sent before it is dropped.
    quint64 m_epoch = 0;
};

} // namespace velmorra

Q_DECLARE_METATYPE(velmorra::FacebookFriend)
