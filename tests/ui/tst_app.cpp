#include "FixtureServer.h"
#include "ScreenTest.h"
#include "ShellFixture.h"

#include "auth/AuthStore.h"
#include "core/SecureStore.h"
#include "net/Api.h"
#include "net/ServerConfig.h"
#include "net/SessionToken.h"
#include "shell/AuthStoreGateway.h"

#include <QTest>

namespace {

bool tap(ScreenTest &screen, const QString &name)
{
    auto *item = screen.find<QQuickItem>(name);
    if (!item || !item->isVisible())
        return false;
    QTest::mouseClick(&screen.view(), Qt::LeftButton, {},
                      item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
    return true;
}

void typeInto(ScreenTest &screen, const QString &field, const QString &text)
{
    QVERIFY(tap(screen, field));
    for (const char c : text.toLatin1())
        QTest::keyClick(&screen.view(), c);
}

// The app's screens on the real account store, whose back end the test scripts.
struct AccountApp {
    ShellFixture fx;
    FixtureServer server;
    velmorra::MemorySecureStore secrets;
    velmorra::SessionToken token{secrets};
    velmorra::Api api{fx.defaults};
    velmorra::AuthStore auth{api, token, fx.defaults, fx.clock};
    velmorra::AuthStoreGateway gateway{auth};
    ScreenTest screen;

    bool load()
    {
        fx.defaults.setValue(velmorra::ServerConfig::overrideKey, server.baseUrl().toString());
        fx.context.accounts = &gateway;
        return screen.load(QStringLiteral("Main.qml"),
                           {{QStringLiteral("auth"), QVariant::fromValue(static_cast<QObject *>(&auth))}});
    }
};

} // namespace

// The screens on the real account store, against a scripted back end.
class TestApp : public QObject {
    Q_OBJECT
private slots:
    void signUpReachesTheHubAndSignOutLeavesIt()
    {
        AccountApp app;
        app.server.enqueue(200, R"({"token":"t-1","account":{"id":"u1","pseudo":"Lina","email":"lina@exemple.fr","provider":"email","isTest":true}})");
        app.server.enqueue(200, "{}");
        QVERIFY(app.load());
        auto &screen = app.screen;
        auto &auth = app.auth;
        auto &server = app.server;
        QTRY_VERIFY(screen.find<QQuickItem>(QStringLiteral("createAccountButton")));
        QVERIFY(tap(screen, QStringLiteral("createAccountButton")));
        QTRY_VERIFY(screen.find<QQuickItem>(QStringLiteral("pseudoField")));
        QTest::qWait(300);
        typeInto(screen, QStringLiteral("pseudoField"), QStringLiteral("Lina"));
        QVERIFY(tap(screen, QStringLiteral("birthHeader")));
        QTRY_VERIFY(screen.find<QQuickItem>(QStringLiteral("validateBirthDate"))->isVisible());
        QTest::qWait(600);
        QVERIFY(tap(screen, QStringLiteral("validateBirthDate")));
        typeInto(screen, QStringLiteral("identifierField"), QStringLiteral("Lina@Exemple.fr"));
        typeInto(screen, QStringLiteral("passwordField"), QStringLiteral("secret123"));
        QVERIFY(tap(screen, QStringLiteral("submitButton")));

        QTRY_VERIFY(auth.signedIn());
        QCOMPARE(server.requests.first().path, QStringLiteral("/auth/signup"));
        QTRY_VERIFY(screen.find<QQuickItem>(QStringLiteral("greetingName")));
        QTRY_COMPARE(screen.find<QQuickItem>(QStringLiteral("greetingName"))->property("text").toString(),
                     QStringLiteral("Bonjour Lina"));
        QVERIFY(screen.find<QQuickItem>(QStringLiteral("accountChip"))->isVisible());

        auth.signOut();
        QTRY_VERIFY(!screen.find<QQuickItem>(QStringLiteral("greetingName")));
        QTRY_VERIFY(screen.find<QQuickItem>(QStringLiteral("appleButton")));
    }

    void refusedSignInShowsTheServersMessage()
    {
        AccountApp app;
        app.server.enqueue(401, R"({"error":"badCredentials","message":"Identifiant ou mot de passe incorrect."})");
        QVERIFY(app.load());
        auto &screen = app.screen;
        auto &auth = app.auth;
        QTRY_VERIFY(screen.find<QQuickItem>(QStringLiteral("signInLink")));
        QVERIFY(tap(screen, QStringLiteral("signInLink")));
        QTRY_VERIFY(screen.find<QQuickItem>(QStringLiteral("identifierField")));
        QTest::qWait(300);
        typeInto(screen, QStringLiteral("identifierField"), QStringLiteral("lina"));
        typeInto(screen, QStringLiteral("passwordField"), QStringLiteral("mauvais1"));
        QVERIFY(tap(screen, QStringLiteral("submitButton")));
        QTRY_COMPARE(screen.find<QQuickItem>(QStringLiteral("errorText"))->property("text").toString(),
                     QStringLiteral("Identifiant ou mot de passe incorrect."));
        QVERIFY(!auth.signedIn());
    }
};

QTEST_MAIN(TestApp)
#include "tst_app.moc"
