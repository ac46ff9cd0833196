/*
 * Drives the quiz screen with a virtual clock and fake server frames, then checks what it shows,
 * records and sends. Each test builds its own ScreenRig, prepares settings or frames, and opens a
 * match. Offline matches move forward by advancing the clock and are recorded in the local store;
 * online ones move by delivered frames, and their progress is fetched from the server. Those
 * requests do not follow the virtual clock, which is why the tests poll for them with
 * QTRY_COMPARE.
 */
#include "ScreenRig.h"
#include "suites.h"

#include <QSignalSpy>
#include <QTest>

using namespace velmorra;

namespace {

using Phase = QuizEngine::Phase;

// Ids and names pair up by index, so seat 0 is the local player u1.
const QStringList onlineIds{QStringLiteral("u1"), QStringLiteral("u2"), QStringLiteral("u3")};
const QStringList onlineNames{QStringLiteral("Toi"), QStringLiteral("Ana"), QStringLiteral("Bob")};

MatchConfig onlineConfig(MatchConfig::Kind kind = MatchConfig::Kind::quick)
{
    auto config = quizConfig(onlineNames, 2, 12, true, onlineIds);
    config.kind = kind;
    return config;
}

QJsonObject progressBody(int played)
{
    return {{"progress", QJsonObject{{"played", played}, {"wins", 0}, {"streak", 0}, {"bestStreak", 0},
                                     {"xp", 0}, {"weeklyPoints", 0}, {"history", QJsonArray()},
                                     {"recentGames", QJsonArray()}, {"bestScores", QJsonObject()},
                                     {"stakeWaitlist", false}}}};
}

} // namespace

// The quiz screen's model on the virtual clock: wiring, recording, rematch
// and the countdown's haptic ticks.
class TestQuizScreen : public QObject {
    Q_OBJECT

private slots:
    void countdownTicksAtThreeTwoOne_data()
    {
        QTest::addColumn<bool>("hapticsOn");
        QTest::addColumn<qint64>("answerAtMs"); // -1: never answers
        // The question closes at 12.3 s, so three, two and one seconds left fall at 9300, 10300
        // and 11300 ms.
        QTest::addColumn<QList<qint64>>("ticksAtMs");
        // The question opens 0.3 s after the start and lasts 12 s.
        QTest::newRow("unanswered") << true << qint64(-1) << QList<qint64>{9300, 10300, 11300};
        QTest::newRow("answered early") << true << qint64(2000) << QList<qint64>{};
        QTest::newRow("answered after the first tick") << true << qint64(9500) << QList<qint64>{9300};
        QTest::newRow("haptics off") << false << qint64(-1) << QList<qint64>{};
    }
    void countdownTicksAtThreeTwoOne()
    {
        QFETCH(bool, hapticsOn);
        QFETCH(qint64, answerAtMs);
        QFETCH(QList<qint64>, ticksAtMs);
        ScreenRig rig;
        rig.defaults.setValue(QStringLiteral("settings.haptics"), hapticsOn);
        auto &screen = rig.open(quizConfig({QStringLiteral("Toi")}, 1, 12));
        QList<qint64> ticks;
        int seen = 0;
        // The time limit ends the loop if the reveal never comes, and the phase check after it
        // then fails.
        while (screen.engine()->phase() == Phase::asking && rig.clock.elapsed() < 13000) {
            // Steps must divide the times in the table: an answer time that is not a multiple of
            // 50 would never equal elapsed(), and the tap would be skipped.
            rig.clock.advance(50);
            if (rig.clock.elapsed() == answerAtMs)
                screen.engine()->answer(0);
            // feedbacks() is a running total, so seen marks how many are already logged. A light
            // impact caused by the tap itself would show up here as an extra tick.
            for (; seen < rig.feedbacks(Feedback::impactLight); ++seen)
                ticks.append(rig.clock.elapsed());
        }
        QCOMPARE(screen.engine()->phase(), Phase::revealed);
        QCOMPARE(ticks, ticksAtMs);
    }

    void offlineResultIsRecordedOncePerMatch()
    {
        ScreenRig rig;
        auto &screen = rig.open(quizConfig({QStringLiteral("Toi"), QStringLiteral("Max")}, 3, 8));
        QSignalSpy earned(&screen, &QuizScreen::earnedChanged);
        rig.playToEnd(*screen.engine());
        QCOMPARE(screen.engine()->phase(), Phase::finished);
        QCOMPARE(rig.store->progress().played, 1);
        const auto &entry = rig.store->progress().history.first();
        QCOMPARE(entry.rank, screen.engine()->yourRank());
        QCOMPARE(entry.players, 2);
        QCOMPARE(entry.score, int(screen.engine()->you()->score));
        QVERIFY(screen.earned());
        QCOMPARE(*screen.earned(), entry.xp);
        QCOMPARE(earned.count(), 1);

        // Nothing more while the result stays on screen.
        rig.clock.advance(60000);
        QCOMPARE(rig.store->progress().played, 1);

        // An offline rematch stays on the same screen, so the earned amount has to be cleared and
        // the next match recorded as a second one.
        screen.rematch();
        QVERIFY(!screen.earned());
        QCOMPARE(screen.engine()->phase(), Phase::asking);
        rig.playToEnd(*screen.engine());
        QCOMPARE(rig.store->progress().played, 2);
        QCOMPARE(*screen.earned(), rig.store->progress().history.first().xp);
    }

    void outcomeCarriesTheMatchKindAndRightAnswers()
    {
        ScreenRig rig;
        auto config = quizConfig({QStringLiteral("Toi")}, 2, 8);
        config.kind = MatchConfig::Kind::daily;
        auto &screen = rig.open(config);
        // Right on every question: 120 for first place, 10 per right answer,
        // 100 for the day's first daily match.
        while (screen.engine()->phase() != Phase::finished) {
            rig.clock.advance(50);
            // Taps once per question: selected() blocks a second tap, and question() is tested
            // before it is dereferenced because it can be empty.
            if (screen.engine()->phase() == Phase::asking && !screen.engine()->selected() && screen.engine()->question())
                screen.engine()->answer(int(screen.engine()->question()->answer));
        }
        QCOMPARE(screen.engine()->correctCount(), 2);
        QCOMPARE(screen.earned(), std::optional<int>(120 + 2 * 10 + 100));
    }

    void withoutTheLocalPlayerNothingIsRecorded()
    {
        ScreenRig rig;
        // Neither name is the local player's, so there is no rank or score of their own to record
        // and the title stays neutral.
        auto &screen = rig.open(quizConfig({QStringLiteral("Max"), QStringLiteral("Léa")}, 2, 8));
        rig.playToEnd(*screen.engine());
        QCOMPARE(screen.engine()->phase(), Phase::finished);
        QVERIFY(!screen.earned());
        QCOMPARE(rig.store->progress().played, 0);
        QCOMPARE(screen.resultTitle(), QString::fromUtf8("Bien joué"));
        QVERIFY(!screen.victory());
    }

    void anOfflineConfigurationWithAMatchIdPlaysOffline()
    {
        ScreenRig rig;
        auto config = onlineConfig();
        config.isOnline = false;
        rig.deliver(frames::question(0));
        auto &screen = rig.open(config);
        QVERIFY(!screen.isOnline());
        QCOMPARE(rig.store->bufferedMatchFrames(QStringLiteral("m1")), 1);
        rig.playToEnd(*screen.engine());
        QCOMPARE(rig.store->progress().played, 1);
    }

    void bufferedFramesAreAppliedInOrder()
    {
        ScreenRig rig;
        // These five frames arrive before the screen is opened, so the store holds them until
        // open() replays them.
        rig.deliver(frames::question(0));
        rig.deliver(frames::answered(QStringLiteral("u2")));
        rig.deliver(frames::reveal(1, {frames::result("u1", true, 640, 640), frames::result("u2", false, 0, 0)}));
        rig.deliver(frames::question(1));
        rig.deliver(frames::answered(QStringLiteral("u3")));
        auto &screen = rig.open(onlineConfig());
        auto *engine = screen.engine();
        QCOMPARE(rig.store->bufferedMatchFrames(QStringLiteral("m1")), 0);
        QCOMPARE(engine->index(), 1);
        QCOMPARE(engine->phase(), Phase::asking);
        QCOMPARE(engine->players().at(0).score, 640);
        // u2 answered question 0; question 1 must clear that flag, while the later answer from u3
        // stays. Replaying in another order would mix the two.
        QVERIFY(!engine->players().at(1).answered);
        QVERIFY(engine->players().at(2).answered);
        QCOMPARE(engine->results().first(), std::optional<bool>(true));

        // Live frames follow; once the screen is gone they are buffered again.
        rig.deliver(frames::answered(QStringLiteral("u2")));
        QVERIFY(engine->players().at(1).answered);
        screen.disappear();
        // No screen takes this reveal, so the phase stays asking and the store holds one frame.
        rig.deliver(frames::reveal(0, {}));
        QCOMPARE(engine->phase(), Phase::asking);
        QCOMPARE(rig.store->bufferedMatchFrames(QStringLiteral("m1")), 1);
    }

    void onlineAnswersLeaveThroughTheRealtimeSend()
    {
        ScreenRig rig;
        auto &screen = rig.open(onlineConfig());
        rig.deliver(frames::question(0));
        screen.engine()->answer(2);
        QCOMPARE(rig.sent.size(), 1);
        QCOMPARE(rig.sent.first().value(QStringLiteral("type")).toString(), QStringLiteral("quiz_answer"));
        QCOMPARE(rig.sent.first().value(QStringLiteral("choice")).toInt(), 2);
    }

    void onlineEarnedIsTheServersXPWithOneSync()
    {
        ScreenRig rig;
        // The rig causes one request for me before any match is opened. Waiting for it gives a
        // known count, so that the second is the one caused by the finished match.
        QTRY_COMPARE(rig.requests(QStringLiteral("GET"), QStringLiteral("me")), 1);
        rig.routes.insert(QStringLiteral("GET me"),
                          {200, QJsonDocument(progressBody(7)).toJson(QJsonDocument::Compact), {}});
        auto &screen = rig.open(onlineConfig());
        rig.deliver(frames::question(0));
        // The XP map covers both players; the screen must pick the 140 of u1 and not the 220 of
        // u2.
        rig.deliver(frames::finished({frames::rank("u2", 900), frames::rank("u1", 400)},
                                     {{"u1", 140}, {"u2", 220}}));
        QCOMPARE(screen.engine()->phase(), Phase::finished);
        QCOMPARE(screen.earned(), std::optional<int>(140));
        // Played becomes 7 from the server's reply; a local recording would have counted 1.
        QTRY_COMPARE(rig.store->progress().played, 7);
        QCOMPARE(rig.requests(QStringLiteral("GET"), QStringLiteral("me")), 2);
        QCOMPARE(screen.resultTitle(), QStringLiteral("2e place"));

        // A finished match that comes again is not synced again.
        rig.deliver(frames::finished({}, {{"u1", 140}}));
        // An absent request cannot be polled for, so this waits in real time.
        QTest::qWait(100);
        QCOMPARE(rig.requests(QStringLiteral("GET"), QStringLiteral("me")), 2);
    }

    void onlineWithoutXPStillSyncs()
    {
        ScreenRig rig;
        QTRY_COMPARE(rig.requests(QStringLiteral("GET"), QStringLiteral("me")), 1);
        auto &screen = rig.open(onlineConfig());
        rig.deliver(frames::question(0));
        // With no XP for u1 nothing is shown as earned, but the request for progress still goes
        // out and nothing is recorded locally.
        rig.deliver(frames::finished({}, {{"u2", 220}}));
        QVERIFY(!screen.earned());
        QTRY_COMPARE(rig.requests(QStringLiteral("GET"), QStringLiteral("me")), 2);
        QCOMPARE(rig.store->progress().played, 0);
    }

    void onlineRematchLeavesThenOpensMatchmaking()
    {
        ScreenRig rig;
        auto &screen = rig.open(onlineConfig());
        QSignalSpy leave(&screen, &QuizScreen::leave);
        rig.deliver(frames::question(0));
        rig.deliver(frames::finished({}, {{"u1", 90}}));
        QVERIFY(screen.earned());
        screen.rematch();
        QCOMPARE(leave.count(), 1);
        QVERIFY(!screen.earned());
        // The screen is gone by the time the sheet opens.
        rig.screen.reset();
        // The screen reference is dead after the reset, so the checks go through the store. The
        // sheet opens exactly 500 ms after rematch(): not yet at 499, but one step later.
        rig.clock.advance(499);
        QVERIFY(!rig.store->sheet());
        rig.clock.advance(1);
        QVERIFY(rig.store->sheet());
        QCOMPARE(rig.store->sheet()->kind, GamesSheet::Kind::matchmaking);
        QCOMPARE(rig.store->sheet()->game->id, QStringLiteral("quizrush"));
    }

    void disappearingStopsTheOfflineRun()
    {
        ScreenRig rig;
        auto &screen = rig.open(quizConfig({QStringLiteral("Toi")}, 2, 8));
        rig.clock.advance(1000);
        const double remaining = screen.engine()->remaining();
        screen.disappear();
        rig.clock.advance(60000);
        // Exact equality is wanted: a single late tick would change the value.
        QCOMPARE(screen.engine()->remaining(), remaining);
        QCOMPARE(rig.clock.pending(), 0);
    }

    void headerAndFeedbackFollowTheEngine()
    {
        ScreenRig rig;
        auto &screen = rig.open(onlineConfig());
        QCOMPARE(screen.feedback(), QuizScreenRules::Feedback::waiting);
        // The frame index counts from 0 and the counter from 1, so index 1 of 2 reads as 2 / 2.
        rig.deliver(frames::question(1, 2));
        QCOMPARE(screen.counter(), QStringLiteral("Question 2 / 2"));
        screen.engine()->answer(0);
        QCOMPARE(screen.feedback(), QuizScreenRules::Feedback::locked);
        rig.deliver(frames::reveal(0, {frames::result("u1", true, 737, 1237)}));
        QCOMPARE(screen.feedback(), QuizScreenRules::Feedback::rightAnswer);
        QCOMPARE(screen.gainPill(), QStringLiteral("+737"));
        // The gain of 737 splits into the fixed 500 for a right answer and 237 for speed; the
        // total of 1237 plays no part.
        QCOMPARE(screen.bonusLine(), QString::fromUtf8("500 pour la réponse · 237 de rapidité"));
    }

    void seatsAndRankingKeepTheirRowsBySeat()
    {
        ScreenRig rig;
        auto &screen = rig.open(onlineConfig());
        auto *seats = screen.seats();
        QCOMPARE(seats->rowCount(), 3);
        // These spies catch a model that rebuilds its rows: updates must arrive as dataChanged on
        // rows that stay in seat order.
        QSignalSpy removed(seats, &QAbstractItemModel::rowsRemoved);
        QSignalSpy inserted(seats, &QAbstractItemModel::rowsInserted);
        QSignalSpy changed(seats, &QAbstractItemModel::dataChanged);
        rig.deliver(frames::question(0));
        rig.deliver(frames::answered(QStringLiteral("u3")));
        QVERIFY(!seats->seats().at(1).answered);
        QVERIFY(seats->seats().at(2).answered);
        rig.deliver(frames::reveal(0, {frames::result("u1", false, 0, 0), frames::result("u2", true, 600, 600),
                                      frames::result("u3", true, 900, 900)}));
        QVERIFY(seats->seats().at(2).leader);
        QCOMPARE(seats->seats().at(2).gainText, QStringLiteral("+900"));
        QCOMPARE(seats->seats().at(0).gainText, QStringLiteral("0"));
        QCOMPARE(seats->seats().at(0).ringTone, int(QuizScreenRules::RingTone::ringWrong));
        QCOMPARE(removed.count() + inserted.count(), 0);
        QVERIFY(changed.count() > 0);

        auto *ranking = screen.ranking();
        QSignalSpy moved(ranking, &QAbstractItemModel::rowsMoved);
        // Ranking rows are sorted by score, and position holds the seat: row 0 is u3 with 900
        // points from seat 2, and u1 with 0 points comes last.
        QCOMPARE(ranking->rows().at(0).position, 2);
        QVERIFY(ranking->rows().at(2).isYou);
        // With 2000 points u1 passes the 900 of u3, so seat 0 goes to row 0. The change must reach
        // views as moved rows, which the moved spy checks.
        rig.deliver(frames::finished({frames::rank("u1", 2000)}, {}));
        QCOMPARE(ranking->rows().at(0).position, 0);
        QCOMPARE(ranking->rows().at(0).place, 1);
        QCOMPARE(ranking->rows().at(1).place, 2);
        QVERIFY(moved.count() > 0);
        QCOMPARE(screen.resultTitle(), QStringLiteral("Victoire !"));
    }
};

static RegisterQuizSuite<TestQuizScreen> registered;

#include "tst_quizscreen.moc"
