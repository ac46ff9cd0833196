/*
 * Drives the Facebook link from opening the login dialog to the server's reply, with a fake
 * browser session, a local fixture server and a recording haptics driver around it. A typical case
 * queues a reply, calls connect(), reads the random state out of the dialog's URL and plays back a
 * callback carrying it. The link then posts the token and reports through its signals and the two
 * store hooks, which append to lists the cases compare. Replies are queued before the step that
 * triggers the request, while the late-reply cases hold a request open across reset() to show that
 * an old answer changes nothing.
 */
#include "AwaitTask.h"
#include "FixtureServer.h"
#include "RecordingHapticsDriver.h"
#include "core/Defaults.h"
#include "core/Haptics.h"
#include "core/SecureStore.h"
#include "core/SettingKey.h"
#include "net/Api.h"
#include "net/FacebookLink.h"
#include "net/ServerConfig.h"
#include "net/SessionToken.h"

#include <QJsonDocument>
#include <QSignalSpy>
#include <QTest>
#include <QUrlQuery>

#include <memory>

using namespace velmorra;

namespace {

// Records the dialog it was asked to open; the test plays the browser.
class FakeWebAuth final : public WebAuthSession {
public:
    void start(const QUrl &u, const QString &scheme, Handler h) override
    {
        url = u;
        callbackScheme = scheme;
        // The handler stays stored after end(), which lets a case fire a callback once the login
        // is already over.
        handler = std::move(h);
        ++starts;
    }
    void end() override { ++ends; }

    // Needs an earlier start(), since that is what supplies the handler.
    void callback(const QString &text) { handler({Result::Kind::callback, QUrl(text), 0, {}}); }
    // Reads the URL of the latest start(), so a case that needs the state of an earlier login has
    // to copy it before connecting again.
    QString state() const { return QUrlQuery(url).queryItemValue(QStringLiteral("state")); }

    QUrl url;
    QString callbackScheme;
    Handler handler;
    int starts = 0;
    int ends = 0;
};

// The three entries cover the combinations that matter: "a" is already a friend and requested, "b"
// is only requested, "c" is neither. A link made from this reply should list b and c as friends to
// add and mark a and b as requested. The top-level "linked" is false on purpose, to show that a
// successful link does not depend on it.
const QByteArray threeFriends = R"({"linked":false,"friends":[
    {"id":"a","pseudo":"Ana","isFriend":true,"requested":true},
    {"id":"b","pseudo":"Bea","isFriend":false,"requested":true},
    {"id":"c","pseudo":"Cid","isFriend":false,"requested":false}]})";

} // namespace

class TestFacebookLink : public QObject {
    Q_OBJECT

    std::unique_ptr<FixtureServer> fixture;
    std::unique_ptr<Defaults> defaults;
    std::unique_ptr<MemorySecureStore> secrets;
    std::unique_ptr<SessionToken> token;
    std::unique_ptr<Api> api;
    std::unique_ptr<FakeWebAuth> web;
    std::unique_ptr<RecordingHapticsDriver> driver;
    std::unique_ptr<Haptics> haptics;
    // Declared after the objects it is built from, so when the suite is destroyed it goes before
    // them.
    std::unique_ptr<FacebookLink> link;
    QStringList toasts;
    QStringList sentRequests;

    // Both hooks append, so the lists show repeated calls as well as missing ones. They capture
    // this and write into the suite's own lists, which init() empties.
    FacebookLink::StoreHooks store()
    {
        return {[this](const QString &text) { toasts << text; },
                [this](const QStringList &ids) { sentRequests << ids; }};
    }

    // Starts a login and answers it with the dialog's own state.
    void loginWith(const QString &parameters)
    {
        link->connect(store());
        // A failed check here returns from this helper only; the calling case carries on and fails
        // at its own later checks.
        QVERIFY(link->busy());
        web->callback(QStringLiteral("fb1234://authorize/#") + parameters + QStringLiteral("&state=")
                      + web->state());
    }

private slots:
    // Qt Test runs this before every case and every data row, so no link state, queued reply or
    // recorded toast carries over.
    void init()
    {
        fixture = std::make_unique<FixtureServer>();
        defaults = std::make_unique<Defaults>();
        // The server address is overridden before the Api is built on these defaults, so requests
        // go to the fixture.
        defaults->setValue(ServerConfig::overrideKey, fixture->baseUrl().toString());
        defaults->setValue(FacebookLink::appIdKey, QStringLiteral("1234"));
        secrets = std::make_unique<MemorySecureStore>();
        token = std::make_unique<SessionToken>(*secrets);
        // This value comes back in the requests as the header "Bearer tok".
        token->save(QStringLiteral("tok"));
        api = std::make_unique<Api>(*defaults);
        web = std::make_unique<FakeWebAuth>();
        driver = std::make_unique<RecordingHapticsDriver>();
        haptics = std::make_unique<Haptics>(*defaults, *driver);
        link = std::make_unique<FacebookLink>(*api, *token, *defaults, *web, *haptics);
        toasts.clear();
        sentRequests.clear();
    }

    void theDialogAsksForATokenWithARandomState()
    {
        link->connect(store());
        QCOMPARE(web->callbackScheme, QStringLiteral("fb1234"));
        const auto &url = web->url;
        QCOMPARE(url.scheme(), QStringLiteral("https"));
        QCOMPARE(url.host(), QStringLiteral("www.facebook.com"));
        QCOMPARE(url.path(), QStringLiteral("/v19.0/dialog/oauth"));
        // Full decoding lets the redirect address and the comma in the scope be compared as plain
        // text.
        const auto items = QUrlQuery(url).queryItems(QUrl::FullyDecoded);
        QCOMPARE(items.size(), 6);
        QCOMPARE(items[0], qMakePair(QStringLiteral("client_id"), QStringLiteral("1234")));
        QCOMPARE(items[1], qMakePair(QStringLiteral("redirect_uri"), QStringLiteral("https://velmorra.app/fb/")));
        QCOMPARE(items[2], qMakePair(QStringLiteral("response_type"), QStringLiteral("token")));
        QCOMPARE(items[3], qMakePair(QStringLiteral("scope"), QStringLiteral("public_profile,user_friends")));
        QCOMPARE(items[4], qMakePair(QStringLiteral("display"), QStringLiteral("touch")));
        QCOMPARE(items[5].first, QStringLiteral("state"));
        QCOMPARE(items[5].second.size(), 32);

        // Copied before the second connect(), which replaces the URL the state is read from.
        const auto first = web->state();
        link->cancelLogin();
        link->connect(store());
        QVERIFY(web->state() != first);
    }

    void aLinkAskedForWhileBusyIsIgnored()
    {
        fixture->enqueue(200, threeFriends);
        link->connect(store());
        // The second connect() must leave this state alone, otherwise the callback below would no
        // longer match the waiting login.
        const auto state = web->state();
        link->connect(store());
        QCOMPARE(web->starts, 1);
        QCOMPARE(web->state(), state);
        web->callback(QStringLiteral("fb1234://a/#access_token=t&state=") + state);
        QTRY_VERIFY(link->linked());
        QVERIFY(!link->busy());
    }

    void callbackValues_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("token"); // "-": none
        QTest::newRow("fragment") << "fb1234://authorize/#access_token=abc&expires_in=60" << "abc";
        QTest::newRow("query") << "fb1234://authorize/?access_token=abc" << "abc";
        // With the name in both places, the fragment wins: "f" is returned and "q" is not.
        QTest::newRow("fragment before query") << "fb1234://a/?access_token=q#access_token=f" << "f";
        QTest::newRow("percent-encoded") << "fb1234://a/#access_token=a%2Bb%3D%3D" << "a+b==";
        // An empty value does not end the search; the later non-empty one is taken. With no other
        // value, as in the next row, the result is none and not an empty string.
        QTest::newRow("empty value skipped") << "fb1234://a/#access_token=&access_token=second" << "second";
        QTest::newRow("only empty") << "fb1234://a/#access_token=" << "-";
        QTest::newRow("error instead") << "fb1234://a/#error=access_denied" << "-";
        QTest::newRow("nothing") << "fb1234://a/" << "-";
        QTest::newRow("empty parameters") << "fb1234://a/#&&access_token=x&" << "x";
    }
    void callbackValues()
    {
        QFETCH(QString, url);
        QFETCH(QString, token);
        const auto value = FacebookLink::callbackValue(QUrl(url), QStringLiteral("access_token"));
        // The "-" stands in for an absent value, so an empty string returned by mistake would
        // still fail.
        QCOMPARE(value.value_or(QStringLiteral("-")), token);
    }

    void aLinkKeepsTheNonFriendsAndMarksTheRequested()
    {
        QSignalSpy busy(link.get(), &FacebookLink::busyChanged);
        fixture->enqueue(200, threeFriends);
        // The token is percent-encoded here and must reach the server decoded, as "fb-token" in
        // the body below.
        loginWith(QStringLiteral("access_token=fb%2Dtoken"));
        QTRY_VERIFY(!link->busy());

        QCOMPARE(fixture->requests.size(), 1);
        QCOMPARE(fixture->requests[0].method, QStringLiteral("POST"));
        QCOMPARE(fixture->requests[0].path, QStringLiteral("/me/facebook"));
        QCOMPARE(fixture->requests[0].header("Authorization"), QByteArray("Bearer tok"));
        QCOMPARE(QJsonDocument::fromJson(fixture->requests[0].body).object(),
                 (QJsonObject{{"accessToken", "fb-token"}}));
        QVERIFY(link->linked()); // whatever the reply's "linked" says
        // Entry "a" is dropped because its isFriend is true.
        QCOMPARE(link->friends(), (QList<FacebookFriend>{{"b", "Bea", 0}, {"c", "Cid", 0}}));
        // Being requested is judged apart from being a friend, so "a" appears here although it is
        // missing from the list above.
        QCOMPARE(sentRequests, (QStringList{"a", "b"}));
        QVERIFY(toasts.isEmpty());
        QCOMPARE(driver->feedbacks, QList<Feedback>{Feedback::notificationSuccess});
        // One change when the login starts and one when it ends.
        QCOMPARE(busy.size(), 2);
        QVERIFY(web->ends >= 1);
    }

    void noFeedbackWithHapticsOff()
    {
        // Changed after init() has built the haptics object, so the setting has to take effect on
        // one that already exists.
        defaults->setValue(SettingKey::haptics, false);
        fixture->enqueue(200, threeFriends);
        loginWith(QStringLiteral("access_token=t"));
        QTRY_VERIFY(link->linked());
        QVERIFY(driver->feedbacks.isEmpty());
    }

    void callbacksThatDoNotBelongAreIgnored()
    {
        // A single reply serves the whole case, because only the last callback may cause a
        // request.
        fixture->enqueue(200, threeFriends);
        // Nothing is waiting: a callback is ignored.
        link->connect(store());
        const auto state = web->state();
        link->cancelLogin();
        // The state is the right one, but its login was cancelled, so the callback must still be
        // dropped.
        web->callback(QStringLiteral("fb1234://a/#access_token=t&state=") + state);
        // Another state, or none: still waiting.
        link->connect(store());
        web->callback(QStringLiteral("fb1234://a/#access_token=evil&state=forged"));
        web->callback(QStringLiteral("fb1234://a/#access_token=evil"));
        // Gives a request sent by mistake time to arrive before the check that there is none.
        QTest::qWait(50);
        QVERIFY(fixture->requests.isEmpty());
        QVERIFY(link->busy());
        // The rejected callbacks did not use up the waiting login, so its state still works, this
        // time from the query instead of the fragment.
        web->callback(QStringLiteral("fb1234://a/?access_token=good&state=") + web->state());
        QTRY_VERIFY(link->linked());
        QCOMPARE(fixture->requests.size(), 1);
        QCOMPARE(QJsonDocument::fromJson(fixture->requests[0].body).object().value("accessToken").toString(),
                 QStringLiteral("good"));
    }

    void failures_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("toast"); // empty: none
        const QString unexpected = QStringLiteral("Le serveur a répondu de façon inattendue. Réessaie.");
        QTest::newRow("cancelled in the app") << "cancel" << 0 << QByteArray() << "";
        // Code 1 counts as a cancellation: no toast appears even though the failure carries a
        // text.
        QTest::newRow("cancelled login error") << "error1" << 0 << QByteArray() << "";
        QTest::newRow("error with a text") << "errorText" << 0 << QByteArray() << "Navigateur indisponible.";
        QTest::newRow("error without text") << "error2" << 0 << QByteArray() << "Connexion Facebook impossible.";
        QTest::newRow("no token in the callback") << "noToken" << 0 << QByteArray() << unexpected;
        // One friend lacking a required field makes the whole reply count as unexpected, and the
        // account stays unlinked.
        QTest::newRow("friend without isFriend")
            << "token" << 200 << QByteArray(R"({"friends":[{"id":"a","pseudo":"A","requested":false}]})")
            << unexpected;
        QTest::newRow("expired session") << "token" << 401 << QByteArray() << "Ta session a expiré. Reconnecte-toi.";
        // For this refusal the toast is the message from the reply body, whereas the 401 above has
        // a fixed text.
        QTest::newRow("server message") << "token" << 400
                                        << QByteArray(R"({"error":"fb","message":"Jeton Facebook refusé."})")
                                        << "Jeton Facebook refusé.";
    }
    void failures()
    {
        QFETCH(QString, how);
        QFETCH(int, status);
        QFETCH(QByteArray, reply);
        QFETCH(QString, toast);
        // Status 0 marks the rows that end before any request, so no reply is queued for them.
        if (status)
            fixture->enqueue(status, reply);
        link->connect(store());
        using Kind = WebAuthSession::Result::Kind;
        const auto withState = QStringLiteral("&state=") + web->state();
        if (how == "cancel")
            link->cancelLogin();
        else if (how == "error1")
            web->handler({Kind::failed, {}, 1, QStringLiteral("Annulé")});
        else if (how == "errorText")
            web->handler({Kind::failed, {}, 3, QStringLiteral("Navigateur indisponible.")});
        else if (how == "error2")
            web->handler({Kind::failed, {}, 2, {}});
        else if (how == "noToken")
            web->callback(QStringLiteral("fb1234://a/#error=access_denied") + withState);
        else
            web->callback(QStringLiteral("fb1234://a/#access_token=t") + withState);
        QTRY_VERIFY(!link->busy());
        QCOMPARE(toasts, toast.isEmpty() ? QStringList() : QStringList{toast});
        QVERIFY(!link->linked());
        QVERIFY(driver->feedbacks.isEmpty());
    }

    void notConfigured()
    {
        // An empty app id stops connect() before the browser session starts, and the toast is its
        // only visible effect.
        defaults->setValue(FacebookLink::appIdKey, QString());
        link->connect(store());
        QCOMPARE(toasts, QStringList{"Facebook n'est pas encore configuré dans l'app."});
        QVERIFY(!link->busy());
        QCOMPARE(web->starts, 0);
    }

    void loadAndDisconnect()
    {
        fixture->enqueue(200, R"({"linked":true})");
        awaitTask(link->load());
        QVERIFY(link->linked());
        QCOMPARE(fixture->requests[0].method, QStringLiteral("GET"));
        QCOMPARE(fixture->requests[0].path, QStringLiteral("/me/facebook"));

        // A null body says nothing about the link, so the earlier linked state stands.
        fixture->enqueue(200, "null");
        awaitTask(link->load());
        QVERIFY(link->linked());

        // A refused unlink keeps the account linked, and the final check shows it does so without
        // a toast.
        fixture->enqueue(500, R"({"error":"x","message":"y"})");
        awaitTask(link->disconnect());
        QVERIFY(link->linked());

        fixture->enqueue(200, "null");
        awaitTask(link->disconnect());
        QCOMPARE(fixture->requests.last().method, QStringLiteral("DELETE"));
        QVERIFY(!link->linked());
        QVERIFY(toasts.isEmpty());
    }

    void resetForgetsTheLinkAndAWaitingLogin()
    {
        fixture->enqueue(200, threeFriends);
        loginWith(QStringLiteral("access_token=t"));
        QTRY_VERIFY(link->linked());
        link->connect(store());
        // Kept from before reset(), so the late callback below carries a state that was valid for
        // the abandoned login.
        const auto state = web->state();
        link->reset();
        QVERIFY(!link->linked());
        QVERIFY(link->friends().isEmpty());
        QVERIFY(!link->busy());
        web->callback(QStringLiteral("fb1234://a/#access_token=late&state=") + state);
        QTest::qWait(50);
        // The one request belongs to the first, completed link.
        QCOMPARE(fixture->requests.size(), 1);
    }

    // A reply of the account that signed out, landing after reset().
    void lateLinkReplyChangesNothing_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("reply");
        QTest::newRow("linked") << 200 << threeFriends;
        QTest::newRow("refused") << 400 << QByteArray(R"({"error":"fb","message":"Jeton Facebook refusé."})");
    }
    void lateLinkReplyChangesNothing()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, reply);
        fixture->holdNext();
        loginWith(QStringLiteral("access_token=t"));
        // Waits until the server has the request, so that reset() really falls between the request
        // and its reply.
        QTRY_VERIFY(fixture->holding());
        link->reset();
        QVERIFY(!link->busy());
        // The spies are created after reset(), so its own signals are not counted and the expected
        // total is zero.
        QSignalSpy linked(link.get(), &FacebookLink::linkedChanged);
        QSignalSpy friends(link.get(), &FacebookLink::friendsChanged);
        QSignalSpy busy(link.get(), &FacebookLink::busyChanged);

        fixture->answerHeld(status, reply);
        // The next account's status is asked after the late reply went out,
        // so it comes back after it.
        fixture->enqueue(200, "null");
        awaitTask(link->load());
        QCOMPARE(fixture->requests.size(), 2);
        // The null reply to load() leaves the state as it is, so a link made by the late answer
        // would still show here.
        QVERIFY(!link->linked());
        QVERIFY(link->friends().isEmpty());
        QVERIFY(!link->busy());
        QCOMPARE(linked.size() + friends.size() + busy.size(), 0);
        QVERIFY(sentRequests.isEmpty());
        QVERIFY(toasts.isEmpty());
        QVERIFY(driver->feedbacks.isEmpty());
    }

    void lateLoadReplyChangesNothing()
    {
        fixture->holdNext();
        auto loading = link->load();
        QTRY_VERIFY(fixture->holding());
        link->reset();
        fixture->answerHeld(200, R"({"linked":true})");
        // Awaited only after the held reply is released, since the task cannot finish before that.
        awaitTask(std::move(loading));
        QVERIFY(!link->linked());
    }

    void lateDisconnectReplyChangesNothing()
    {
        fixture->enqueue(200, R"({"linked":true})");
        awaitTask(link->load());
        fixture->holdNext();
        auto disconnecting = link->disconnect();
        QTRY_VERIFY(fixture->holding());
        link->reset();
        // The next account links before the first one's unlink lands.
        fixture->enqueue(200, threeFriends);
        loginWith(QStringLiteral("access_token=t"));
        QTRY_VERIFY(!link->busy());
        QVERIFY(link->linked());

        // The same reply unlinks in loadAndDisconnect(); here it belongs to the account before
        // reset() and must not touch the new link.
        fixture->answerHeld(200, "null");
        awaitTask(std::move(disconnecting));
        QVERIFY(link->linked());
        QCOMPARE(link->friends().size(), 2);
    }
};

// The result is non-zero when a case has failed, so a caller can combine it with those of other
// suites.
int runFacebookLinkTests(int argc, char **argv)
{
    TestFacebookLink tests;
    return QTest::qExec(&tests, argc, argv);
}

#include "tst_facebooklink.moc"
