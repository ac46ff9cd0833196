/*
 * Tests the quiz referee alone, on virtual time, with no server or network. Rig joins a referee to
 * a clock the test moves and to lists that record the events sent and the standings credited. A
 * test starts the match, advances the clock, calls answer or sync, then reads the lists. A match
 * goes from launch delay to question, reveal and pause, then to the next question or, after the
 * last pause, to the ranking and its credit. Several tests stop one millisecond before a deadline
 * and then step onto it, so a shift in timing shows.
 */
#include "RecordingCredit.h"
#include "core/TestClock.h"
#include "referees/QuizReferee.h"

#include <QJsonArray>
#include <QRandomGenerator>
#include <QTest>

using namespace velmorra;
using namespace velmorra::server;

namespace {

const QString ana = QStringLiteral("1");
const QString bob = QStringLiteral("2");
const QString bot = QStringLiteral("bot-7");

// The answer is an index into the four choices: 0 is A, 3 is D.
QuizQuestion question(const QString &text, qint64 answer)
{
    return QuizQuestion{QUuid::createUuid(), QStringLiteral("Histoire"), text,
                        {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")}, answer};
}

// A referee on virtual time whose sent events and credits the test reads.
struct Rig {
    // The referee is given the rig's own members and a lambda that keeps this, so a rig must stay
    // where it was built.
    explicit Rig(QList<MatchStarts::Seat> seats, int questions = 3, double seconds = 10)
        : referee(
              QuizReferee::Setup{QStringLiteral("m-1"), std::move(seats), seconds, questionsOf(questions)}, clock,
              random,
              [this](const QString &userId, const QJsonObject &event) { sent.append({userId, event}); },
              recordingCredit(credited))
    {
    }

    static QList<QuizQuestion> questionsOf(int count)
    {
        QList<QuizQuestion> out;
        // Question i has the right answer i % 4: 0 for the first, 1 for the second, and 0 again
        // for the fifth. The tests rely on this to answer rightly or wrongly at will.
        for (int i = 0; i < count; ++i)
            out.append(question(QStringLiteral("Question %1").arg(i), i % 4));
        return out;
    }

    // Events of that kind sent to that user, in order.
    QList<QJsonObject> to(const QString &userId, const QString &kind) const
    {
        QList<QJsonObject> out;
        for (const auto &[id, event] : sent) {
            if (id == userId && event.value("kind").toString() == kind)
                out.append(event);
        }
        return out;
    }

    // Starts and opens the first question.
    void open()
    {
        // Leaves the clock at the very moment question 0 opens, so later advances count from
        // there: 1000 means one second used.
        referee.start();
        clock.advance(QuizReferee::LaunchDelayMs);
    }

    // The order of these members matters: they are built from top to bottom and destroyed in
    // reverse, so the clock, the generator and the lists exist for as long as the referee does.
    TestClock clock;
    // A fixed seed makes the bots act alike in each run.
    QRandomGenerator random{42};
    QList<QPair<QString, QJsonObject>> sent;
    QList<QList<QuizReferee::Standing>> credited;
    QuizReferee referee;
};

QList<MatchStarts::Seat> twoHumansAndABot()
{
    return {{ana, QStringLiteral("Ana"), false}, {bob, QStringLiteral("Bob"), false},
            {bot, QStringLiteral("Robotine"), true}};
}

// A user not in the results gives an empty object, whose gain reads as 0 and correct as false, the
// same as for a silent player. Where presence matters, test for an empty object or count the
// results.
QJsonObject resultOf(const QJsonObject &reveal, const QString &userId)
{
    for (const auto &value : reveal.value("results").toArray()) {
        if (value.toObject().value("userId").toString() == userId)
            return value.toObject();
    }
    return {};
}

} // namespace

class QuizRefereeTests : public QObject {
    Q_OBJECT
private slots:
    // The client shows its launch countdown first; the question never says
    // its answer before the reveal, and bots hear nothing.
    void theFirstQuestionComesAfterTheLaunchCountdown()
    {
        Rig rig(twoHumansAndABot());
        rig.referee.start();
        rig.clock.advance(QuizReferee::LaunchDelayMs - 1);
        QVERIFY(rig.sent.isEmpty());
        rig.clock.advance(1);
        const auto questions = rig.to(ana, "question");
        QCOMPARE(questions.size(), 1);
        QCOMPARE(rig.to(bob, "question"), questions);
        const auto q = questions.first();
        QCOMPARE(q.value("matchId").toString(), QStringLiteral("m-1"));
        QCOMPARE(q.value("index").toInt(), 0);
        QCOMPARE(q.value("total").toInt(), 3);
        QCOMPARE(q.value("seconds").toDouble(), 10.0);
        QCOMPARE(q.value("choices").toArray().size(), 4);
        QVERIFY(!q.contains("answer"));
        for (const auto &[userId, event] : rig.sent)
            QVERIFY(userId != bot);
    }

    // Three seats, one silent: the reveal scores every seat, the silent one
    // with nothing; the ranking orders by score and the result is credited once.
    void aMatchWithASilentPlayer()
    {
        Rig rig(twoHumansAndABot());
        rig.open();
        for (int index = 0; index < 3; ++index) {
            // Sooner than any bot can, so that Ana leads.
            rig.clock.advance(1000);
            const qint64 right = index % 4;
            QVERIFY(rig.referee.answer(ana, index, right));
            // Bots answer within 80 % of the time; the silent one never does.
            rig.clock.advance(9000 - 1);
            // Bob's silence keeps the question open for its full 10 seconds. At 9999 ms there is
            // no new reveal, so the count still equals the index; the next millisecond brings one.
            QCOMPARE(rig.to(ana, "reveal").size(), index);
            rig.clock.advance(1);
            const auto reveals = rig.to(bob, "reveal");
            QCOMPARE(reveals.size(), index + 1);
            const auto reveal = reveals.last();
            QCOMPARE(reveal.value("answer").toInt(), right);
            QCOMPARE(reveal.value("results").toArray().size(), 3);
            QCOMPARE(resultOf(reveal, ana).value("correct").toBool(), true);
            // Answering after 1 of 10 seconds gains 950, which fits a fall from 1000 to 500 over
            // the time: 1000 - 500 * 1/10. Three such gains make the 2850 in the final ranking.
            QCOMPARE(resultOf(reveal, ana).value("gain").toInt(), 950);
            QCOMPARE(resultOf(reveal, ana).value("score").toInt(), 950 * (index + 1));
            QCOMPARE(resultOf(reveal, bob).value("correct").toBool(), false);
            QCOMPARE(resultOf(reveal, bob).value("gain").toInt(), 0);
            QCOMPARE(resultOf(reveal, bob).value("score").toInt(), 0);
            QVERIFY(!resultOf(reveal, bot).isEmpty());
            const auto answered = rig.to(bob, "answered");
            QVERIFY(std::any_of(answered.cbegin(), answered.cend(),
                                [](const QJsonObject &e) { return e.value("userId").toString() == bot; }));
            if (index < 2) {
                rig.clock.advance(QuizReferee::RevealPauseMs - 1);
                QCOMPARE(rig.to(ana, "question").size(), index + 1);
                rig.clock.advance(1);
                QCOMPARE(rig.to(ana, "question").size(), index + 2);
            }
        }
        // The last reveal is followed by a pause as well, and the credit waits for its end.
        QVERIFY(rig.credited.isEmpty());
        rig.clock.advance(QuizReferee::RevealPauseMs);
        QVERIFY(rig.referee.isFinished());
        QCOMPARE(rig.credited.size(), 1);
        const auto standings = rig.credited.first();
        QCOMPARE(standings.size(), 3);
        QCOMPARE(standings.first().userId, ana);
        QCOMPARE(standings.first().rank, 1);
        QCOMPARE(standings.first().correct, 3);
        QCOMPARE(standings.last().userId, bob);
        QCOMPARE(standings.last().rank, 3);
        QCOMPARE(standings.last().score, 0);

        const auto finished = rig.to(bob, "finished");
        QCOMPARE(finished.size(), 1);
        const auto ranking = finished.first().value("ranking").toArray();
        QCOMPARE(ranking.size(), 3);
        QCOMPARE(ranking.first().toObject().value("userId").toString(), ana);
        QCOMPARE(ranking.first().toObject().value("score").toInt(), 2850);
        QCOMPARE(ranking.last().toObject().value("userId").toString(), bob);
        const auto xp = finished.first().value("xp").toObject();
        // The values equal 100 plus the ranks above, 1 and 3; a bot has no entry at all.
        QCOMPARE(xp.value(ana).toInt(), 101);
        QCOMPARE(xp.value(bob).toInt(), 103);
        QVERIFY(!xp.contains(bot));
        // Nothing runs on after the end.
        const auto sent = rig.sent.size();
        // Long enough for a leftover question or pause timer to fire.
        rig.clock.advance(60000);
        QCOMPARE(rig.sent.size(), sent);
        QCOMPARE(rig.credited.size(), 1);
    }

    void everyoneAnsweredRevealsAtOnce()
    {
        // No bot sits here, as its answer would also have to come in before the reveal.
        Rig rig({{ana, QStringLiteral("Ana"), false}, {bob, QStringLiteral("Bob"), false}});
        rig.open();
        rig.clock.advance(1000);
        QVERIFY(rig.referee.answer(ana, 0, 0));
        QVERIFY(rig.to(ana, "reveal").isEmpty());
        rig.clock.advance(3000);
        // Choice 1 is wrong for question 0, yet answer returns true: the result says that the
        // answer was taken, not that it was right.
        QVERIFY(rig.referee.answer(bob, 0, 1));
        const auto reveal = rig.to(ana, "reveal");
        QCOMPARE(reveal.size(), 1);
        QCOMPARE(resultOf(reveal.first(), ana).value("gain").toInt(), 950);
        QCOMPARE(resultOf(reveal.first(), bob).value("correct").toBool(), false);
        // The question's own timer no longer reveals it a second time.
        rig.clock.advance(QuizReferee::RevealPauseMs - 1);
        // The next question opens 1 ms into this step and has run 9999 ms at its end, one short of
        // its own reveal. The first question's 10 seconds are over by then, so a second reveal
        // could come only from its old timer.
        rig.clock.advance(10000);
        QCOMPARE(rig.to(ana, "reveal").size(), 1);
    }

    void refusedAnswers_data()
    {
        QTest::addColumn<QString>("userId");
        QTest::addColumn<qint64>("index");
        QTest::addColumn<qint64>("choice");
        QTest::addColumn<qint64>("waitMs");   // after the question opens
        QTest::addColumn<bool>("answerFirst"); // the same player answered before

        // A row breaks one condition, be it seat, index, choice, time or repetition, and keeps the
        // others valid, so a failure points to the check concerned.
        QTest::newRow("not seated") << "99" << qint64(0) << qint64(0) << qint64(1000) << false;
        QTest::newRow("the next question's index")
            << ana << qint64(1) << qint64(0) << qint64(1000) << false;
        QTest::newRow("choice below range") << ana << qint64(0) << qint64(-1) << qint64(1000) << false;
        QTest::newRow("choice past the last") << ana << qint64(0) << qint64(4) << qint64(1000) << false;
        QTest::newRow("a second answer") << ana << qint64(0) << qint64(2) << qint64(1000) << true;
        // At exactly 10000 ms the question is closed: the deadline itself is already too late.
        QTest::newRow("when the timer ends") << bob << qint64(0) << qint64(0) << qint64(10000) << false;
        QTest::newRow("during the reveal pause") << bob << qint64(0) << qint64(0) << qint64(11000) << false;
        // A negative wait means the match is started but the launch delay has not passed.
        QTest::newRow("before the first question") << ana << qint64(0) << qint64(0) << qint64(-1) << false;
    }
    void refusedAnswers()
    {
        QFETCH(QString, userId);
        QFETCH(qint64, index);
        QFETCH(qint64, choice);
        QFETCH(qint64, waitMs);
        QFETCH(bool, answerFirst);
        Rig rig({{ana, QStringLiteral("Ana"), false}, {bob, QStringLiteral("Bob"), false}});
        if (waitMs < 0) {
            rig.referee.start();
        } else {
            rig.open();
            if (answerFirst)
                QVERIFY(rig.referee.answer(userId, index, 0));
            rig.clock.advance(waitMs);
        }
        const auto answered = rig.to(ana, "answered").size();
        QVERIFY(!rig.referee.answer(userId, index, choice));
        QCOMPARE(rig.to(ana, "answered").size(), answered);
        // A refused answer scores nothing.
        rig.clock.advance(20000);
        // In the row with a first answer, that answer was 0, right for question 0, and the refused
        // one was 2: a result still correct shows that the second did not replace it. A stranger
        // has no result, which reads as a gain of 0.
        for (const auto &reveal : rig.to(ana, "reveal")) {
            const auto result = resultOf(reveal, userId);
            if (!answerFirst)
                QCOMPARE(result.value("gain").toInt(), 0);
            else
                QCOMPARE(result.value("correct").toBool(), true);
        }
    }

    // A reconnecting player gets the open question with the seconds left and
    // the answers given, their own included; never a second reveal.
    void syncAnswersWithTheOpenQuestion()
    {
        Rig rig(twoHumansAndABot(), 2);
        rig.referee.sync(ana);
        QVERIFY(rig.sent.isEmpty());
        rig.open();
        rig.clock.advance(1000);
        QVERIFY(rig.referee.answer(ana, 0, 0));
        rig.clock.advance(2500);
        rig.sent.clear();
        rig.referee.sync(ana);
        const auto questions = rig.to(ana, "question");
        QCOMPARE(questions.size(), 1);
        QCOMPARE(questions.first().value("index").toInt(), 0);
        // 10 seconds less the 1 and the 2.5 already used.
        QCOMPARE(questions.first().value("seconds").toDouble(), 6.5);
        QVERIFY(!questions.first().contains("answer"));
        const auto answered = rig.to(ana, "answered");
        QVERIFY(std::any_of(answered.cbegin(), answered.cend(),
                            [](const QJsonObject &e) { return e.value("userId").toString() == ana; }));
        QVERIFY(rig.to(bob, "question").isEmpty());

        rig.referee.sync(QStringLiteral("99"));
        // The sum leaves no room for another event: the stranger's sync sent nothing, and Ana's
        // sent nothing of another kind.
        QCOMPARE(rig.sent.size(), questions.size() + answered.size());

        rig.clock.advance(7000); // revealed, the pause running
        QCOMPARE(rig.to(ana, "reveal").size(), 1);
        rig.sent.clear();
        rig.referee.sync(ana);
        QVERIFY(rig.sent.isEmpty());

        rig.clock.advance(60000);
        QVERIFY(rig.referee.isFinished());
        rig.sent.clear();
        // After the end a sync sends the outcome again, as a single "finished" event.
        rig.referee.sync(bob);
        QCOMPARE(rig.to(bob, "finished").size(), 1);
        QCOMPARE(rig.sent.size(), 1);
    }

    // Seeded matches of random tables, humans answering at random times,
    // with random and invalid choices or not at all; after every step what
    // was sent must hold together.
    void randomMatchesKeepTheirInvariants()
    {
        for (quint32 seed = 1; seed <= 60; ++seed) {
            QRandomGenerator dice(seed);
            QList<MatchStarts::Seat> seats;
            // The upper bound is excluded: 1 to 3 people, 0 to 3 bots, then 1 to 5 questions of 5
            // to 30 seconds.
            const int humans = dice.bounded(1, 4);
            const int bots = dice.bounded(0, 4);
            for (int i = 0; i < humans; ++i)
                seats.append({QString::number(i + 1), QStringLiteral("P%1").arg(i), false});
            for (int i = 0; i < bots; ++i)
                seats.append({QStringLiteral("bot-%1").arg(i), QStringLiteral("B%1").arg(i), true});
            const int questions = dice.bounded(1, 6);
            Rig rig(seats, questions, double(dice.bounded(5, 31)));
            // Replaces the rig's fixed seed, so the bots' draws change from match to match as
            // well.
            rig.random.seed(seed);
            rig.referee.start();

            QHash<QString, qint64> scores;
            qint64 asked = -1;
            int reveals = 0;
            qsizetype checked = 0;
            for (int step = 0; step < 2000 && !rig.referee.isFinished(); ++step) {
                const QString who = dice.bounded(5) == 0 ? QStringLiteral("99")
                                                          : seats.at(dice.bounded(int(seats.size()))).userId;
                // Aims at the previous, current or next question with a choice from -1 to 5, so
                // valid and invalid answers mix. The return value is left aside; the events tell
                // what counted.
                rig.referee.answer(who, asked + dice.bounded(-1, 2), dice.bounded(-1, 6));
                rig.referee.sync(seats.first().userId);
                rig.clock.advance(dice.bounded(1, 4000));
                for (; checked < rig.sent.size(); ++checked) {
                    const auto &[userId, event] = rig.sent.at(checked);
                    // Bot ids convert to 0 and the stranger's 99 is above the number of people, so
                    // an event sent to either fails.
                    QVERIFY2(userId.toInt() >= 1 && userId.toInt() <= humans, qPrintable(userId));
                    QCOMPARE(event.value("matchId").toString(), QStringLiteral("m-1"));
                    const auto kind = event.value("kind").toString();
                    if (kind == QLatin1String("question")) {
                        QVERIFY(!event.contains("answer"));
                        const qint64 index = event.value("index").toInteger();
                        // The same index comes back for other people and after a sync; otherwise
                        // it may grow by one, so no question is skipped or reopened.
                        QVERIFY(index == asked || index == asked + 1);
                        asked = index;
                        QVERIFY(event.value("seconds").toDouble() >= 0);
                    } else if (kind == QLatin1String("answered")) {
                        QVERIFY(event.value("userId").toString() != QLatin1String("99"));
                    } else if (kind == QLatin1String("reveal")) {
                        // Other people get the reveal too; reading the first seat's copy alone
                        // keeps the gains from being added twice.
                        if (userId != seats.first().userId)
                            continue;
                        ++reveals;
                        const auto results = event.value("results").toArray();
                        QCOMPARE(results.size(), seats.size());
                        for (qsizetype i = 0; i < results.size(); ++i) {
                            const auto result = results.at(i).toObject();
                            QCOMPARE(result.value("userId").toString(), seats.at(i).userId);
                            const qint64 gain = result.value("gain").toInteger();
                            // A right answer gains 500 to 1000, and any other outcome exactly 0.
                            QVERIFY(result.value("correct").toBool() ? gain >= 500 && gain <= 1000 : gain == 0);
                            scores[seats.at(i).userId] += gain;
                            QCOMPARE(result.value("score").toInteger(), scores.value(seats.at(i).userId));
                        }
                    } else {
                        QCOMPARE(kind, QStringLiteral("finished"));
                    }
                }
            }
            QVERIFY2(rig.referee.isFinished(), qPrintable(QString::number(seed)));
            QCOMPARE(reveals, questions);
            QCOMPARE(rig.credited.size(), 1);
            const auto finished = rig.to(seats.first().userId, "finished");
            // The loop stops syncing once the match is over; a later sync would add another
            // "finished" event.
            QCOMPARE(finished.size(), 1);
            const auto ranking = finished.first().value("ranking").toArray();
            QCOMPARE(ranking.size(), seats.size());
            for (qsizetype i = 0; i < ranking.size(); ++i) {
                const auto entry = ranking.at(i).toObject();
                QCOMPARE(entry.value("score").toInteger(), scores.value(entry.value("userId").toString()));
                if (i > 0)
                    QVERIFY(entry.value("score").toInteger() <= ranking.at(i - 1).toObject().value("score").toInteger());
            }
        }
    }
};

// The caller owns the returned object, which has no parent to delete it.
QObject *makeQuizRefereeTests()
{
    return new QuizRefereeTests;
}

#include "tst_quizreferee.moc"
