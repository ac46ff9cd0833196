#include "GamesPlayers.h"
#include "accounts/AccountStore.h"
#include "accounts/ProgressStore.h"
#include "base/Database.h"
#include "base/ServerContext.h"

#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

using velmorra::PlayerProgress;
using velmorra::server::AccountStore;
using velmorra::server::Database;
using velmorra::server::DatabaseError;
using velmorra::server::ProgressStore;

namespace {

std::unique_ptr<Database> openDatabase()
{
    auto db = std::make_unique<Database>(QStringLiteral(":memory:"));
    QString error;
    if (db->open(&error))
        return db;
    qWarning("cannot open a database: %s", qPrintable(error));
    return nullptr;
}

QList<int> numbersIn(Database &db)
{
    QList<int> out;
    for (auto rows = db.run("SELECT n FROM numbers ORDER BY n"); rows.next();)
        out << rows.value(0).toInt();
    return out;
}

// Two friends, Zoé who acts and Bob on the other side, each with a socket.
struct Scene {
    ServerHarness &h;
    Player zoe;
    Player bob;
    QString made; // what a route's preparation made for it: a room code, a GIF id
};

// A route whose second write fails: what comes before, and the request.
struct FailingRoute {
    std::function<void(Scene &)> prepare;
    std::function<ServerHarness::Reply(Scene &)> act;
};

// The smallest valid GIF: one pixel.
QByteArray tinyGif()
{
    return QByteArray::fromHex("47494638396101000100800000ffffff00000021f90401000000002c00000000010001000002024401003b");
}

// What both sides can see of what is stored: every row a route may write,
// and the answers each side reads.
QStringList seenOf(Scene &s)
{
    QStringList out;
    auto &db = s.h.server().context().db;
    for (const auto table : {"messages", "notifications", "friend_requests", "friendships", "feed"}) {
        auto rows = db.run(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table)));
        rows.next();
        out << QStringLiteral("%1 %2").arg(QLatin1String(table)).arg(rows.value(0).toInt());
    }
    for (const auto *p : {&s.zoe, &s.bob})
        for (const auto path : {"social", "notifications"})
            out << QString::fromUtf8(s.h.get(QLatin1String(path), p->token).body);
    return out;
}

// The types of the frames a socket got from the `from`th on.
QStringList typesSince(const Player &p, qsizetype from)
{
    QStringList out;
    for (const auto &frame : p.socket->frames.mid(from))
        out << frame.value("type").toString();
    return out;
}

} // namespace

Q_DECLARE_METATYPE(FailingRoute)

class TransactionTests : public QObject {
    Q_OBJECT
private slots:
    // What others see of a write waits for its commit, in the order asked;
    // outside a transaction it goes at once.
    void effectsWaitForTheCommit()
    {
        auto db = openDatabase();
        QVERIFY(db);
        db->run("CREATE TABLE numbers (n INTEGER NOT NULL)");
        QStringList seen;
        db->afterCommit([&] { seen << "alone"; });
        QCOMPARE(seen, QStringList{"alone"});

        db->transaction([&] {
            db->run("INSERT INTO numbers (n) VALUES (1)");
            db->afterCommit([&] { seen << "first"; });
            db->transaction([&] { db->afterCommit([&] { seen << "inner"; }); });
            db->afterCommit([&] { seen << QStringLiteral("last, %1 stored").arg(numbersIn(*db).size()); });
            QCOMPARE(seen, QStringList{"alone"});
        });
        QCOMPARE(seen, (QStringList{"alone", "first", "inner", "last, 1 stored"}));
    }

    // A failed transaction stores nothing and shows nothing; a failed part of
    // one, its failure caught, takes only its own writes and effects.
    void aFailedPartTakesItsWritesAndEffects_data()
    {
        QTest::addColumn<bool>("caught");
        QTest::addColumn<QList<int>>("stored");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("the whole transaction") << false << QList<int>{} << QStringList{};
        QTest::newRow("a part, caught") << true << QList<int>{1, 3} << QStringList{"1", "3"};
    }
    void aFailedPartTakesItsWritesAndEffects()
    {
        QFETCH(bool, caught);
        QFETCH(QList<int>, stored);
        QFETCH(QStringList, shown);
        auto db = openDatabase();
        QVERIFY(db);
        db->run("CREATE TABLE numbers (n INTEGER NOT NULL)");
        QStringList seen;
        const auto write = [&](int n) {
            db->run("INSERT INTO numbers (n) VALUES (?)", {n});
            db->afterCommit([&seen, n] { seen << QString::number(n); });
        };
        const auto failingPart = [&] {
            db->transaction([&] {
                write(2);
                throw DatabaseError("database or disk is full");
            });
        };
        const auto work = [&] {
            db->transaction([&] {
                write(1);
                if (caught) {
                    QVERIFY_THROWS_EXCEPTION(DatabaseError, failingPart());
                    QVERIFY(db->inTransaction());
                } else {
                    failingPart();
                }
                write(3);
            });
        };
        if (caught)
            work();
        else
            QVERIFY_THROWS_EXCEPTION(DatabaseError, work());
        QVERIFY(!db->inTransaction());
        QCOMPARE(numbersIn(*db), stored);
        QCOMPARE(seen, shown);
    }

    // A transaction refused before it wrote undid nothing: what was read
    // before it still holds.
    void aRollbackOfNothingIsNoChange()
    {
        auto db = openDatabase();
        QVERIFY(db);
        db->run("CREATE TABLE numbers (n INTEGER NOT NULL)");
        const auto before = db->changesRun();
        QVERIFY_THROWS_EXCEPTION(DatabaseError, db->transaction([&] {
            numbersIn(*db);
            throw DatabaseError("refused before writing");
        }));
        QCOMPARE(db->changesRun(), before);
    }

    // What a transaction reads is kept once it commits, as any read is; what
    // a part of it read after its own write goes with that part's rollback.
    void whatATransactionReadIsKeptUnlessRolledBack()
    {
        auto db = openDatabase();
        QVERIFY(db);
        AccountStore accounts(*db);
        ProgressStore progress(*db);
        const auto zoe = accounts.create({"Zoé", "zoe@example.com", "2000-05-17", "hash"});
        const auto lea = accounts.create({"Léa", "lea@example.com", "2001-02-03", "hash"});
        PlayerProgress played;
        played.played = 3;
        db->transaction([&] {
            QCOMPARE(progress.load(zoe).played, 0);
            QVERIFY_THROWS_EXCEPTION(DatabaseError, db->transaction([&] {
                progress.save(lea, played);
                QCOMPARE(progress.load(lea).played, 3);
                throw DatabaseError("database or disk is full");
            }));
        });
        const auto statements = db->statementsRun();
        QCOMPARE(progress.load(zoe).played, 0);
        QCOMPARE(db->statementsRun(), statements);
        QCOMPARE(progress.load(lea).played, 0);
    }

    // Each of these routes writes twice, the notification last. With that
    // write failing (a full disk), the request answers an error, and neither
    // side finds anything of it: no row, no changed answer, no frame. Asked
    // again once the disk has room, it goes through once.
    void aRequestThatFailsChangesNothing_data()
    {
        QTest::addColumn<FailingRoute>("route");
        const auto nothing = [](Scene &) {};
        const auto friends = [](Scene &s) { QVERIFY(befriend(s.h, s.zoe, s.bob)); };
        QTest::newRow("text message") << FailingRoute{friends, [](Scene &s) {
            return s.h.post("messages/" + s.bob.id, {{"kind", "text"}, {"text", "Salut"}}, s.zoe.token);
        }};
        QTest::newRow("GIF message") << FailingRoute{[friends](Scene &s) {
            friends(s);
            const auto page = s.h.get("gifs?q=&offset=0", s.zoe.token).json();
            s.made = page.value("gifs").toArray().first().toObject().value("id").toString();
            QVERIFY(!s.made.isEmpty());
        }, [](Scene &s) {
            return s.h.post("messages/" + s.bob.id, {{"kind", "gif"}, {"gifId", s.made}}, s.zoe.token);
        }};
        QTest::newRow("room invitation") << FailingRoute{[friends](Scene &s) {
            friends(s);
            const auto room = s.h.post("rooms", roomBody("quizrush", 4, quizSettings(), false), s.zoe.token).json();
            s.made = room.value("room").toObject().value("code").toString();
            QVERIFY(!s.made.isEmpty());
        }, [](Scene &s) {
            return s.h.post(QStringLiteral("rooms/%1/invite").arg(s.made), {{"userId", s.bob.id}}, s.zoe.token);
        }};
        QTest::newRow("friend request") << FailingRoute{nothing, [](Scene &s) {
            return s.h.post("friends/requests", {{"userId", s.bob.id}}, s.zoe.token);
        }};
        const auto bobAsked = [](Scene &s) {
            QCOMPARE(s.h.post("friends/requests", {{"userId", s.zoe.id}}, s.bob.token).status, 200);
        };
        QTest::newRow("friend request accepted") << FailingRoute{bobAsked, [](Scene &s) {
            return s.h.post(QStringLiteral("friends/requests/%1/accept").arg(s.bob.id), {}, s.zoe.token);
        }};
        QTest::newRow("friend request to one who asked") << FailingRoute{bobAsked, [](Scene &s) {
            return s.h.post("friends/requests", {{"userId", s.bob.id}}, s.zoe.token);
        }};
    }
    void aRequestThatFailsChangesNothing()
    {
        QFETCH(FailingRoute, route);
        QTemporaryDir gifs;
        QFile gif(gifs.filePath("chat.gif"));
        QVERIFY(gif.open(QIODevice::WriteOnly) && gif.write(tinyGif()) > 0);
        gif.close();
        velmorra::server::ServerOptions options;
        options.gifFolder = gifs.path();
        ServerHarness h(options);
        Scene s{h, join(h, "Zoé"), join(h, "Bob"), {}};
        route.prepare(s);
        if (QTest::currentTestFailed())
            return;
        auto &db = h.server().context().db;
        db.run("CREATE TRIGGER disk_full BEFORE INSERT ON notifications BEGIN"
               " SELECT RAISE(ABORT, 'database or disk is full'); END");
        QVERIFY(s.zoe.socket->sync() && s.bob.socket->sync());
        const auto seen = seenOf(s);
        const auto zoeFrames = s.zoe.socket->frames.size();
        const auto bobFrames = s.bob.socket->frames.size();

        QCOMPARE(route.act(s).status, 500);
        QVERIFY(s.zoe.socket->sync() && s.bob.socket->sync());
        QCOMPARE(typesSince(s.bob, bobFrames), QStringList());
        QCOMPARE(typesSince(s.zoe, zoeFrames), QStringList());
        QCOMPARE(seenOf(s), seen);

        db.run("DROP TRIGGER disk_full");
        QCOMPARE(route.act(s).status, 200);
        QVERIFY(s.zoe.socket->sync() && s.bob.socket->sync());
        QCOMPARE(typesSince(s.bob, bobFrames).count("notification"), 1);
    }
};

QObject *makeTransactionTests()
{
    return new TransactionTests;
}

#include "tst_transactions.moc"
