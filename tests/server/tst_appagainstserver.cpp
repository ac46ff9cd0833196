/*
 * Runs the app's account store against a live ServerHarness and checks what the store, its session
 * token and Me report after each step. An App holds what outlives one run (settings, secrets,
 * clock), and a Session holds the objects built on it, so two Sessions on one App act as a
 * restart. Refusals arrive as thrown ApiError values, which apiFailure turns into optionals the
 * tests can inspect. The App must outlive its Sessions, which are constructed from its members.
 */
#include "AwaitTask.h"
#include "ServerHarness.h"
#include "auth/AuthStore.h"
#include "auth/Me.h"
#include "core/Defaults.h"
#include "core/SecureStore.h"
#include "core/TestClock.h"
#include "net/Api.h"
#include "net/ServerConfig.h"
#include "net/SessionToken.h"

#include <QTest>

using namespace velmorra;

namespace {
// The app's own account store, talking to the stand-in back end.
struct App {
    Defaults defaults;
    MemorySecureStore secrets;
    TestClock clock;
    explicit App(const QUrl &base) { defaults.setValue(ServerConfig::overrideKey, base.toString()); }
};

// Members are initialised in declaration order, so api and token have to stay above store, whose
// constructor receives both.
struct Session {
    Api api;
    SessionToken token;
    AuthStore store;
    explicit Session(App &app)
        : api(app.defaults), token(app.secrets), store(api, token, app.defaults, app.clock)
    {
    }
};

// Gives nullopt when the task completes. Exceptions other than ApiError are not caught here and
// reach the calling test.
template<typename Task>
std::optional<ApiError> apiFailure(Task task)
{
    try {
        awaitTask(std::move(task));
    } catch (const ApiError &error) {
        return error;
    }
    return std::nullopt;
}

// Noon local time is twelve hours from either midnight, so a shift of a few hours still falls on
// 17 May, the date expected back as 2000-05-17.
QDateTime birth()
{
    return QDateTime(QDate(2000, 5, 17), QTime(12, 0));
}
} // namespace

class AppAgainstServerTests : public QObject {
    Q_OBJECT
private slots:
    void signUpRestartRenameSignOutSignIn()
    {
        ServerHarness server;
        QVERIFY(server.started());
        App app(server.baseUrl());
        {
            // The inner scope destroys this session before the second is built, so the second can
            // learn of the account only from what the App kept.
            Session first(app);
            awaitTask(first.store.signUp(QStringLiteral("Zoé_42"), birth(), QStringLiteral("  Zoe@Example.org "),
                                         QStringLiteral("motdepasse")));
            QVERIFY(first.store.signedIn());
            QCOMPARE(first.store.userOrEmpty().email, QStringLiteral("zoe@example.org"));
            QCOMPARE(first.store.userOrEmpty().birthDate, QStringLiteral("2000-05-17"));
            QCOMPARE(Me::pseudo(), QStringLiteral("Zoé_42"));
        }

        // A new process finds the token and the cached account, then refreshes.
        Session second(app);
        QVERIFY(second.store.signedIn());
        awaitTask(second.store.refresh());
        QVERIFY(second.store.signedIn());
        QCOMPARE(second.store.userOrEmpty().pseudo, QStringLiteral("Zoé_42"));

        // This account is made through the harness, which leaves the app's session alone. The
        // lower-case "pris" must then clash with "Pris".
        QVERIFY(server.signUp(QStringLiteral("Pris"), QStringLiteral("pris@example.org")).size() > 0);
        const auto taken = apiFailure(second.store.changePseudo(QStringLiteral("pris")));
        QVERIFY(taken);
        QCOMPARE(taken->code, QStringLiteral("pseudoTaken"));
        awaitTask(second.store.changePseudo(QStringLiteral("Zoe.B")));
        QCOMPARE(second.store.userOrEmpty().pseudo, QStringLiteral("Zoe.B"));

        second.store.signOut();
        QVERIFY(!second.store.signedIn());
        QCOMPARE(second.token.current(), std::nullopt);
        QCOMPARE(Me::pseudo(), QStringLiteral("Toi"));

        const auto wrong = apiFailure(second.store.signIn(QStringLiteral("zoe.b"), QStringLiteral("mauvais!!")));
        QVERIFY(wrong);
        QCOMPARE(wrong->kind, ApiError::Kind::server);
        QVERIFY(!second.store.signedIn());

        awaitTask(second.store.signIn(QStringLiteral("ZOE.B"), QStringLiteral("motdepasse")));
        QCOMPARE(second.store.userOrEmpty().pseudo, QStringLiteral("Zoe.B"));
    }

    void revokedTokenSignsOutOnRefresh()
    {
        ServerHarness server;
        App app(server.baseUrl());
        Session session(app);
        awaitTask(session.store.signUp(QStringLiteral("Revoque"), birth(), QStringLiteral("r@example.org"),
                                       QStringLiteral("motdepasse")));
        // Taken before the refresh, which clears the stored token. Posting the sign-out directly
        // leaves the app holding a token the server has revoked.
        const auto token = session.token.current();
        QVERIFY(token);
        QCOMPARE(server.post(QStringLiteral("auth/signout"), QJsonObject(), *token).status, 200);

        // The refresh must complete without throwing: a revoked token ends the session and is not
        // reported as an error.
        awaitTask(session.store.refresh());
        QVERIFY(!session.store.signedIn());
        QCOMPARE(session.token.current(), std::nullopt);
    }

    void tooManyAttemptsReachesTheUser()
    {
        ServerHarness server;
        QVERIFY(!server.signUp(QStringLiteral("Zoé"), QStringLiteral("zoe@example.org")).isEmpty());
        App app(server.baseUrl());
        Session session(app);
        for (int i = 0; i < 5; ++i) {
            const auto wrong = apiFailure(session.store.signIn(QStringLiteral("Zoé"), QStringLiteral("mauvais!!")));
            QVERIFY(wrong);
            QCOMPARE(wrong->code, QStringLiteral("invalidCredentials"));
        }
        // The sixth attempt has the right password, so its refusal comes from the five failures
        // before it.
        const auto refused = apiFailure(session.store.signIn(QStringLiteral("Zoé"), QStringLiteral("motdepasse")));
        QVERIFY(refused);
        QCOMPARE(refused->kind, ApiError::Kind::server);
        QCOMPARE(refused->text(), QStringLiteral("Trop de tentatives. Réessaie dans quelques minutes."));
        QVERIFY(!session.store.signedIn());
    }
};

QObject *makeAppAgainstServerTests()
{
    return new AppAgainstServerTests;
}

#include "tst_appagainstserver.moc"
