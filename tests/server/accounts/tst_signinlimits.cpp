#include "ServerHarness.h"
#include "accounts/SignInThrottle.h"
#include "core/TestClock.h"
#include "http/RawHttpClient.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTest>

#include <algorithm>

using velmorra::TestClock;
using velmorra::server::SignInThrottle;

namespace {

const QJsonObject TooManyAttempts{{"error", "tooManyAttempts"},
                                  {"message", "Trop de tentatives. Réessaie dans quelques minutes."}};

ServerHarness::Reply signIn(ServerHarness &h, const QString &identifier, const QString &password)
{
    return h.post("auth/signin", {{"identifier", identifier}, {"password", password}});
}

// The same sign-in from another loopback address than the harness's.
int signInFrom(ServerHarness &h, const QHostAddress &from, const QString &identifier, const QString &password)
{
    RawHttpClient client(quint16(h.baseUrl().port()), from);
    const auto body = QJsonDocument(QJsonObject{{"identifier", identifier}, {"password", password}})
                          .toJson(QJsonDocument::Compact);
    client.send("POST /auth/signin HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n"
                "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body);
    const auto response = client.next();
    return response ? response->status : 0;
}

} // namespace

// Password guessing: failed sign-ins slow down the account tried and the
// address they come from, on the server's clock.
class SignInLimitTests : public QObject {
    Q_OBJECT
private slots:
    void failuresHoldTheAccountBack()
    {
        ServerHarness h;
        QVERIFY(!h.signUp("Zoé", "zoe@example.com").isEmpty());
        QVERIFY(!h.signUp("Bob", "bob@example.com").isEmpty());
        for (int i = 0; i < 5; ++i)
            QCOMPARE(signIn(h, "Zoé", "mauvais!!").status, 401);
        // Even the right password waits, by any name of the account.
        for (const auto identifier : {"Zoé", "ZOE@example.com"}) {
            const auto refused = signIn(h, identifier, "motdepasse");
            QCOMPARE(refused.status, 429);
            QCOMPARE(refused.json(), TooManyAttempts);
            QCOMPARE(refused.header("Retry-After"), QByteArray("60"));
        }
        QCOMPARE(signIn(h, "Bob", "motdepasse").status, 200);

        h.clock().advance(59'500);
        const auto stillWaiting = signIn(h, "Zoé", "motdepasse");
        QCOMPARE(stillWaiting.status, 429);
        QCOMPARE(stillWaiting.header("Retry-After"), QByteArray("1"));
        h.clock().advance(500);
        QCOMPARE(signIn(h, "Zoé", "motdepasse").status, 200);

        // Signing in wipes the account's failures.
        for (int i = 0; i < 5; ++i)
            QCOMPARE(signIn(h, "Zoé", "mauvais!!").status, 401);
        QCOMPARE(signIn(h, "Zoé", "mauvais!!").status, 429);
    }

    // A stranger's failures hold the account back where they come from only:
    // its owner, elsewhere, still signs in.
    void aStrangerDoesNotLockTheOwnerOut()
    {
        ServerHarness h;
        QVERIFY(!h.signUp("Bruno", "bruno@example.com").isEmpty());
        const QHostAddress stranger(QStringLiteral("127.0.0.2"));
        for (int i = 0; i < 5; ++i)
            QCOMPARE(signInFrom(h, stranger, "Bruno", "mauvais!!"), 401);
        QCOMPARE(signInFrom(h, stranger, "bruno@example.com", "motdepasse"), 429);
        QCOMPARE(signIn(h, "Bruno", "motdepasse").status, 200);
        // The owner's success does not lift the stranger's hold.
        QCOMPARE(signInFrom(h, stranger, "Bruno", "motdepasse"), 429);
    }

    // Guesses at one account from many addresses add up: past 20 failures in
    // an hour, an address that never signed in to it waits, longer after each
    // further failure, while its owner signs in where they did before.
    void guessesFromManyAddressesAddUp()
    {
        ServerHarness h;
        QVERIFY(!h.signUp("Bruno", "bruno@example.com").isEmpty());
        const QHostAddress owner(QStringLiteral("127.0.0.2"));
        QCOMPARE(signInFrom(h, owner, "Bruno", "motdepasse"), 200);
        for (int i = 1; i <= 20; ++i)
            QCOMPARE(signInFrom(h, QHostAddress(QStringLiteral("127.0.1.%1").arg(i)), "Bruno", "mauvais!!"), 401);

        const QHostAddress newcomer(QStringLiteral("127.0.2.1"));
        QCOMPARE(signInFrom(h, newcomer, "bruno@example.com", "motdepasse"), 429);
        QCOMPARE(signIn(h, "Bruno", "motdepasse").status, 429);
        QCOMPARE(signInFrom(h, owner, "Bruno", "motdepasse"), 200);
        QCOMPARE(signInFrom(h, owner, "Bruno", "mauvais!!"), 401);

        for (const qint64 delay : {120'000, 240'000, 480'000}) {
            h.clock().advance(delay - 1);
            QCOMPARE(signInFrom(h, newcomer, "Bruno", "motdepasse"), 429);
            h.clock().advance(1);
            QCOMPARE(signInFrom(h, QHostAddress(QStringLiteral("127.0.3.%1").arg(delay / 1000)), "Bruno", "mauvais!!"),
                     401);
        }
        QCOMPARE(signInFrom(h, owner, "Bruno", "motdepasse"), 200);

        // An hour without failures clears the count.
        h.clock().advance(3'600'000);
        QCOMPARE(signInFrom(h, newcomer, "Bruno", "motdepasse"), 200);
    }

    void delayGrowsWithEachFurtherFailure()
    {
        ServerHarness h;
        QVERIFY(!h.signUp("Zoé", "zoe@example.com").isEmpty());
        for (int i = 0; i < 5; ++i)
            QCOMPARE(signIn(h, "Zoé", "mauvais!!").status, 401);
        for (const int delay : {60, 120, 240}) {
            const auto refused = signIn(h, "Zoé", "motdepasse");
            QCOMPARE(refused.status, 429);
            QCOMPARE(refused.header("Retry-After"), QByteArray::number(delay));
            h.clock().advance(delay * 1000 - 1);
            QCOMPARE(signIn(h, "Zoé", "motdepasse").status, 429);
            h.clock().advance(1);
            QCOMPARE(signIn(h, "Zoé", "mauvais!!").status, 401);
        }
    }

    // A name that belongs to nobody is held back alike, so the answers do not
    // tell which accounts exist.
    void unknownNameIsHeldBackAlike()
    {
        ServerHarness h;
        for (int i = 0; i < 5; ++i)
            QCOMPARE(signIn(h, "Personne", "mauvais!!").status, 401);
        const auto refused = signIn(h, "personne", "mauvais!!");
        QCOMPARE(refused.status, 429);
        QCOMPARE(refused.json(), TooManyAttempts);
    }

    void oneAddressIsHeldBackAcrossNames()
    {
        ServerHarness h;
        QVERIFY(!h.signUp("Zoé", "zoe@example.com").isEmpty());
        for (int i = 0; i < 20; ++i)
            QCOMPARE(signIn(h, QStringLiteral("inconnu%1").arg(i), "mauvais!!").status, 401);
        const auto refused = signIn(h, "Zoé", "motdepasse");
        QCOMPARE(refused.status, 429);
        QCOMPARE(refused.json(), TooManyAttempts);
        h.clock().advance(60'000);
        QCOMPARE(signIn(h, "Zoé", "motdepasse").status, 200);
    }

    // What is kept of each address goes when its time ends, though the
    // address never comes back: failures after a quiet day, the addresses
    // where an account signed in 90 days after the last sign-in there.
    void recordsOfAddressesGoWithTheirTime_data()
    {
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<qint64>("keptForMs");
        QTest::newRow("failed sign-ins") << false << SignInThrottle::ForgetAfterMs;
        QTest::newRow("sign-ins") << true << SignInThrottle::KnownAddressForMs;
    }
    void recordsOfAddressesGoWithTheirTime()
    {
        QFETCH(bool, signedIn);
        QFETCH(qint64, keptForMs);
        TestClock clock;
        SignInThrottle throttle(clock);
        const int addresses = 3000; // more than one step of the sweep
        for (int i = 0; i < addresses; ++i) {
            const QHostAddress address(quint32(0x0A000000 + i));
            const auto account = QStringLiteral("compte%1").arg(i);
            QVERIFY(!throttle.begin(account, address));
            if (signedIn)
                throttle.succeeded(account, address);
        }
        QVERIFY(throttle.recordsHeld() >= addresses);

        clock.advance(keptForMs - 1);
        QVERIFY(throttle.recordsHeld() >= addresses);
        clock.advance(1);
        QCOMPARE(throttle.recordsHeld(), 0);
    }

    // Guesses sent all at once count before any of them is answered.
    void simultaneousGuessesAreCounted()
    {
        ServerHarness h;
        QVERIFY(!h.signUp("Zoé", "zoe@example.com").isEmpty());
        QNetworkAccessManager network;
        QList<QNetworkReply *> replies;
        const auto body = QJsonDocument(QJsonObject{{"identifier", "Zoé"}, {"password", "mauvais!!"}})
                              .toJson(QJsonDocument::Compact);
        for (int i = 0; i < 8; ++i) {
            QNetworkRequest request(QUrl(h.baseUrl().toString() + "auth/signin"));
            request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
            replies << network.post(request, body);
        }
        QVERIFY(QTest::qWaitFor([&] {
            return std::all_of(replies.cbegin(), replies.cend(), [](auto *r) { return r->isFinished(); });
        }, 10000));
        QList<int> statuses;
        for (auto *reply : replies) {
            statuses << reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
            reply->deleteLater();
        }
        std::sort(statuses.begin(), statuses.end());
        QCOMPARE(statuses, (QList<int>{401, 401, 401, 401, 401, 429, 429, 429}));
    }
};

QObject *makeSignInLimitTests()
{
    return new SignInLimitTests;
}

#include "tst_signinlimits.moc"
