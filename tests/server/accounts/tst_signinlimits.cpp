#include "ServerHarness.h"
#include "accounts/SignInThrottle.h"
#include "base/Database.h"
#include "base/PasswordHasher.h"
#include "core/TestClock.h"
#include "http/RawHttpClient.h"
#include "http/SessionStore.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <algorithm>
#include <functional>
#include <memory>

using velmorra::TestClock;
using velmorra::server::Database;
using velmorra::server::SignInPlaces;
using velmorra::server::SessionStore;
using velmorra::server::SignInThrottle;
using Tried = SignInThrottle::Tried;

namespace {

const QJsonObject TooManyAttempts{{"error", "tooManyAttempts"},
                                  {"message", "Trop de tentatives. Réessaie dans quelques minutes."}};

// A database of a throttle's own, in memory.
std::unique_ptr<Database> openDatabase()
{
    auto db = std::make_unique<Database>(QStringLiteral(":memory:"));
    QString error;
    if (!db->open(&error))
        qFatal("database: %s", qPrintable(error));
    return db;
}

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

// A host in the i-th /64 of 2001:db8::/32: an address no other sign-in of a
// case comes from (theirs are IPv4).
QHostAddress newAddress(qsizetype i)
{
    Q_IPV6ADDR address{};
    qToBigEndian<quint64>(0x20010db800000000ULL + quint64(i), address.c);
    address.c[15] = 1;
    return QHostAddress(address);
}

QHostAddress ipv4(quint32 address)
{
    return QHostAddress(address);
}

// Failed sign-ins, the i-th from newAddress(from + i) at the name i % names,
// as a stranger with many addresses and names sends them.
void failures(SignInThrottle &throttle, Tried tried, qsizetype from, qsizetype count, qsizetype names)
{
    for (qsizetype i = 0; i < count; ++i)
        throttle.begin(QStringLiteral("name:flood%1").arg(i % names), tried, newAddress(from + i));
}

// At names that are no account.
void flood(SignInThrottle &throttle, qsizetype from, qsizetype count, qsizetype names)
{
    failures(throttle, Tried::NoAccount, from, count, names);
}

void floodAccounts(SignInThrottle &throttle, qsizetype from, qsizetype count, qsizetype names)
{
    failures(throttle, Tried::Account, from, count, names);
}

// Right passwords, each from a new address, at the same names.
void signIns(SignInThrottle &throttle, qsizetype from, qsizetype count, qsizetype names)
{
    for (qsizetype i = 0; i < count; ++i) {
        const auto account = QStringLiteral("account:%1").arg(i % names);
        if (!throttle.begin(account, Tried::Account, newAddress(from + i)))
            throttle.succeeded(account, newAddress(from + i));
    }
}

// Wrong passwords at `account` from new addresses, from newAddress(from)
// on, each sent once the account's hold lets it go ahead, until `count`
// have failed.
void guessesFromNewAddresses(SignInThrottle &throttle, TestClock &clock, const QString &account, int count,
                             qsizetype from)
{
    for (int i = 0; i < count; ++i) {
        while (const auto wait = throttle.begin(account, Tried::Account, newAddress(from + i)))
            clock.advance(*wait);
        throttle.failed(account, Tried::Account, newAddress(from + i));
    }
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

    // Failures at a name that is no account guard nothing: from new
    // addresses, there is no count of them everywhere to hold the name back.
    void aNameThatIsNoAccountGuardsNothing()
    {
        ServerHarness h;
        for (int i = 1; i <= 2 * SignInThrottle::FreeAccountFailuresEverywhere; ++i)
            QCOMPARE(signInFrom(h, QHostAddress(QStringLiteral("127.0.1.%1").arg(i)), "Personne", "mauvais!!"), 401);
    }

    // A sign-in at a name that is no account is refused after the time of a
    // check without working a hash out, so that a flood of them costs the
    // checks of others nothing; one at an account checks its password.
    void onlyAnAccountsPasswordIsChecked_data()
    {
        QTest::addColumn<QString>("identifier");
        QTest::addColumn<QString>("password");
        QTest::addColumn<int>("status");
        QTest::addColumn<quint64>("hashes");
        QTest::newRow("no account") << "personne@example.com" << "motdepasse" << 401 << quint64(0);
        QTest::newRow("no account by pseudo") << "Personne" << "motdepasse" << 401 << quint64(0);
        QTest::newRow("account, wrong password") << "ana@example.com" << "mauvais!!" << 401 << quint64(1);
        QTest::newRow("account, right password") << "ana@example.com" << "motdepasse" << 200 << quint64(1);
    }

    void onlyAnAccountsPasswordIsChecked()
    {
        QFETCH(QString, identifier);
        QFETCH(QString, password);
        QFETCH(int, status);
        QFETCH(quint64, hashes);
        ServerHarness h;
        h.signUp("Ana", "ana@example.com");
        const auto before = velmorra::server::PasswordHasher::hashesMade();
        QCOMPARE(signIn(h, identifier, password).status, status);
        QCOMPARE(velmorra::server::PasswordHasher::hashesMade() - before, hashes);
    }

    // However many names that are no account a flood tries, each from an
    // address of its own, an account nobody guessed at signs in from new
    // addresses, whether it signed in before the flood or was made after it;
    // an account guessed at waits there, for its own failures only: others'
    // right sign-ins do not lengthen its wait.
    void failuresAtNoAccountHoldNoAccountBack()
    {
        constexpr qsizetype Most = 1000;
        TestClock clock;
        const auto db = openDatabase();
        SignInThrottle throttle(*db, clock, Most);
        const QString before = QStringLiteral("account:before");
        const QString after = QStringLiteral("account:after");
        const QString victim = QStringLiteral("account:victim");
        QVERIFY(!throttle.begin(before, Tried::Account, ipv4(0x0A000001)));
        throttle.succeeded(before, ipv4(0x0A000001));

        flood(throttle, 0, 2 * Most, 2 * Most);
        qsizetype fresh = 2 * Most;
        for (int i = 0; i < SignInThrottle::FreeAccountFailuresEverywhere; ++i)
            QVERIFY(!throttle.begin(victim, Tried::Account, newAddress(fresh++)));

        const auto waitEnds = clock.elapsed() + SignInThrottle::FirstDelayMs;
        while (clock.elapsed() < waitEnds) {
            QVERIFY(throttle.begin(victim, Tried::Account, newAddress(fresh++)));
            for (const auto &account : {before, after}) {
                const auto address = newAddress(fresh++);
                QVERIFY2(!throttle.begin(account, Tried::Account, address), qPrintable(account));
                throttle.succeeded(account, address);
            }
            clock.advance(2'000);
        }
        QVERIFY(!throttle.begin(victim, Tried::Account, newAddress(fresh++)));
    }

    // What is kept in memory of each address goes when its time ends,
    // though the address never comes back: failures after a quiet day.
    void failuresGoWithTheirTime()
    {
        TestClock clock;
        const auto db = openDatabase();
        SignInThrottle throttle(*db, clock);
        const int addresses = 3000; // more than one step of the sweep
        for (int i = 0; i < addresses; ++i) {
            const QHostAddress address(quint32(0x0A000000 + i));
            QVERIFY(!throttle.begin(QStringLiteral("compte%1").arg(i), Tried::Account, address));
        }
        QVERIFY(throttle.recordsHeld() >= addresses);

        clock.advance(SignInThrottle::ForgetAfterMs - 1);
        QVERIFY(throttle.recordsHeld() >= addresses);
        clock.advance(1);
        QCOMPARE(throttle.recordsHeld(), 0);
    }

    // A place where the account signed in lifts the hold of its count
    // everywhere for 90 days after its last sign-in there, and the latest
    // few places of the account do.
    void placesGoWithTheirTime_data()
    {
        QTest::addColumn<qint64>("after");
        QTest::addColumn<int>("places");
        QTest::addColumn<bool>("waits");
        QTest::newRow("a day before its time ends") << SignInThrottle::KnownAddressForMs - 24 * 3'600'000 << 1 << false;
        QTest::newRow("when its time ends") << SignInThrottle::KnownAddressForMs << 1 << true;
        QTest::newRow("the last of the places kept") << qint64(0) << SignInPlaces::MostPerAccount << false;
        QTest::newRow("one place more") << qint64(0) << SignInPlaces::MostPerAccount + 1 << true;
    }
    void placesGoWithTheirTime()
    {
        QFETCH(qint64, after);
        QFETCH(int, places);
        QFETCH(bool, waits);
        TestClock clock;
        const auto db = openDatabase();
        SignInThrottle throttle(*db, clock);
        const QString her = QStringLiteral("account:her");
        const auto usual = ipv4(0x0A000001);
        QVERIFY(!throttle.begin(her, Tried::Account, usual));
        throttle.succeeded(her, usual);
        // Later sign-ins elsewhere, each a minute after the one before.
        for (int i = 1; i < places; ++i) {
            clock.advance(60'000);
            QVERIFY(!throttle.begin(her, Tried::Account, ipv4(0x0C000000 + i)));
            throttle.succeeded(her, ipv4(0x0C000000 + i));
        }
        clock.advance(after - 60'000 * (places - 1));
        for (quint32 i = 0; i < SignInThrottle::FreeAccountFailuresEverywhere; ++i)
            QVERIFY(!throttle.begin(her, Tried::Account, ipv4(0x0B000000 + i)));
        QCOMPARE(throttle.begin(her, Tried::Account, usual).has_value(), waits);
    }

    // However many addresses and names a flood brings, what is held of
    // addresses stops at the ceiling of each kind of record, and the counts
    // everywhere at one for each account tried: names that are no account
    // make none, and right passwords none either (their places are stored).
    void recordsStopAtTheirCeiling_data()
    {
        constexpr auto Most = SignInThrottle::MostFailuresHeld;
        QTest::addColumn<QString>("sent");
        QTest::addColumn<qsizetype>("attempts");
        QTest::addColumn<qsizetype>("names");
        QTest::addColumn<qsizetype>("held");
        QTest::newRow("a new name from each new address") << "failures" << Most + 1000 << Most + 1000 << 2 * Most;
        QTest::newRow("names tried again from new addresses") << "failures" << 2 * Most << Most / 8 << 2 * Most;
        QTest::newRow("a new account from each new address")
            << "failures at accounts" << Most + 1000 << Most + 1000 << 3 * Most + 1000;
        QTest::newRow("accounts tried again from new addresses")
            << "failures at accounts" << 2 * Most << Most / 8 << 2 * Most + Most / 8;
        QTest::newRow("sign-ins from new addresses")
            << "sign-ins" << SignInThrottle::MostFailuresHeld + 1000 << qsizetype(1000) << qsizetype(0);
    }
    void recordsStopAtTheirCeiling()
    {
        QFETCH(QString, sent);
        QFETCH(qsizetype, attempts);
        QFETCH(qsizetype, names);
        QFETCH(qsizetype, held);
        TestClock clock;
        const auto db = openDatabase();
        SignInThrottle throttle(*db, clock);
        const auto send = sent == "sign-ins" ? signIns : sent == "failures" ? flood : floodAccounts;
        send(throttle, 0, attempts, names);
        QCOMPARE(throttle.recordsHeld(), held);
        clock.advance(60'000);
        send(throttle, attempts, 1000, names);
        QCOMPARE(throttle.recordsHeld(), held);
    }

    // Past the ceilings, an account guessed at from many addresses still
    // waits at new ones, and one guessed at where it signed in still waits
    // there, while their owners sign in where they did before; an account
    // nobody guessed at waits nowhere.
    void protectionHoldsPastTheCeiling()
    {
        constexpr auto Most = SignInThrottle::MostFailuresHeld;
        TestClock clock;
        const auto db = openDatabase();
        SignInThrottle throttle(*db, clock);
        const QString victim = QStringLiteral("account:victim");
        const QString neighbour = QStringLiteral("account:neighbour");
        const QString other = QStringLiteral("account:other");
        const auto victimsAddress = ipv4(0x0A000001);
        const auto neighboursAddress = ipv4(0x0A000002);
        const auto othersAddress = ipv4(0x0A000003);
        for (const auto &[account, address] : {std::pair{victim, victimsAddress}, std::pair{neighbour, neighboursAddress},
                                              std::pair{other, othersAddress}}) {
            QVERIFY(!throttle.begin(account, Tried::Account, address));
            throttle.succeeded(account, address);
        }
        for (quint32 i = 0; i < SignInThrottle::FreeAccountFailuresEverywhere; ++i)
            QVERIFY(!throttle.begin(victim, Tried::Account, ipv4(0x0B000000 + i)));
        // Someone behind the neighbour's own address guesses.
        for (int i = 0; i < SignInThrottle::FreeAccountFailures; ++i)
            QVERIFY(!throttle.begin(neighbour, Tried::Account, neighboursAddress));

        // New names from new addresses, then the same names from new
        // addresses again, past the ceilings of what is held of addresses.
        flood(throttle, 0, Most + 1000, Most + 1000);
        flood(throttle, Most + 1000, Most + 1000, Most);
        QCOMPARE(throttle.recordsHeld(), 2 * Most + 2);

        QVERIFY(throttle.begin(victim, Tried::Account, ipv4(0x0B000100)));
        QVERIFY(throttle.begin(victim, Tried::Account, ipv4(0x0B000000)));
        QVERIFY(!throttle.begin(victim, Tried::Account, victimsAddress));
        throttle.succeeded(victim, victimsAddress);
        QVERIFY(throttle.begin(neighbour, Tried::Account, neighboursAddress));
        QVERIFY(!throttle.begin(other, Tried::Account, ipv4(0x0B000100)));
        throttle.succeeded(other, ipv4(0x0B000100));
        QVERIFY(!throttle.begin(other, Tried::Account, othersAddress));
        throttle.succeeded(other, othersAddress);
    }

    // At the ceiling, a new record takes the place of the one renewed
    // longest ago: a record renewed during the flood stays.
    void oldestGoFirst_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("renewed");
        QTest::addColumn<bool>("waits");
        QTest::newRow("an account's failures at an address") << "account at address" << false << false;
        QTest::newRow("an account's failures at an address, renewed") << "account at address" << true << true;
        QTest::newRow("an address's failures") << "address" << false << false;
        QTest::newRow("an address's failures, renewed") << "address" << true << true;
        // A place where an account signed in lifts the hold of its count
        // everywhere, and others' sign-ins never take it from the account.
        QTest::newRow("an address an account signed in at") << "known address" << false << false;
        QTest::newRow("an address an account signed in at, renewed") << "known address" << true << false;
    }
    void oldestGoFirst()
    {
        QFETCH(QString, kind);
        QFETCH(bool, renewed);
        QFETCH(bool, waits);
        TestClock clock;
        const auto db = openDatabase();
        SignInThrottle throttle(*db, clock);
        const QString account = QStringLiteral("account:tried");
        const auto address = ipv4(0x0A000001);
        // Each kind: what makes its record, the flood that fills its kind,
        // and the ceiling of that kind.
        std::function<void()> make;
        std::function<void(qsizetype, qsizetype)> fill;
        qsizetype most = SignInThrottle::MostFailuresHeld;
        if (kind == "account at address") {
            make = [&] { QVERIFY(!throttle.begin(account, Tried::Account, address)); };
            for (int i = 0; i < SignInThrottle::FreeAccountFailures - 1; ++i)
                make();
        } else if (kind == "address") {
            make = [&] {
                QVERIFY(!throttle.begin(QStringLiteral("name:%1").arg(clock.elapsed()), Tried::NoAccount, address));
            };
            for (int i = 0; i < SignInThrottle::FreeAddressFailures - 1; ++i) {
                make();
                clock.advance(1);
            }
        } else {
            make = [&] {
                QVERIFY(!throttle.begin(account, Tried::Account, address));
                throttle.succeeded(account, address);
            };
        }
        fill = [&](qsizetype from, qsizetype count) {
            if (kind == "known address")
                signIns(throttle, from, count, count);
            else
                flood(throttle, from, count, SignInThrottle::MostFailuresHeld / 16);
        };
        make();
        if (kind != "known address")
            QVERIFY(throttle.begin(account, Tried::Account, address));

        fill(0, most / 2);
        if (renewed) {
            clock.advance(SignInThrottle::LongestDelayMs);
            make();
        }
        fill(most / 2, most / 2 + 100);
        if (kind == "known address") {
            for (quint32 i = 0; i < SignInThrottle::FreeAccountFailuresEverywhere; ++i)
                QVERIFY(!throttle.begin(account, Tried::Account, ipv4(0x0B000000 + i)));
        }
        QCOMPARE(throttle.begin(account, Tried::Account, address).has_value(), waits);
    }

    // Where an account signed in stays its own, whatever others do: right
    // sign-ins to a stranger's own accounts from new addresses, as many as
    // the server holds records of addresses, then guesses at the account
    // from new addresses; its owner's right password goes ahead from her
    // usual address.
    void othersSignInsLeaveHerPlaces()
    {
        TestClock clock;
        const auto db = openDatabase();
        SignInThrottle throttle(*db, clock);
        const QString her = QStringLiteral("account:her");
        const auto usual = ipv4(0x0A000001);
        QVERIFY(!throttle.begin(her, Tried::Account, usual));
        throttle.succeeded(her, usual);

        constexpr qsizetype SignIns = 1 << 17;
        signIns(throttle, 0, SignIns, SignIns / 16);
        for (int i = 0; i < 200; ++i)
            throttle.begin(her, Tried::Account, newAddress(SignIns + i));
        QVERIFY(throttle.begin(her, Tried::Account, newAddress(SignIns + 200)));
        QVERIFY(!throttle.begin(her, Tried::Account, usual));

        // Each of the stranger's accounts keeps its own few places only.
        {
            auto rows = db->run(QStringLiteral("SELECT COUNT(*) FROM sign_in_places"));
            QVERIFY(rows.next());
            QCOMPARE(rows.value(0).toLongLong(), SignIns / 16 * SignInPlaces::MostPerAccount + 1);
        }

        // A throttle of a restarted server, over the same database, knows her place.
        SignInThrottle restarted(*db, clock);
        for (int i = 0; i < 200; ++i)
            restarted.begin(her, Tried::Account, newAddress(SignIns + i));
        QVERIFY(restarted.begin(her, Tried::Account, newAddress(SignIns + 200)));
        QVERIFY(!restarted.begin(her, Tried::Account, usual));
    }

    // Where the owner signed in is kept with the accounts: after a restart,
    // a stranger's guesses from new addresses hold the account back at new
    // addresses only.
    void herPlacesOutliveARestart()
    {
        QTemporaryDir dir;
        velmorra::server::ServerOptions options;
        options.databasePath = dir.filePath("server.sqlite");
        const QHostAddress usual(QStringLiteral("127.0.0.2"));
        {
            ServerHarness h(options);
            QVERIFY(!h.signUp("Zoé", "zoe@example.com").isEmpty());
            QCOMPARE(signInFrom(h, usual, "Zoé", "motdepasse"), 200);
        }
        ServerHarness h(options);
        QVERIFY(h.started());
        for (int i = 1; i <= 26; ++i)
            QCOMPARE(signInFrom(h, QHostAddress(QStringLiteral("127.0.1.%1").arg(i)), "Zoé", "mauvais!!"),
                     i <= SignInThrottle::FreeAccountFailuresEverywhere ? 401 : 429);
        QCOMPARE(signInFrom(h, QHostAddress(QStringLiteral("127.0.2.1")), "zoe@example.com", "motdepasse"), 429);
        QCOMPARE(signInFrom(h, usual, "Zoé", "motdepasse"), 200);
    }

    // The owner's right password never lengthens a hold that others'
    // guesses put: neither where she signed in before, nor at a new address
    // once the hold has ended, nor at an address held for its failures.
    void herRightPasswordLengthensNoHold_data()
    {
        QTest::addColumn<QString>("where");
        QTest::newRow("her usual address, during the hold at new addresses") << "usual";
        QTest::newRow("a new address, once the hold at new addresses ended") << "new";
        QTest::newRow("an address held for its failures") << "address";
    }
    void herRightPasswordLengthensNoHold()
    {
        QFETCH(QString, where);
        TestClock clock;
        const auto db = openDatabase();
        SignInThrottle throttle(*db, clock);
        const QString her = QStringLiteral("account:her");
        const auto usual = ipv4(0x0A000001);
        const auto signIn = [&](const QHostAddress &address) {
            if (throttle.begin(her, Tried::Account, address))
                return false;
            throttle.succeeded(her, address);
            return true;
        };
        QVERIFY(signIn(usual));

        if (where == "address") {
            // Others' failures at other names from her address hold it back.
            for (int i = 0; i < SignInThrottle::FreeAddressFailures; ++i) {
                QVERIFY(!throttle.begin(QStringLiteral("name:%1").arg(i), Tried::NoAccount, usual));
                throttle.failed(QStringLiteral("name:%1").arg(i), Tried::NoAccount, usual);
            }
            QVERIFY(!signIn(usual));
            clock.advance(SignInThrottle::FirstDelayMs);
            QVERIFY(signIn(usual));
            QVERIFY(signIn(usual));
            return;
        }

        // 25 guesses from new addresses hold the account there for 32 minutes.
        guessesFromNewAddresses(throttle, clock, her, 25, 0);
        const auto holdEnds = clock.elapsed() + 32 * 60'000;
        QVERIFY(throttle.begin(her, Tried::Account, newAddress(100)));
        if (where == "usual") {
            // Every half hour for a day, she signs in where she always does.
            for (int i = 0; i < 48; ++i) {
                clock.advance(30 * 60'000);
                QVERIFY(signIn(usual));
                if (clock.elapsed() >= holdEnds)
                    QVERIFY2(signIn(newAddress(200 + i)), qPrintable(QString::number(i)));
            }
            // The guesses of a day ago count no more: one more from a new
            // address holds no new address back.
            QVERIFY(!throttle.begin(her, Tried::Account, newAddress(300)));
            QVERIFY(signIn(newAddress(301)));
        } else {
            clock.advance(holdEnds - clock.elapsed());
            QVERIFY(signIn(newAddress(200)));
            QVERIFY(signIn(newAddress(201)));
        }
    }

    // Her right passwords, sent together or one after another where she
    // signed in before, leave the hold that a stranger's guesses put on new
    // addresses where it was.
    void herRightPasswordsLeaveTheHoldWhereItWas_data()
    {
        QTest::addColumn<int>("signIns");
        QTest::addColumn<qint64>("apart");
        QTest::newRow("one") << 1 << qint64(0);
        QTest::newRow("two at once") << 2 << qint64(0);
        QTest::newRow("four at once") << 4 << qint64(0);
        QTest::newRow("three in a row") << 3 << qint64(1'000);
    }
    void herRightPasswordsLeaveTheHoldWhereItWas()
    {
        QFETCH(int, signIns);
        QFETCH(qint64, apart);
        TestClock clock;
        const auto db = openDatabase();
        SignInThrottle throttle(*db, clock);
        const QString her = QStringLiteral("account:her");
        const auto usual = ipv4(0x0A000001);
        QVERIFY(!throttle.begin(her, Tried::Account, usual));
        throttle.succeeded(her, usual);
        guessesFromNewAddresses(throttle, clock, her, SignInThrottle::FreeAccountFailuresEverywhere + 1, 0);
        clock.advance(15'000);
        const auto held = throttle.begin(her, Tried::Account, newAddress(100));
        QVERIFY(held);

        for (int i = 0; i < signIns; ++i) {
            QVERIFY(!throttle.begin(her, Tried::Account, usual));
            if (apart > 0) {
                throttle.succeeded(her, usual);
                clock.advance(apart);
            }
        }
        if (apart == 0) {
            for (int i = 0; i < signIns; ++i)
                throttle.succeeded(her, usual);
        }
        const auto waited = apart * signIns;
        QCOMPARE(throttle.begin(her, Tried::Account, newAddress(101)), std::optional(*held - waited));
        clock.advance(*held - waited);
        QVERIFY(!throttle.begin(her, Tried::Account, newAddress(102)));
    }

    // Holds run on the server's steady clock: the wall clock set back leaves
    // each as long as it was, whether at an address where the account signed
    // in, at a new address or at an address held for its failures.
    void aWallClockSetBackLengthensNoHold_data()
    {
        QTest::addColumn<QString>("where");
        QTest::newRow("her usual address") << "usual";
        QTest::newRow("a new address") << "new";
        QTest::newRow("an address held for its failures") << "address";
    }
    void aWallClockSetBackLengthensNoHold()
    {
        QFETCH(QString, where);
        TestClock clock;
        const auto db = openDatabase();
        SignInThrottle throttle(*db, clock);
        const QString her = QStringLiteral("account:her");
        const auto usual = ipv4(0x0A000001);
        QVERIFY(!throttle.begin(her, Tried::Account, usual));
        throttle.succeeded(her, usual);

        auto address = usual;
        if (where == "usual") {
            for (int i = 0; i < SignInThrottle::FreeAccountFailures; ++i)
                QVERIFY(!throttle.begin(her, Tried::Account, usual));
        } else if (where == "new") {
            guessesFromNewAddresses(throttle, clock, her, SignInThrottle::FreeAccountFailuresEverywhere, 0);
            address = newAddress(100);
        } else {
            address = ipv4(0x0A000002);
            for (int i = 0; i < SignInThrottle::FreeAddressFailures; ++i)
                QVERIFY(!throttle.begin(QStringLiteral("name:%1").arg(i), Tried::NoAccount, address));
        }
        clock.advance(20'000);
        const auto held = throttle.begin(her, Tried::Account, address);
        QCOMPARE(held, std::optional<qint64>(SignInThrottle::FirstDelayMs - 20'000));

        clock.setCurrentDateTime(clock.currentDateTime().addSecs(-3'600));
        QCOMPARE(throttle.begin(her, Tried::Account, address), held);
        clock.advance(*held);
        QVERIFY(!throttle.begin(her, Tried::Account, address));
    }

    // Each sign-in makes a session, and an account keeps its latest used
    // ones: past the most kept, the one used longest ago ends, with the
    // socket it opened, while the newest and other accounts' sessions work.
    void anAccountKeepsItsLatestSessions_data()
    {
        QTest::addColumn<int>("signIns");
        QTest::addColumn<bool>("firstUsedLately");
        QTest::addColumn<int>("ended"); // the sessions made first that end, in order
        const int most = SessionStore::MostPerAccount;
        QTest::newRow("as many as kept") << most - 1 << false << 0;
        QTest::newRow("one more") << most << false << 1;
        QTest::newRow("thrice as many") << 3 * most << false << 2 * most + 1;
        // The session of the sign-up, used an hour later, outlasts the first
        // sign-in's, unused since.
        QTest::newRow("the first used lately") << most << true << 1;
    }
    void anAccountKeepsItsLatestSessions()
    {
        QFETCH(int, signIns);
        QFETCH(bool, firstUsedLately);
        QFETCH(int, ended);
        ServerHarness h;
        const auto bob = h.signUp("Bob", "bob@example.com");
        QStringList tokens{h.signUp("Zoé", "zoe@example.com")};
        const auto signInAgain = [&] {
            const auto reply = signIn(h, "Zoé", "motdepasse");
            QCOMPARE(reply.status, 200);
            tokens << reply.json().value("token").toString();
        };
        signInAgain();
        if (firstUsedLately) {
            h.clock().advance(SessionStore::UseStoredEveryMs);
            QCOMPARE(h.get("me", tokens.first()).status, 200);
        }
        const auto first = h.openSocket(tokens.first());
        QVERIFY(first->waitForFrame("hello"));
        while (tokens.size() < signIns + 1)
            signInAgain();

        QList<int> endedAt;
        for (int i = 0; i < tokens.size(); ++i) {
            if (h.get("me", tokens.at(i)).status == 401)
                endedAt << i;
        }
        QList<int> expected;
        for (int i = 0; i < ended; ++i)
            expected << (firstUsedLately ? i + 1 : i);
        QCOMPARE(endedAt, expected);
        QVERIFY(!endedAt.contains(int(tokens.size()) - 1));
        QCOMPARE(h.get("me", bob).status, 200);
        if (ended > 0 && !firstUsedLately)
            QVERIFY(first->waitForDisconnect());
        else
            QVERIFY(first->sync());
    }

    // A session unused for a long time ends; each use keeps it for as long
    // again.
    void anUnusedSessionEnds_data()
    {
        QTest::addColumn<QList<qint64>>("usedAfter");
        QTest::addColumn<bool>("works");
        const auto lifetime = SessionStore::IdleLifetimeMs;
        QTest::newRow("used just within its time") << QList<qint64>{lifetime - 1} << true;
        QTest::newRow("used within its time, twice") << QList<qint64>{lifetime - 1, lifetime - 1} << true;
        QTest::newRow("unused for its whole time") << QList<qint64>{lifetime} << false;
        QTest::newRow("used, then unused for its whole time") << QList<qint64>{lifetime / 2, lifetime} << false;
    }
    void anUnusedSessionEnds()
    {
        QFETCH(QList<qint64>, usedAfter);
        QFETCH(bool, works);
        ServerHarness h;
        const auto token = h.signUp("Zoé", "zoe@example.com");
        for (qsizetype i = 0; i < usedAfter.size(); ++i) {
            h.clock().advance(usedAfter.at(i));
            const auto status = h.get("me", token).status;
            if (i + 1 < usedAfter.size())
                QCOMPARE(status, 200);
            else
                QCOMPARE(status, works ? 200 : 401);
        }
        // A new sign-in always works.
        const auto again = signIn(h, "Zoé", "motdepasse");
        QCOMPARE(again.status, 200);
        QCOMPARE(h.get("me", again.json().value("token").toString()).status, 200);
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
