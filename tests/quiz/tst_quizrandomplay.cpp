/*
 * Runs the quiz engine through seeded random play and checks its invariants after every step,
 * first with complete offline matches and then with streams of server events. Each seed builds its
 * own rig on a virtual clock, so nothing carries over from one match to the next. The tests feed
 * in taps, clock advances and events, then read scores, counts and results back from the engine.
 * The seed drives the choices made by the dice, and several failure messages print it so that a
 * failing match can be replayed.
 */
#include "QuizRig.h"
#include "suites.h"

#include "quiz/QuizBank.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

using namespace velmorra;

namespace {

using Phase = QuizEngine::Phase;

const QStringList botNames{QStringLiteral("Max"), QStringLiteral("Léa"), QStringLiteral("Zoé"),
                           QStringLiteral("Nino"), QStringLiteral("Ines")};

} // namespace

// Whole matches from fixed seeds with random taps at random moments, checking
// after every step what must always hold.
class QuizRandomPlayTests : public QObject {
    Q_OBJECT
private slots:
    void offlineMatches()
    {
        for (quint32 seed = 1; seed <= 60; ++seed) {
            QRandomGenerator dice(seed);
            QStringList names = botNames.mid(0, dice.bounded(5));
            // The bound is one past the last name, so the local player can take any seat,
            // including the last; with no bots it is seat 0.
            names.insert(dice.bounded(int(names.size()) + 1), QStringLiteral("Toi"));
            const int rounds = QList<int>{5, 8, 12}.at(dice.bounded(3));
            const int seconds = QList<int>{8, 12, 20}.at(dice.bounded(3));
            // Every fourth seed gets an empty bank, and the match must still hold the requested
            // number of questions.
            QuizRig rig(seed % 4 ? QuizBank::shipped() : QList<QuizBankEntry>(), seed);
            auto &engine = rig.make(quizConfig(names, rounds, seconds));

            QHash<QString, qint64> last;
            int reveals = 0;
            // Connected before start() so no reveal is missed; a reveal announced twice would push
            // the count past the number of questions.
            connect(&engine, &QuizEngine::phaseChanged, this, [&] { reveals += engine.phase() == Phase::revealed; });
            engine.start();
            const auto expected = engine.questions().size();
            QCOMPARE(expected, qsizetype(rounds));

            for (int step = 0; engine.phase() != Phase::finished; ++step) {
                // Turns an engine that stops progressing into a failure instead of a hang.
                QVERIFY2(step < 100000, qPrintable(QStringLiteral("seed %1 never ends").arg(seed)));
                if (dice.bounded(40) == 0)
                    engine.answer(dice.bounded(4));
                rig.clock.advance(QuizEngine::tickMs * (1 + dice.bounded(3)));

                for (const auto &p : engine.players()) {
                    // An id not seen yet reads as 0, so this also rules out a negative first
                    // score.
                    QVERIFY2(p.score >= last.value(p.id), qPrintable(QStringLiteral("seed %1").arg(seed)));
                    last[p.id] = p.score;
                    if (p.gain)
                        QVERIFY(*p.gain == 0 || (*p.gain >= 500 && *p.gain <= 1000));
                }
                QVERIFY(engine.remaining() >= 0 && engine.remaining() <= engine.roundTime());
                QVERIFY(engine.correctCount() <= reveals && reveals <= expected);
                QVERIFY(engine.streak() <= engine.correctCount());
                // The list has its full length from the first step; rounds not yet settled hold
                // nullopt, which count(true) skips.
                QCOMPARE(engine.results().size(), qsizetype(rounds));
                QCOMPARE(int(engine.results().count(true)), engine.correctCount());
                QVERIFY(engine.index() >= 0 && engine.index() < expected);
            }

            QCOMPARE(reveals, int(expected));
            // A question the local player never tapped must still end with a value.
            QVERIFY(!engine.results().contains(std::nullopt));
            QVERIFY(!engine.isRunning());
            QCOMPARE(rig.clock.pending(), 0);
            int ahead = 0;
            for (const auto &p : engine.players())
                ahead += p.score > engine.you()->score;
            // Ties leave the exact rank open: with two of five players ahead, anything from 3 to 5
            // passes.
            QVERIFY(engine.yourRank() >= ahead + 1 && engine.yourRank() <= names.size());
        }
    }

    // Server events in a random order, some repeated, with random taps: the
    // local counts never exceed the questions asked and each question gets
    // at most one answer frame.
    void onlineEventStreams()
    {
        for (quint32 seed = 1; seed <= 60; ++seed) {
            QRandomGenerator dice(seed);
            QuizRig rig(QuizBank::shipped(), seed);
            auto &engine = rig.make(quizConfig({QStringLiteral("Ana"), QStringLiteral("Toi")}, 8, 12, true,
                                               {QStringLiteral("u2"), QStringLiteral("u1")}));
            QHash<qint64, int> answersSent;
            engine.setSend([&](const QJsonObject &f) {
                ++answersSent[f.value(QStringLiteral("index")).toInteger()];
                return true;
            });
            // A set, because a repeated question must not raise the limit on right answers.
            QSet<qint64> asked;

            for (int step = 0; step < 200; ++step) {
                QJsonObject event;
                const int index = dice.bounded(8);
                switch (dice.bounded(5)) {
                case 0:
                case 1:
                    event = {{"kind", "question"}, {"index", index}, {"total", 8}, {"text", "Q"},
                             {"choices", QJsonArray{"a", "b", "c", "d"}}};
                    asked.insert(index);
                    break;
                case 2:
                    event = {{"kind", "reveal"}, {"answer", dice.bounded(4)},
                             {"results", QJsonArray{QJsonObject{{"userId", "u1"}, {"correct", dice.bounded(2) == 1},
                                                                {"gain", 500}, {"score", step}}}}};
                    break;
                case 3:
                    event = {{"kind", "answered"}, {"userId", dice.bounded(2) ? "u1" : "u2"}};
                    break;
                default:
                    engine.answer(dice.bounded(4));
                    break;
                }
                // A tap leaves the event empty, so nothing is applied on that step.
                if (!event.isEmpty())
                    engine.apply(QJsonDocument(QJsonObject{{"event", event}}).toJson(), QStringLiteral("u1"));
                rig.clock.advance(dice.bounded(400));

                QVERIFY(engine.correctCount() <= asked.size());
                QVERIFY(engine.results().size() <= engine.roundsPerMatch());
                // The count must stay at one even when the same index is asked again and tapped
                // again.
                for (auto it = answersSent.cbegin(); it != answersSent.cend(); ++it)
                    QVERIFY2(it.value() == 1, qPrintable(QStringLiteral("seed %1 index %2").arg(seed).arg(it.key())));
                QVERIFY(engine.remaining() >= 0);
            }
        }
    }
};

static RegisterQuizSuite<QuizRandomPlayTests> registered;

#include "tst_quizrandomplay.moc"
