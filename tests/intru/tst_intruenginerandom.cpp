/*
 * Feeds the engine long runs of generated input and checks, after each step, rules that must hold
 * whatever came before. A step is a state frame, a reaction, a set of player moves or a jump of
 * the clock. The generator is seeded with the loop's number, so a run repeats exactly as long as
 * the order of the draws stays the same; adding or removing a draw changes all that follow it.
 */
#include "TestRegistry.h"

#include "EngineFixture.h"

#include <QRandomGenerator>
#include <QtTest>

using namespace velmorra;

namespace {

// A seat number that is sometimes no seat at all.
int anySeat(QRandomGenerator &r, int seats)
{
    // The upper bound is exclusive: for 4 seats the result runs from -2 to 6, of which 0 to 3 are
    // real seats.
    return int(r.bounded(-2, seats + 3));
}

QJsonArray someSeats(QRandomGenerator &r, int count)
{
    QJsonArray out;
    for (int i = 0; i < count; ++i) {
        // About one seat in four is dead, and scores are 0 to 400 in hundreds, so ties are common.
        QJsonObject seat = EngineFixture::seat(QStringLiteral("u%1").arg(i + 1), r.bounded(4) != 0, int(r.bounded(5)) * 100);
        seat.insert("voted", r.bounded(2) == 1);
        // "Civil" with a capital is on purpose a name the engine does not know.
        if (r.bounded(3) == 0)
            seat.insert("role", QStringList{"civil", "intrus", "fantome", "Civil"}[r.bounded(4)]);
        out.append(seat);
    }
    return out;
}

QJsonObject randomState(QRandomGenerator &r, int seq, int seats)
{
    static const QStringList phases{"waiting", "dealing", "clues", "vote", "reveal", "guess", "roundOver", "matchOver", "x"};
    static const QStringList events{"deal", "turn", "clue", "pass", "vote", "revote", "eliminate", "spared", "guess", "roundOver", "?"};
    QJsonObject s{{"kind", "state"}, {"seq", seq}};
    // Gives a key one of three fates: present, null or absent. The value is built before the
    // choice is made, so its draws are used up even when the key is left out.
    const auto maybe = [&](const QString &key, const QJsonValue &value) {
        switch (r.bounded(3)) {
        case 0: s.insert(key, value); break;
        case 1: s.insert(key, QJsonValue::Null); break;
        default: break;
        }
    };
    maybe("phase", phases[r.bounded(int(phases.size()))]);
    maybe("round", int(r.bounded(1, 4)));
    maybe("me", anySeat(r, seats));
    maybe("seats", someSeats(r, seats));
    maybe("speaker", anySeat(r, seats));
    maybe("word", "Chat");
    maybe("role", "fantome");
    // The first draw lies between -2 and 0 and the second between 0 and 20, so the time left is
    // now and then zero or negative, the case in which no deadline may remain.
    maybe("left", r.bounded(-2.0) + r.bounded(20.0));
    maybe("candidates", QJsonArray{anySeat(r, seats), anySeat(r, seats)});
    maybe("votes", QJsonArray{QJsonObject{{"from", anySeat(r, seats)}, {"to", anySeat(r, seats)}}});
    maybe("clues", QJsonArray{QJsonObject{{"seat", anySeat(r, seats)}, {"text", "indice"}, {"cycle", 1}, {"pass", r.bounded(2) == 1}}});
    maybe("eliminated", QJsonObject{{"seat", anySeat(r, seats)}, {"role", "intrus"}, {"votes", 2}});
    maybe("guess", QJsonObject{{"seat", anySeat(r, seats)}});
    maybe("result", QJsonObject{{"winner", QStringList{"civils", "intrus", "fantome", "none"}[r.bounded(4)]},
                                {"by", "vote"}, {"civil", "Chat"}, {"theme", "animaux"}});
    // "u9" never has a seat here, and "u1" or "u2" may be missing when the table is small.
    maybe("ranking", QJsonArray{"u2", "u9", "u1"});
    QJsonArray list;
    for (int i = 0, n = int(r.bounded(4)); i < n; ++i) {
        QJsonObject e{{"type", events[r.bounded(int(events.size()))]}};
        if (r.bounded(2))
            e.insert("seat", anySeat(r, seats));
        if (r.bounded(2))
            e.insert("right", r.bounded(2) == 1);
        list.append(e);
    }
    maybe("events", list);
    return s;
}

} // namespace

// Random frames from fixed seeds, in and out of order, with seats that are
// sometimes no seat: the engine must take them without breaking its rules.
class IntruEngineRandomFrames : public QObject {
    Q_OBJECT
private slots:
    void randomFrames()
    {
        for (quint32 seed = 1; seed <= 60; ++seed) {
            QRandomGenerator r(seed);
            EngineFixture f;
            auto &e = *f.engine;
            // The test's own copy of the highest seq applied, needed to predict which frames the
            // engine must ignore.
            int lastSeq = 0;
            for (int step = 0; step < 200; ++step) {
                const int seats = int(r.bounded(1, 7));
                const int roll = int(r.bounded(10));
                if (roll < 6) {
                    // From two below the last seq to two above it. After 10, the frames 8 and 9
                    // must be ignored and 10, 11 and 12 applied.
                    const int seq = lastSeq + int(r.bounded(-2, 3));
                    const QJsonObject state = randomState(r, seq, seats);
                    const auto roundBefore = e.round();
                    e.apply(EngineFixture::frame(state));
                    const bool applied = seq >= lastSeq;
                    if (applied)
                        lastSeq = seq;
                    // Checked only if the frame holds a number: a null or absent round gives
                    // nothing to compare with.
                    if (state.value("round").isDouble())
                        QCOMPARE(e.round(), applied ? state.value("round").toInt() : roundBefore);
                    if (applied) {
                        // An absent or null "left" reads as 0, so an applied frame without it must
                        // remove the deadline.
                        const double left = state.value("left").toDouble(0);
                        QCOMPARE(e.endsAt().has_value(), left > 0);
                    }
                } else if (roll < 8) {
                    // Only twenty ids are in play, so repeats are frequent and test the rule that
                    // no two shown reactions share one.
                    QJsonObject reaction{{"kind", "reaction"}, {"id", QString::number(r.bounded(20))},
                                         {"from", anySeat(r, int(e.seats().size()))},
                                         {"reaction", r.bounded(2) ? "slap" : "sus"}};
                    if (r.bounded(2))
                        reaction.insert("to", anySeat(r, int(e.seats().size())));
                    e.apply(EngineFixture::frame(reaction));
                } else if (roll == 8) {
                    // Called in whatever phase the engine is in; the engine itself has to refuse
                    // moves that do not fit.
                    e.vote(anySeat(r, int(e.seats().size())));
                    e.submitClue(QStringLiteral("souris"));
                    e.submitGuess(QStringLiteral("chien"));
                } else {
                    f.clock.advance(r.bounded(3000));
                }

                // Rules that hold whatever arrived.
                QVERIFY(e.countdown() >= 1.0);
                if (e.pendingVote())
                    QCOMPARE(e.phase(), IntruEngine::Phase::vote);
                QSet<QString> ids;
                for (const auto &reaction : e.reactions()) {
                    QVERIFY(!ids.contains(reaction.id));
                    ids.insert(reaction.id);
                }
                const auto standings = e.standings();
                QVERIFY(standings.size() <= e.seats().size());
                // The rank is at least 1 even if the standings are empty, hence the qMax.
                QVERIFY(e.myRank() >= 1 && e.myRank() <= qMax<qsizetype>(1, standings.size()));
                QCOMPARE(e.mySeat().has_value(), e.me() >= 0 && e.me() < e.seats().size());
                // Goes two seats past both ends. The rule is checked one way only: a seat that can
                // be voted for must be real, alive and not one's own.
                for (int s = -2; s < int(e.seats().size()) + 2; ++s) {
                    if (e.canVote(s))
                        QVERIFY(s >= 0 && s < e.seats().size() && e.seats()[s].alive && s != e.me());
                }
                QVERIFY(e.votedCount() <= e.seats().size() && e.aliveCount() <= e.seats().size());
            }
            // Three seconds outlast every reaction and notice, so nothing may be left on screen.
            f.clock.advance(3000);
            QVERIFY(e.reactions().isEmpty());
            QCOMPARE(e.notice(), std::nullopt);
        }
    }
};

INTRU_REGISTER_TEST(IntruEngineRandomFrames)
#include "tst_intruenginerandom.moc"
