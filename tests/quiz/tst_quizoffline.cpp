/*
 * Plays offline matches on a clock that the tests move by hand, so timing can be checked to the
 * millisecond. A QuizRig supplies the bank, the clock and a record of the feedbacks, and make
 * builds an engine from a config. After start, advancing the clock carries the engine through the
 * start pause, then between asking and revealed for each question, and at last to finished. "Toi"
 * is the local player, who acts only through answer, while bots fill the other seats.
 */
#include "QuizRig.h"
#include "suites.h"

#include <QTest>

#include <algorithm>

using namespace velmorra;

namespace {

using Phase = QuizEngine::Phase;

// Needs an open question: question() is empty during the start pause and is dereferenced here
// without a check.
int rightChoice(const QuizEngine &engine)
{
    return int(engine.question()->answer);
}

// Takes the next index round the four choices, which can't be the right one: a right answer of 3
// gives (3 + 1) % 4 = 0.
int wrongChoice(const QuizEngine &engine)
{
    return (rightChoice(engine) + 1) % 4;
}

// Advances the clock 50 ms at a time until `done` holds, at most `limitMs`.
template<typename Done>
bool runUntil(TestClock &clock, Done done, qint64 limitMs = 600000)
{
    // The condition is tested before each step, so a state that already holds costs no time on the
    // clock.
    for (qint64 spent = 0; spent <= limitMs; spent += QuizEngine::tickMs) {
        if (done())
            return true;
        clock.advance(QuizEngine::tickMs);
    }
    // The last step may be the one that made the condition true, so it is tested once more before
    // giving up.
    return done();
}

} // namespace

class QuizOfflineTests : public QObject {
    Q_OBJECT
private slots:
    void firstQuestionOpensAfterTheStartPause()
    {
        QuizRig rig(bankEntries(QStringLiteral("art"), 1, 5));
        auto &engine = rig.make(quizConfig({QStringLiteral("Toi")}, 5, 12));
        engine.start();
        QCOMPARE(engine.questions().size(), 5);
        // The countdown moves only on whole ticks. One millisecond before the first tick it still
        // reads 12.0, and on the tick it drops by 0.05 to 11.95.
        rig.clock.advance(QuizEngine::startDelayMs + QuizEngine::tickMs - 1);
        QCOMPARE(engine.remaining(), 12.0);
        rig.clock.advance(1);
        QCOMPARE(engine.remaining(), 11.95);
        QCOMPARE(engine.phase(), Phase::asking);
        QCOMPARE(engine.index(), 0);
    }

    // Nothing is asked during the start pause, so no tap can be taken there
    // and then dropped when the first question opens.
    void firstQuestionWaitsForTheStartPause()
    {
        QuizRig rig(bankEntries(QStringLiteral("art"), 1, 5));
        auto &engine = rig.make(quizConfig({QStringLiteral("Toi"), QStringLiteral("Max")}, 5, 12));
        engine.start();
        // start has already drawn the questions, yet question() stays empty until the pause is
        // over, and a tap made now leaves neither a selection nor a feedback.
        QVERIFY(!engine.question());
        engine.answer(0);
        QCOMPARE(engine.selected(), std::optional<int>());
        QVERIFY(rig.driver.feedbacks.isEmpty());
        rig.clock.advance(QuizEngine::startDelayMs - 1);
        QVERIFY(!engine.question());
        rig.clock.advance(1);
        QCOMPARE(engine.question()->text, engine.questions().first().text);
        engine.answer(rightChoice(engine));
        QCOMPARE(engine.selected(), std::optional<int>(rightChoice(engine)));
        QVERIFY(engine.players().first().answered);
        // Bots wait for at least 0.15 of the round, here 1.8 s, so Max has not answered and the
        // question is still open. The tap must survive the tick.
        rig.clock.advance(QuizEngine::tickMs);
        QVERIFY(engine.players().first().answered);
    }

    // Two bots of the same name are two seats, each answering for itself:
    // the question closes once all three have answered, before its time.
    void botsOfOneNameAnswerApart()
    {
        QuizRig rig(bankEntries(QStringLiteral("art"), 1, 5));
        auto &engine = rig.make(quizConfig({QStringLiteral("Toi"), QStringLiteral("Max"), QStringLiteral("Max")}, 1, 8));
        engine.start();
        rig.clock.advance(QuizEngine::startDelayMs);
        engine.answer(rightChoice(engine));
        QVERIFY(runUntil(rig.clock, [&] { return engine.phase() == Phase::revealed; }));
        // Time left over shows that the question closed because the three seats had answered and
        // not because it ran out.
        QVERIFY(engine.remaining() > 0);
        for (const auto &player : engine.players())
            QVERIFY(player.wasCorrect.has_value());
    }

    // A match can't be longer than what the draw can supply: 8 rounds asked of 3 entries become 3,
    // while the pool of 15 leaves 12 as it is. A negative number becomes 0.
    void roundsCappedByTheBank()
    {
        QuizRig rig(bankEntries(QStringLiteral("art"), 1, 3));
        QCOMPARE(rig.make(quizConfig({QStringLiteral("Toi")}, 8, 12)).roundsPerMatch(), 3);
        QuizRig pool({});
        QCOMPARE(pool.make(quizConfig({QStringLiteral("Toi")}, 12, 12)).roundsPerMatch(), 12);
        QCOMPARE(pool.make(quizConfig({QStringLiteral("Toi")}, -2, 12)).roundsPerMatch(), 0);
    }

    void answerScoresBySpeedAtTheNextTick()
    {
        QuizRig rig(bankEntries(QStringLiteral("art"), 1, 5));
        auto &engine = rig.make(quizConfig({QStringLiteral("Toi")}, 5, 12));
        engine.start();
        // Forty ticks of 50 ms make 2 s, which leaves 10 of the 12 seconds to score on.
        rig.clock.advance(QuizEngine::startDelayMs + 40 * QuizEngine::tickMs);
        QCOMPARE(engine.remaining(), 10.0);
        engine.answer(rightChoice(engine));
        QCOMPARE(engine.selected(), std::optional<int>(rightChoice(engine)));
        // The tap is locked at once but judged only at the next tick, so the phase has not changed
        // yet. A second tap in between does not replace the first.
        QCOMPARE(engine.phase(), Phase::asking);
        engine.answer(wrongChoice(engine));
        QCOMPARE(engine.selected(), std::optional<int>(rightChoice(engine)));

        rig.clock.advance(QuizEngine::tickMs);
        QCOMPARE(engine.phase(), Phase::revealed);
        const auto me = *engine.you();
        // The gain is 500 plus a share for speed: 10 * 500 / 12 is 416 in whole numbers, so 916.
        // It counts the 10 s left at the tap, not the 9.95 s left at the tick that judged it.
        QCOMPARE(me.gain, std::optional<qint64>(500 + 10 * 500 / 12));
        QCOMPARE(me.score, 500 + 10 * 500 / 12);
        QCOMPARE(me.wasCorrect, std::optional<bool>(true));
        QCOMPARE(engine.correctCount(), 1);
        QCOMPARE(engine.streak(), 1);
        // There is one slot for each round from the start, empty until its question is revealed.
        QCOMPARE(engine.results().size(), 5);
        QCOMPARE(engine.results().at(0), std::optional<bool>(true));
        QCOMPARE(rig.driver.feedbacks, QList<Feedback>({Feedback::selection, Feedback::notificationSuccess}));
    }

    void wrongThenSilentBreaksTheStreak()
    {
        QuizRig rig(bankEntries(QStringLiteral("art"), 1, 5));
        auto &engine = rig.make(quizConfig({QStringLiteral("Toi")}, 3, 8));
        engine.start();
        rig.clock.advance(QuizEngine::startDelayMs + QuizEngine::tickMs);
        engine.answer(rightChoice(engine));
        // The first tick judges the answer, the pause leads to the next question, and the last
        // tick already runs inside that question.
        rig.clock.advance(QuizEngine::tickMs + QuizEngine::revealPauseMs + QuizEngine::tickMs);
        QCOMPARE(engine.index(), 1);
        engine.answer(wrongChoice(engine));
        rig.clock.advance(QuizEngine::tickMs);
        QCOMPARE(engine.you()->gain, std::optional<qint64>(0));
        QCOMPARE(engine.streak(), 0);
        // Advancing by exactly the pause opens the third question with none of its time spent, so
        // the 8 s below are measured from its opening.
        rig.clock.advance(QuizEngine::revealPauseMs);
        QCOMPARE(engine.index(), 2);

        // Nobody answers: the question times out exactly at 8 s.
        rig.clock.advance(8000 - 1);
        QCOMPARE(engine.phase(), Phase::asking);
        rig.clock.advance(1);
        QCOMPARE(engine.phase(), Phase::revealed);
        QCOMPARE(engine.remaining(), 0.0);
        QCOMPARE(engine.you()->gain, std::optional<qint64>(0));
        QCOMPARE(engine.you()->wasCorrect, std::optional<bool>(false));
        // A round without an answer is recorded as wrong and not left empty.
        QCOMPARE(engine.results(), QList<std::optional<bool>>({true, false, false}));
        QCOMPARE(engine.correctCount(), 1);
        QCOMPARE(engine.streak(), 0);
    }

    void questionWaitsForTheLocalPlayerOnceBotsAnswered()
    {
        QuizRig rig(bankEntries(QStringLiteral("art"), 1, 5));
        // The round lasts 10 s, so the latest a bot can plan is 8 s, and the extra tick below lets
        // the engine notice it. "Toi" sits in the middle, so the local seat can't simply be the
        // first.
        auto &engine = rig.make(quizConfig({QStringLiteral("Max"), QStringLiteral("Toi"), QStringLiteral("Zoé")}, 5, 10));
        engine.start();
        // Every bot answers by 0.8 of the round time.
        rig.clock.advance(QuizEngine::startDelayMs + 8000 + QuizEngine::tickMs);
        for (const auto &p : engine.players())
            QCOMPARE(p.answered, p.id != QLatin1String("Toi"));
        QCOMPARE(engine.phase(), Phase::asking);
        engine.answer(rightChoice(engine));
        QCOMPARE(engine.phase(), Phase::asking);
        rig.clock.advance(QuizEngine::tickMs);
        QCOMPARE(engine.phase(), Phase::revealed);
        // At the tap 8.05 s have gone and 1.95 s are left: 1.95 * 500 / 10 is 97.5, cut to 97, so
        // the gain is 597.
        QCOMPARE(engine.you()->gain, std::optional<qint64>(500 + qint64(1.95 * 500 / 10)));
        for (const auto &p : engine.players()) {
            QVERIFY(p.gain && p.wasCorrect);
            if (p.id == QLatin1String("Toi"))
                continue;
            // The bounds come from the same formula. With 0.2 of the round left the gain is 500 +
            // 0.2 * 500 = 600, and with 0.85 left it is 925.
            if (*p.wasCorrect) {
                // Bots answer between 0.15 and 0.8 of the round: 600 to 925.
                QVERIFY(*p.gain >= 600 && *p.gain <= 925);
            } else {
                QCOMPARE(*p.gain, qint64(0));
            }
            // This is the first question, so the total can't yet differ from the gain.
            QCOMPARE(p.score, *p.gain);
        }
    }

    // A bot is noticed at the first tick past its planned time but scores on
    // that planned time: its gain lies between what the two ticks around it
    // would give, and above the later one at least sometimes.
    void botsScoreOnTheirPlannedTime()
    {
        const double roundTime = 20;
        // Gives the points for an answer at exactly that tick. Tick 80 is 4 s, which leaves 16 of
        // 20: 500 + 16 * 500 / 20 = 900. One tick is worth 1.25 points, so a planned time between
        // two ticks can show in the gain.
        const auto atTick = [&](int tick) {
            return 500 + qint64((roundTime - tick * 0.05) * 500 / roundTime);
        };
        int aboveTick = 0;
        int right = 0;
        for (quint32 seed = 1; seed <= 10; ++seed) {
            QuizRig rig(bankEntries(QStringLiteral("art"), 1, 5), seed);
            auto &engine = rig.make(quizConfig({QStringLiteral("Toi"), QStringLiteral("Max"), QStringLiteral("Zoé"),
                                                QStringLiteral("Léa")}, 1, int(roundTime)));
            engine.start();
            rig.clock.advance(QuizEngine::startDelayMs);
            QHash<QString, int> noticedAt;
            // Nobody taps for "Toi", so the question stays open until its time runs out, after the
            // last bot has answered. The clock stands exactly at the opening, so tick n is n * 50
            // ms into the round.
            for (int tick = 1; engine.phase() == Phase::asking; ++tick) {
                rig.clock.advance(QuizEngine::tickMs);
                for (const auto &p : engine.players()) {
                    // Only the first tick at which the seat shows as answered counts, since the
                    // flag stays set afterwards.
                    if (p.answered && !noticedAt.contains(p.id))
                        noticedAt.insert(p.id, tick);
                }
            }
            for (const auto &p : engine.players()) {
                if (p.id == QLatin1String("Toi") || !*p.wasCorrect)
                    continue;
                ++right;
                const int tick = noticedAt.value(p.id);
                // An earlier answer earns more, so the noticing tick gives the lower bound and the
                // tick before it the upper one.
                QVERIFY(*p.gain >= atTick(tick) && *p.gain <= atTick(tick - 1));
                aboveTick += *p.gain > atTick(tick);
            }
        }
        // If no bot had been right, the loop above would have checked nothing and still passed.
        QVERIFY(right > 0);
        QVERIFY(aboveTick > 0);
    }

    void matchAgainstBotsEndsWithItsRanking()
    {
        QuizRig rig(bankEntries(QStringLiteral("art"), 1, 8), 11);
        const QStringList names{QStringLiteral("Léa"), QStringLiteral("Toi"), QStringLiteral("Max")};
        auto &engine = rig.make(quizConfig(names, 5, 8));
        QHash<QString, qint64> gains;
        int revealed = 0;
        // Adds up the gains from outside at each reveal, which gives a separate sum to hold
        // against the engine's own scores.
        connect(&engine, &QuizEngine::phaseChanged, this, [&] {
            if (engine.phase() != Phase::revealed)
                return;
            ++revealed;
            for (const auto &p : engine.players())
                gains[p.id] += *p.gain;
        });
        engine.start();
        bool tapped = false;
        QVERIFY(runUntil(rig.clock, [&] {
            // selected() stays set after the tap, so each question gets only one. Even indices are
            // answered right and odd ones wrong, hence the results true, false, true, false, true
            // further down.
            if (engine.phase() == Phase::asking && engine.remaining() < 4 && !engine.selected()) {
                engine.answer(engine.index() % 2 ? wrongChoice(engine) : rightChoice(engine));
                tapped = true;
            }
            return engine.phase() == Phase::finished;
        }));
        QVERIFY(tapped);
        QCOMPARE(revealed, 5);
        QVERIFY(!engine.isRunning());
        QCOMPARE(engine.results(), QList<std::optional<bool>>({true, false, true, false, true}));
        QCOMPARE(engine.correctCount(), 3);

        auto order = engine.players();
        for (const auto &p : order)
            QCOMPARE(p.score, gains.value(p.id));
        // A stable sort keeps equal scores in seat order, which is also how yourRank settles ties.
        std::stable_sort(order.begin(), order.end(),
                         [](const QuizPlayer &a, const QuizPlayer &b) { return a.score > b.score; });
        const int rank = int(std::find_if(order.begin(), order.end(),
                                          [](const QuizPlayer &p) { return p.id == QLatin1String("Toi"); })
                             - order.begin()) + 1;
        QCOMPARE(engine.yourRank(), rank);
        // The closing feedback depends on the rank: success for first place, a warning for a lower
        // one.
        QCOMPARE(rig.driver.feedbacks.last(),
                 rank == 1 ? Feedback::notificationSuccess : Feedback::notificationWarning);
    }

    void stopDuringThePauseNeverFinishes()
    {
        QuizRig rig(bankEntries(QStringLiteral("art"), 1, 5));
        auto &engine = rig.make(quizConfig({QStringLiteral("Toi"), QStringLiteral("Max")}, 2, 8));
        engine.start();
        QVERIFY(runUntil(rig.clock, [&] { return engine.phase() == Phase::revealed; }));
        engine.stop();
        // Counted after stop, so a feedback from a timer that outlived it would show as a
        // difference.
        const auto felt = rig.driver.feedbacks.size();
        rig.clock.advance(120000);
        QCOMPARE(engine.phase(), Phase::revealed);
        QCOMPARE(engine.index(), 0);
        QCOMPARE(rig.driver.feedbacks.size(), felt);
        QCOMPARE(rig.clock.pending(), 0);
    }

    void restartLeavesExactlyOneRun()
    {
        QuizRig rig(bankEntries(QStringLiteral("art"), 1, 5));
        auto &engine = rig.make(quizConfig({QStringLiteral("Toi")}, 3, 8));
        engine.start();
        engine.start();
        rig.clock.advance(QuizEngine::startDelayMs + QuizEngine::tickMs);
        // Two starts in a row must leave a single countdown. If two were each taking off 0.05 s,
        // this would read 7.9.
        QCOMPARE(engine.remaining(), 7.95);

        engine.stop();
        engine.start();
        QVERIFY(engine.isRunning());
        // start puts the full 8 s back, whereas stop alone leaves the time where it was, as the
        // 7.95 at the end shows.
        QCOMPARE(engine.remaining(), 8.0);
        rig.clock.advance(QuizEngine::startDelayMs + QuizEngine::tickMs);
        QCOMPARE(engine.remaining(), 7.95);
        engine.stop();
        rig.clock.advance(60000);
        QCOMPARE(engine.remaining(), 7.95);
        QCOMPARE(engine.phase(), Phase::asking);
    }

    void rematchDrawsAFreshMatch()
    {
        QuizRig rig(bankEntries(QStringLiteral("art"), 1, 6));
        auto &engine = rig.make(quizConfig({QStringLiteral("Toi")}, 3, 8));
        engine.start();
        QVERIFY(runUntil(rig.clock, [&] { return engine.phase() == Phase::finished; }));
        // auto makes a copy, so this list still holds the old match after the next start has drawn
        // its own questions.
        const auto first = engine.questions();
        engine.stop();
        engine.start();
        QCOMPARE(engine.phase(), Phase::asking);
        QCOMPARE(engine.results(), QList<std::optional<bool>>(3));
        // The bank holds six: the recent memory hands out the other three.
        for (const auto &q : engine.questions())
            QVERIFY(std::none_of(first.begin(), first.end(), [&](const QuizQuestion &f) { return f.text == q.text; }));
    }

    void emptyMatchFinishesAfterTheStartPause()
    {
        QuizRig rig(bankEntries(QStringLiteral("art"), 1, 5));
        // With no rounds there is nothing to ask, and the match ends together with the start
        // pause. Both seats have 0 points and "Toi" sits first, so the tie gives rank 1 and the
        // success feedback.
        auto &engine = rig.make(quizConfig({QStringLiteral("Toi"), QStringLiteral("Max")}, 0, 8));
        engine.start();
        rig.clock.advance(QuizEngine::startDelayMs - 1);
        QCOMPARE(engine.phase(), Phase::asking);
        rig.clock.advance(1);
        QCOMPARE(engine.phase(), Phase::finished);
        QCOMPARE(rig.driver.feedbacks, QList<Feedback>({Feedback::notificationSuccess}));
    }

    void hapticsObeyTheSwitch()
    {
        QuizRig rig(bankEntries(QStringLiteral("art"), 1, 5));
        // Set before the engine is made. The tap, the reveal and the end of the match would each
        // leave a feedback if the switch were on.
        rig.defaults.setValue(QStringLiteral("settings.haptics"), false);
        auto &engine = rig.make(quizConfig({QStringLiteral("Toi")}, 1, 8));
        engine.start();
        rig.clock.advance(QuizEngine::startDelayMs + QuizEngine::tickMs);
        engine.answer(0);
        QVERIFY(runUntil(rig.clock, [&] { return engine.phase() == Phase::finished; }));
        QVERIFY(rig.driver.feedbacks.isEmpty());
    }

    void startDoesNothingOnline()
    {
        QuizRig rig(bankEntries(QStringLiteral("art"), 1, 5));
        auto &engine = rig.make(quizConfig({QStringLiteral("Toi")}, 3, 8, true, {QStringLiteral("u1")}));
        // In an online match the questions come from the server, so start draws nothing, schedules
        // nothing and leaves the configured 8 s untouched.
        engine.start();
        rig.clock.advance(10000);
        QVERIFY(!engine.isRunning());
        QVERIFY(engine.questions().isEmpty());
        QVERIFY(!engine.question());
        QCOMPARE(engine.remaining(), 8.0);
    }

    void offlineConfigWithAMatchIdStaysOffline()
    {
        QuizRig rig(bankEntries(QStringLiteral("art"), 1, 5));
        auto &engine = rig.make(quizConfig({QStringLiteral("Toi")}, 3, 8, false));
        QVERIFY(!engine.isOnline());
        QVERIFY(!engine.matchID());
    }
};

// static keeps the name private to this file, so the other suites can use the same one.
static RegisterQuizSuite<QuizOfflineTests> registered;

#include "tst_quizoffline.moc"
