/*
 * Checks that weekly points drop to zero when local time reaches Monday midnight, in a running
 * server and across a restart. The first two tests write points straight into a harness's
 * ProgressStore, then move its clock to one millisecond before the boundary and over it, so an
 * early reset fails as surely as a late one. The last test builds WeeklyReset twice over one
 * in-memory database and moves the clock in between.
 */
#include "GamesPlayers.h"
#include "accounts/AccountStore.h"
#include "accounts/ProgressStore.h"
#include "base/Database.h"
#include "base/ServerContext.h"
#include "core/TestClock.h"
#include "realtime/PassTime.h"
#include "social/WeeklyReset.h"
#include "wire/WirePeople.h"

#include <QTest>

using namespace velmorra;
using namespace velmorra::server;

namespace {

// The result depends on the machine's time zone: at UTC+1, 16 March 00:00 becomes 15 March 23:00
// UTC.
QDateTime localMidnight(int year, int month, int day)
{
    return QDateTime(QDate(year, month, day), QTime(0, 0), Qt::LocalTime).toUTC();
}

// Loading before saving keeps the record's other fields. The xp value is a marker that a reset
// must leave alone.
void givePoints(ProgressStore &progress, qint64 userId, int points)
{
    auto p = progress.load(userId);
    p.weeklyPoints = points;
    p.xp = 700;
    progress.save(userId, p);
}

} // namespace

class WeeklyResetTests : public QObject {
    Q_OBJECT
private slots:
    // The harness's clock starts on Thursday 12 March 2026; the week turns on
    // Monday 16 March at 00:00, then every seven days.
    void pointsStartAgainOnMondayAtMidnight()
    {
        ServerHarness h;
        const auto token = h.signUp("Zoé", "zoe@example.com");
        const auto id = h.get("me", token).json().value("account").toObject().value("id").toString().toLongLong();
        auto &progress = h.server().context().progress;
        givePoints(progress, id, 120);
        // Reads through the ranking request, so the test sees what a client would. first() needs a
        // non-empty list.
        const auto points = [&] {
            return Wire::Ranking::fromJson(h.get("ranking", token).json()).world.first().points;
        };

        h.clock().advance(h.clock().currentDateTime().msecsTo(localMidnight(2026, 3, 16)) - 1);
        QCOMPARE(points(), 120);
        h.clock().advance(1);
        QCOMPARE(points(), 0);
        QCOMPARE(progress.load(id).xp, 700); // only the week's points go

        // A second week shows that the reset repeats; one that fired only once would leave 40
        // here.
        givePoints(progress, id, 40);
        h.clock().advance(h.clock().currentDateTime().msecsTo(localMidnight(2026, 3, 23)) - 1);
        QCOMPARE(points(), 40);
        h.clock().advance(1);
        QCOMPARE(points(), 0);
    }

    // Whoever is online when the week turns reads their friends' points
    // again: one "social" frame each, at the turn and not before.
    void theTurnOfTheWeekTellsWhoIsOnline()
    {
        ServerHarness h;
        auto ana = join(h, "Ana");
        auto bob = join(h, "Bob");
        QVERIFY(befriend(h, ana, bob));
        givePoints(h.server().context().progress, ana.id.toLongLong(), 120);
        // Both sockets sync before counting. A failed sync gives an empty list, which the size
        // check below catches before at() is used.
        const auto socialSeen = [&] {
            return ana.socket->sync() && bob.socket->sync()
                       ? QList<int>{ana.socket->count("social"), bob.socket->count("social")}
                       : QList<int>{};
        };
        const auto before = socialSeen();
        QCOMPARE(before.size(), 2);

        QVERIFY(passTime(h, h.clock().currentDateTime().msecsTo(localMidnight(2026, 3, 16)) - 1,
                         {ana.socket.get(), bob.socket.get()}));
        QCOMPARE(socialSeen(), before);
        h.clock().advance(1);
        QCOMPARE(socialSeen(), (QList<int>{before.at(0) + 1, before.at(1) + 1}));
    }

    // A server stopped across a Monday resets when it starts again.
    void startingInALaterWeekResets_data()
    {
        QTest::addColumn<QDateTime>("restart");
        QTest::addColumn<int>("points");
        QTest::newRow("same week, Sunday night") << QDateTime(localMidnight(2026, 3, 16).addSecs(-60)) << 120;
        QTest::newRow("next Monday") << localMidnight(2026, 3, 16) << 0;
        // Thursday 2 April, 01:00 local: three Mondays have passed and the restart is not on one.
        QTest::newRow("three weeks later") << QDateTime(localMidnight(2026, 4, 2).addSecs(3600)) << 0;
    }
    void startingInALaterWeekResets()
    {
        QFETCH(QDateTime, restart);
        QFETCH(int, points);
        Database db(QStringLiteral(":memory:"));
        QString error;
        QVERIFY2(db.open(&error), qPrintable(error));
        AccountStore accounts(db);
        ProgressStore progress(db);
        TestClock clock;
        clock.setCurrentDateTime(QDateTime(QDate(2026, 3, 12), QTime(12, 0), Qt::UTC));
        const auto zoe = accounts.create({"Zoé", "zoe@example.com", "2000-05-17", "hash"});
        {
            // Destroyed at the end of this scope, so it cannot react when the clock jumps.
            const WeeklyReset first(db, progress, clock);
        }
        givePoints(progress, zoe, 120);

        clock.setCurrentDateTime(restart);
        // Built after the jump, with no further advance, so construction itself must do the reset.
        WeeklyReset again(db, progress, clock);
        QCOMPARE(progress.load(zoe).weeklyPoints, points);
    }
};

QObject *makeWeeklyResetTests()
{
    // Has no parent, so the caller must delete it.
    return new WeeklyResetTests;
}

#include "tst_weeklyreset.moc"
