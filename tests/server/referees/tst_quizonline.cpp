/*
 * Plays the daily quiz through a whole server, over HTTP and sockets, and checks what reaches the
 * players' progress and their friends. Two kinds of time meet here: the match runs on the harness
 * clock, which the tests move by hand, while frames are polled for in real time. A player's socket
 * keeps the frames it received, so the waiting helpers take the number of events already seen and
 * look for the next. playQuiz leads a match from start to ranking and returns what the server
 * reported, from which the tests work out their expectations.
 */
#include "GamesPlayers.h"
#include "games/ProgressCredit.h"
#include "referees/QuizReferee.h"
#include "wire/WireAccount.h"
#include "wire/WireEvents.h"
#include "wire/WireSocial.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

using namespace velmorra;
using namespace velmorra::server;

namespace {

// The quiz events of that match that reached the player so far.
QList<QJsonObject> events(const Player &p, const QString &matchId, const QString &kind)
{
    QList<QJsonObject> out;
    for (const auto &frame : std::as_const(p.socket->frames)) {
        const auto event = frame.value("event").toObject();
        if (frame.value("type").toString() == QLatin1String("match") && event.value("matchId").toString() == matchId
            && event.value("kind").toString() == kind)
            out << event;
    }
    return out;
}

// Polls for about 3 seconds (150 times 20 ms) and returns nothing on timeout. seen is the count
// already read, so 2 asks for the third event; one that came earlier is returned at once.
std::optional<QJsonObject> waitForEvent(const Player &p, const QString &matchId, const QString &kind, qsizetype seen)
{
    for (int i = 0; i < 150; ++i) {
        const auto found = events(p, matchId, kind);
        if (found.size() > seen)
            return found.at(seen);
        // qWait runs the event loop; without it no frame could come in between two looks.
        QTest::qWait(20);
    }
    return std::nullopt;
}

// Like waitForEvent, but across matches, since the match id is first learnt from this event. It
// throws on timeout, as QVERIFY cannot leave a function that returns a value.
Wire::MatchEvent startOf(const Player &p, qsizetype seen)
{
    for (int i = 0; i < 150; ++i) {
        QList<Wire::MatchEvent> starts;
        for (const auto &frame : std::as_const(p.socket->frames)) {
            if (frame.value("type").toString() != QLatin1String("match"))
                continue;
            const auto event = Wire::MatchEnvelope::fromJson(frame).event;
            if (event.kind == QLatin1String("start"))
                starts << event;
        }
        if (starts.size() > seen)
            return starts.at(seen);
        QTest::qWait(20);
    }
    throw std::runtime_error("no start");
}

// Returns once the text is handed to the socket; a caller that needs the server to have read it
// syncs afterwards.
void sendAnswer(const Player &p, const QString &matchId, qint64 index, qint64 choice)
{
    const QJsonObject frame{{"type", "quiz_answer"}, {"matchId", matchId}, {"index", index}, {"choice", choice}};
    p.socket->socket.sendTextMessage(QString::fromUtf8(QJsonDocument(frame).toJson(QJsonDocument::Compact)));
}

struct Played {
    int rank = 0;
    int correct = 0;
    int score = 0;
    int xp = 0;
};

// Plays the whole quiz for `p` with the first choice every time, reading
// what the server says of it.
Played playQuiz(ServerHarness &h, const Player &p, const Wire::MatchEvent &start)
{
    const auto matchId = *start.matchId;
    const auto settings = *start.settings;
    Played played;
    h.clock().advance(QuizReferee::LaunchDelayMs);
    for (int index = 0; index < settings.rounds; ++index) {
        const auto question = waitForEvent(p, matchId, "question", index);
        if (!question || question->value("index").toInt() != index)
            throw std::runtime_error("no question");
        sendAnswer(p, matchId, index, 0);
        // The clock jumps to the end of the question next, so the answer must reach the server
        // first or it would be late.
        p.socket->sync();
        h.clock().advance(settings.seconds * 1000);
        const auto reveal = waitForEvent(p, matchId, "reveal", index);
        if (!reveal)
            throw std::runtime_error("no reveal");
        // Whether the first choice is right depends on the question, so the hits are counted from
        // the reveals.
        for (const auto &result : reveal->value("results").toArray()) {
            if (result.toObject().value("userId").toString() == p.id)
                played.correct += result.toObject().value("correct").toBool() ? 1 : 0;
        }
        h.clock().advance(QuizReferee::RevealPauseMs);
    }
    const auto finished = waitForEvent(p, matchId, "finished", 0);
    if (!finished)
        throw std::runtime_error("no end");
    const auto ranking = finished->value("ranking").toArray();
    // The rank is the place in the list: index 0 gives 1. A player missing from it keeps rank 0,
    // which the daily test would catch.
    for (qsizetype i = 0; i < ranking.size(); ++i) {
        if (ranking.at(i).toObject().value("userId").toString() == p.id) {
            played.rank = int(i) + 1;
            played.score = ranking.at(i).toObject().value("score").toInt();
        }
    }
    played.xp = finished->value("xp").toObject().value(p.id).toInt();
    return played;
}

PlayerProgress progressOf(ServerHarness &h, const Player &p)
{
    return Wire::ProgressResponse::fromJson(h.get("me", p.token).json()).progress;
}

// The weekly points of `friendId` in the friend list `p` reads.
std::optional<int> friendsPoints(ServerHarness &h, const Player &p, const QString &friendId)
{
    for (const auto &f : Wire::Social::fromJson(h.get("social", p.token).json()).friends) {
        if (f.id == friendId)
            return f.weeklyPoints;
    }
    // A missing friend gives no value instead of 0, so it cannot pass for a friend without points.
    return std::nullopt;
}

} // namespace

class QuizOnlineTests : public QObject {
    Q_OBJECT
private slots:
    // The daily quiz is refereed and credited by the server; its bonus comes
    // once a day however often it is played.
    void theDailyQuizIsCreditedOnceADay()
    {
        ServerHarness h;
        auto ana = join(h, "Ana");
        QCOMPARE(h.post("daily/start", {}, ana.token).status, 200);
        const auto first = startOf(ana, 0);
        QCOMPARE(first.online, std::optional<bool>(true));
        const auto one = playQuiz(h, ana, first);
        QVERIFY(one.rank >= 1);
        // The last 100 is the daily bonus. With two right answers the sum is the base for the rank
        // + 20 + 100; the second run below must lack the 100.
        QCOMPARE(one.xp, ProgressCredit::baseXp(one.rank) + 10 * one.correct + 100);

        // The account is new, so this single match makes up its totals: one.xp is both the xp and
        // the week's points.
        auto progress = progressOf(h, ana);
        QCOMPARE(progress.played, 1);
        QCOMPARE(progress.wins, one.rank == 1 ? 1 : 0);
        QCOMPARE(progress.streak, one.rank == 1 ? 1 : 0);
        QCOMPARE(progress.xp, one.xp);
        QCOMPARE(progress.weeklyPoints, one.xp);
        QCOMPARE(progress.history.size(), 1);
        const auto entry = progress.history.first();
        QVERIFY(!entry.id.isNull());
        QCOMPARE(entry.gameID, QStringLiteral("quizrush"));
        QCOMPARE(entry.rank, one.rank);
        QCOMPARE(entry.players, 4);
        QCOMPARE(entry.score, one.score);
        QCOMPARE(entry.xp, one.xp);
        QCOMPARE(progress.recentGames, QStringList{"quizrush"});
        QCOMPARE(progress.bestScores.value("quizrush"), one.score);
        // The day is the local date on the harness clock, so it is read from there and not from
        // the machine's own time.
        QCOMPARE(progress.dailyDoneOn,
                 std::optional<QString>(h.clock().currentDateTime().toLocalTime().date().toString(Qt::ISODate)));

        QCOMPARE(h.post("daily/start", {}, ana.token).status, 200);
        const auto second = startOf(ana, 1);
        QVERIFY(second.matchId != first.matchId);
        const auto two = playQuiz(h, ana, second);
        QCOMPARE(two.xp, ProgressCredit::baseXp(two.rank) + 10 * two.correct);
        progress = progressOf(h, ana);
        QCOMPARE(progress.played, 2);
        QCOMPARE(progress.xp, one.xp + two.xp);
        QCOMPARE(progress.history.size(), 2);
        QVERIFY(progress.history.at(0).id != progress.history.at(1).id);
    }

    // A credit changes the player's weekly points, which their friends' lists
    // show: each friend online hears of it once per credit, by a "social"
    // frame, and nobody else does.
    void aCreditTellsTheOnlineFriendsOnce()
    {
        ServerHarness h;
        auto ana = join(h, "Ana");
        auto bob = join(h, "Bob");
        auto cyd = join(h, "Cyd");
        QVERIFY(befriend(h, ana, bob));
        // Any frame still on its way must arrive before the baseline is taken, or it would later
        // be counted as caused by a credit.
        for (const auto *p : {&ana, &bob, &cyd})
            QVERIFY(p->socket->sync());
        const auto socialSeen = [](const Player &p) { return p.socket->count("social"); };
        const QList<int> before{socialSeen(ana), socialSeen(bob), socialSeen(cyd)};

        for (int credit = 1; credit <= 2; ++credit) {
            QCOMPARE(h.post("daily/start", {}, ana.token).status, 200);
            playQuiz(h, ana, startOf(ana, credit - 1));
            // Needed above all for the two counts that must not move: without it a late frame
            // would go unnoticed.
            for (const auto *p : {&ana, &bob, &cyd})
                QVERIFY(p->socket->sync());
            // Bob's count goes to before + 1, then before + 2. Ana hears nothing of her own
            // credit, and Cyd has befriended nobody.
            QCOMPARE(socialSeen(bob), before.at(1) + credit);
            QCOMPARE(socialSeen(ana), before.at(0));
            QCOMPARE(socialSeen(cyd), before.at(2));
            QCOMPARE(friendsPoints(h, bob, ana.id), std::optional(progressOf(h, ana).weeklyPoints));
        }
        // Backs up the comparison in the loop, which would hold as well if both sides stayed at 0.
        QVERIFY(progressOf(h, ana).weeklyPoints > 0);
    }

    // The seat comes from the socket: an answer or a resync for a match the
    // sender is not in does nothing, and a second answer is ignored.
    void answersCountOnlyFromTheSeatedOnce()
    {
        ServerHarness h;
        auto ana = join(h, "Ana");
        auto bob = join(h, "Bob");
        QCOMPARE(h.post("daily/start", {}, ana.token).status, 200);
        const auto matchId = *startOf(ana, 0).matchId;
        h.clock().advance(QuizReferee::LaunchDelayMs);
        QVERIFY(waitForEvent(ana, matchId, "question", 0));

        // The question is open and Bob has joined the server, so being outside the match is what
        // must make his two messages void.
        sendAnswer(bob, matchId, 0, 0);
        bob.socket->socket.sendTextMessage(QStringLiteral(R"({"type":"match_sync","matchId":"%1"})").arg(matchId));
        sendAnswer(ana, matchId, 0, 1);
        sendAnswer(ana, matchId, 0, 2);
        // Both sockets are synced before looking, as an empty list proves nothing while messages
        // are in transit.
        bob.socket->sync();
        ana.socket->sync();
        QVERIFY(events(bob, matchId, "question").isEmpty());
        QVERIFY(events(bob, matchId, "answered").isEmpty());
        int anaAnswers = 0;
        for (const auto &answered : events(ana, matchId, "answered")) {
            QVERIFY(answered.value("userId").toString() != bob.id);
            anaAnswers += answered.value("userId").toString() == ana.id ? 1 : 0;
        }
        QCOMPARE(anaAnswers, 1);
    }
};

// The object has no parent, so deleting it falls to the caller.
QObject *makeQuizOnlineTests()
{
    return new QuizOnlineTests;
}

#include "tst_quizonline.moc"
