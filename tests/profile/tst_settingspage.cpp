/*
 * Drives a SettingsPage against a local test server and checks what it stores, what it sends and
 * what it tells the user. Seven of the switches travel together in one PATCH of me/settings,
 * sounds and haptics stay in the local defaults, and push goes through its own service. Requests
 * are asynchronous, so expected ones are awaited with the QTRY macros, while a short qWait gives
 * an unwanted one time to arrive before its absence is checked.
 */
#include "ProfileHarness.h"
#include "TestSuites.h"
#include "core/SettingKey.h"
#include "profile/SettingsPage.h"

#include <QJsonDocument>
#include <QTest>

using namespace velmorra;

namespace {

// The answer is the same whatever was sent, with all seven values true, even when a test has just
// switched one off.
const QByteArray settingsReply = R"({"settings":{"searchable":true,"acceptRequests":true,"showOnline":true,)"
                                 R"("notifyInvites":true,"notifyMessages":true,"notifyFriends":true,"readReceipts":true}})";

// The harness is declared before the page because the page is given pointers into it: members are
// destroyed in reverse order, so the page goes first. The default route is set here, and a test
// can replace it by calling reply again with the same key.
struct Page {
    ProfileHarness h;
    SettingsPage page;
    Page()
    {
        page.setServices(&h.defaults, &h.push);
        page.setStore(h.store.get());
        h.reply("PATCH me/settings", settingsReply);
    }
    QList<QJsonObject> updates() const
    {
        QList<QJsonObject> out;
        for (const auto &r : h.requestsFor("PATCH", "me/settings"))
            out.append(QJsonDocument::fromJson(r.body).object());
        return out;
    }
};

} // namespace

class TestSettingsPage : public QObject {
    Q_OBJECT

private slots:
    void everythingStartsOnButPush()
    {
        Page p;
        for (const auto &key : {SettingKey::sounds, SettingKey::haptics, SettingKey::notifyInvites,
                                SettingKey::notifyMessages, SettingKey::notifyFriends, SettingKey::privacySearchable,
                                SettingKey::privacyRequests, SettingKey::privacyOnline, SettingKey::privacyReadReceipts})
            QVERIFY2(p.page.isOn(key), qPrintable(key));
        QVERIFY(!p.page.pushEnabled());
        // Merely building the page and connecting its services must not send anything.
        QTest::qWait(20);
        QVERIFY(p.h.server.requests.isEmpty());
    }

    void aSwitchSendsTheSevenValues_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("field");
        QTest::newRow("invites") << SettingKey::notifyInvites << "notifyInvites";
        QTest::newRow("messages") << SettingKey::notifyMessages << "notifyMessages";
        QTest::newRow("friends") << SettingKey::notifyFriends << "notifyFriends";
        QTest::newRow("searchable") << SettingKey::privacySearchable << "searchable";
        QTest::newRow("requests") << SettingKey::privacyRequests << "acceptRequests";
        QTest::newRow("online") << SettingKey::privacyOnline << "showOnline";
        QTest::newRow("read receipts") << SettingKey::privacyReadReceipts << "readReceipts";
    }
    // The whole set goes out each time, not just the switch that moved. All values start true, so
    // in the row "online" the body must hold showOnline false and the other six true.
    void aSwitchSendsTheSevenValues()
    {
        QFETCH(QString, key);
        QFETCH(QString, field);
        Page p;
        p.page.toggle(key, false);
        QVERIFY(!p.page.isOn(key));
        QTRY_COMPARE(p.updates().size(), 1);
        const QJsonObject body = p.updates().first();
        QCOMPARE(body.size(), 7);
        for (auto it = body.begin(); it != body.end(); ++it)
            QCOMPARE(it.value().toBool(), it.key() != field);
    }

    void soundsAndVibrationsStayOnTheDevice_data()
    {
        QTest::addColumn<QString>("key");
        QTest::newRow("sounds") << SettingKey::sounds;
        QTest::newRow("vibrations") << SettingKey::haptics;
    }
    void soundsAndVibrationsStayOnTheDevice()
    {
        QFETCH(QString, key);
        Page p;
        p.page.toggle(key, false);
        // The optional tells a stored false from a key that was never written, so this proves the
        // value reached the defaults.
        QCOMPARE(p.h.defaults.boolValue(key), std::optional<bool>(false));
        QTest::qWait(30);
        QVERIFY(p.h.server.requests.isEmpty());
    }

    void theSameValueAgainSendsNothing()
    {
        Page p;
        p.page.toggle(SettingKey::privacyOnline, true);
        QTest::qWait(30);
        QVERIFY(p.h.server.requests.isEmpty());
    }

    // Quick changes go out one at a time; those made while an update is on
    // its way are sent once after it, with the latest values.
    void quickChangesGoOneAtATime()
    {
        Page p;
        // Holding the first answer keeps that update in flight while the next two switches are
        // moved.
        p.h.server.holdNext();
        p.page.toggle(SettingKey::privacySearchable, false);
        QTRY_VERIFY(p.h.server.holding());
        p.page.toggle(SettingKey::privacyOnline, false);
        p.page.toggle(SettingKey::notifyFriends, false);
        QTest::qWait(30);
        // The held request already counts here, so a size of 1 means that neither later change has
        // gone out yet.
        QCOMPARE(p.updates().size(), 1);
        // This answer says searchable is true, yet the second update must still carry false: a
        // reply may not overwrite the user's newer choices.
        p.h.server.answerHeld(200, settingsReply);
        QTRY_COMPARE(p.updates().size(), 2);
        QTest::qWait(30);
        // Two changes were waiting but only one more request may follow, so the total stays at 2
        // and not 3.
        QCOMPARE(p.updates().size(), 2);
        const QJsonObject last = p.updates().last();
        QCOMPARE(last.value("searchable").toBool(), false);
        QCOMPARE(last.value("showOnline").toBool(), false);
        QCOMPARE(last.value("notifyFriends").toBool(), false);
        QCOMPARE(p.h.store->toast(), std::nullopt);
    }

    void aFailedUpdateSaysSo()
    {
        Page p;
        p.h.reply("PATCH me/settings", QByteArray(R"({"error":"x","message":"Panne."})"), 500);
        p.page.toggle(SettingKey::privacyRequests, false);
        // The toast shows the page's own sentence, not the "Panne." message from the server.
        QTRY_COMPARE(p.h.store->toast(),
                     std::optional<QString>(QStringLiteral("Réglage non enregistré. Réessaie quand tu es connecté.")));
        // The switch keeps the position the user chose even though the update failed.
        QVERIFY(!p.page.isOn(SettingKey::privacyRequests));
    }

    void thePushSwitchAsksPushAndStoresNothingItself()
    {
        Page p;
        p.h.pushPlatform.answer = PushAuthorization::denied;
        p.page.setPush(true);
        // The platform's refusal arrives later, so the test waits for the problem text before
        // checking that the switch stayed off.
        QTRY_VERIFY(!p.page.pushProblem().isEmpty());
        QVERIFY(!p.page.pushEnabled());
        QCOMPARE(p.page.pushProblem(), QStringLiteral("Les notifications sont refusées pour VELMORRA : autorise-les "
                                                      "dans Réglages > Notifications de ton iPhone."));
        QVERIFY(p.h.requestsFor("PATCH", "me/settings").isEmpty());
    }
};

static SuiteRegistration<TestSettingsPage> registration;
#include "tst_settingspage.moc"
