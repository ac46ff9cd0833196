/*
 * Checks how the games store turns finished matches into progress (XP, streaks, history, recent
 * games, best scores) and how that progress is cached, synced and changed through the server.
 * Tests build a fresh StoreHarness, so no state passes from one to the next. They drive the
 * harness's store directly, move its clock by hand, and script replies under keys made of method
 * and path. Where two requests overlap, the fixture server holds one reply back, so that the test
 * decides the order in which replies arrive.
 */
#include "AwaitTask.h"
#include "TestSuites.h"
#include "tst_gamesstore.h"

#include <QJsonArray>
#include <QTest>

using namespace velmorra;

namespace {

// Builds a finished four-player match. With the defaults, outcome(1) is a win at quizrush in quick
// mode with no right answers and a score of 10, so a test names only the values it depends on.
MatchOutcome outcome(int rank, int correct = 0, MatchConfig::Kind kind = MatchConfig::Kind::quick,
                     const QString &game = QStringLiteral("quizrush"), int score = 10)
{
    MatchOutcome o;
    o.game = GameMode::named(game);
    o.rank = rank;
    o.players = 4;
    o.score = score;
    o.correct = correct;
    o.kind = kind;
    return o;
}

} // namespace

// Qt Test runs each private slot as a test, apart from the _data slot, which feeds the test of the
// same name. Because a Q_OBJECT class is defined here in a .cpp file, the .moc include at the end
// has to stay.
class TestGamesStoreProgress : public QObject {
    Q_OBJECT
private slots:
    // The rows fix a base by rank (120, 70, 50, then 30) plus 10 for each right answer: first with
    // 7 right gives 120 + 70 = 190, third with 2 right gives 50 + 20 = 70. Rank 0 earns the same
    // 30 as fourth place.
    void xpByRank_data()
    {
        QTest::addColumn<int>("rank");
        QTest::addColumn<int>("correct");
        QTest::addColumn<int>("xp");
        QTest::newRow("first") << 1 << 0 << 120;
        QTest::newRow("second") << 2 << 0 << 70;
        QTest::newRow("third") << 3 << 0 << 50;
        QTest::newRow("fourth") << 4 << 0 << 30;
        QTest::newRow("rank 0") << 0 << 0 << 30;
        QTest::newRow("first, 7 right") << 1 << 7 << 190;
        QTest::newRow("third, 2 right") << 3 << 2 << 70;
    }
    void xpByRank()
    {
        QFETCH(int, rank);
        QFETCH(int, correct);
        QFETCH(int, xp);
        StoreHarness h;
        // The XP returned by record() must also land in the running total, the weekly points and
        // the newest history entry. On a fresh store all four are equal.
        QCOMPARE(h.store->record(outcome(rank, correct)), xp);
        QCOMPARE(h.store->progress().xp, xp);
        QCOMPARE(h.store->progress().weeklyPoints, xp);
        QCOMPARE(h.store->progress().history.first().xp, xp);
    }

    // The daily match adds 100 to the normal XP, once per day: 190 + 100 = 290 the first time, a
    // plain 190 the second time, and 70 + 100 = 170 for a second place on the next day.
    void dailyBonusOncePerDay()
    {
        StoreHarness h;
        h.clock.setCurrentDateTime(QDateTime(QDate(2026, 5, 4), QTime(9, 0), Qt::UTC));
        QCOMPARE(h.store->record(outcome(1, 7, MatchConfig::Kind::daily)), 290);
        // The stored day is a local date, so the expected one is converted from UTC first. In a
        // zone at UTC-10, for example, 9:00 UTC on 4 May is still 3 May.
        const QString today = QDateTime(QDate(2026, 5, 4), QTime(9, 0), Qt::UTC).toLocalTime().date()
                                  .toString(QStringLiteral("yyyy-MM-dd"));
        QCOMPARE(h.store->progress().dailyDoneOn, std::optional(today));
        QVERIFY(h.store->isDailyDone());
        QCOMPARE(h.store->record(outcome(1, 7, MatchConfig::Kind::daily)), 190);
        h.clock.advance(24 * 3600 * 1000);
        QVERIFY(!h.store->isDailyDone());
        QCOMPARE(h.store->record(outcome(2, 0, MatchConfig::Kind::daily)), 170);
    }

    // A rank other than first resets the running streak to 0 but leaves the best one alone. The
    // best streak moves from 2 to 3 only once the new run passes it; wins end at 2 + 3 = 5 out of
    // 6 matches.
    void streaks()
    {
        StoreHarness h;
        h.store->record(outcome(1));
        h.store->record(outcome(1));
        QCOMPARE(h.store->progress().bestStreak, 2);
        h.store->record(outcome(2));
        QCOMPARE(h.store->progress().streak, 0);
        QCOMPARE(h.store->progress().bestStreak, 2);
        for (int i = 0; i < 3; ++i)
            h.store->record(outcome(1));
        QCOMPARE(h.store->progress().streak, 3);
        QCOMPARE(h.store->progress().bestStreak, 3);
        QCOMPARE(h.store->progress().wins, 5);
        QCOMPARE(h.store->progress().played, 6);
    }

    // Each match carries its loop index as score, which shows what is kept. After 41 matches the
    // newest (40) is first and the oldest (0) has dropped out, leaving 1 at the end, while the
    // played count still includes all 41.
    void historyKeepsTheNewestForty()
    {
        StoreHarness h;
        for (int i = 0; i < 41; ++i)
            h.store->record(outcome(2, 0, MatchConfig::Kind::quick, QStringLiteral("quizrush"), i));
        QCOMPARE(h.store->progress().history.size(), 40);
        QCOMPARE(h.store->progress().history.first().score, 40);
        QCOMPARE(h.store->progress().history.last().score, 1);
        QCOMPARE(h.store->progress().played, 41);
    }

    void recentGamesMoveToTheFrontAndKeepSix()
    {
        StoreHarness h;
        for (const char *g : {"intrurush", "quizrush", "unorush"})
            h.store->record(outcome(2, 0, MatchConfig::Kind::quick, QLatin1String(g)));
        QCOMPARE(h.store->progress().recentGames,
                 (QStringList{"unorush", "quizrush", "intrurush"}));
        // Playing a listed game again moves it to the front without adding a duplicate, and the
        // front entry is also the featured game.
        h.store->record(outcome(2, 0, MatchConfig::Kind::quick, QStringLiteral("quizrush")));
        QCOMPARE(h.store->progress().recentGames, (QStringList{"quizrush", "unorush", "intrurush"}));
        QCOMPARE(h.store->featuredGame().id, QStringLiteral("quizrush"));

        QStringList ids;
        for (const auto &g : GameMode::catalog())
            ids.append(g.id);
        // Needs a catalog of at least seven games. Playing ids 0 to 6 in turn leaves 6 at the
        // front and 1 at the back; id 0 and whatever was listed earlier are pushed out.
        for (int i = 0; i < 7; ++i)
            h.store->record(outcome(2, 0, MatchConfig::Kind::quick, ids.at(i)));
        QCOMPARE(h.store->progress().recentGames.size(), 6);
        QCOMPARE(h.store->progress().recentGames.first(), ids.at(6));
        QCOMPARE(h.store->progress().recentGames.last(), ids.at(1));
    }

    // A lower score never replaces a higher one, and a negative score is kept as 0. The fallback
    // of -1 in the last check tells a stored 0 from a missing entry.
    void bestScores()
    {
        StoreHarness h;
        h.store->record(outcome(1, 0, MatchConfig::Kind::quick, QStringLiteral("unorush"), 500));
        h.store->record(outcome(1, 0, MatchConfig::Kind::quick, QStringLiteral("unorush"), 300));
        h.store->record(outcome(1, 0, MatchConfig::Kind::quick, QStringLiteral("quizrush"), -5));
        QCOMPARE(h.store->progress().bestScores.value(QStringLiteral("unorush")), 500);
        QCOMPARE(h.store->progress().bestScores.value(QStringLiteral("quizrush"), -1), 0);
    }

    void featuredGameWithoutHistoryIsTheQuiz()
    {
        StoreHarness h;
        QCOMPARE(h.store->featuredGame().id, QStringLiteral("quizrush"));
    }

    void playersForAGame()
    {
        StoreHarness h;
        const GameMode game = GameMode::named(QStringLiteral("unorush"));
        const auto choices = game.playerChoices();
        QVERIFY(choices.size() >= 2);
        // Picks a choice that differs from the default; otherwise the next check would pass even
        // if the preference were ignored.
        const int other = choices.first() == game.defaultPlayers() ? choices.last() : choices.first();
        h.store->setPreferredPlayers(game.id, other);
        QCOMPARE(h.store->players(game), other);
        // 99 is not a player count the game offers, so the store answers with the game's default
        // and not with the earlier valid choice.
        h.store->setPreferredPlayers(game.id, 99);
        QCOMPARE(h.store->players(game), game.defaultPlayers());
    }

    // The cache holds the local form: history dates as seconds since 2001,
    // ids in upper case; nothing is written before an account is loaded.
    void cacheFormat()
    {
        StoreHarness h;
        h.store->record(outcome(1));
        QCOMPARE(h.defaults.value(QStringLiteral("games.progress.v2.me")), QJsonValue(QJsonValue::Undefined));
        h.signIn();
        // 100 seconds after the start of 2001 in UTC, which makes the expected cached date exactly
        // 100.0.
        h.clock.setCurrentDateTime(QDateTime(QDate(2001, 1, 1), QTime(0, 1, 40), Qt::UTC));
        h.store->record(outcome(2));
        const QJsonObject cached = h.defaults.value(QStringLiteral("games.progress.v2.me")).toObject();
        const QJsonObject entry = cached.value(QStringLiteral("history")).toArray().first().toObject();
        QVERIFY(entry.value(QStringLiteral("date")).isDouble());
        QCOMPARE(entry.value(QStringLiteral("date")).toDouble(), 100.0);
        const QString id = entry.value(QStringLiteral("id")).toString();
        QCOMPARE(id, id.toUpper());
        QCOMPARE(entry.value(QStringLiteral("gameID")).toString(), QStringLiteral("quizrush"));
        // Two matches were recorded, but the one played before sign-in does not count towards the
        // signed-in account's progress.
        QCOMPARE(cached.value(QStringLiteral("played")).toInt(), 1);
    }

    void syncProgressReplacesAndDropsABadReply()
    {
        StoreHarness h;
        h.store->record(outcome(1));
        QJsonObject progress{{"played", 9},         {"wins", 4},         {"streak", 1},
                             {"bestStreak", 3},     {"xp", 900},         {"weeklyPoints", 80},
                             {"history", QJsonArray()}, {"recentGames", QJsonArray()}, {"bestScores", QJsonObject()},
                             {"stakeWaitlist", true}};
        // One missing field is enough to reject the whole progress object: played stays at the
        // locally recorded 1 and no part of the reply is merged in.
        QJsonObject broken = progress;
        broken.remove(QStringLiteral("bestScores"));
        h.reply(QStringLiteral("GET me"), QJsonObject{{"account", QJsonObject{{"pseudo", "Moi"}}}, {"progress", broken}});
        awaitTask(h.store->syncProgress());
        QCOMPARE(h.store->progress().played, 1);
        // A complete object replaces the local progress and is not added to it: played becomes 9,
        // not 10. The reply needs no account beside it.
        h.reply(QStringLiteral("GET me"), QJsonObject{{"progress", progress}});
        awaitTask(h.store->syncProgress());
        QCOMPARE(h.store->progress().played, 9);
        QVERIFY(h.store->progress().stakeWaitlist);
    }

    // The flag changes at once, before the event loop can deliver a reply. A reply without
    // progress leaves it as set; one with progress replaces everything, so a server answering
    // false wins over the true just asked for.
    void stakeWaitlistIsOptimisticThenTheServers()
    {
        StoreHarness h;
        h.reply(QStringLiteral("PATCH me/progress"), "null");
        h.store->setStakeWaitlist(true);
        QVERIFY(h.store->progress().stakeWaitlist);
        QTRY_COMPARE(h.requestsTo("PATCH", "me/progress").size(), 1);
        QCOMPARE(QJsonDocument::fromJson(h.requestsTo("PATCH", "me/progress").first().body).object(),
                 (QJsonObject{{"stakeWaitlist", true}}));
        QVERIFY(h.store->progress().stakeWaitlist);

        QJsonObject progress{{"played", 2},      {"wins", 0},           {"streak", 0},
                             {"bestStreak", 0},  {"xp", 0},             {"weeklyPoints", 0},
                             {"history", QJsonArray()}, {"recentGames", QJsonArray()}, {"bestScores", QJsonObject()},
                             {"stakeWaitlist", false}};
        h.reply(QStringLiteral("PATCH me/progress"), QJsonObject{{"progress", progress}});
        h.store->setStakeWaitlist(true);
        QTRY_COMPARE(h.store->progress().played, 2);
        QVERIFY(!h.store->progress().stakeWaitlist);
    }

    // The flag reads true until the 503 arrives, then returns to its earlier value, and the
    // server's own message becomes the toast.
    void failedWaitlistSavePutsTheFlagBackAndSays()
    {
        StoreHarness h;
        h.reply(QStringLiteral("PATCH me/progress"), R"({"error":"down","message":"Serveur indisponible."})", 503);
        h.store->setStakeWaitlist(true);
        QVERIFY(h.store->progress().stakeWaitlist);
        QTRY_COMPARE(h.store->toast().value_or(QString()), QStringLiteral("Serveur indisponible."));
        QVERIFY(!h.store->progress().stakeWaitlist);
    }

    void olderWaitlistReplyNeverOverwritesANewerTap()
    {
        StoreHarness h;
        // Builds a full progress reply. The played number works as a marker that shows which reply
        // the store applied.
        auto progress = [](bool waitlist, int played) {
            return QJsonDocument(QJsonObject{{"progress", QJsonObject{
                {"played", played}, {"wins", 0}, {"streak", 0}, {"bestStreak", 0}, {"xp", 0}, {"weeklyPoints", 0},
                {"history", QJsonArray()}, {"recentGames", QJsonArray()}, {"bestScores", QJsonObject()},
                {"stakeWaitlist", waitlist}}}}).toJson(QJsonDocument::Compact);
        };
        h.server.holdNext();
        h.store->setStakeWaitlist(true);
        // The second tap must wait until the server has the first request in hand; otherwise the
        // hold could catch the second one instead.
        QTRY_VERIFY(h.server.holding());
        h.reply(QStringLiteral("PATCH me/progress"), progress(false, 2));
        h.store->setStakeWaitlist(false);
        QTRY_COMPARE(h.store->progress().played, 2);
        h.server.answerHeld(200, progress(true, 1));
        // A later round trip (refused here) lands after the held reply.
        awaitTask(h.store->syncProgress());
        QVERIFY(!h.store->progress().stakeWaitlist);
        QCOMPARE(h.store->progress().played, 2);

        // The same race with a failing newer tap. The third request's 503 puts the flag back to
        // false, and the older held reply (true, played 5) must still be dropped, so played stays
        // at 2.
        h.server.holdNext();
        h.store->setStakeWaitlist(false);
        QTRY_VERIFY(h.server.holding());

        h.reply(QStringLiteral("PATCH me/progress"), R"({"error":"down","message":"Serveur indisponible."})", 503);
        h.store->setStakeWaitlist(true);
        QTRY_COMPARE(h.store->toast().value_or(QString()), QStringLiteral("Serveur indisponible."));
        h.server.answerHeld(200, progress(true, 5));
        awaitTask(h.store->syncProgress());
        QVERIFY(!h.store->progress().stakeWaitlist);
        QCOMPARE(h.store->progress().played, 2);
    }

    // Repeated calls are ignored while a request is pending, and either outcome, success or error,
    // allows the next one.
    void startDailySendsNothingWhileItsRequestIsInFlight()
    {
        StoreHarness h;
        h.server.holdNext();
        h.store->startDaily();
        QTRY_VERIFY(h.server.holding());
        h.store->startDaily();
        h.store->startDaily();
        h.server.answerHeld(200, "{}");
        // A later round trip (refused here) lands after the held reply.
        awaitTask(h.store->syncProgress());
        h.server.holdNext();
        h.store->startDaily();
        QTRY_VERIFY(h.server.holding());
        // One POST from the first three calls and one from the latest. Had the two repeated calls
        // been sent, the count would be 4.
        QCOMPARE(h.requestsTo("POST", "daily/start").size(), 2);
        h.server.answerHeld(409, R"({"error":"busy","message":"Déjà lancé."})");
        QTRY_COMPARE(h.store->toast().value_or(QString()), QStringLiteral("Déjà lancé."));
        // The 409 must end the pending state too, or this call would send nothing and the count
        // would stay at 2.
        h.store->startDaily();
        QTRY_COMPARE(h.requestsTo("POST", "daily/start").size(), 3);
    }

    void startDailyFailureShowsTheError()
    {
        StoreHarness h;
        h.reply(QStringLiteral("POST daily/start"), R"({"error":"busy","message":"Déjà lancé."})", 409);
        h.store->startDaily();
        QTRY_COMPARE(h.store->toast().value_or(QString()), QStringLiteral("Déjà lancé."));
    }
};

// The class is visible only in this .cpp file, so the suite is registered from here, by a static
// object built at program start.
static SuiteRegistration<TestGamesStoreProgress> registration;

#include "tst_gamesstoreprogress.moc"
