#pragma once

#include "wire/Account.h"
#include "auth/AuthError.h"

#include <QDateTime>
#include <QJsonObject>
#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace velmorra {

class Api;
class Clock;
class Defaults;
class SessionToken;

// The signed-in state: the current account or none, a copy of it under
// "auth.session.v2" so the app opens signed in, and every account operation.
// Operations throw AuthError (local checks, before any request) or ApiError
// (the request failed) and leave the state alone when they do.
class AuthStore : public QObject {
    Q_OBJECT
    Q_PROPERTY(velmorra::Account user READ userOrEmpty NOTIFY userChanged)
    Q_PROPERTY(bool signedIn READ signedIn NOTIFY userChanged)

public:
    // The seven profile strings the personal-info screen edits; always sent
    // with all seven keys, empty ones included.
    struct ProfileDetails {
        QString firstName;
        QString lastName;
        QString phone;
        QString address;
        QString postalCode;
        QString city;
        QString country;
        QJsonObject toJson() const;
        static ProfileDetails of(const Account &account);
        bool operator==(const ProfileDetails &) const = default;
    };

    struct PseudoCheck {
        bool available = false;
        std::optional<QString> message;
        bool operator==(const PseudoCheck &) const = default;
    };

    // What signing out, renaming and signing in touch outside the store;
    // unset ones are skipped. `unregisterPush` gets the token being signed
    // out, or none; `resumeAvatars` runs once a new session's token is kept.
    struct SessionHooks {
        std::function<void(const std::optional<QString> &sessionToken)> unregisterPush;
        std::function<void()> disconnectRealtime;
        std::function<void()> resetAvatars;
        std::function<void()> resetFacebook;
        std::function<void(const QString &from, const QString &to)> renameAvatar;
        std::function<void()> resumeAvatars;
    };

    static inline const QString sessionKey = QStringLiteral("auth.session.v2");

    AuthStore(Api &api, SessionToken &token, Defaults &defaults, Clock &clock, QObject *parent = nullptr);

    void setHooks(SessionHooks hooks) { m_hooks = std::move(hooks); }

    const std::optional<Account> &user() const { return m_user; }
    Account userOrEmpty() const { return m_user.value_or(Account()); }
    bool signedIn() const { return m_user.has_value(); }

    QCoro::Task<> signIn(QString identifier, QString password);
    QCoro::Task<> signUp(QString pseudo, std::optional<QDateTime> birthDate, QString email, QString password);
    Q_INVOKABLE void signOut();
    QCoro::Task<> changePseudo(QString pseudo);
    QCoro::Task<> refresh();
    QCoro::Task<PseudoCheck> checkPseudo(QString pseudo);
    QCoro::Task<> updateProfile(ProfileDetails details);

    // The sign-up rules, used by the forms as well.
    static bool isValidPseudo(const QString &pseudo);
    static bool isValidEmail(const QString &email);
    static int age(const QDateTime &birth, const QDateTime &reference);
    static QString dayText(const QDateTime &instant);

signals:
    void userChanged();

private:
    QCoro::Task<> authenticate(QString path, QJsonObject body);
    void setUser(const std::optional<Account> &account);

    Api &m_api;
    SessionToken &m_token;
    Defaults &m_defaults;
    Clock &m_clock;
    SessionHooks m_hooks;
    std::optional<Account> m_user;
    // Raised whenever the session token changes: a reply that started under
    // another session is dropped, so it cannot bring back a signed-out user.
    quint64 m_session = 0;
};

} // namespace velmorra
