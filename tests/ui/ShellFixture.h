/*
 * Stands in for the services behind the shell's screens. The gateway logs each form call and
 * answers with a preset outcome; on success it puts an account into the store, whose change signal
 * updates what is bound to it. ShellFixture wires these together and makes its context the current
 * one; a test may still point the context at other services before loading a screen.
 */
#pragma once

#include "core/Defaults.h"
#include "core/Haptics.h"
#include "core/TestClock.h"
#include "RecordingHapticsDriver.h"
#include "shell/AccountGateway.h"
#include "shell/OrientationVeil.h"
#include "shell/ShellContext.h"
#include "shell/ShellQml.h"

#include <QVariantMap>

// The account store as the screens see it: `user` (a record, or null when
// signed out) and `signOut()`.
class FixtureAuth : public QObject {
    Q_OBJECT
    Q_PROPERTY(QVariant user READ user NOTIFY userChanged)
public:
    QVariant user() const { return m_user; }
    // Signals on each call, even when the value is unchanged.
    void setUser(const QVariant &user)
    {
        m_user = user;
        emit userChanged();
    }
    Q_INVOKABLE void signOut()
    {
        ++signOuts;
        setUser(QVariant());
    }
    int signOuts = 0;

    static QVariantMap account(const QString &pseudo)
    {
        // The id is the same for each pseudo, so it cannot tell two accounts apart.
        return {{QStringLiteral("id"), QStringLiteral("u1")},
                {QStringLiteral("pseudo"), pseudo},
                {QStringLiteral("email"), pseudo.toLower() + QStringLiteral("@exemple.fr")},
                {QStringLiteral("provider"), QStringLiteral("email")},
                {QStringLiteral("isTest"), false},
                {QStringLiteral("firstName"), QString()},
                {QStringLiteral("lastName"), QString()}};
    }

signals:
    void userChanged();

private:
    QVariant m_user;
};

// Answers the forms with a scripted outcome; on success it signs the fixture
// account store in.
class FixtureGateway : public velmorra::AccountGateway {
    Q_OBJECT
public:
    // Not owned; while null, a success changes no account.
    FixtureAuth *auth = nullptr;
    // Stays in force for later calls until the test changes it.
    Outcome next;          // nothing: success
    QStringList calls;

    QCoro::Task<Outcome> signIn(QString identifier, QString password) override
    {
        calls.append(QStringLiteral("signIn ") + identifier + QLatin1Char(' ') + password);
        // Nothing is awaited and QCoro tasks start at once, so the account is already set when the
        // call returns its task.
        co_return finish(identifier);
    }
    QCoro::Task<Outcome> signUp(QString pseudo, std::optional<QDate> birthDate, QString email,
                                QString password) override
    {
        // A missing birth date is logged as "-", which keeps the other parts in their places.
        calls.append(QStringLiteral("signUp ") + pseudo + QLatin1Char(' ')
                     + (birthDate ? birthDate->toString(Qt::ISODate) : QStringLiteral("-")) + QLatin1Char(' ')
                     + email + QLatin1Char(' ') + password);
        co_return finish(pseudo);
    }

private:
    Outcome finish(const QString &pseudo)
    {
        if (!next && auth)
            auth->setUser(FixtureAuth::account(pseudo));
        return next;
    }
};

// The services every screen test runs on: virtual time, in-memory defaults,
// recorded haptics.
struct ShellFixture {
    velmorra::TestClock clock;
    velmorra::Defaults defaults;
    RecordingHapticsDriver driver;
    // Built from references to `defaults` and `driver`, so it must stay declared after both.
    velmorra::Haptics haptics{defaults, driver};
    velmorra::OrientationVeil veil;
    FixtureAuth auth;
    FixtureGateway gateway;
    velmorra::ShellContext context;

    ShellFixture()
    {
        // A fixed instant keeps what the screens derive from the clock the same on each run.
        clock.setCurrentDateTime(QDateTime(QDate(2026, 12, 12), QTime(12, 0), Qt::UTC));
        gateway.auth = &auth;
        context.clock = &clock;
        context.defaults = &defaults;
        context.haptics = &haptics;
        context.accounts = &gateway;
        context.veil = &veil;
        velmorra::registerShellQml();
        // The current context points into this fixture, so the fixture must outlive the screens
        // using it; declare it before them.
        velmorra::ShellContext::setCurrent(&context);
    }
};
