/*
 * Plays seeded matches to the end with people who act at random, and judges the referee by what it
 * sends, not by its inner state. The loop in randomMatches makes one call or clock step at a time,
 * then hands the new frames in rig.sent to checkFrame. That function holds a frame against the
 * rules of secrecy, turn and voting, and against the Seen record of its viewer. A Seen lasts for
 * the whole match, so frames must be checked in the order they were sent.
 */
#include "IntruRefereeRig.h"
#include "intru/IntruText.h"
#include "intru/IntruWords.h"

#include <QTest>

using namespace velmorra;
using namespace velmorra::server;
using namespace velmorra::server::testing;

namespace {

// What a recipient has seen so far, to check each new frame against.
struct Seen {
    qint64 seq = -1;
    int round = 0;
    std::optional<QString> word; // its own, this round
};

// Returns the faults found, an empty list when the frame holds. A frame of another kind than
// "state" is decoded and then left alone, so it does not touch seen.
QStringList checkFrame(const QJsonObject &frame, int viewer, const QStringList &rules, Seen &seen)
{
    QStringList faults;
    const auto fail = [&](const QString &what) { faults.append(what); };
    const auto wire = decoded(frame);
    if (!wire)
        return {QStringLiteral("the client would drop it")};
    if (frame.value("kind").toString() != QLatin1String("state"))
        return {};
    // These fields are dereferenced below, so a frame lacking one ends here instead of adding to
    // the list.
    if (!wire->seq || !wire->me || !wire->round || !wire->seats)
        return {QStringLiteral("a state frame without seq, me, round or seats")};
    if (*wire->seq < seen.seq)
        fail(QStringLiteral("seq went back"));
    seen.seq = *wire->seq;
    const QString phase = wire->phase.value_or(QString());
    // A missing phase reads as empty text and so counts as not over, which keeps the secrecy
    // checks strict.
    const bool over = phase == QLatin1String("roundOver") || phase == QLatin1String("matchOver");
    if (*wire->me != viewer)
        fail(QStringLiteral("another seat's frame"));

    // Secrets: the own word stays the same within a round; a role only when
    // told; other seats' roles once eliminated or at the end, words at the end.
    if (*wire->round != seen.round || phase == QLatin1String("dealing")) {
        // Seen.round starts at 0, so the first frame of round 1 stores its word here, and later
        // frames of the round are compared with it. A "dealing" frame stores it again even when
        // the round number is unchanged.
        seen.round = int(*wire->round);
        seen.word = wire->word;
    } else if (wire->word != seen.word) {
        fail(QStringLiteral("the own word changed within a round"));
    }
    if (wire->role && *wire->role != QLatin1String("fantome") && !rules.contains("aware"))
        fail(QStringLiteral("a role told without \"aware\""));
    if (wire->role == QStringLiteral("fantome") && wire->word)
        fail(QStringLiteral("a Fantôme with a word"));
    const auto &seats = *wire->seats;
    for (int i = 0; i < seats.size(); ++i) {
        if (seats[i].word && !over)
            fail(QStringLiteral("seat %1's word before the end").arg(i));
        if (seats[i].role && seats[i].alive && !over)
            fail(QStringLiteral("seat %1's role before its reveal").arg(i));
    }
    if (phase == QLatin1String("vote") && rules.contains("blind")) {
        for (const auto &vote : wire->votes.value_or(QList<IntruWire::Vote>())) {
            if (vote.from != viewer)
                fail(QStringLiteral("a blind vote shown"));
        }
    }
    // One speaker, in the order, alive, during the clues only.
    if ((phase == QLatin1String("clues")) != wire->speaker.has_value())
        fail(QStringLiteral("a speaker outside the clues"));
    if (wire->speaker) {
        const auto order = wire->order.value_or(QList<qint64>());
        if (!order.contains(*wire->speaker) || !seats.at(*wire->speaker).alive)
            fail(QStringLiteral("a speaker out of the order"));
    }
    // The viewer's own clues passed the checks against its word and the
    // clues said before each.
    QStringList said;
    for (const auto &clue : wire->clues.value_or(QList<IntruWire::Clue>())) {
        if (clue.pass)
            continue;
        // Other seats' clues are not judged, since their words are unknown here, but they still
        // join said.
        if (clue.seat == viewer && IntruText::clueProblem(clue.text, seen.word, said))
            fail(QStringLiteral("a clue that breaks the rules: %1").arg(clue.text));
        said.append(clue.text);
    }
    for (const auto &vote : wire->votes.value_or(QList<IntruWire::Vote>())) {
        if (vote.from == vote.to || vote.to < 0 || vote.to >= seats.size())
            fail(QStringLiteral("a vote that cannot be"));
    }
    // Scores are the sum of the round gains.
    if (phase == QLatin1String("roundOver")) {
        for (const auto &seat : seats) {
            if (seat.gain < 0 || seat.score < seat.gain)
                fail(QStringLiteral("a score below its gain"));
        }
    }
    return faults;
}

} // namespace

class IntruRefereeRandomTests : public QObject {
    Q_OBJECT
private slots:
    void randomMatches_data()
    {
        QTest::addColumn<quint32>("seed");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QStringList>("rules");
        QTest::addColumn<int>("humans");
        QTest::addColumn<int>("bots");
        QTest::newRow("classic, 4 people") << 1u << "classic" << QStringList{} << 4 << 0;
        QTest::newRow("fantome, aware and lastword") << 2u << "fantome" << QStringList{"aware", "lastword"} << 3 << 3;
        QTest::newRow("imposteur, blind") << 3u << "imposteur" << QStringList{"blind"} << 2 << 2;
        QTest::newRow("chaos, 8 seats") << 4u << "chaos" << QStringList{"lastword"} << 5 << 3;
        QTest::newRow("chaos, every rule") << 5u << "chaos" << QStringList{"aware", "lastword", "blind"} << 6 << 0;
        QTest::newRow("fantome, 3 seats") << 6u << "fantome" << QStringList{} << 1 << 2;
        QTest::newRow("classic, 10 seats") << 7u << "classic" << QStringList{"blind"} << 3 << 7;
        QTest::newRow("imposteur, 7 people") << 8u << "imposteur" << QStringList{"lastword"} << 7 << 0;
    }

    // Whole matches of people acting at random (sometimes out of turn or
    // out of place) and bots, every frame checked as it goes out.
    void randomMatches()
    {
        QFETCH(quint32, seed);
        QFETCH(QString, mode);
        QFETCH(QStringList, rules);
        QFETCH(int, humans);
        QFETCH(int, bots);
        auto seats = testing::humans(humans);
        for (int i = 0; i < bots; ++i)
            seats.append({QStringLiteral("bot-%1").arg(i), QStringLiteral("Bot %1").arg(i), true});
        const int n = humans + bots;
        IntruRig rig(seats, settings(mode, rules, 2), seed, IntruWords::pairs());
        // A generator apart from the rig's: seed 2 gives 62 here, so the players' moves do not
        // repeat the draws made from the rig's seed.
        QRandomGenerator chance(seed * 31);
        QList<Seen> seen(n);
        qsizetype checked = 0;
        const auto check = [&] {
            // checked outlives the call, so a frame that passed is not examined again on the next
            // step.
            for (; checked < rig.sent.size(); ++checked) {
                const auto &[userId, frame] = rig.sent.at(checked);
                if (frame.value("kind").toString() == QLatin1String("notice")) {
                    QVERIFY(decoded(frame).has_value());
                    continue;
                }
                const int viewer = userId.toInt() - 1;
                // User ids count from 1, so "1" is seat 0. A bot's id such as "bot-0" converts to
                // 0 and gives -1, so a frame sent to a bot fails here.
                QVERIFY2(viewer >= 0 && viewer < humans, qPrintable(userId));
                const auto faults = checkFrame(frame, viewer, rules, seen[viewer]);
                QVERIFY2(faults.isEmpty(), qPrintable(faults.join(", ")));
            }
        };
        const QStringList words{"Soleil", "Rapide", "Piscine", "Maison", "un deux trois quatre", "", "Chat"};
        rig.referee.start();
        for (int step = 0; step < 20000 && !rig.referee.isFinished(); ++step) {
            const QString who = user(int(chance.bounded(humans + 1))); // the last one sits nowhere
            const QString text = words.at(chance.bounded(int(words.size())));
            switch (chance.bounded(8)) {
            case 0: rig.referee.clue(who, text); break;
            // Draws from -1 to n: with 4 seats, the targets -1 and 4 lie outside the table.
            case 1: rig.referee.vote(who, qint64(chance.bounded(n + 2)) - 1); break;
            case 2: rig.referee.guess(who, text); break;
            case 3: rig.referee.react(who, QStringLiteral("sus"), qint64(chance.bounded(n + 2)) - 1); break;
            case 4: rig.referee.sync(who); break;
            case 5:
                // One step in 320 on average is a departure (1/8 of 1/40), so a table does not
                // empty at once.
                if (chance.bounded(40) == 0)
                    rig.referee.leave(who);
                break;
            // Rolls 6 and 7 both land here, so about a quarter of the steps move time, by up to
            // 7999 ms. Without them the clock would stand still.
            default: rig.clock.advance(chance.bounded(8000)); break;
            }
            check();
            // QVERIFY inside check returns from the lambda alone, so the test itself has to stop
            // here.
            if (QTest::currentTestFailed())
                return;
        }
        QVERIFY(rig.referee.isFinished());
        QCOMPARE(rig.credited.size(), 1);
        const auto standings = rig.credited.first();
        QCOMPARE(standings.size(), n);
        // Equal scores still get different ranks: the place in the list decides, so index 1 has
        // rank 2.
        for (int i = 1; i < n; ++i) {
            QVERIFY(standings[i - 1].score >= standings[i].score);
            QCOMPARE(standings[i].rank, i + 1);
        }
        // One more minute brings out what a leftover timer would send or credit; late frames must
        // pass the same checks.
        rig.clock.advance(60000);
        check();
        QCOMPARE(rig.credited.size(), 1);
    }
};

QTEST_GUILESS_MAIN(IntruRefereeRandomTests)
#include "tst_intrurefereerandom.moc"
