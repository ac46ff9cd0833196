/*
 * Tests the two clocks, TestClock with virtual time moved by advance() and EventLoopClock running
 * on Qt's event loop, and the MinuteTick built on a clock. Tests of exact timing use the virtual
 * clock; those on cancelling, ownership and handle lifetime run on both, through makeClock() and
 * letPass(). Callbacks are scheduled with after(), which returns a TimerHandle, and most tests
 * record what fired in a list and compare it after time has passed.
 */
#include "core/MinuteTick.h"
#include "core/TestClock.h"

#include <QCoroTask>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <memory>
#include <vector>

using namespace velmorra;

namespace {

// Takes its arguments by reference, so the clock and the list must outlive the suspended task.
QCoro::Task<> sleepTwice(Clock &clock, QList<qint64> &wokenAt)
{
    co_await clock.sleep(100);
    wokenAt.append(clock.elapsed());
    co_await clock.sleep(50);
    wokenAt.append(clock.elapsed());
}

std::unique_ptr<Clock> makeClock(bool eventLoop)
{
    if (eventLoop)
        return std::make_unique<EventLoopClock>();
    return std::make_unique<TestClock>();
}

// Lets `ms` pass: at once on a test clock, on the event loop by waiting.
void letPass(Clock &clock, qint64 ms)
{
    // Clock is only known by its base type here, so the cast picks out the test clock; with the
    // other kind the wait lets the event loop run.
    if (auto *test = qobject_cast<TestClock *>(&clock))
        test->advance(ms);
    else
        QTest::qWait(int(ms));
}

} // namespace

class ClockTests : public QObject {
    Q_OBJECT
private slots:
    // A timer is due once its time is reached, so 99 + 201 = 300 is enough for "c". Timers due at
    // the same moment run in the order they were scheduled, "a" before "b".
    void firesInTimeOrder()
    {
        TestClock clock;
        QStringList fired;
        clock.after(300, [&] { fired << "c"; });
        clock.after(100, [&] { fired << "a"; });
        clock.after(100, [&] { fired << "b"; });
        clock.advance(99);
        QVERIFY(fired.isEmpty());
        clock.advance(201);
        QCOMPARE(fired, QStringList({"a", "b", "c"}));
    }

    // One large advance stops at each due time on the way: the callbacks read 40 and 70, not 1000,
    // and the clock ends at the full amount.
    void callbackSeesItsOwnTime()
    {
        TestClock clock;
        QList<qint64> seen;
        clock.after(40, [&] { seen << clock.elapsed(); });
        clock.after(70, [&] { seen << clock.elapsed(); });
        clock.advance(1000);
        QCOMPARE(seen, QList<qint64>({40, 70}));
        QCOMPARE(clock.elapsed(), 1000);
    }

    void callbacksScheduledWhileAdvancing()
    {
        TestClock clock;
        QStringList fired;
        // Delays asked for inside a callback count from its own time, 100. So "now" is due at 100,
        // "later" at 150 and "next advance" at 600; "between" at 120 falls among them. Advancing
        // to 200 runs four and leaves one, which the next 400 ms reach exactly.
        clock.after(100, [&] {
            fired << "first";
            clock.after(0, [&] { fired << "now"; });
            clock.after(50, [&] { fired << "later"; });
            clock.after(500, [&] { fired << "next advance"; });
        });
        clock.after(120, [&] { fired << "between"; });
        clock.advance(200);
        QCOMPARE(fired, QStringList({"first", "now", "between", "later"}));
        QCOMPARE(clock.pending(), 1);
        clock.advance(400);
        QCOMPARE(fired.last(), QStringLiteral("next advance"));
    }

    void cancel()
    {
        TestClock clock;
        int runs = 0;
        auto handle = clock.after(100, [&] { ++runs; });
        auto kept = clock.after(100, [&] { runs += 10; });
        QVERIFY(handle.isActive());
        handle.cancel();
        QVERIFY(!handle.isActive());
        clock.advance(100);
        // Only the kept timer adds its 10; had the cancelled one run too, this would be 11.
        QCOMPARE(runs, 10);
        QVERIFY(!kept.isActive());
        kept.cancel(); // after firing: harmless
        // A handle made without a timer counts as inactive.
        QVERIFY(!TimerHandle().isActive());
    }

    void contextDestroyedFirst()
    {
        TestClock clock;
        auto *context = new QObject;
        bool ran = false;
        // The last argument ties the timer to an object: once that object is deleted, the callback
        // must not run, since it could use what died with it.
        auto handle = clock.after(100, [&] { ran = true; }, context);
        delete context;
        clock.advance(100);
        QVERIFY(!ran);
        QVERIFY(!handle.isActive());
    }

    void contextAliveRuns()
    {
        TestClock clock;
        QObject context;
        bool ran = false;
        clock.after(100, [&] { ran = true; }, &context);
        clock.advance(100);
        QVERIFY(ran);
    }

    void sleepInsideATaskResumesOnlyAfterAdvance()
    {
        TestClock clock;
        QList<qint64> wokenAt;
        // The task runs at once up to its first co_await and is suspended there. The second sleep
        // starts at 100, so it ends at 150 and not at 149, which the advance of 49 reaches.
        auto task = sleepTwice(clock, wokenAt);
        QVERIFY(wokenAt.isEmpty());
        clock.advance(99);
        QVERIFY(wokenAt.isEmpty());
        clock.advance(1);
        QCOMPARE(wokenAt, QList<qint64>({100}));
        clock.advance(49);
        QCOMPARE(wokenAt.size(), 1);
        clock.advance(1);
        QCOMPARE(wokenAt, QList<qint64>({100, 150}));
        QVERIFY(task.isReady());
    }

    void wallClockMovesWithVirtualTime()
    {
        TestClock clock;
        const QDateTime start(QDate(2026, 3, 12), QTime(9, 0), Qt::UTC);
        // Time passed before the wall clock is set must not shift it: it reads exactly the start
        // given, then moves on with the advances, 90,000 ms being 90 seconds.
        clock.advance(500);
        clock.setCurrentDateTime(start);
        QCOMPARE(clock.currentDateTime(), start);
        clock.advance(90'000);
        QCOMPARE(clock.currentDateTime(), start.addSecs(90));
        QCOMPARE(clock.currentDateTime().timeSpec(), Qt::UTC);
    }

    void eventLoopClockFiresAndCancels()
    {
        EventLoopClock clock;
        QStringList fired;
        // Scheduled first but due last, so the expected order comes from the delays and not from
        // the order of the calls.
        clock.after(5, [&] { fired << "late"; });
        clock.after(0, [&] { fired << "soon"; });
        clock.after(0, [&] { fired << "cancelled"; }).cancel();
        auto *context = new QObject;
        clock.after(0, [&] { fired << "orphan"; }, context);
        delete context;
        // The whole list is compared, so a cancelled or orphaned callback that ran before "late"
        // would keep it from ever matching.
        QTRY_COMPARE(fired, QStringList({"soon", "late"}));
        QVERIFY(clock.elapsed() >= 5);
        QCOMPARE(clock.currentDateTime().timeSpec(), Qt::UTC);
    }

    // Past what a timer's int of milliseconds holds, a wait is not cut short:
    // 2^32 ms and a little would otherwise come down to the little.
    void eventLoopClockWaitsPastATimersRange()
    {
        EventLoopClock clock;
        bool fired = false;
        // 2^32 + 20 cut to 32 bits is 20, which would fire well before the 200 ms timer that ends
        // the wait.
        clock.after((qint64(1) << 32) + 20, [&] { fired = true; });
        bool soon = false;
        clock.after(200, [&] { soon = true; });
        QTRY_VERIFY(soon);
        QVERIFY(!fired);
    }

    void clockKinds_data()
    {
        QTest::addColumn<bool>("eventLoop");
        QTest::newRow("event loop") << true;
        QTest::newRow("test") << false;
    }

    // A timer that can no longer run is gone at once with what its callback
    // holds, not kept until its time comes: a server whose connections come
    // and go by the thousand would hold the timers of those long closed.
    void timersThatCannotRunGoAtOnce_data()
    {
        QTest::addColumn<bool>("eventLoop");
        QTest::addColumn<QString>("end");
        // Gives six rows: each clock with each of the three ways a timer can end.
        for (const bool eventLoop : {true, false}) {
            for (const char *end : {"cancelled", "owner deleted", "fired"}) {
                QTest::addRow("%s, %s", eventLoop ? "event loop" : "test", end) << eventLoop << QString::fromLatin1(end);
            }
        }
    }
    void timersThatCannotRunGoAtOnce()
    {
        QFETCH(bool, eventLoop);
        QFETCH(QString, end);
        constexpr int count = 2000;
        constexpr qint64 wait = 20;
        const auto clock = makeClock(eventLoop);
        // The use count shows how many callbacks are still stored: each of them holds one copy and
        // the test holds one, so 2001 while all 2000 wait and 1 when they are gone.
        const auto held = std::make_shared<int>();
        int ran = 0;
        std::vector<TimerHandle> handles;
        std::vector<std::unique_ptr<QObject>> owners;
        for (int i = 0; i < count; ++i) {
            owners.push_back(std::make_unique<QObject>());
            // Each timer gets its own owner, so clearing the owners has to end them one by one.
            handles.push_back(clock->after(wait, [held, &ran] { ++ran; }, owners.back().get()));
        }
        QCOMPARE(clock->pending(), count);
        QCOMPARE(held.use_count(), count + 1);
        if (end == "cancelled") {
            for (auto &handle : handles)
                handle.cancel();
        } else if (end == "owner deleted") {
            owners.clear();
        } else {
            // On the event loop the timers may run a little late, so the count is awaited after
            // the wait itself.
            letPass(*clock, wait);
            QTRY_COMPARE(ran, count);
        }
        QCOMPARE(clock->pending(), 0);
        QCOMPARE(held.use_count(), 1);
        QVERIFY(std::none_of(handles.cbegin(), handles.cend(), [](const TimerHandle &h) { return h.isActive(); }));
        // Lets the original delay go by again, so that a timer wrongly kept would have its chance
        // to run: the count must stay at 0, or at 2000 if they had already fired.
        letPass(*clock, wait);
        QTRY_COMPARE(clock->pending(), 0);
        QCOMPARE(ran, end == "fired" ? count : 0);
    }

    // Among timers due together, one that an earlier callback cancels, or
    // whose owner it deletes, does not run.
    void aCallbackEndsAnotherDueWithIt_data() { clockKinds_data(); }
    void aCallbackEndsAnotherDueWithIt()
    {
        QFETCH(bool, eventLoop);
        const auto clock = makeClock(eventLoop);
        QStringList fired;
        auto *owner = new QObject;
        // Declared before the first callback, which captures it by reference, and filled in just
        // below; no callback runs until letPass(), so the handle is set by then.
        TimerHandle cancelled;
        clock->after(10, [&] {
            fired << "first";
            cancelled.cancel();
            delete owner;
        });
        cancelled = clock->after(10, [&] { fired << "cancelled"; });
        clock->after(10, [&] { fired << "orphan"; }, owner);
        clock->after(10, [&] { fired << "last"; });
        // All four are due at the same moment, so the first callback acts on timers that are
        // already due but have not run yet.
        letPass(*clock, 10);
        QTRY_COMPARE(fired, QStringList({"first", "last"}));
        QCOMPARE(clock->pending(), 0);
    }

    // A handle may outlive its clock: it is then inactive and cancelling
    // it does nothing.
    void aHandleOutlivesItsClock_data() { clockKinds_data(); }
    void aHandleOutlivesItsClock()
    {
        QFETCH(bool, eventLoop);
        auto clock = makeClock(eventLoop);
        auto handle = clock->after(1000, [] {});
        QVERIFY(handle.isActive());
        // Destroys the clock while the timer is still waiting, so the handle has to notice that
        // its clock is gone.
        clock.reset();
        QVERIFY(!handle.isActive());
        handle.cancel();
    }

    // Callbacks that keep asking to run again at once do not hold up the
    // rest of the event loop.
    void eventLoopClockLetsOthersRunBetweenImmediateTimers()
    {
        EventLoopClock clock;
        int rounds = 0;
        // Each run schedules the next with no delay. A clock that kept running such timers in the
        // same pass would never return to the event loop, and the single-shot timer below would
        // not fire.
        std::function<void()> again = [&] {
            ++rounds;
            clock.after(0, again);
        };
        clock.after(0, again);
        bool other = false;
        QTimer::singleShot(20, [&] { other = true; });
        QTRY_VERIFY(other);
        QVERIFY(rounds > 0);
    }

    // One tick per clock, on each of the clock's whole seconds, and `now` is
    // the clock's time.
    void tickFallsOnWholeSeconds()
    {
        TestClock clock;
        // Starts at 250 ms into a second, so the next whole second is 750 ms away: nothing after
        // 749, one tick after one more.
        clock.setCurrentDateTime(QDateTime(QDate(2026, 3, 10), QTime(12, 0, 0, 250), Qt::UTC));
        auto *tick = MinuteTick::of(&clock);
        // Asking again for the same clock gives the same object, so its users share one tick.
        QCOMPARE(MinuteTick::of(&clock), tick);
        QList<int> fellAt;
        connect(tick, &MinuteTick::ticked, tick, [&] { fellAt.append(tick->now().time().msec()); });
        clock.advance(749);
        QVERIFY(fellAt.isEmpty());
        clock.advance(1);
        QCOMPARE(fellAt, QList<int>{0});
        clock.advance(40 * 60 * 1000);
        // Forty minutes add 2400 ticks to the first: none is skipped or merged in one long
        // advance.
        QCOMPARE(fellAt.size(), 1 + 40 * 60);
        QVERIFY(std::all_of(fellAt.cbegin(), fellAt.cend(), [](int ms) { return ms == 0; }));
        QCOMPARE(tick->now(), clock.currentDateTime());
        // Deleting the tick also ends its timer: another minute adds nothing to the count.
        delete tick;
        clock.advance(60 * 1000);
        QCOMPARE(fellAt.size(), 1 + 40 * 60);
    }

    // A text counting whole minutes from a date stamped anywhere in a second
    // turns within a second of its change, whatever the clock's minute.
    void aMinuteCountTurnsWithinASecond_data()
    {
        QTest::addColumn<int>("dateMs");
        QTest::newRow("on the second") << 0;
        QTest::newRow("just after") << 1;
        QTest::newRow("mid-second") << 480;
        QTest::newRow("just before") << 999;
    }
    void aMinuteCountTurnsWithinASecond()
    {
        QFETCH(int, dateMs);
        TestClock clock;
        const QDateTime start(QDate(2026, 3, 10), QTime(12, 0, 17, 640), Qt::UTC);
        clock.setCurrentDateTime(start);
        // Four minutes and a half before, give or take its milliseconds.
        const QDateTime date = QDateTime(QDate(2026, 3, 10), QTime(11, 55, 47, dateMs), Qt::UTC);
        auto *tick = MinuteTick::of(&clock);
        // Whole minutes by integer division: at the start about 270 seconds have passed, which
        // gives 4.
        const auto minutes = [&] { return date.msecsTo(tick->now()) / 60000; };
        qint64 shown = minutes();
        QDateTime turnedAt;
        connect(tick, &MinuteTick::ticked, tick, [&] {
            // Keeps only the first change; the date stays invalid until then, which is how a count
            // that never turned is caught below.
            if (minutes() != shown && !turnedAt.isValid())
                turnedAt = tick->now();
            shown = minutes();
        });
        // Goes to 12:01:16.640, past the change to 5 at about 12:00:47 and short of the one to 6.
        clock.advance(59 * 1000);
        const QDateTime due = date.addSecs(5 * 60);
        QVERIFY(turnedAt.isValid());
        // Ticks fall on whole seconds, so the delay depends on the date's milliseconds: none for
        // 0, 999 ms for 1, 520 ms for 480 and 1 ms for 999. It must never be early or reach a full
        // second.
        QVERIFY2(turnedAt >= due && due.msecsTo(turnedAt) < 1000,
                 qPrintable(QStringLiteral("due %1, turned %2").arg(due.toString(Qt::ISODateWithMs),
                                                                   turnedAt.toString(Qt::ISODateWithMs))));
    }
};

// The object has no parent, so the caller owns it; main() holds it in a unique_ptr.
QObject *makeClockTests()
{
    return new ClockTests;
}

#include "tst_clock.moc"
