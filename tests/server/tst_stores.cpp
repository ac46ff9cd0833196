/*
 * Exercises the database wrapper and the stores built on it, each test on a database of its own:
 * in memory, or in a temporary file where a second connection or a reopening matters. The stores
 * of a test share one Database, so a write through one must show in what another gives back. The
 * tests hold that kept statements can be reused, that what a store remembers gives way when the
 * data changes or a transaction rolls back, and that tables made earlier still work. The counters
 * changesRun and statementsRun make the remembering visible, since a repeated read gives the same
 * rows either way.
 */
#include "accounts/AccountStore.h"
#include "accounts/ProgressStore.h"
#include "base/Database.h"
#include "core/TestClock.h"
#include "http/SessionStore.h"
#include "social/SocialStore.h"

#include <QCryptographicHash>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace velmorra;
using namespace velmorra::server;

namespace {

// The database, or null with the reason in the test's output.
std::unique_ptr<Database> openDatabase(const QString &path)
{
    // The caller owns the connection and checks it for null before the first query, which the
    // tests do with QVERIFY.
    auto db = std::make_unique<Database>(path);
    QString error;
    if (db->open(&error))
        return db;
    qWarning("cannot open %s: %s", qPrintable(path), qPrintable(error));
    return nullptr;
}

// Runs the same text at each call, so calls on one connection meet the statement kept for it. The
// ORDER BY makes the result comparable whatever the order of the inserts.
QList<int> numbersIn(Database &db)
{
    QList<int> out;
    auto rows = db.run("SELECT n FROM numbers ORDER BY n");
    while (rows.next())
        out << rows.value(0).toInt();
    return out;
}

} // namespace

class StoreTests : public QObject {
    Q_OBJECT
private slots:
    // A kept statement left on a row would keep its read open; a write after
    // it would then stay uncommitted, unseen by any other connection.
    void aRowLeftUnreadHoldsNothingBack()
    {
        // A file is needed: a second connection to ":memory:" would get an empty database of its
        // own.
        QTemporaryDir dir;
        const auto path = dir.filePath("db.sqlite");
        auto db = openDatabase(path);
        QVERIFY(db);
        db->run("CREATE TABLE numbers (n INTEGER NOT NULL)");
        db->run("INSERT INTO numbers (n) VALUES (1), (2)");
        {
            // Only the first of two rows is read, so the SELECT has not reached its end when rows
            // goes out of scope. Leaving the block is what has to release it.
            auto rows = db->run("SELECT n FROM numbers ORDER BY n");
            QVERIFY(rows.next());
        }
        db->run("INSERT INTO numbers (n) VALUES (?)", {3});

        // Another connection sees committed rows only, so finding 3 there proves that the insert
        // was committed. The first connection would show it either way.
        auto other = openDatabase(path);
        QVERIFY(other);
        QCOMPARE(numbersIn(*other), QList<int>({1, 2, 3}));
    }

    // The inner read runs the very text the outer loop is still stepping through. Were one kept
    // statement shared by both, the inner run would take it to its end, and outer would stop at 1
    // instead of holding 1, 2, 3.
    void aTextRunAgainInsideItsOwnLoop()
    {
        auto db = openDatabase(":memory:");
        QVERIFY(db);
        db->run("CREATE TABLE numbers (n INTEGER NOT NULL)");
        db->run("INSERT INTO numbers (n) VALUES (1), (2), (3)");
        QList<int> outer;
        auto rows = db->run("SELECT n FROM numbers ORDER BY n");
        while (rows.next()) {
            outer << rows.value(0).toInt();
            QCOMPARE(numbersIn(*db), QList<int>({1, 2, 3}));
        }
        QCOMPARE(outer, QList<int>({1, 2, 3}));
    }

    // The failures go through the same text as the inserts that succeed, so an error left behind
    // on the kept statement would show in the insert of 2.
    void aFailedRunLeavesItsStatementUsable()
    {
        auto db = openDatabase(":memory:");
        QVERIFY(db);
        db->run("CREATE TABLE numbers (n INTEGER NOT NULL UNIQUE)");
        const QString insert = "INSERT INTO numbers (n) VALUES (?)";
        db->run(insert, {1});
        // The second 1 breaks UNIQUE and the null variant breaks NOT NULL: two failures in a row
        // while running, after the statement was prepared.
        QVERIFY_THROWS_EXCEPTION(DatabaseError, db->run(insert, {1}));
        QVERIFY_THROWS_EXCEPTION(DatabaseError, db->run(insert, {QVariant()}));
        QCOMPARE(db->run(insert, {2}).numRowsAffected(), 1);
        QCOMPARE(numbersIn(*db), QList<int>({1, 2}));
        // This one fails for want of a table, before there is any row to read, and must be
        // reported by the same exception.
        QVERIFY_THROWS_EXCEPTION(DatabaseError, db->run("SELECT n FROM nowhere"));
    }

    // The rows vary what the session store has already looked up when the revocation comes:
    // nothing, this token alone, or this token after othersFirst others.
    void revokedSessionStopsResolvingAtOnce_data()
    {
        QTest::addColumn<int>("othersFirst");
        QTest::addColumn<bool>("usedBefore");
        QTest::newRow("never used") << 0 << false;
        QTest::newRow("used") << 0 << true;
        QTest::newRow("used among a few") << 10 << true;
        // The memory is full when the token comes back, so it starts over.
        QTest::newRow("used as the memory starts over") << int(SessionStore::MaxRemembered) << true;
    }

    // One account holds two sessions. The phone's is revoked and must be refused at once, while
    // the laptop's goes on resolving under its own session id.
    void revokedSessionStopsResolvingAtOnce()
    {
        QFETCH(int, othersFirst);
        QFETCH(bool, usedBefore);
        auto db = openDatabase(":memory:");
        QVERIFY(db);
        AccountStore accounts(*db);
        TestClock clock;
        SessionStore sessions(*db, clock);
        const auto zoe = accounts.create({"Zoé", "zoe@example.com", "2000-05-17", "hash"});
        const auto phone = sessions.create(zoe);
        const auto laptop = sessions.create(zoe);
        // Others' sessions, an account each: an account keeps only its latest few.
        for (int i = 0; i < othersFirst; ++i) {
            const auto other = accounts.create({QStringLiteral("Joueur%1").arg(i),
                                                QStringLiteral("joueur%1@example.com").arg(i), "2000-05-17", "hash"});
            // Resolved and not merely created, so that the store has looked up this many other
            // tokens before the phone's turn.
            QVERIFY(sessions.resolve(sessions.create(other)));
        }
        std::optional<Caller> caller;
        if (usedBefore) {
            caller = sessions.resolveAuthorization("Bearer " + phone.toLatin1());
            QVERIFY(caller);
            QCOMPARE(caller->userId, zoe);
        } else {
            // Resolving the token to learn its session id would count as a use, which this row
            // must avoid. The phone's session was created first, so it has the lowest id in the
            // table.
            auto first = db->run("SELECT id FROM sessions ORDER BY id LIMIT 1");
            QVERIFY(first.next());
            caller = Caller{zoe, first.value(0).toLongLong()};
        }

        sessions.revoke(*caller);
        // The clock has not moved since the session was created, so a refusal here comes from the
        // revocation and not from age. Both ways in are tried, the bare token and the header.
        QVERIFY(!sessions.resolve(phone));
        QVERIFY(!sessions.resolveAuthorization("Bearer " + phone.toLatin1()));
        const auto other = sessions.resolve(laptop);
        QVERIFY(other);
        QCOMPARE(other->userId, zoe);
        QVERIFY(other->sessionId != caller->sessionId);
    }

    // The stores remember what they read; a read between a write and its
    // rollback must not stay remembered.
    // Sessions stored before their use was keep working, as used now.
    void sessionsFromBeforeKeepWorking()
    {
        auto db = openDatabase(":memory:");
        QVERIFY(db);
        AccountStore accounts(*db);
        const auto zoe = accounts.create({"Zoé", "zoe@example.com", "2000-05-17", "hash"});
        // Made by hand before the SessionStore is constructed, which therefore finds a table
        // already there. The only time it holds is created_at.
        db->run("CREATE TABLE sessions (id INTEGER PRIMARY KEY AUTOINCREMENT,"
                " user_id INTEGER NOT NULL REFERENCES users(id), token_hash TEXT NOT NULL UNIQUE,"
                " created_at TEXT NOT NULL DEFAULT (strftime('%Y-%m-%dT%H:%M:%fZ', 'now')))");
        // The table holds the token's SHA-256 in hexadecimal, not the token, so the row is written
        // with the hash and resolved with the 64 letters.
        const QString token(64, QLatin1Char('a'));
        db->run("INSERT INTO sessions (user_id, token_hash) VALUES (?, ?)",
                {zoe, QString::fromLatin1(QCryptographicHash::hash(token.toLatin1(), QCryptographicHash::Sha256).toHex())});
        TestClock clock;
        SessionStore sessions(*db, clock);
        // One millisecond short of a full idle lifetime since the store was built: a row taken as
        // used at that moment must still resolve.
        clock.advance(SessionStore::IdleLifetimeMs - 1);
        const auto caller = sessions.resolve(token);
        QVERIFY(caller);
        QCOMPARE(caller->userId, zoe);
    }

    // Both stores are read before the transaction, so they may hold the old values, and again
    // inside it, so they may hold the new ones. After the throw they must give the old ones again.
    void aRolledBackWriteIsNotRemembered()
    {
        auto db = openDatabase(":memory:");
        QVERIFY(db);
        AccountStore accounts(*db);
        ProgressStore progress(*db);
        const auto zoe = accounts.create({"Zoé", "zoe@example.com", "2000-05-17", "hash"});
        QCOMPARE(accounts.find(zoe)->pseudo, QStringLiteral("Zoé"));
        QCOMPARE(progress.load(zoe).played, 0);

        PlayerProgress played;
        played.played = 3;
        QVERIFY_THROWS_EXCEPTION(DatabaseError, db->transaction([&] {
            accounts.setPseudo(zoe, "Zoe.B");
            accounts.setProfile(zoe, {.firstName = "Zoé", .lastName = "Martin", .city = "Lyon"});
            progress.save(zoe, played);
            // A failed comparison returns from the lambda only. The throw below is then not
            // reached, and the surrounding check for an exception fails too.
            QCOMPARE(accounts.find(zoe)->pseudo, QStringLiteral("Zoe.B"));
            QCOMPARE(accounts.find(zoe)->city, QStringLiteral("Lyon"));
            QCOMPARE(progress.load(zoe).played, 3);
            throw DatabaseError("the work fails after its writes");
        }));

        QCOMPARE(accounts.find(zoe)->pseudo, QStringLiteral("Zoé"));
        // No city was given at sign-up, so the rollback has to bring back an empty one.
        QCOMPARE(accounts.find(zoe)->city, QString());
        QCOMPARE(progress.load(zoe).played, 0);
    }

    // What is kept from a read holds until the count of changes moves: it
    // moves for every statement that changed something, and for no other.
    void changesAreCountedWhereRowsChange_data()
    {
        // The count goes by statement, not by row: counted is how far changesRun moves for this
        // one text.
        QTest::addColumn<QString>("sql");
        QTest::addColumn<int>("counted");
        QTest::newRow("a read") << "SELECT n FROM numbers" << 0;
        QTest::newRow("an insert") << "INSERT INTO numbers (n) VALUES (3)" << 1;
        QTest::newRow("an update of one row") << "UPDATE numbers SET n = 4 WHERE n = 1" << 1;
        // SQLite counts a row that an UPDATE matches even when its value stays the same, so this
        // is 1, unlike the upsert further down.
        QTest::newRow("an update of the same value") << "update numbers set n = 1 where n = 1" << 1;
        QTest::newRow("an update that matches nothing") << "UPDATE numbers SET n = 4 WHERE n = 9" << 0;
        QTest::newRow("a delete of nothing") << "DELETE FROM numbers WHERE n = 9" << 0;
        // The spaces in front, like the lower case above, check that counting does not hang on how
        // the text is written.
        QTest::newRow("a delete") << "  DELETE FROM numbers WHERE n = 2" << 1;
        // The table already holds 1, so the insert turns into an update, whose WHERE is false
        // because n and excluded.n are both 1. No row is touched, and what was remembered stays
        // good.
        QTest::newRow("an upsert to the same value")
            << "INSERT INTO numbers (n) VALUES (1) ON CONFLICT(n) DO UPDATE SET n = excluded.n WHERE n IS NOT excluded.n"
            << 0;
        QTest::newRow("an insert that is ignored") << "INSERT OR IGNORE INTO numbers (n) VALUES (1)" << 0;
        // No row changes here: a change to the schema counts by itself.
        QTest::newRow("a new table") << "CREATE TABLE other (m INTEGER)" << 1;
    }
    void changesAreCountedWhereRowsChange()
    {
        QFETCH(QString, sql);
        QFETCH(int, counted);
        auto db = openDatabase(":memory:");
        QVERIFY(db);
        db->run("CREATE TABLE numbers (n INTEGER NOT NULL UNIQUE)");
        db->run("INSERT INTO numbers (n) VALUES (1), (2)");
        // Making and filling the table may move the count too, so only the difference from here on
        // is compared.
        const auto before = db->changesRun();
        db->run(sql);
        QCOMPARE(db->changesRun() - before, counted);
    }

    // A write rolled back counts as a change: what was read meanwhile saw it.
    void aRollbackIsAChange()
    {
        auto db = openDatabase(":memory:");
        QVERIFY(db);
        db->run("CREATE TABLE numbers (n INTEGER NOT NULL)");
        const auto before = db->changesRun();
        QVERIFY_THROWS_EXCEPTION(DatabaseError, db->transaction([&] {
            db->run("INSERT INTO numbers (n) VALUES (1)");
            throw DatabaseError("the work fails after its write");
        }));
        // One for the insert and one for the rollback that undid it. Without the second, a value
        // read between the two would carry the current count and pass for up to date.
        QCOMPARE(db->changesRun() - before, 2);
    }

    // A database made before the standings had an index of their own ranks
    // its players as before, and goes on as they score.
    void aDatabaseFromBeforeRanksItsPlayers()
    {
        QTemporaryDir dir;
        const auto path = dir.filePath("db.sqlite");
        qint64 zoe = 0, lea = 0, ana = 0;
        {
            // The inner block closes this connection before the file is opened again, as a restart
            // of the server would.
            auto db = openDatabase(path);
            QVERIFY(db);
            AccountStore accounts(*db);
            zoe = accounts.create({"Zoé", "zoe@example.com", "2000-05-17", "hash"});
            lea = accounts.create({"Léa", "lea@example.com", "2001-02-03", "hash"});
            ana = accounts.create({"Ana", "ana@example.com", "2002-03-04", "hash"});
            // The points of the week are only inside the JSON record here, with no column of their
            // own, and no ProgressStore has touched the file yet.
            db->run("CREATE TABLE progress (user_id INTEGER PRIMARY KEY REFERENCES users(id), record TEXT NOT NULL)");
            // Ana gets no row at all, yet has to be ranked, with 0 points.
            db->run("INSERT INTO progress (user_id, record) VALUES (?, ?), (?, ?)",
                    {zoe, R"({"xp":900,"weeklyPoints":40,"history":[]})", lea, R"({"xp":10,"weeklyPoints":75})"});
        }
        auto db = openDatabase(path);
        QVERIFY(db);
        AccountStore accounts(*db);
        ProgressStore progress(*db);
        // Keeps the order given by the store, so a comparison checks the ranks as well as the
        // points.
        const auto standings = [&] {
            QList<std::pair<qint64, int>> out;
            for (const auto &standing : progress.weeklyStandings())
                out.append({standing.userId, standing.points});
            return out;
        };
        QCOMPARE(standings(), (QList<std::pair<qint64, int>>{{lea, 75}, {zoe, 40}, {ana, 0}}));
        auto anaProgress = progress.load(ana);
        anaProgress.weeklyPoints = 120;
        progress.save(ana, anaProgress);
        QCOMPARE(standings(), (QList<std::pair<qint64, int>>{{ana, 120}, {lea, 75}, {zoe, 40}}));
        progress.resetWeeklyPoints();
        // With all three level at 0, the order falls back to that of sign-up: Zoé, Léa, Ana.
        QCOMPARE(standings(), (QList<std::pair<qint64, int>>{{zoe, 0}, {lea, 0}, {ana, 0}}));
    }

    // The standings are read once, then given again until something stored
    // changes: a score, a pseudo, a new player.
    void theStandingsAreReadOncePerChange()
    {
        auto db = openDatabase(":memory:");
        QVERIFY(db);
        AccountStore accounts(*db);
        ProgressStore progress(*db);
        const auto zoe = accounts.create({"Zoé", "zoe@example.com", "2000-05-17", "hash"});
        const auto pseudos = [&] {
            QStringList out;
            for (const auto &standing : progress.weeklyStandings())
                out << QStringLiteral("%1 %2").arg(standing.pseudo).arg(standing.points);
            return out;
        };
        QCOMPARE(pseudos(), QStringList{"Zoé 0"});
        const auto before = db->statementsRun();
        QCOMPARE(pseudos(), QStringList{"Zoé 0"});
        // The call before the count was taken did the reading. An unchanged count shows that the
        // second call ran no SQL at all.
        QCOMPARE(db->statementsRun(), before);

        const auto lea = accounts.create({"Léa", "lea@example.com", "2001-02-03", "hash"});
        QCOMPARE(pseudos(), (QStringList{"Zoé 0", "Léa 0"}));
        PlayerProgress scored;
        scored.weeklyPoints = 30;
        progress.save(lea, scored);
        QCOMPARE(pseudos(), (QStringList{"Léa 30", "Zoé 0"}));
        accounts.setPseudo(zoe, "Zoe.B");
        QCOMPARE(pseudos(), (QStringList{"Léa 30", "Zoe.B 0"}));
        // The standings are read inside the transaction, with Léa at 5, so that there is something
        // wrong to remember. After the rollback they must show 30 again.
        QVERIFY_THROWS_EXCEPTION(DatabaseError, db->transaction([&] {
            scored.weeklyPoints = 5;
            progress.save(lea, scored);
            QCOMPARE(pseudos(), (QStringList{"Léa 5", "Zoe.B 0"}));
            throw DatabaseError("the work fails after its writes");
        }));
        QCOMPARE(pseudos(), (QStringList{"Léa 30", "Zoe.B 0"}));
    }

    // Search goes through every player: they are read and folded once, then
    // given again until something stored changes.
    void thePlayersAreReadOncePerChange()
    {
        auto db = openDatabase(":memory:");
        QVERIFY(db);
        AccountStore accounts(*db);
        SocialStore social(*db);
        const auto zoe = accounts.create({"Zoé", "zoe@example.com", "2000-05-17", "hash"});
        // Joins the pseudo and its folded form, so that one comparison covers both.
        const auto players = [&] {
            QStringList out;
            for (const auto &player : social.players())
                out << player.pseudo + QLatin1Char('/') + player.foldedPseudo;
            return out;
        };
        QCOMPARE(players(), QStringList{"Zoé/zoe"});
        const auto before = db->statementsRun();
        QCOMPARE(players(), QStringList{"Zoé/zoe"});
        QCOMPARE(db->statementsRun(), before);

        accounts.create({"LÉA", "lea@example.com", "2001-02-03", "hash"});
        // Folding drops accents and case: LÉA gives lea, and Zoë.B below gives zoe.b with its dot
        // kept. The order is that of sign-up, so a new pseudo does not move its player.
        QCOMPARE(players(), (QStringList{"Zoé/zoe", "LÉA/lea"}));
        accounts.setPseudo(zoe, "Zoë.B");
        QCOMPARE(players(), (QStringList{"Zoë.B/zoe.b", "LÉA/lea"}));
    }

    // Both accounts are read first, so that each write meets values the stores may already hold.
    // The second account shows that a write for one player leaves the other's values alone.
    void aWriteIsSeenAtOnce()
    {
        auto db = openDatabase(":memory:");
        QVERIFY(db);
        AccountStore accounts(*db);
        ProgressStore progress(*db);
        const auto zoe = accounts.create({"Zoé", "zoe@example.com", "2000-05-17", "hash"});
        const auto other = accounts.create({"Léa", "lea@example.com", "2001-02-03", "hash"});
        for (const auto id : {zoe, other}) {
            QVERIFY(accounts.find(id));
            QCOMPARE(progress.load(id).played, 0);
        }

        accounts.setPseudo(zoe, "Zoe.B");
        QCOMPARE(accounts.find(zoe)->pseudo, QStringLiteral("Zoe.B"));
        accounts.setProfile(zoe, {.firstName = "Zoé", .lastName = "Martin", .city = "Lyon"});
        QCOMPARE(accounts.find(zoe)->city, QStringLiteral("Lyon"));
        // The profile is written after the pseudo. Had that write started from an older copy of
        // the account, the old pseudo would be back here.
        QCOMPARE(accounts.find(zoe)->pseudo, QStringLiteral("Zoe.B"));
        PlayerProgress played;
        played.played = 3;
        progress.save(zoe, played);
        QCOMPARE(progress.load(zoe).played, 3);

        QCOMPARE(accounts.find(other)->pseudo, QStringLiteral("Léa"));
        QCOMPARE(progress.load(other).played, 0);
    }
};

// Hands the tests out as a plain QObject, since the class is defined in this source file and not
// in a header. The object has no parent, so the caller owns it.
QObject *makeStoreTests()
{
    return new StoreTests;
}

#include "tst_stores.moc"
