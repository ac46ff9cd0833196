/*
 * Checks how Push reacts to its switch, to the system's answers, to a delivered device token and
 * to taps, using a local server and a fake platform. QTest runs init before each test to lay out
 * fresh stores; a test then seeds them, calls makePush where it needs a Push, and plays the system
 * by calling the platform's callbacks itself. Calls to the platform land in a list that can be
 * compared at once, while requests travel through the event loop and have to be waited for.
 */
#include "FixtureServer.h"
#include "core/Defaults.h"
#include "core/SecureStore.h"
#include "net/Api.h"
#include "net/Push.h"
#include "net/ServerConfig.h"
#include "net/SessionToken.h"

#include <QJsonDocument>
#include <QTest>

#include <memory>

using namespace velmorra;

namespace {

// Records what Push asks of the system; the prompt answers with `answer`.
class FakePushPlatform final : public PushPlatform {
public:
    void setCallbacks(Callbacks c) override { callbacks = std::move(c); }
    PushAuthorization authorizationStatus() override { return status; }
    // Finishes without ever suspending, so the code awaiting it carries on within the same call.
    // That is why switchingOn can compare results right after setEnabled, with no waiting.
    QCoro::Task<> requestAuthorization() override
    {
        calls << "prompt";
        status = answer;
        co_return;
    }
    void registerForRemote() override { calls << "register"; }
    void unregisterForRemote() override { calls << "unregister"; }
    void setBadgeCount(int count) override { calls << QStringLiteral("badge:%1").arg(count); }

    // Kept public so that a test can fire `registered`, `registrationFailed` or `tapped` at the
    // moment it chooses.
    Callbacks callbacks;
    PushAuthorization status = PushAuthorization::notDetermined;
    PushAuthorization answer = PushAuthorization::authorized;
    // Calls in the order they came, so a comparison with the whole list also catches an extra or
    // misplaced one.
    QStringList calls;
};

} // namespace

// QTest keeps data columns as QVariants, so the enum must be a declared metatype before addColumn
// and QFETCH use it. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(PushAuthorization)

class TestPush : public QObject {
    Q_OBJECT

    std::unique_ptr<FixtureServer> fixture;
    std::unique_ptr<Defaults> defaults;
    std::unique_ptr<MemorySecureStore> secrets;
    std::unique_ptr<SessionToken> token;
    std::unique_ptr<Api> api;
    std::unique_ptr<FakePushPlatform> platform;
    std::unique_ptr<Push> push;

    // Push gets references, not ownership, so the objects passed here must stay in place while it
    // is used. Tests that start from stored values write them before this call.
    void makePush() { push = std::make_unique<Push>(*api, *token, *defaults, *platform); }

private slots:
    void init()
    {
        fixture = std::make_unique<FixtureServer>();
        // Answers any request with an empty JSON object, so that tests which don't care about the
        // reply need no setup. A later setHandler replaces it.
        fixture->setHandler([](const FixtureServer::Request &) { return FixtureServer::Reply{200, "{}", {}}; });
        defaults = std::make_unique<Defaults>();
        defaults->setValue(ServerConfig::overrideKey, fixture->baseUrl().toString());
        secrets = std::make_unique<MemorySecureStore>();
        token = std::make_unique<SessionToken>(*secrets);
        api = std::make_unique<Api>(*defaults);
        platform = std::make_unique<FakePushPlatform>();
        push.reset();
    }

    void aNewInstallationStartsOff()
    {
        makePush();
        QVERIFY(!push->isEnabled());
        // With the switch off, registering must reach neither the prompt nor the system.
        push->registerDevice();
        QVERIFY(platform->calls.isEmpty());

        defaults->setValue(Push::enabledKey, true);
        makePush();
        QVERIFY(push->isEnabled());
    }

    // Each row gives the status before the switch, what a prompt would answer, the platform calls
    // expected and the final state. Only `notDetermined` leads to a prompt: "already denied" would
    // be granted if asked, and "provisional" refused, so a needless prompt would change their
    // outcome as well as their calls.
    void switchingOn_data()
    {
        QTest::addColumn<PushAuthorization>("status");
        QTest::addColumn<PushAuthorization>("answer");
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<bool>("enabled");
        using A = PushAuthorization;
        QTest::newRow("prompt granted") << A::notDetermined << A::authorized << QStringList{"prompt", "register"} << true;
        QTest::newRow("prompt refused") << A::notDetermined << A::denied << QStringList{"prompt"} << false;
        QTest::newRow("prompt left open") << A::notDetermined << A::notDetermined << QStringList{"prompt"} << false;
        QTest::newRow("already denied") << A::denied << A::authorized << QStringList{} << false;
        QTest::newRow("provisional") << A::provisional << A::denied << QStringList{"register"} << true;
        QTest::newRow("ephemeral") << A::ephemeral << A::authorized << QStringList{} << false;
    }
    void switchingOn()
    {
        QFETCH(PushAuthorization, status);
        QFETCH(PushAuthorization, answer);
        QFETCH(QStringList, calls);
        QFETCH(bool, enabled);
        platform->status = status;
        platform->answer = answer;
        makePush();
        push->setEnabled(true);
        QCOMPARE(platform->calls, calls);
        QCOMPARE(push->isEnabled(), enabled);
        // The stored value is optional, so a refusal must write an explicit false; a missing value
        // would not compare equal.
        QCOMPARE(defaults->boolValue(Push::enabledKey), std::optional<bool>(enabled));
        QCOMPARE(push->problem(), enabled ? QString() : Push::refusedText);
        // Spells the sentence out, since comparing with the constant alone would still pass if its
        // wording changed.
        QCOMPARE(push->problem(),
                 enabled ? QString()
                         : QStringLiteral("Les notifications sont refusées pour VELMORRA : autorise-les dans Réglages > "
                                          "Notifications de ton iPhone."));
    }

    void switchingOnTwiceRegistersOnce()
    {
        platform->status = PushAuthorization::authorized;
        makePush();
        push->setEnabled(true);
        push->setEnabled(true);
        QCOMPARE(platform->calls, QStringList{"register"});
    }

    void aFailedRegistrationSwitchesOffWithItsText()
    {
        platform->status = PushAuthorization::authorized;
        makePush();
        push->setEnabled(true);
        // The system's refusal arrives after the switch is already on, so it has to undo both the
        // state and the stored value.
        platform->callbacks.registrationFailed();
        QVERIFY(!push->isEnabled());
        QCOMPARE(defaults->boolValue(Push::enabledKey), std::optional<bool>(false));
        QCOMPARE(push->problem(),
                 QStringLiteral("Cette installation ne peut pas recevoir d'alertes hors de l'app : il faut un compte "
                                "Apple Developer payant. Dans l'app, la cloche et les bannières fonctionnent."));
        // An effective switch clears the problem again.
        push->setEnabled(true);
        QVERIFY(!push->hasProblem());
    }

    void deviceTokenIsLowerCaseHex()
    {
        // The length is given because the first byte is zero and would end a C string. Each byte
        // yields two digits: 0x0f becomes "0f", not "f".
        QCOMPARE(Push::hex(QByteArray::fromRawData("\x00\x0f\xab\x10\xff", 5)), QStringLiteral("000fab10ff"));
        QCOMPARE(Push::hex({}), QString());
    }

    void aDeliveredTokenIsPostedOnlyWhenSignedIn()
    {
        makePush();
        platform->callbacks.registered(QByteArray::fromHex("0a1b2c"));
        QCOMPARE(defaults->string(Push::tokenKey), QStringLiteral("0a1b2c"));
        // Leaves a stray request time to arrive; without the wait, the empty list would prove
        // nothing.
        QTest::qWait(50);
        QVERIFY(fixture->requests.isEmpty());

        token->save(QStringLiteral("sess"));
        // Saving the session token sends nothing by itself here: the next delivery does. The
        // single request carries dead01, so the earlier 0a1b2c was stored but not posted.
        platform->callbacks.registered(QByteArray::fromHex("DEAD01"));
        QCOMPARE(defaults->string(Push::tokenKey), QStringLiteral("dead01"));
        QTRY_COMPARE(fixture->requests.size(), 1);
        const auto &request = fixture->requests[0];
        QCOMPARE(request.method, QStringLiteral("POST"));
        QCOMPARE(request.path, QStringLiteral("/devices"));
        QCOMPARE(request.header("Authorization"), QByteArray("Bearer sess"));
        // Compared as parsed objects, so the order of the keys in the body doesn't matter.
        QCOMPARE(QJsonDocument::fromJson(request.body).object(),
                 (QJsonObject{{"token", "dead01"}, {"sandbox", false}}));
    }

    // The server is told only when there is both a session to authorise the request and a device
    // token to name in its path. The system is unregistered in all three rows.
    void switchingOff_data()
    {
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<bool>("storedToken");
        QTest::addColumn<bool>("deletes");
        QTest::newRow("signed in") << true << true << true;
        QTest::newRow("signed out") << false << true << false;
        QTest::newRow("no device token") << true << false << false;
    }
    void switchingOff()
    {
        QFETCH(bool, signedIn);
        QFETCH(bool, storedToken);
        QFETCH(bool, deletes);
        defaults->setValue(Push::enabledKey, true);
        if (storedToken)
            defaults->setValue(Push::tokenKey, QStringLiteral("beef"));
        if (signedIn)
            token->save(QStringLiteral("sess"));
        makePush();
        push->setEnabled(false);
        QCOMPARE(platform->calls, QStringList{"unregister"});
        QCOMPARE(defaults->boolValue(Push::enabledKey), std::optional<bool>(false));
        if (deletes) {
            QTRY_COMPARE(fixture->requests.size(), 1);
            QCOMPARE(fixture->requests[0].method, QStringLiteral("DELETE"));
            QCOMPARE(fixture->requests[0].path, QStringLiteral("/devices/beef"));
            QCOMPARE(fixture->requests[0].header("Authorization"), QByteArray("Bearer sess"));
        } else {
            QTest::qWait(50);
            QVERIFY(fixture->requests.isEmpty());
        }
    }

    void unregisterUsesTheGivenTokenAndKeepsTheRest()
    {
        defaults->setValue(Push::enabledKey, true);
        defaults->setValue(Push::tokenKey, QStringLiteral("beef"));
        token->save(QStringLiteral("new"));
        fixture->setHandler([](const FixtureServer::Request &) { return FixtureServer::Reply{500, "x", {}}; });
        makePush();
        // The session holds "new" while "old" is passed in, so the header shows which one was
        // used. This lets a session being given up be named after another has been stored.
        push->unregister(QStringLiteral("old"));
        QTRY_COMPARE(fixture->requests.size(), 1);
        QCOMPARE(fixture->requests[0].method, QStringLiteral("DELETE"));
        QCOMPARE(fixture->requests[0].path, QStringLiteral("/devices/beef"));
        QCOMPARE(fixture->requests[0].header("Authorization"), QByteArray("Bearer old"));
        QVERIFY(push->isEnabled());
        QCOMPARE(defaults->string(Push::tokenKey), QStringLiteral("beef"));
        // Unlike setEnabled(false), unregister talks to the server alone and leaves the system's
        // registration as it was.
        QVERIFY(platform->calls.isEmpty());
    }

    void unregisterWithoutADeviceTokenSendsNothing()
    {
        makePush();
        push->unregister(QStringLiteral("old"));
        QTest::qWait(50);
        QVERIFY(fixture->requests.isEmpty());
    }

    // Without a handler only the latest tap is kept: u2 replaces u1. A room code that is a number,
    // such as 42, is dropped rather than converted, and the tap itself survives.
    void tapsWaitForTheRouter()
    {
        makePush();
        platform->callbacks.tapped({{"kind", "invite"}, {"fromId", "u1"}, {"roomCode", "1234"}});
        platform->callbacks.tapped({{"kind", "message"}, {"fromId", "u2"}, {"roomCode", 42}});
        QCOMPARE(push->pending(), (std::optional<Push::Tap>(Push::Tap{"message", QStringLiteral("u2"), std::nullopt})));

        QList<Push::Tap> opened;
        push->setOnOpen([&](const Push::Tap &tap) { opened << tap; });
        // Setting the handler doesn't replay the waiting tap; the caller must take it, which also
        // empties the slot. The later check that `opened` holds u3 alone confirms this.
        const auto replay = push->takePending();
        QVERIFY(!push->pending());
        QCOMPARE(replay->kind, QStringLiteral("message"));

        // A tap without a kind is still delivered, with an empty one, and goes straight to the
        // handler instead of waiting.
        platform->callbacks.tapped({{"fromId", "u3"}});
        QCOMPARE(opened, (QList<Push::Tap>{{QString(), QStringLiteral("u3"), std::nullopt}}));
        QVERIFY(!push->pending());
    }

    void clearPendingForgetsAWaitingTap()
    {
        makePush();
        platform->callbacks.tapped({{"kind", "invite"}, {"roomCode", "1234"}});
        QVERIFY(push->pending());
        push->clearPending();
        QVERIFY(!push->pending());
    }

    void badgeAndForegroundPresentation()
    {
        makePush();
        // Zero has to reach the platform like any other count.
        push->setBadge(0);
        push->setBadge(7);
        QCOMPARE(platform->calls, (QStringList{"badge:0", "badge:7"}));
        QCOMPARE(int(Push::foregroundPresentation()), 18);
    }

    // The token has to last across instances that share a Defaults, and differ between separate
    // ones. The callbacks write to locals by reference, so each delivery is awaited before the
    // test goes on.
    void desktopStandInKeepsOneRandomToken()
    {
        DesktopPushPlatform first(*defaults);
        QByteArray delivered;
        first.setCallbacks({[&](const QByteArray &bytes) { delivered = bytes; }, {}, {}});
        first.registerForRemote();
        QVERIFY(delivered.isEmpty()); // answered later, as the system does
        QTRY_COMPARE(delivered.size(), 32);

        DesktopPushPlatform second(*defaults);
        QByteArray again;
        second.setCallbacks({[&](const QByteArray &bytes) { again = bytes; }, {}, {}});
        second.registerForRemote();
        QTRY_COMPARE(again, delivered);

        Defaults elsewhere;
        DesktopPushPlatform other(elsewhere);
        QByteArray different;
        other.setCallbacks({[&](const QByteArray &bytes) { different = bytes; }, {}, {}});
        other.registerForRemote();
        QTRY_COMPARE(different.size(), 32);
        QVERIFY(different != delivered);
    }
};

// Creates no application object, so the caller must have one: the tests wait on the event loop.
// The result is zero when every test passes.
int runPushTests(int argc, char **argv)
{
    TestPush tests;
    return QTest::qExec(&tests, argc, argv);
}

#include "tst_push.moc"
