/*
 * Tests AuthStore against a local HTTP server, from start-up through sign-in, sign-up, refresh and
 * account changes to sign-out. init renews the server, settings, secret store, token, clock and
 * Api, and makeStore then puts a store on top whose hooks log their runs in calls. A test that
 * needs a reply queues it before starting the store's task, awaits the task, and then looks at the
 * requests, the token, the cached account, Me and the log. main runs these tests and a second set
 * of session tests in one process.
 */
#include "AwaitTask.h"
#include "FixtureServer.h"
#include "auth/AuthStore.h"
#include "auth/Me.h"
#include "core/Defaults.h"
#include "core/SecureStore.h"
#include "core/TestClock.h"
#include "net/Api.h"
#include "net/ApiError.h"
#include "net/ServerConfig.h"
#include "net/SessionToken.h"

#include <QJsonDocument>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <variant>

using namespace velmorra;

namespace {

// The reply to sign-in and sign-up: a token next to the account.
QByteArray authReply(const QString &token, const QString &pseudo)
{
    return QJsonDocument(QJsonObject{{"token", token},
                                     {"account", QJsonObject{{"id", "u1"}, {"pseudo", pseudo}, {"email", "a@b.fr"}}}})
        .toJson(QJsonDocument::Compact);
}

// The reply of the routes that return the account alone, without a token. A key in extra replaces
// a default of the same name, since insert overwrites.
QByteArray accountReply(const QString &pseudo, const QJsonObject &extra = {})
{
    QJsonObject account{{"id", "u1"}, {"pseudo", pseudo}};
    for (auto it = extra.begin(); it != extra.end(); ++it)
        account.insert(it.key(), it.value());
    return QJsonDocument(QJsonObject{{"account", account}}).toJson(QJsonDocument::Compact);
}

// A body that is not a JSON object comes out as an empty object, so the comparison in the test
// fails and shows the difference.
QJsonObject bodyOf(const FixtureServer::Request &request)
{
    return QJsonDocument::fromJson(request.body).object();
}

// The failure a task ended with: an AuthError, an ApiError, or none.
using Failure = std::variant<std::monostate, AuthError, ApiError>;

// Runs the task to its end and turns what it throws into a value, so that one table column can
// hold a local refusal, a server failure or a success. The task's own result is dropped, and
// exceptions of other types pass through.
template<typename T>
Failure failureOf(QCoro::Task<T> task)
{
    try {
        awaitTask(std::move(task));
    } catch (AuthError error) {
        return error;
    } catch (const ApiError &error) {
        return error;
    }
    // Reached only when nothing was thrown, so monostate means success.
    return std::monostate();
}

// Noon in local time. The hour matters, as AuthStore::age compares times of day as well as dates.
QDateTime birth(int year, int month, int day)
{
    return QDateTime(QDate(year, month, day), QTime(12, 0), Qt::LocalTime);
}

} // namespace

// Lets the tables carry a Failure in addColumn and QFETCH. The macro must stand at global scope,
// hence after the unnamed namespace has closed.
Q_DECLARE_METATYPE(Failure)

class TestAuthStore : public QObject {
    Q_OBJECT

    std::unique_ptr<FixtureServer> fixture; // fresh per test: no reply left queued
    // Members are destroyed in reverse order of declaration, so at the end api goes before the
    // defaults it was built with and token before its secrets. Keep that order when adding a
    // member.
    std::unique_ptr<Defaults> defaults;
    std::unique_ptr<MemorySecureStore> secrets;
    std::unique_ptr<SessionToken> token;
    std::unique_ptr<TestClock> clock;
    std::unique_ptr<Api> api;
    QStringList calls; // the sign-out collaborators, in the order they ran

    // Called by the tests and not by init, because the constructor already restores a cached
    // session: a test that wants one must fill the secrets and defaults first. The store holds on
    // to the fixtures, so it has to be gone before init replaces them; as a local of the test it
    // is.
    std::unique_ptr<AuthStore> makeStore()
    {
        auto store = std::make_unique<AuthStore>(*api, *token, *defaults, *clock);
        // The hooks are filled by position: push with the token, realtime, avatars, facebook,
        // rename. A sixth, which runs after a sign-in, is left unset here.
        store->setHooks({
            [this](const std::optional<QString> &t) { calls << "push:" + t.value_or("none"); },
            [this] { calls << "realtime"; },
            [this] { calls << "avatars"; },
            [this] { calls << "facebook"; },
            [this](const QString &from, const QString &to) { calls << "rename:" + from + ">" + to; },
        });
        return store;
    }

    // Signs in through the real route, then forgets that request, so that requests[0] is the first
    // one the test itself causes. The log needs no clearing, as signing in runs none of the hooks
    // logged there.
    void signInAs(AuthStore &store, const QString &pseudo, const QString &newToken = "tok")
    {
        fixture->enqueue(200, authReply(newToken, pseudo));
        awaitTask(store.signIn(pseudo, "motdepasse"));
        fixture->requests.clear();
    }

private slots:
    // QtTest calls this before each test, and before each row of a table, so rows do not see each
    // other's state.
    void init()
    {
        fixture = std::make_unique<FixtureServer>();
        calls.clear();
        defaults = std::make_unique<Defaults>();
        // Points the Api at the fixture server instead of the configured one.
        defaults->setValue(ServerConfig::overrideKey, fixture->baseUrl().toString());
        secrets = std::make_unique<MemorySecureStore>();
        token = std::make_unique<SessionToken>(*secrets);
        clock = std::make_unique<TestClock>();
        // 10:00 UTC is noon in Paris on 15 June 2026. The sign-up rows depend on this date for
        // their ages.
        clock->setCurrentDateTime(QDateTime(QDate(2026, 6, 15), QTime(10, 0), Qt::UTC));
        api = std::make_unique<Api>(*defaults);
        // Me is static and outlives the stores, so a pseudo left by an earlier test has to be
        // reset. "Toi" is also the value expected after a sign-out.
        Me::setPseudo("Toi");
    }

    // Restoring needs both halves, a token and a cached object with a pseudo; each of the other
    // rows lacks one of them.
    void startRestoresTheCachedAccountOnlyWithAToken_data()
    {
        QTest::addColumn<bool>("hasToken");
        QTest::addColumn<QJsonValue>("cached");
        QTest::addColumn<QString>("expectedPseudo"); // empty: signed out
        const QJsonObject zoe{{"pseudo", "Zoé"}, {"email", "z@e.fr"}};
        QTest::newRow("token and cache") << true << QJsonValue(zoe) << "Zoé";
        // Undefined is how QJsonValue says that there is no value, so this row has a token and
        // nothing cached.
        QTest::newRow("token, no cache") << true << QJsonValue(QJsonValue::Undefined) << "";
        QTest::newRow("cache without token") << false << QJsonValue(zoe) << "";
        QTest::newRow("cache without pseudo") << true << QJsonValue(QJsonObject{{"email", "z@e.fr"}}) << "";
        QTest::newRow("cache of another type") << true << QJsonValue("Zoé") << "";
    }
    void startRestoresTheCachedAccountOnlyWithAToken()
    {
        QFETCH(bool, hasToken);
        QFETCH(QJsonValue, cached);
        QFETCH(QString, expectedPseudo);
        // Written behind the back of the SessionToken that init has already built, so the session
        // is restored only if that object reads the secret store after its construction.
        if (hasToken)
            secrets->write(SessionToken::service, SessionToken::account, "tok");
        defaults->setValue(AuthStore::sessionKey, cached);
        // Planted in all rows, so that the removal checked below is seen to happen whether or not
        // a session is restored.
        defaults->setValue("auth.accounts.v1", QJsonArray{1});
        defaults->setValue("auth.session.v1", "old");

        auto store = makeStore();
        QCOMPARE(store->signedIn(), !expectedPseudo.isEmpty());
        QCOMPARE(store->userOrEmpty().pseudo, expectedPseudo);
        QCOMPARE(Me::pseudo(), expectedPseudo.isEmpty() ? QStringLiteral("Toi") : expectedPseudo);
        // An unusable cache is left where it is; the earlier formats go.
        QCOMPARE(defaults->value(AuthStore::sessionKey), cached);
        QVERIFY(!defaults->contains("auth.accounts.v1"));
        QVERIFY(!defaults->contains("auth.session.v1"));
        // Building the store sends nothing; asking the server about the account is left to
        // refresh.
        QVERIFY(fixture->requests.isEmpty());
    }

    void signInSendsTheTrimmedIdentifierAndStoresTheSession()
    {
        auto store = makeStore();
        QSignalSpy changed(store.get(), &AuthStore::userChanged);
        fixture->enqueue(200, authReply("t-123", "Zoé"));
        // The identifier loses its outer blanks but keeps its case, and the password goes out
        // untouched, spaces included.
        awaitTask(store->signIn("  Zoe@Mail.FR \n", " mot de passe "));

        QCOMPARE(fixture->requests.size(), 1);
        const auto &request = fixture->requests[0];
        QCOMPARE(request.method, QStringLiteral("POST"));
        QCOMPARE(request.path, QStringLiteral("/auth/signin"));
        QVERIFY(!request.hasHeader("Authorization"));
        QCOMPARE(bodyOf(request), (QJsonObject{{"identifier", "Zoe@Mail.FR"}, {"password", " mot de passe "}}));

        QCOMPARE(token->current(), std::optional<QString>("t-123"));
        // The token must be in the secret store as well as in memory, or the next start would find
        // no session.
        QCOMPARE(secrets->read(SessionToken::service, SessionToken::account), std::optional<QByteArray>("t-123"));
        QVERIFY(store->signedIn());
        QCOMPARE(store->user()->pseudo, QStringLiteral("Zoé"));
        QCOMPARE(Me::pseudo(), QStringLiteral("Zoé"));
        // One sign-in announces one change, even though token, cache and pseudo are all updated.
        QCOMPARE(changed.size(), 1);
        // The cache holds the account's own JSON form, which is what the constructor decodes at
        // the next start.
        QCOMPARE(Account::fromJson(defaults->value(AuthStore::sessionKey)), *store->user());
    }

    void signInRefusesEmptyFieldsWithoutARequest_data()
    {
        QTest::addColumn<QString>("identifier");
        QTest::addColumn<QString>("password");
        QTest::newRow("blank identifier") << " \n\t" << "secret123";
        QTest::newRow("empty password") << "zoe" << "";
    }
    void signInRefusesEmptyFieldsWithoutARequest()
    {
        QFETCH(QString, identifier);
        QFETCH(QString, password);
        auto store = makeStore();
        // No reply is queued: the refusal has to come before anything is sent.
        QCOMPARE(failureOf(store->signIn(identifier, password)), Failure(AuthError::emptyField));
        QVERIFY(fixture->requests.isEmpty());
    }

    void signInFailuresLeaveTheStateAlone_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<Failure>("expected");
        QTest::newRow("server message") << 400 << QByteArray(R"({"error":"badCredentials","message":"Identifiants incorrects."})")
                                        << Failure(ApiError::server("badCredentials", "Identifiants incorrects."));
        // The token here is readable and the account is not. The account must therefore be decoded
        // before the token is stored, or a token without an account would remain.
        QTest::newRow("account without pseudo") << 200 << QByteArray(R"({"token":"t","account":{"id":"u"}})")
                                                << Failure(ApiError::unexpected());
        QTest::newRow("no token") << 200 << QByteArray(R"({"account":{"pseudo":"Zoé"}})")
                                  << Failure(ApiError::unexpected());
    }
    void signInFailuresLeaveTheStateAlone()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(Failure, expected);
        auto store = makeStore();
        fixture->enqueue(status, body);
        QCOMPARE(failureOf(store->signIn("zoe", "secret123")), expected);
        QVERIFY(!store->signedIn());
        QVERIFY(!token->current());
        QVERIFY(!defaults->contains(AuthStore::sessionKey));
    }

    // Rows with two faults fix which one is reported: an empty field comes before a missing date,
    // a missing date before a bad pseudo, and a bad e-mail before a weak password.
    void signUpChecksInOrder_data()
    {
        QTest::addColumn<QString>("pseudo");
        QTest::addColumn<QDateTime>("birthDate"); // invalid: none picked
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("password");
        QTest::addColumn<Failure>("expected");
        const auto adult = birth(2000, 3, 4);
        QTest::newRow("empty pseudo before missing date") << " " << QDateTime() << "a@b.fr" << "secret123"
                                                          << Failure(AuthError::emptyField);
        QTest::newRow("empty e-mail") << "Zoé" << adult << "  " << "secret123" << Failure(AuthError::emptyField);
        QTest::newRow("empty password") << "Zoé" << adult << "a@b.fr" << "" << Failure(AuthError::emptyField);
        QTest::newRow("short pseudo, no date") << "ab" << QDateTime() << "a@b.fr" << "secret123"
                                               << Failure(AuthError::invalidBirthDate);
        QTest::newRow("short pseudo") << "ab" << adult << "a@b.fr" << "secret123" << Failure(AuthError::invalidPseudo);
        QTest::newRow("bad e-mail before short password") << "Zoé" << adult << "a@b" << "short"
                                                          << Failure(AuthError::invalidEmail);
        QTest::newRow("7 characters") << "Zoé" << adult << "a@b.fr" << "abcdefg" << Failure(AuthError::weakPassword);
        // The accent joins the last e, so 8 code units make 7 characters, one short of the 8
        // required.
        QTest::newRow("7 characters in 8 code units") << "Zoé" << adult << "a@b.fr" << QStringLiteral("abcdefe\u0301")
                                                      << Failure(AuthError::weakPassword);
        // On the clock's 15 June 2026 someone born on 1 December 2013 is still 12.
        QTest::newRow("twelve and a half") << "Zoé" << birth(2013, 12, 1) << "a@b.fr" << "secret123"
                                           << Failure(AuthError::tooYoung);
        // Born on 14 June 2013, so 13 since noon of the day before the clock's date.
        QTest::newRow("thirteen yesterday") << "Zoé" << birth(2013, 6, 14) << "a@b.fr" << "secret123"
                                            << Failure(std::monostate());
        // The password is not trimmed before it is measured: the space makes the eighth character.
        QTest::newRow("7 characters and a space") << "Zoé" << adult << "a@b.fr" << "abcdefg " << Failure(std::monostate());
    }
    void signUpChecksInOrder()
    {
        QFETCH(QString, pseudo);
        QFETCH(QDateTime, birthDate);
        QFETCH(QString, email);
        QFETCH(QString, password);
        QFETCH(Failure, expected);
        auto store = makeStore();
        // Queued for the refused rows too, where it stays unused until init replaces the server.
        fixture->enqueue(200, authReply("t", "Zoé"));
        const auto date = birthDate.isValid() ? std::optional<QDateTime>(birthDate) : std::nullopt;
        QCOMPARE(failureOf(store->signUp(pseudo, date, email, password)), expected);
        // A refusal must come from the local checks, before any request; a success sends exactly
        // one.
        QCOMPARE(fixture->requests.size(), std::holds_alternative<std::monostate>(expected) ? 1 : 0);
    }

    void signUpSendsTheCleanedFields()
    {
        auto store = makeStore();
        fixture->enqueue(200, authReply("t-9", "Zoé"));
        // Each field is cleaned in its own way: the pseudo is trimmed, the e-mail trimmed and
        // lowercased, the date cut to its local day, and the password left alone. With its two
        // spaces " secret " has exactly the 8 characters required.
        awaitTask(store->signUp(" Zoé\n", birth(2001, 2, 3), "  Zoe@Mail.FR ", " secret "));
        QCOMPARE(fixture->requests.size(), 1);
        QCOMPARE(fixture->requests[0].path, QStringLiteral("/auth/signup"));
        QCOMPARE(bodyOf(fixture->requests[0]), (QJsonObject{{"pseudo", "Zoé"},
                                                           {"birthDate", "2001-02-03"},
                                                           {"email", "zoe@mail.fr"},
                                                           {"password", " secret "}}));
        QCOMPARE(token->current(), std::optional<QString>("t-9"));
        QCOMPARE(store->user()->pseudo, QStringLiteral("Zoé"));
        QVERIFY(defaults->contains(AuthStore::sessionKey));
    }

    void signOutRunsItsStepsInOrder()
    {
        auto store = makeStore();
        signInAs(*store, "Zoé", "old-token");
        // Meant for the revocation request, to show that a server error there does not undo the
        // sign-out.
        fixture->enqueue(500, "{}");
        QStringList tokenWhenHooksRan;
        QStringList userWhenHooksRan;
        // Replaces the hooks of makeStore with ones that also note the token and the user at the
        // moment they run. The empty last entry is the rename hook, which a sign-out has no use
        // for.
        store->setHooks({
            [&](const std::optional<QString> &t) { calls << "push:" + t.value_or("none"); },
            [&] {
                calls << "realtime";
                tokenWhenHooksRan << token->current().value_or("none");
            },
            [&] {
                calls << "avatars";
                tokenWhenHooksRan << token->current().value_or("none");
            },
            [&] {
                calls << "facebook";
                // The cached account goes after every collaborator.
                userWhenHooksRan << store->userOrEmpty().pseudo;
            },
            {},
        });
        // Created after the sign-in, so that only the change made by signOut is counted.
        QSignalSpy changed(store.get(), &AuthStore::userChanged);

        // A plain call and not a task: the local state checked below must be settled when it
        // returns. Only the revocation arrives later, which is why its check waits.
        store->signOut();

        QCOMPARE(calls, (QStringList{"push:old-token", "realtime", "avatars", "facebook"}));
        // The socket stops while the session holds; what the session cached is
        // cleared once its token is given up, so that nothing clearing it can
        // still ask anything with that token.
        QCOMPARE(tokenWhenHooksRan, (QStringList{"old-token", "none"}));
        QCOMPARE(userWhenHooksRan, (QStringList{"Zoé"}));
        QVERIFY(!store->signedIn());
        QCOMPARE(changed.size(), 1);
        QCOMPARE(Me::pseudo(), QStringLiteral("Toi"));
        QVERIFY(!token->current());
        // The item itself must be removed from the secret store, not overwritten with an empty
        // token.
        QCOMPARE(secrets->itemCount(), 0);
        QVERIFY(!defaults->contains(AuthStore::sessionKey));
        // The revocation goes out with the old token; its failure changes nothing.
        QTRY_COMPARE(fixture->requests.size(), 1);
        QCOMPARE(fixture->requests[0].path, QStringLiteral("/auth/signout"));
        // The session's token is already cleared when the request arrives, so signOut has to take
        // hold of it before clearing.
        QCOMPARE(fixture->requests[0].header("Authorization"), QByteArray("Bearer old-token"));
        QCOMPARE(fixture->requests[0].body, QByteArray("{}"));
    }

    // A new session's avatars are asked for with its own token.
    void signingInResumesTheAvatarsWithTheNewToken()
    {
        auto store = makeStore();
        QStringList resumedWith;
        // Only the sixth hook is set. It reads "t-1", so it must run after the token of the reply
        // has been stored. The empty ones before it keep the positions.
        store->setHooks({{}, {}, {}, {}, {}, [&] { resumedWith << token->current().value_or("none"); }});
        fixture->enqueue(200, authReply("t-1", "Zoé"));
        awaitTask(store->signIn("zoe", "motdepasse"));
        QCOMPARE(resumedWith, QStringList{"t-1"});
    }

    void signOutWithoutATokenStillClearsEverythingLocal()
    {
        // A cached account without a token is not restored, so the store starts signed out while
        // the entry still lies in the defaults.
        defaults->setValue(AuthStore::sessionKey, QJsonObject{{"pseudo", "Zoé"}});
        auto store = makeStore();
        store->signOut();
        // The push hook runs even without a token and is told so by an empty optional, which the
        // log writes as "none".
        QCOMPARE(calls, (QStringList{"push:none", "realtime", "avatars", "facebook"}));
        QVERIFY(!defaults->contains(AuthStore::sessionKey));
        // A request that must not come gives no event to wait for, so the event loop gets 50 ms in
        // which a wrong one could arrive.
        QTest::qWait(50);
        QVERIFY(fixture->requests.isEmpty());
    }

    void refreshWithoutATokenSendsNothing()
    {
        auto store = makeStore();
        // Without a token refresh simply ends: no request and no exception.
        awaitTask(store->refresh());
        QVERIFY(fixture->requests.isEmpty());
    }

    void refreshLoadsTheAccount()
    {
        secrets->write(SessionToken::service, SessionToken::account, "tok");
        // A token without a cached account leaves the store signed out until refresh has fetched
        // the account.
        auto store = makeStore();
        QVERIFY(!store->signedIn());
        // progress is no key of Account; it shows that the reply may carry more than the account
        // reads.
        fixture->enqueue(200, accountReply("Zoé", {{"city", "Lyon"}, {"progress", 1}}));
        awaitTask(store->refresh());
        QCOMPARE(fixture->requests.size(), 1);
        QCOMPARE(fixture->requests[0].method, QStringLiteral("GET"));
        QCOMPARE(fixture->requests[0].path, QStringLiteral("/me"));
        QCOMPARE(fixture->requests[0].header("Authorization"), QByteArray("Bearer tok"));
        QCOMPARE(store->user()->city, QStringLiteral("Lyon"));
        QCOMPARE(Account::fromJson(defaults->value(AuthStore::sessionKey)).city, QStringLiteral("Lyon"));
    }

    // Only a refusal of the token ends the session. Other failures, an unreadable success among
    // them, leave it as it was.
    void refreshFailures_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("signsOut");
        // The status alone is enough here, as there is no body to carry an error code.
        QTest::newRow("401 without body") << 401 << QByteArray() << true;
        // Here the code decides: a 403 signs out because its error is "unauthorized".
        QTest::newRow("unauthorized code on 403") << 403 << QByteArray(R"({"error":"unauthorized","message":"x"})")
                                                  << true;
        QTest::newRow("server error") << 500 << QByteArray(R"({"error":"down","message":"Panne."})") << false;
        QTest::newRow("unreadable reply") << 200 << QByteArray(R"({"account":{}})") << false;
    }
    void refreshFailures()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, signsOut);
        auto store = makeStore();
        signInAs(*store, "Zoé");
        // Taken before the refresh, to show afterwards that a failure which keeps the session also
        // leaves the cache unchanged.
        const auto cached = defaults->value(AuthStore::sessionKey);
        fixture->enqueue(status, body);
        // Awaited without failureOf: refresh deals with these failures itself and throws nothing
        // to its caller.
        awaitTask(store->refresh());
        QCOMPARE(store->signedIn(), !signsOut);
        QCOMPARE(token->current().has_value(), !signsOut);
        if (signsOut) {
            // An expired session leaves by the same steps as signOut, and the push hook still gets
            // the old token.
            QCOMPARE(calls, (QStringList{"push:tok", "realtime", "avatars", "facebook"}));
            QVERIFY(!defaults->contains(AuthStore::sessionKey));
        } else {
            QVERIFY(calls.isEmpty());
            QCOMPARE(defaults->value(AuthStore::sessionKey), cached);
        }
    }

    void refreshOfflineChangesNothing()
    {
        auto store = makeStore();
        signInAs(*store, "Zoé");
        // No server is expected on this port, so the connection fails. The Api exists already, so
        // it has to look the address up again for the request.
        defaults->setValue(ServerConfig::overrideKey, "http://127.0.0.1:1/");
        awaitTask(store->refresh());
        QVERIFY(store->signedIn());
        QVERIFY(calls.isEmpty());
    }

    // Covers the operations that store an account once their reply has come.
    void aReplyAfterSignOutIsDropped_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::newRow("refresh") << "refresh";
        QTest::newRow("changePseudo") << "changePseudo";
        QTest::newRow("updateProfile") << "updateProfile";
        QTest::newRow("signIn") << "signIn";
    }
    void aReplyAfterSignOutIsDropped()
    {
        QFETCH(QString, operation);
        auto store = makeStore();
        signInAs(*store, "Zoé");
        fixture->enqueue(200, operation == "signIn" ? authReply("late", "Ancien") : accountReply("Ancien"));
        // A QCoro task starts running when it is created, so the operation is already under way
        // before signOut is called. Its reply is handled only when awaitTask runs the event loop.
        QCoro::Task<> task = operation == "refresh"        ? store->refresh()
                             : operation == "changePseudo" ? store->changePseudo("Ancien")
                             : operation == "signIn"       ? store->signIn("Ancien", "secret123")
                                                           : store->updateProfile({});
        store->signOut();
        // Drops the hooks that signOut itself ran, so that the last check sees only what the late
        // reply might cause.
        calls.clear();
        // The operation ends quietly: a dropped reply is no failure, and an exception here would
        // fail the test.
        awaitTask(std::move(task));
        QVERIFY(!store->signedIn());
        QCOMPARE(Me::pseudo(), QStringLiteral("Toi"));
        QVERIFY(!defaults->contains(AuthStore::sessionKey));
        // Matters most for signIn, whose late reply carries a token that must not be stored.
        QVERIFY(!token->current());
        QVERIFY(calls.isEmpty());
    }

    // A 401 counts only for the session that sent the request. The reply to "first" comes when
    // "second" is in place, and acting on it would end the wrong session.
    void anExpiredOldSessionDoesNotSignOutTheNextOne()
    {
        auto store = makeStore();
        signInAs(*store, "Zoé", "first");
        fixture->enqueue(401, {});
        auto task = store->refresh();
        store->signOut();
        // Saved directly and not through signIn, so that the new session needs no request or
        // queued reply of its own.
        token->save(QStringLiteral("second"));
        calls.clear();
        awaitTask(std::move(task));
        QVERIFY(calls.isEmpty());
        QCOMPARE(token->current(), std::optional<QString>("second"));
    }

    void changePseudoRenamesTheAvatarBeforeStoringTheAccount()
    {
        auto store = makeStore();
        signInAs(*store, "Zoé");
        QString userAtRename;
        // The fifth hook. It notes the user at that moment to show that the avatar is renamed
        // while the store still holds the old account.
        store->setHooks({{}, {}, {}, {}, [&](const QString &from, const QString &to) {
                             calls << from + ">" + to;
                             userAtRename = store->user()->pseudo;
                         }});
        // The server answers with a spelling other than the "Zoe.B" it was sent. The rename, the
        // account and Me must all follow the server's form.
        fixture->enqueue(200, accountReply("zoe.b"));
        awaitTask(store->changePseudo("  Zoe.B "));
        QCOMPARE(bodyOf(fixture->requests[0]), (QJsonObject{{"pseudo", "Zoe.B"}}));
        QCOMPARE(fixture->requests[0].method, QStringLiteral("PATCH"));
        QCOMPARE(fixture->requests[0].path, QStringLiteral("/me/pseudo"));
        QCOMPARE(calls, QStringList{"Zoé>zoe.b"});
        QCOMPARE(userAtRename, QStringLiteral("Zoé"));
        QCOMPARE(store->user()->pseudo, QStringLiteral("zoe.b"));
        QCOMPARE(Me::pseudo(), QStringLiteral("zoe.b"));
    }

    void changePseudoFailures_data()
    {
        QTest::addColumn<QString>("pseudo");
        QTest::addColumn<Failure>("expected");
        QTest::addColumn<int>("requests");
        QTest::newRow("blank") << "  " << Failure(AuthError::emptyField) << 0;
        QTest::newRow("hyphen") << "zoe-b" << Failure(AuthError::invalidPseudo) << 0;
        // This pseudo passes the local rules, so the refusal can come only from the server.
        QTest::newRow("taken") << "Zoe.B" << Failure(ApiError::server("pseudoTaken", "Pris.")) << 1;
    }
    void changePseudoFailures()
    {
        QFETCH(QString, pseudo);
        QFETCH(Failure, expected);
        QFETCH(int, requests);
        auto store = makeStore();
        signInAs(*store, "Zoé");
        // Only the "taken" row uses this reply; the other two are refused before a request.
        fixture->enqueue(409, R"({"error":"pseudoTaken","message":"Pris."})");
        QCOMPARE(failureOf(store->changePseudo(pseudo)), expected);
        QCOMPARE(fixture->requests.size(), requests);
        // After a failure the old account stays and the avatar is not renamed.
        QCOMPARE(store->user()->pseudo, QStringLiteral("Zoé"));
        QVERIFY(calls.isEmpty());
    }

    void checkPseudo_data()
    {
        QTest::addColumn<QString>("pseudo");
        QTest::addColumn<QString>("query"); // empty: nothing sent
        QTest::addColumn<bool>("available");
        QTest::addColumn<QString>("message");
        const auto invalid = userText(AuthError::invalidPseudo);
        // QUrl writes the unreserved "." and "_" as themselves (RFC 3986 treats
        // both forms alike); the accent travels as UTF-8 escapes.
        QTest::newRow("accent, dot, underscore") << " Zoé.x_y " << "pseudo=Zo%C3%A9.x_y" << true << "";
        // A pseudo that breaks the local rules gets the same text as the sign-up error, as a
        // result and not as an exception.
        QTest::newRow("hyphen") << "zoe-b" << "" << false << invalid;
        QTest::newRow("empty") << "" << "" << false << invalid;
    }
    void checkPseudo()
    {
        QFETCH(QString, pseudo);
        QFETCH(QString, query);
        QFETCH(bool, available);
        QFETCH(QString, message);
        auto store = makeStore();
        // The queued reply says the pseudo is free, so a row that yields false cannot have asked
        // the server. The null message reads as no message.
        fixture->enqueue(200, R"({"available":true,"message":null})");
        const auto check = awaitTask(store->checkPseudo(pseudo));
        QCOMPARE(check.available, available);
        QCOMPARE(check.message.value_or(QString()), message);
        QCOMPARE(fixture->requests.size(), query.isEmpty() ? 0 : 1);
        if (!query.isEmpty()) {
            QCOMPARE(fixture->requests[0].path, QStringLiteral("/pseudo/available"));
            QCOMPARE(fixture->requests[0].query, query);
        }
    }

    void checkPseudoReturnsTheServerMessage()
    {
        auto store = makeStore();
        fixture->enqueue(200, R"({"available":false,"message":"Déjà pris."})");
        const auto check = awaitTask(store->checkPseudo("zoe"));
        // The server's text is handed on unchanged, and comparing the whole struct covers both
        // fields at once.
        QCOMPARE(check, (AuthStore::PseudoCheck{false, QStringLiteral("Déjà pris.")}));
    }

    void updateProfileSendsAllSevenKeys()
    {
        auto store = makeStore();
        signInAs(*store, "Zoé");
        fixture->enqueue(200, accountReply("Zoé", {{"city", " Lyon "}}));
        // Only the city is set; the other six fields still go out, as empty strings. The city also
        // keeps its outer spaces, unlike a pseudo.
        AuthStore::ProfileDetails details;
        details.city = " Lyon ";
        awaitTask(store->updateProfile(details));
        QCOMPARE(fixture->requests[0].method, QStringLiteral("PATCH"));
        QCOMPARE(fixture->requests[0].path, QStringLiteral("/me/profile"));
        QCOMPARE(bodyOf(fixture->requests[0]), (QJsonObject{{"firstName", ""},
                                                           {"lastName", ""},
                                                           {"phone", ""},
                                                           {"address", ""},
                                                           {"postalCode", ""},
                                                           {"city", " Lyon "},
                                                           {"country", ""}}));
        QCOMPARE(store->user()->city, QStringLiteral(" Lyon "));

        fixture->enqueue(500, R"({"error":"x","message":"Non."})");
        details.city = "Paris";
        // A failed update reaches the caller and leaves both the account in memory and the cached
        // one at the last accepted city.
        QCOMPARE(failureOf(store->updateProfile(details)), Failure(ApiError::server("x", "Non.")));
        QCOMPARE(store->user()->city, QStringLiteral(" Lyon "));
        QCOMPARE(Account::fromJson(defaults->value(AuthStore::sessionKey)).city, QStringLiteral(" Lyon "));
    }
};

// Builds the second set of tests; the caller owns the object returned.
QObject *makeAuthStoreSessionTests();

int main(int argc, char **argv)
{
    // Birth dates are judged in local time: pin a zone with a real offset.
    qputenv("TZ", "Europe/Paris");
    // The application object must exist before the tests, since their network replies and timers
    // run on its event loop.
    QCoreApplication app(argc, argv);
    TestAuthStore tests;
    std::unique_ptr<QObject> session(makeAuthStoreSessionTests());
    // The exit code is the sum of both failure counts, so 0 means that all passed. C++ does not
    // fix which operand of + runs first, so neither set may depend on the other.
    return QTest::qExec(&tests, argc, argv) + QTest::qExec(session.get(), argc, argv);
}

#include "tst_authstore.moc"
