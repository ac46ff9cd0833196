/*
 * Table-driven checks of the pure functions that turn quiz state into what is drawn: answer tones,
 * feedback lines, labels, the timer ring, the crown, the ranking and the result page. Most tests
 * come as a pair, in which a _data slot fills named rows and the slot of the same name fetches one
 * row, rebuilds optionals from sentinel values and compares. No engine, clock or window is
 * involved, so a failing row points at a single rule. The two helpers at the top build players
 * with just the fields the rules read.
 */
#include "suites.h"

#include "quiz/QuizScreenRules.h"

#include <QTest>

using namespace velmorra;
using namespace velmorra::QuizScreenRules;

namespace {

using Phase = QuizEngine::Phase;

// Gain and correctness default to nullopt, meaning no result yet, which several rules treat
// differently from a gain of 0 or a wrong answer.
QuizPlayer player(const QString &id, qint64 score, std::optional<qint64> gain = std::nullopt,
                  std::optional<bool> wasCorrect = std::nullopt)
{
    QuizPlayer p;
    p.id = id;
    p.score = score;
    p.gain = gain;
    p.wasCorrect = wasCorrect;
    return p;
}

// Seats take their ids from their position, P0, P1 and so on, so an index expected from leader()
// or ranking() maps straight back to the list of scores.
QList<QuizPlayer> scored(const QList<qint64> &scores)
{
    QList<QuizPlayer> players;
    for (qsizetype i = 0; i < scores.size(); ++i)
        players.append(player(QStringLiteral("P%1").arg(i), scores.at(i)));
    return players;
}

} // namespace

// What the quiz screen derives from the engine's state, rule by rule.
class TestQuizScreenRules : public QObject {
    Q_OBJECT

private slots:
    // Rows use -1 where the rule takes an empty optional or an unknown answer. The qint64 casts
    // are needed because QTest checks that a value's type matches its column exactly, and a plain
    // int would stop the run.
    void answerState_data()
    {
        QTest::addColumn<Phase>("phase");
        QTest::addColumn<int>("selected"); // -1: none
        QTest::addColumn<qint64>("answer");
        QTest::addColumn<int>("choice");
        QTest::addColumn<AnswerState>("state");
        QTest::newRow("asking, the locked choice") << Phase::asking << 1 << qint64(-1) << 1 << AnswerState::selected;
        QTest::newRow("asking, another choice once locked") << Phase::asking << 1 << qint64(-1) << 2 << AnswerState::dimmed;
        QTest::newRow("asking, nothing locked") << Phase::asking << -1 << qint64(-1) << 0 << AnswerState::idle;
        // The right answer is already known here, yet choice 2 stays idle: while the question is
        // open, the tone must not give the answer away.
        QTest::newRow("asking ignores the known answer") << Phase::asking << -1 << qint64(2) << 2 << AnswerState::idle;
        QTest::newRow("revealed, right and chosen") << Phase::revealed << 2 << qint64(2) << 2 << AnswerState::correct;
        // Being right outranks being chosen: with 1 locked and 2 the answer, choice 2 turns
        // correct, while the next row turns choice 1 wrong.
        QTest::newRow("revealed, the right one not chosen") << Phase::revealed << 1 << qint64(2) << 2 << AnswerState::correct;
        QTest::newRow("revealed, chosen and wrong") << Phase::revealed << 1 << qint64(2) << 1 << AnswerState::wrong;
        QTest::newRow("revealed, neither") << Phase::revealed << 1 << qint64(2) << 0 << AnswerState::dimmed;
        QTest::newRow("revealed unanswered, the right one") << Phase::revealed << -1 << qint64(3) << 3 << AnswerState::correct;
        QTest::newRow("revealed unanswered, the others") << Phase::revealed << -1 << qint64(3) << 0 << AnswerState::dimmed;
        QTest::newRow("finished reads as revealed") << Phase::finished << 0 << qint64(1) << 0 << AnswerState::wrong;
        // With -1 as the answer no choice can match it, so the locked choice falls through to
        // wrong.
        QTest::newRow("revealed without the answer") << Phase::revealed << 0 << qint64(-1) << 0 << AnswerState::wrong;
    }
    void answerState()
    {
        QFETCH(Phase, phase);
        QFETCH(int, selected);
        QFETCH(qint64, answer);
        QFETCH(int, choice);
        QFETCH(AnswerState, state);
        const auto locked = selected < 0 ? std::nullopt : std::optional<int>(selected);
        // The namespace must be spelled out, since inside this slot the bare name finds the test
        // method itself. The same goes for counter() and leader() below.
        QCOMPARE(QuizScreenRules::answerState(phase, locked, answer, choice), state);
    }

    void feedbackLine_data()
    {
        QTest::addColumn<bool>("online");
        QTest::addColumn<bool>("hasQuestion");
        QTest::addColumn<Phase>("phase");
        QTest::addColumn<int>("selected"); // -1: none
        // Four cases fit in one int because a missing player, a player without a result and a
        // player with a result lead to different lines.
        QTest::addColumn<int>("you");      // -1: no local player, 0: wrong, 1: right, 2: no result
        QTest::addColumn<Feedback>("line");
        // Without a question, only the online flag decides the line: a network match says it is
        // waiting, an offline one stays blank.
        QTest::newRow("online before the first question") << true << false << Phase::asking << -1 << 2 << Feedback::waiting;
        QTest::newRow("offline before the first question") << false << false << Phase::asking << -1 << 2 << Feedback::noLine;
        // The local player is marked wrong here, but the missing lock is considered first, so the
        // line is tooSlow and not missed.
        QTest::newRow("revealed unanswered") << false << true << Phase::revealed << -1 << 0 << Feedback::tooSlow;
        QTest::newRow("revealed right") << false << true << Phase::revealed << 1 << 1 << Feedback::rightAnswer;
        QTest::newRow("revealed wrong") << true << true << Phase::revealed << 1 << 0 << Feedback::missed;
        QTest::newRow("revealed without a result") << true << true << Phase::revealed << 1 << 2 << Feedback::missed;
        // With no local player there is no outcome to tell, so the line for a locked answer
        // remains even after the reveal.
        QTest::newRow("revealed without a local player") << false << true << Phase::revealed << 1 << -1 << Feedback::locked;
        QTest::newRow("locked while open") << true << true << Phase::asking << 0 << 2 << Feedback::locked;
        QTest::newRow("open, nothing locked") << false << true << Phase::asking << -1 << 2 << Feedback::noLine;
    }
    void feedbackLine()
    {
        QFETCH(bool, online);
        QFETCH(bool, hasQuestion);
        QFETCH(Phase, phase);
        QFETCH(int, selected);
        QFETCH(int, you);
        QFETCH(Feedback, line);
        std::optional<QuizPlayer> me;
        // Right and wrong players both get a gain of 500, so the row expecting missed shows that
        // the line follows wasCorrect and not the points. For 2, gain and wasCorrect are both left
        // empty.
        if (you >= 0)
            me = player(QStringLiteral("Toi"), 0, you == 2 ? std::nullopt : std::optional<qint64>(500),
                        you == 2 ? std::nullopt : std::optional<bool>(you == 1));
        const auto locked = selected < 0 ? std::nullopt : std::optional<int>(selected);
        QCOMPARE(feedback(online, hasQuestion, phase, locked, me), line);
    }

    void rightAnswerTexts_data()
    {
        QTest::addColumn<qint64>("gain");
        QTest::addColumn<int>("streak");
        QTest::addColumn<QString>("pill");
        QTest::addColumn<QString>("bonus");
        QTest::addColumn<QString>("flame");
        // 500 is the share for the answer itself, so nothing is left for speed and the bonus line
        // is empty. A streak of 1 gives no label either; labels start at ×2.
        QTest::newRow("500 has no speed bonus") << qint64(500) << 1 << "+500" << "" << "";
        // The speed part is what exceeds 500: 737 - 500 = 237.
        QTest::newRow("737 splits into answer and speed")
            << qint64(737) << 2 << "+737" << QString::fromUtf8("500 pour la réponse · 237 de rapidité")
            << QString::fromUtf8("×2");
        QTest::newRow("1000 at a streak of 5")
            << qint64(1000) << 5 << "+1000" << QString::fromUtf8("500 pour la réponse · 500 de rapidité")
            << QString::fromUtf8("×5");
    }
    void rightAnswerTexts()
    {
        QFETCH(qint64, gain);
        QFETCH(int, streak);
        QFETCH(QString, pill);
        QFETCH(QString, bonus);
        QFETCH(QString, flame);
        QCOMPARE(gainPill(gain), pill);
        QCOMPARE(bonusLine(gain), bonus);
        QCOMPARE(streakLabel(streak), flame);
    }

    // The index counts from 0 and the text from 1, capped at the total. Index 5 of 5 would read 6,
    // but stays at 5.
    void counter_data()
    {
        QTest::addColumn<qint64>("index");
        QTest::addColumn<qint64>("total");
        QTest::addColumn<QString>("text");
        QTest::newRow("first") << qint64(0) << qint64(8) << "Question 1 / 8";
        QTest::newRow("last of five") << qint64(4) << qint64(5) << "Question 5 / 5";
        QTest::newRow("past the last") << qint64(5) << qint64(5) << "Question 5 / 5";
        // The cap also holds for an empty match, where index 0 would give 1 and is brought down to
        // 0. The progress label below differs on this point.
        QTest::newRow("no question") << qint64(0) << qint64(0) << "Question 0 / 0";
    }
    void counter()
    {
        QFETCH(qint64, index);
        QFETCH(qint64, total);
        QFETCH(QString, text);
        QCOMPARE(QuizScreenRules::counter(index, total), text);
    }

    void progress_data()
    {
        QTest::addColumn<qint64>("current");
        QTest::addColumn<qint64>("total");
        QTest::addColumn<qint64>("segments");
        QTest::addColumn<QString>("label");
        // A total of 0 still gives one segment, and the label's number does not drop below 1,
        // hence 1 sur 0 where counter() gives 0 / 0.
        QTest::newRow("total 0 keeps one segment") << qint64(0) << qint64(0) << qint64(1) << "Question 1 sur 0";
        QTest::newRow("first of five") << qint64(0) << qint64(5) << qint64(5) << "Question 1 sur 5";
        // A current index past the end is brought back to the last question: 7 would read 8, and
        // becomes 5.
        QTest::newRow("current 7 of 5") << qint64(7) << qint64(5) << qint64(5) << "Question 5 sur 5";
    }
    void progress()
    {
        QFETCH(qint64, current);
        QFETCH(qint64, total);
        QFETCH(qint64, segments);
        QFETCH(QString, label);
        QCOMPARE(segmentCount(total), segments);
        QCOMPARE(progressLabel(current, total), label);
    }

    // The arguments are the results so far, the current index and the segment asked about. A
    // settled result decides the tone first, and only then does being current matter.
    void segmentTones()
    {
        // The empty third entry stands for a question without a result, so at index 2 the segment
        // can still be current.
        const QList<std::optional<bool>> results{true, false, std::nullopt};
        QCOMPARE(segmentTone(results, 2, 0), SegmentTone::settledRight);
        QCOMPARE(segmentTone(results, 2, 1), SegmentTone::settledWrong);
        QCOMPARE(segmentTone(results, 2, 2), SegmentTone::current);
        // Segment 3 lies beyond the three results, so the list may be shorter than the number of
        // segments and the rest read as pending.
        QCOMPARE(segmentTone(results, 2, 3), SegmentTone::pending);
        // A settled current question shows its result, without the glow.
        QCOMPARE(segmentTone(results, 1, 1), SegmentTone::settledWrong);
        // Past the last segment nothing glows.
        for (qint64 i = 0; i < 5; ++i)
            QVERIFY(segmentTone({}, 7, i) != SegmentTone::current);
    }

    // The shown second is the remaining time rounded up, and the warning covers 3.0 s and below
    // while the timer runs. The pulse needs the warning and an even count of whole half-seconds.
    void ring_data()
    {
        QTest::addColumn<double>("remaining");
        QTest::addColumn<double>("total");
        QTest::addColumn<bool>("running");
        QTest::addColumn<bool>("warning");
        QTest::addColumn<double>("fraction");
        QTest::addColumn<int>("shown");
        QTest::addColumn<bool>("pulse");
        QTest::newRow("3.0 s is a warning") << 3.0 << 12.0 << true << true << 0.25 << 3 << true;
        // Just above the limit, 3.01 s rounds up to 4 and gives no warning. It holds 6 whole
        // half-seconds, an even count, yet does not pulse because the warning is off.
        QTest::newRow("3.01 s is not") << 3.01 << 12.0 << true << false << 3.01 / 12 << 4 << false;
        // 2.01 s holds 4 whole half-seconds, so the pulse is on. In the next row 2.6 s holds 5, so
        // it is off although both show 3.
        QTest::newRow("2.01 s shows 3, even half-second") << 2.01 << 12.0 << true << true << 2.01 / 12 << 3 << true;
        QTest::newRow("2.6 s, odd half-second") << 2.6 << 12.0 << true << true << 2.6 / 12 << 3 << false;
        // A stopped timer does not warn, even though 0 s is below the limit.
        QTest::newRow("revealed at 0 s") << 0.0 << 12.0 << false << false << 0.0 << 0 << false;
        // A total of 0 must give a fraction of 0 and not a division by zero; the number shown does
        // not depend on the total.
        QTest::newRow("total 0") << 5.0 << 0.0 << true << false << 0.0 << 5 << false;
        // 20 / 12 is over a full circle, so the fraction is held at 1.0 while the number still
        // shows 20.
        QTest::newRow("more than the total") << 20.0 << 12.0 << true << false << 1.0 << 20 << false;
    }
    void ring()
    {
        QFETCH(double, remaining);
        QFETCH(double, total);
        QFETCH(bool, running);
        QFETCH(bool, warning);
        QFETCH(double, fraction);
        QFETCH(int, shown);
        QFETCH(bool, pulse);
        QCOMPARE(ringWarning(remaining, running), warning);
        // QCOMPARE on doubles allows a small relative error, enough for quotients such as 2.6 /
        // 12. Relative to 0 there is no slack, so the rows expecting 0.0 need exactly that.
        QCOMPARE(ringFraction(remaining, total), fraction);
        QCOMPARE(shownSecond(remaining), shown);
        QCOMPARE(ringPulse(remaining, running), pulse);
        QCOMPARE(ringLabel(remaining), QStringLiteral("Il reste %1 secondes").arg(shown));
    }

    // The crown needs a single best score. A tie at the top leaves it off, while a tie lower down,
    // as in 4, 4, 9, does not matter.
    void leader_data()
    {
        QTest::addColumn<QList<qint64>>("scores");
        QTest::addColumn<qsizetype>("seat"); // -1: no crown
        QTest::newRow("no players") << QList<qint64>{} << qsizetype(-1);
        QTest::newRow("all at 0") << QList<qint64>{0, 0, 0} << qsizetype(-1);
        QTest::newRow("lone player with points") << QList<qint64>{5} << qsizetype(0);
        QTest::newRow("tied at the top") << QList<qint64>{3, 5, 5} << qsizetype(-1);
        QTest::newRow("single best") << QList<qint64>{3, 5, 2} << qsizetype(1);
        QTest::newRow("tied below the best") << QList<qint64>{4, 4, 9} << qsizetype(2);
    }
    void leader()
    {
        QFETCH(QList<qint64>, scores);
        QFETCH(qsizetype, seat);
        const auto crowned = QuizScreenRules::leader(scored(scores));
        // An empty optional becomes -1, the table's mark for no crown.
        QCOMPARE(crowned.value_or(-1), seat);
    }

    // Both functions answer with seat indexes and not ids, which keeps two players called Max
    // apart: 900 and 400 crown seat 0, and the reversed scores rank seat 1 first.
    void duplicateNamesAreTwoSeats()
    {
        const QList<QuizPlayer> players{player(QStringLiteral("Max"), 900), player(QStringLiteral("Max"), 400)};
        QCOMPARE(QuizScreenRules::leader(players), std::optional<qsizetype>(0));
        QCOMPARE(ranking({player(QStringLiteral("Max"), 400), player(QStringLiteral("Max"), 900)}),
                 (QList<qsizetype>{1, 0}));
    }

    void seatRingsAndGains_data()
    {
        QTest::addColumn<Phase>("phase");
        QTest::addColumn<QString>("id");
        QTest::addColumn<int>("result"); // -1: none, 0: wrong, 1: right
        QTest::addColumn<int>("gain");   // -1: none
        QTest::addColumn<RingTone>("ring");
        QTest::addColumn<QString>("label");
        // This row and the next differ only in the id, so here the id alone earns the ring of the
        // local player.
        QTest::newRow("asking, the local player") << Phase::asking << "Toi" << -1 << -1 << RingTone::self << "";
        QTest::newRow("asking, a bot") << Phase::asking << "Max" << -1 << -1 << RingTone::clear << "";
        QTest::newRow("revealed right") << Phase::revealed << "Max" << 1 << 865 << RingTone::ringRight << "+865";
        // A gain of 0 shows as 0 without a plus sign, while a missing gain shows nothing.
        QTest::newRow("revealed wrong, gain 0") << Phase::revealed << "Toi" << 0 << 0 << RingTone::ringWrong << "0";
        // Revealed without a result, the ring falls back to what it was during the question.
        QTest::newRow("revealed without a result") << Phase::revealed << "Toi" << -1 << -1 << RingTone::self << "";
        // Ring and label belong to the revealed phase alone: once finished, the seat drops both
        // even though its result and gain are still set.
        QTest::newRow("finished hides gains") << Phase::finished << "Max" << 1 << 700 << RingTone::clear << "";
    }
    void seatRingsAndGains()
    {
        QFETCH(Phase, phase);
        QFETCH(QString, id);
        QFETCH(int, result);
        QFETCH(int, gain);
        QFETCH(RingTone, ring);
        QFETCH(QString, label);
        const auto p = player(id, 0, gain < 0 ? std::nullopt : std::optional<qint64>(gain),
                              result < 0 ? std::nullopt : std::optional<bool>(result == 1));
        QCOMPARE(ringTone(phase, p), ring);
        QCOMPARE(gainLabel(phase, p), label);
    }

    void rankingIsStable()
    {
        // Equal scores keep their seat order: both 30s come first as seats 1 and 3, then both 10s
        // as seats 0 and 2. The extra parentheses keep the commas in the braces from splitting the
        // macro's arguments.
        QCOMPARE(ranking(scored({10, 30, 10, 30})), (QList<qsizetype>{1, 3, 0, 2}));
        QCOMPARE(ranking({}), QList<qsizetype>{});
    }

    void resultTitles_data()
    {
        QTest::addColumn<int>("rank");
        QTest::addColumn<bool>("hasYou");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("victory");
        QTest::newRow("first") << 1 << true << "Victoire !" << true;
        QTest::newRow("second") << 2 << true << "2e place" << false;
        QTest::newRow("third") << 3 << true << "3e place" << false;
        QTest::newRow("fourth") << 4 << true << QString::fromUtf8("Bien joué") << false;
        // Rank 1 counts as a victory only with a local player; without one the neutral title is
        // used.
        QTest::newRow("no local player") << 1 << false << QString::fromUtf8("Bien joué") << false;
    }
    void resultTitles()
    {
        QFETCH(int, rank);
        QFETCH(bool, hasYou);
        QFETCH(QString, title);
        QFETCH(bool, victory);
        QCOMPARE(resultTitle(rank, hasYou), title);
        QCOMPARE(resultIsVictory(rank, hasYou), victory);
        QCOMPARE(resultSummary(3, 5), QString::fromUtf8("3 / 5 bonnes réponses"));
    }

    // Only the pairing of online and room hides the rematch; offline, a room offers it like a
    // quick match.
    void rematchOffer_data()
    {
        QTest::addColumn<bool>("online");
        QTest::addColumn<MatchConfig::Kind>("kind");
        QTest::addColumn<bool>("shown");
        QTest::newRow("offline room") << false << MatchConfig::Kind::room << true;
        QTest::newRow("offline quick") << false << MatchConfig::Kind::quick << true;
        QTest::newRow("online room") << true << MatchConfig::Kind::room << false;
        QTest::newRow("online quick") << true << MatchConfig::Kind::quick << true;
        QTest::newRow("online daily") << true << MatchConfig::Kind::daily << true;
    }
    void rematchOffer()
    {
        QFETCH(bool, online);
        QFETCH(MatchConfig::Kind, kind);
        QFETCH(bool, shown);
        QCOMPARE(showsRematch(online, kind), shown);
    }
};

// The static object is constructed before main runs, so the suite is announced without being named
// in a central list here.
static RegisterQuizSuite<TestQuizScreenRules> registered;

#include "tst_quizscreenrules.moc"
