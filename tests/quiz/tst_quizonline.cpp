/*
 * Feeds hand-built server frames to an online engine and checks its state and the frames it sends
 * back. The helpers build the JSON events, and OnlineRig passes them on as bytes for user u1 and
 * records what goes out. The server leads here: a question frame opens a round, a reveal frame
 * judges it and a finished frame ends the match. The engine's own clock only counts down the time
 * shown. Scores and answers reach their seats by user id, and ids pair with names by position.
 */
#include "QuizRig.h"
#include "suites.h"

#include "quiz/QuizEvent.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

using namespace velmorra;

namespace {

using Phase = QuizEngine::Phase;

// Serialises the event inside its match envelope, because the engine takes raw bytes and does the
// parsing itself.
QByteArray frame(const QJsonObject &event)
{
    return QJsonDocument(QJsonObject{{QStringLiteral("type"), QStringLiteral("match")},
                                     {QStringLiteral("matchId"), QStringLiteral("m1")},
                                     {QStringLiteral("event"), event}})
        .toJson(QJsonDocument::Compact);
}

// Builds a complete question and lays extra over it. insert replaces a key that is already there,
// so a test can spoil one field, such as an index of 0.5, and keep the rest valid.
QJsonObject question(int index, const QJsonObject &extra = {})
{
    QJsonObject event{{QStringLiteral("kind"), QStringLiteral("question")},
                      {QStringLiteral("matchId"), QStringLiteral("m1")},
                      {QStringLiteral("index"), index},
                      {QStringLiteral("category"), QStringLiteral("Sport")},
                      {QStringLiteral("text"), QStringLiteral("Question %1 ?").arg(index)},
                      {QStringLiteral("choices"), QJsonArray{"A", "B", "C", "D"}}};
    for (auto it = extra.begin(); it != extra.end(); ++it)
        event.insert(it.key(), it.value());
    return event;
}

// score is the running total after the round, so a player on 900 who gains 600 is sent with 1500.
QJsonObject result(const QString &userId, bool correct, int gain, int score)
{
    return {{QStringLiteral("userId"), userId},
            {QStringLiteral("correct"), correct},
            {QStringLiteral("gain"), gain},
            {QStringLiteral("score"), score}};
}

// A reveal carries no index, so it can only concern the question that is open when it arrives.
QJsonObject reveal(const QJsonObject &extra)
{
    QJsonObject event{{QStringLiteral("kind"), QStringLiteral("reveal")}, {QStringLiteral("matchId"), QStringLiteral("m1")}};
    for (auto it = extra.begin(); it != extra.end(); ++it)
        event.insert(it.key(), it.value());
    return event;
}

QJsonObject answered(const QString &userId)
{
    return {{QStringLiteral("kind"), QStringLiteral("answered")}, {QStringLiteral("userId"), userId}};
}

// The default is Undefined and not null, so that the xp key is left out of the event altogether.
QJsonObject finished(const QJsonArray &ranking, const QJsonValue &xp = QJsonValue::Undefined)
{
    QJsonObject event{{QStringLiteral("kind"), QStringLiteral("finished")}, {QStringLiteral("ranking"), ranking}};
    if (!xp.isUndefined())
        event.insert(QStringLiteral("xp"), xp);
    return event;
}

QJsonObject rank(const QString &userId, int score)
{
    return {{QStringLiteral("userId"), userId}, {QStringLiteral("score"), score}};
}

const QString me = QStringLiteral("u1");

// A rig whose engine is online from the start, with three seats by default and a config of 8
// rounds of 12 s. It takes the place of the socket: frames that go out land in sent, and tests
// close the socket through socketOpen.
struct OnlineRig : QuizRig {
    OnlineRig(QStringList names = {QStringLiteral("Toi"), QStringLiteral("Ana"), QStringLiteral("Bob")},
              QStringList ids = {QStringLiteral("u1"), QStringLiteral("u2"), QStringLiteral("u3")})
        : QuizRig(bankEntries(QStringLiteral("art"), 1, 30))
    {
        make(quizConfig(names, 8, 12, true, ids));
        // The callback holds a pointer to this rig, so the rig must stay where it was built. Its
        // result tells the engine whether the frame went, and an answer is locked only if it did.
        engine->setSend([this](const QJsonObject &f) {
            if (!socketOpen)
                return false;
            sent.append(f);
            return true;
        });
    }
    void apply(const QJsonObject &event) { engine->apply(frame(event), me); }
    QList<QJsonObject> sent;
    // Whether the socket takes frames; one that cannot go is not recorded.
    bool socketOpen = true;
};

} // namespace

class QuizOnlineTests : public QObject {
    Q_OBJECT
private slots:
    void framesInOrder()
    {
        OnlineRig rig;
        auto &engine = *rig.engine;
        QVERIFY(!engine.question());
        // The frame's own numbers win over the config: 5 rounds instead of 8, and 10 s for this
        // question. roundTime still reports the configured 12.
        rig.apply(question(0, {{QStringLiteral("total"), 5}, {QStringLiteral("seconds"), 10}}));
        QCOMPARE(engine.phase(), Phase::asking);
        QCOMPARE(engine.index(), qint64(0));
        QCOMPARE(engine.roundsPerMatch(), qint64(5));
        QCOMPARE(engine.remaining(), 10.0);
        QCOMPARE(engine.roundTime(), 12.0);
        QCOMPARE(engine.question()->text, QStringLiteral("Question 0 ?"));
        QCOMPARE(engine.question()->category, QStringLiteral("Sport"));
        // -1 stands for a right answer that is not known yet. It arrives with the reveal.
        QCOMPARE(engine.question()->answer, qint64(-1));

        // This event tells that a seat has answered but not what it chose. u2 is the second id, so
        // seat 1 is marked.
        rig.apply(answered(QStringLiteral("u2")));
        QVERIFY(engine.players().at(1).answered);
        QVERIFY(!engine.players().at(2).answered);

        engine.answer(2);
        QCOMPARE(rig.sent.size(), 1);
        // The local seat is marked as soon as the frame has gone, without waiting for an answered
        // event from the server.
        QVERIFY(engine.players().at(0).answered);

        rig.clock.advance(3000);
        QCOMPARE(engine.remaining(), 7.0);
        rig.apply(reveal({{QStringLiteral("answer"), 2},
                          {QStringLiteral("results"), QJsonArray{result("u1", true, 900, 900), result("u2", false, 0, 0),
                                                                 result("u3", true, 700, 700)}}}));
        QCOMPARE(engine.phase(), Phase::revealed);
        // The reveal ends the countdown at once, although 7 s were still left.
        QCOMPARE(engine.remaining(), 0.0);
        QCOMPARE(engine.question()->answer, qint64(2));
        QCOMPARE(engine.players().at(0).score, qint64(900));
        QCOMPARE(engine.players().at(2).gain, std::optional<qint64>(700));
        QCOMPARE(engine.players().at(1).wasCorrect, std::optional<bool>(false));
        QCOMPARE(engine.correctCount(), 1);
        QCOMPARE(engine.streak(), 1);
        QCOMPARE(engine.results(), QList<std::optional<bool>>({true, {}, {}, {}, {}}));

        rig.apply(question(1));
        QCOMPARE(engine.phase(), Phase::asking);
        QCOMPARE(engine.selected(), std::optional<int>());
        // This frame has no seconds, so the time falls back to the configured 12 and not to the 10
        // of the question before.
        QCOMPARE(engine.remaining(), 12.0);
        for (const auto &p : engine.players())
            QVERIFY(!p.answered && !p.gain && !p.wasCorrect);

        // No result for the local player counts as wrong.
        rig.apply(reveal({{QStringLiteral("results"), QJsonArray{result("u2", true, 800, 800)}}}));
        // The reveal named no answer, so the question keeps its -1, while the scores it did carry
        // are applied.
        QCOMPARE(engine.question()->answer, qint64(-1));
        QCOMPARE(engine.players().at(1).score, qint64(800));
        QCOMPARE(engine.results(), QList<std::optional<bool>>({true, false, {}, {}, {}}));
        QCOMPARE(engine.streak(), 0);

        // The ranking's scores replace the ones held: u1 goes from 900 to 1200 without another
        // reveal. 1500, 1200 and 700 put u1 second.
        rig.apply(finished({rank("u2", 1500), rank("u1", 1200), rank("u3", 700)},
                           QJsonObject{{QStringLiteral("u1"), 80}, {QStringLiteral("u2"), 130}}));
        QCOMPARE(engine.phase(), Phase::finished);
        QCOMPARE(engine.serverXP(), std::optional<int>(80));
        QCOMPARE(engine.players().at(0).score, qint64(1200));
        QCOMPARE(engine.yourRank(), 2);
        // One feedback for each thing that concerns the local player: the tap, the right answer,
        // the round counted as wrong and a finish below first place. Question frames and another
        // player's answer give none.
        QCOMPARE(rig.driver.feedbacks,
                 QList<Feedback>({Feedback::selection, Feedback::notificationSuccess, Feedback::notificationError,
                                  Feedback::notificationWarning}));
    }

    void repeatedFramesAreAppliedOnce()
    {
        OnlineRig rig;
        auto &engine = *rig.engine;
        rig.apply(question(0));
        engine.answer(1);
        // The index is that of the open question, so this is taken as a repeat and does not clear
        // the selection. The tap on 3 is then dropped, because choice 1 is already locked.
        rig.apply(question(0, {{QStringLiteral("seconds"), 4}}));
        QCOMPARE(engine.selected(), std::optional<int>(1));
        engine.answer(3);
        QCOMPARE(rig.sent.size(), 1);

        const auto twice = reveal({{QStringLiteral("answer"), 1},
                                   {QStringLiteral("results"), QJsonArray{result("u1", true, 900, 900)}}});
        rig.apply(twice);
        // Applied a second time, the same reveal would bring both the count and the streak to 2.
        rig.apply(twice);
        QCOMPARE(engine.correctCount(), 1);
        QCOMPARE(engine.streak(), 1);

        // A late copy of the revealed question does not reopen it.
        rig.apply(question(0));
        QCOMPARE(engine.phase(), Phase::revealed);
        engine.answer(2);
        QCOMPARE(rig.sent.size(), 1);

        rig.apply(question(1));
        rig.apply(reveal({{QStringLiteral("results"), QJsonArray{result("u1", true, 600, 1500)}}}));
        // The question is already revealed, so the differing total of 2100 is ignored and the
        // score stays at 1500.
        rig.apply(reveal({{QStringLiteral("results"), QJsonArray{result("u1", true, 600, 2100)}}}));
        QCOMPARE(engine.correctCount(), 2);
        QCOMPARE(engine.players().at(0).score, qint64(1500));

        const auto end = finished({rank("u1", 1500)});
        rig.apply(end);
        rig.apply(end);
        QCOMPARE(engine.phase(), Phase::finished);
        QCOMPARE(engine.correctCount(), 2);
    }

    void revealWithoutAQuestionIsIgnored()
    {
        OnlineRig rig;
        rig.apply(reveal({{QStringLiteral("results"), QJsonArray{result("u1", true, 900, 900)}}}));
        QCOMPARE(rig.engine->correctCount(), 0);
        // The phase is asking even before the first question, so it can't tell on its own whether
        // one is open. The reveal has to be dropped because there is no question.
        QCOMPARE(rig.engine->phase(), Phase::asking);
        QCOMPARE(rig.engine->players().at(0).score, qint64(0));
    }

    void answerFrameForm()
    {
        OnlineRig rig;
        // The first question seen here has index 3, and the answer must send that number back and
        // not a count of its own.
        rig.apply(question(3));
        rig.engine->answer(1);
        QCOMPARE(rig.sent.size(), 1);
        // QJsonObject keeps its keys sorted, so the compact form is predictable and can be
        // compared byte for byte.
        QCOMPARE(QJsonDocument(rig.sent.first()).toJson(QJsonDocument::Compact),
                 QByteArray(R"({"choice":1,"index":3,"matchId":"m1","type":"quiz_answer"})"));
        QCOMPARE(quizAnswerFrame(QStringLiteral("x y"), 0, 3),
                 QJsonObject({{"type", "quiz_answer"}, {"matchId", "x y"}, {"index", 0}, {"choice", 3}}));
    }

    // An answer whose frame cannot go (the socket is down or opening) is not
    // shown as given and the refusal is felt; the same tap goes once the
    // socket takes frames.
    void answerThatCannotGoIsNotLocked()
    {
        OnlineRig rig;
        rig.apply(question(0));
        // Emptied so that the refusal is the only feedback left to compare.
        rig.driver.feedbacks.clear();
        rig.socketOpen = false;
        rig.engine->answer(2);
        QCOMPARE(rig.engine->selected(), std::nullopt);
        QVERIFY(!rig.engine->players().at(0).answered);
        QVERIFY(rig.sent.isEmpty());
        QCOMPARE(rig.driver.feedbacks, QList<Feedback>{Feedback::notificationError});

        rig.socketOpen = true;
        // The refused tap left no selection behind, so the same choice can be tried again, and
        // only this second attempt is recorded as sent.
        rig.engine->answer(2);
        QCOMPARE(rig.engine->selected(), std::optional<int>(2));
        QVERIFY(rig.engine->players().at(0).answered);
        QCOMPARE(rig.sent.size(), 1);
    }

    void answerWithoutSendStillLocks()
    {
        OnlineRig rig;
        // With an empty function there is nobody to refuse the frame, so the answer locks, unlike
        // with a callback that returns false.
        rig.engine->setSend({});
        rig.apply(question(0));
        rig.engine->answer(2);
        QCOMPARE(rig.engine->selected(), std::optional<int>(2));
        QVERIFY(rig.engine->players().at(0).answered);
    }

    void answerOutsideAnOpenQuestionIsIgnored()
    {
        OnlineRig rig;
        // No question has arrived yet, so there is nothing to select.
        rig.engine->answer(0);
        QVERIFY(!rig.engine->selected());
        rig.apply(question(0));
        // A reveal without an answer or results still closes the question, so the tap after it
        // sends nothing.
        rig.apply(reveal({}));
        rig.engine->answer(0);
        QVERIFY(rig.sent.isEmpty());
    }

    void malformedFramesChangeNothing_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // Starts from a valid question and changes one field, so only the field named in the row
        // can be the reason for the refusal.
        const auto q = [](const QJsonObject &extra) { return frame(question(0, extra)); };
        QTest::newRow("not JSON") << QByteArray("{\"event\":");
        QTest::newRow("no event") << QByteArray(R"({"type":"match"})");
        QTest::newRow("event not an object") << QByteArray(R"({"event":"question"})");
        QTest::newRow("no kind") << QByteArray(R"({"event":{"index":0,"text":"T","choices":["a"]}})");
        QTest::newRow("index as text") << q({{QStringLiteral("index"), QStringLiteral("0")}});
        QTest::newRow("fractional index") << q({{QStringLiteral("index"), 0.5}});
        QTest::newRow("choice not text") << q({{QStringLiteral("choices"), QJsonArray{"a", 1}}});
        QTest::newRow("seconds as text") << q({{QStringLiteral("seconds"), QStringLiteral("10")}});
        QTest::newRow("five choices") << q({{QStringLiteral("choices"), QJsonArray{"a", "b", "c", "d", "e"}}});
        // results and xp play no part in a question, yet a malformed one still gets the frame
        // refused: the event is checked as a whole, whatever its kind.
        QTest::newRow("a result without gain")
            << q({{QStringLiteral("results"), QJsonArray{QJsonObject{{"userId", "u1"}, {"correct", true}, {"score", 1}}}}});
        QTest::newRow("xp as text") << q({{QStringLiteral("xp"), QJsonObject{{"u1", "80"}}}});
        auto noChoices = question(0);
        noChoices.remove(QStringLiteral("choices"));
        QTest::newRow("question without choices") << frame(noChoices);
        auto noText = question(0);
        noText.remove(QStringLiteral("text"));
        QTest::newRow("question without text") << frame(noText);
    }
    void malformedFramesChangeNothing()
    {
        QFETCH(QByteArray, bytes);
        OnlineRig rig;
        rig.engine->apply(bytes, me);
        QVERIFY(!rig.engine->question());
        QCOMPARE(rig.engine->roundsPerMatch(), qint64(8));
        // An accepted question would have started its countdown, so an idle clock shows that
        // nothing began.
        QCOMPARE(rig.clock.pending(), 0);
        rig.engine->answer(0);
        QVERIFY(rig.sent.isEmpty());
    }

    void totalIsBounded_data()
    {
        QTest::addColumn<QJsonValue>("total");
        QTest::addColumn<qint64>("rounds");
        // The config asks for 8 rounds, but the frame may raise that to 12, which is also where
        // 1e9 is cut. Negative totals become 0.
        QTest::newRow("larger than the match") << QJsonValue(12) << qint64(12);
        QTest::newRow("smaller") << QJsonValue(3) << qint64(3);
        QTest::newRow("huge") << QJsonValue(1e9) << qint64(12);
        QTest::newRow("negative") << QJsonValue(-4) << qint64(0);
        // A default QJsonValue is null, so the key is there but counts as not given, and the
        // configured 8 stays.
        QTest::newRow("absent") << QJsonValue() << qint64(8);
    }
    void totalIsBounded()
    {
        QFETCH(QJsonValue, total);
        QFETCH(qint64, rounds);
        OnlineRig rig;
        rig.apply(question(0, {{QStringLiteral("total"), total}}));
        QCOMPARE(rig.engine->roundsPerMatch(), rounds);
        rig.apply(reveal({{QStringLiteral("results"), QJsonArray{result("u1", true, 500, 500)}}}));
        // The list follows the bounded total. With 0 rounds the reveal has no slot to write to,
        // and the list must stay empty.
        QCOMPARE(rig.engine->results().size(), rounds);
    }

    void countdownRunsOnTheMonotonicClock()
    {
        OnlineRig rig;
        rig.apply(question(0, {{QStringLiteral("seconds"), 20}}));
        QCOMPARE(rig.engine->remaining(), 20.0);
        // Sets the wall clock back an hour. A countdown based on it would gain time, whereas this
        // one must go from 20 to 19 after one second.
        rig.clock.setCurrentDateTime(rig.clock.currentDateTime().addSecs(-3600));
        rig.clock.advance(1000);
        QCOMPARE(rig.engine->remaining(), 19.0);
        // Together with the second above this stops 1 ms short of the 20 s, so the next step lands
        // exactly on the end.
        rig.clock.advance(19000 - 1);
        QVERIFY(rig.engine->remaining() > 0);
        rig.clock.advance(1);
        QCOMPARE(rig.engine->remaining(), 0.0);
        // At zero the countdown also stops itself and leaves nothing scheduled.
        QCOMPARE(rig.clock.pending(), 0);
        // The countdown never reveals: only the server does.
        QCOMPARE(rig.engine->phase(), Phase::asking);
    }

    void countdownEndsWithTheEngine()
    {
        OnlineRig rig;
        rig.apply(question(0));
        // The countdown is still running when the engine goes. If the engine left it scheduled,
        // advancing past its 12 s would call into a destroyed object.
        rig.engine.reset();
        rig.clock.advance(20000);
    }

    // Seats are found by user id: two players of the same name stay apart.
    void seatsOfOneNameAreFoundById()
    {
        // Seats 1 and 2 share a name, so only their ids, u2 and u3, tell them apart. A search by
        // name would end at seat 1 for both.
        OnlineRig rig({QStringLiteral("Toi"), QStringLiteral("Max"), QStringLiteral("Max")});
        auto &engine = *rig.engine;
        rig.apply(question(0));
        rig.apply(answered(QStringLiteral("u3")));
        QVERIFY(!engine.players().at(1).answered);
        QVERIFY(engine.players().at(2).answered);
        rig.apply(reveal({{QStringLiteral("answer"), 1},
                          {QStringLiteral("results"), QJsonArray{result("u2", false, 0, 0), result("u3", true, 800, 800)}}}));
        QCOMPARE(engine.players().at(1).wasCorrect, std::optional<bool>(false));
        QCOMPARE(engine.players().at(1).score, qint64(0));
        QCOMPARE(engine.players().at(2).gain, std::optional<qint64>(800));
        QCOMPARE(engine.players().at(2).score, qint64(800));
        // The ranking comes best first and not in seat order, so its scores must be placed by id:
        // the 300 of u2 belongs to seat 1.
        rig.apply(finished({rank("u3", 1700), rank("u2", 300)}));
        QCOMPARE(engine.players().at(1).score, qint64(300));
        QCOMPARE(engine.players().at(2).score, qint64(1700));
    }

    void answeredForAnUnknownIdChangesNothing_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("ids");
        QTest::newRow("id not in the match")
            << QStringList{"Toi", "Ana"} << QStringList{"u1", "u2"};
        // u9 is among the ids but has no name at its position, so it gets no seat, and an event
        // for it must change none of the others.
        QTest::newRow("id without a name") << QStringList{"Toi"} << QStringList{"u1", "u9"};
    }
    void answeredForAnUnknownIdChangesNothing()
    {
        QFETCH(QStringList, names);
        QFETCH(QStringList, ids);
        OnlineRig rig(names, ids);
        rig.apply(question(0));
        rig.apply(answered(QStringLiteral("u9")));
        for (const auto &p : rig.engine->players())
            QVERIFY(!p.answered);
    }

    void revealAnswerOutOfRangeIsNotShown_data()
    {
        QTest::addColumn<int>("answer");
        // The four choices have indices 0 to 3, so 4 is the first value outside them.
        QTest::newRow("past the choices") << 4;
        QTest::newRow("negative") << -1;
    }
    void revealAnswerOutOfRangeIsNotShown()
    {
        QFETCH(int, answer);
        OnlineRig rig;
        rig.apply(question(0));
        rig.apply(reveal({{QStringLiteral("answer"), answer},
                          {QStringLiteral("results"), QJsonArray{result("u2", true, 900, 900)}}}));
        // An index outside the choices is treated as if none was given, while the phase and the
        // scores of the same reveal still take effect.
        QCOMPARE(rig.engine->question()->answer, qint64(-1));
        QCOMPARE(rig.engine->phase(), Phase::revealed);
        QCOMPARE(rig.engine->players().at(1).score, qint64(900));
    }

    void serverXP_data()
    {
        QTest::addColumn<QJsonValue>("xp");
        QTest::addColumn<int>("expected"); // -1: absent
        QTest::newRow("absent") << QJsonValue(QJsonValue::Undefined) << -1;
        // An xp object that lacks the local id gives no value at all, which is not the same as 0.
        QTest::newRow("other ids only") << QJsonValue(QJsonObject{{"u2", 70}}) << -1;
        QTest::newRow("mine") << QJsonValue(QJsonObject{{"u2", 70}, {"u1", 130}}) << 130;
    }
    void serverXP()
    {
        QFETCH(QJsonValue, xp);
        QFETCH(int, expected);
        OnlineRig rig;
        // No question came before this, and the finished frame is still applied.
        rig.apply(finished({rank("u1", 10)}, xp));
        QCOMPARE(rig.engine->serverXP(), expected < 0 ? std::optional<int>() : std::optional<int>(expected));
        QCOMPARE(rig.engine->phase(), Phase::finished);
    }

    void rankTiesKeepSeatOrder_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<int>("rank");
        // u3 leads; u1 and u2 tie behind it.
        QTest::newRow("Toi seated first") << QStringList{"Toi", "Ana", "Bob"} << 2;
        // Names pair with ids by position, so "Toi" is u2 here. It ties at 900 with u1, who sits
        // earlier, so the order is u3, u1, u2 and the rank is 3.
        QTest::newRow("Toi seated second") << QStringList{"Ana", "Toi", "Bob"} << 3;
        // yourRank goes by the name "Toi" and not by the id u1. Without such a seat it gives 1,
        // although u3 leads.
        QTest::newRow("no Toi") << QStringList{"Ana", "Eve", "Bob"} << 1;
    }
    void rankTiesKeepSeatOrder()
    {
        QFETCH(QStringList, names);
        QFETCH(int, rank);
        OnlineRig rig(names);
        // The local variable rank hides the helper function of that name, hence the leading
        // colons.
        rig.apply(finished({::rank("u1", 900), ::rank("u2", 900), ::rank("u3", 1000)}));
        QCOMPARE(rig.engine->yourRank(), rank);
    }
};

static RegisterQuizSuite<QuizOnlineTests> registered;

#include "tst_quizonline.moc"
