/*
 * Plays whole offline matches in which seat 0 makes random moves, and checks the engine's state
 * after each step. playMatch advances the clock, lets at most one branch of local actions run,
 * keeps its own tally of the points given and passes the table to brokenInvariant. It stops when
 * the match ends, a rule breaks or the step limit is reached. Both tests use fixed seeds, so a
 * seed named in a failure gives the same series of random choices again.
 */
#include "UnoTestSuite.h"
#include "UnoTestTable.h"

#include <QSet>

using namespace velmorra;

namespace {

// Checks what must hold after every step of an offline match; returns the
// first broken invariant, or an empty text.
QString brokenInvariant(const UnoEngine &e)
{
    // The set drops repeated ids while total counts the cards, so the two differ as soon as one id
    // turns up twice.
    QSet<QString> ids;
    int total = 0;
    auto take = [&](const QList<UnoCard> &cards) {
        for (const auto &c : cards) {
            ids.insert(c.id);
            ++total;
        }
    };
    for (const auto &seat : e.seats())
        take(seat.hand);
    take(e.drawPile());
    take(e.discard());
    // The places are looked up only after a mismatch. A card held by seat 0 and also lying in the
    // discard is reported as "hand 0+discard".
    if (ids.size() != total) {
        QStringList places;
        QHash<QString, QStringList> where;
        for (int i = 0; i < e.seats().size(); ++i)
            for (const auto &c : e.seats().at(i).hand)
                where[c.id] << QStringLiteral("hand %1").arg(i);
        for (const auto &c : e.drawPile())
            where[c.id] << QStringLiteral("pile");
        for (const auto &c : e.discard())
            where[c.id] << QStringLiteral("discard");
        for (auto it = where.begin(); it != where.end(); ++it)
            if (it.value().size() > 1)
                places << it.value().join(QLatin1Char('+'));
        return QStringLiteral("a card is in two places: ") + places.join(QStringLiteral(", "));
    }
    // While dealing, the starter card is held apart until it is turned up.
    if (total != 108 && !(e.phase() == UnoEngine::dealing && total == 107))
        return QStringLiteral("%1 cards on the table").arg(total);
    if (e.current() < 0 || e.current() >= e.seats().size())
        return QStringLiteral("no current seat");
    for (const auto &seat : e.seats()) {
        for (const auto &c : seat.hand) {
            if (c.face.isWild() && c.color)
                return QStringLiteral("a wild card kept its colour");
        }
    }
    // The phase is tested first because roundWinner() is dereferenced here, which needs a winner
    // to be there.
    if (e.phase() == UnoEngine::roundOver && !e.seats().at(*e.roundWinner()).hand.isEmpty())
        return QStringLiteral("the round winner still holds cards");
    return {};
}

struct MatchRun {
    int steps = 0;
    bool ended = false;
    QString broken;
};

// One whole match: the local player makes random legal moves at random
// moments, the bots play, the turn clock runs out now and then.
MatchRun playMatch(quint32 seed, const QStringList &names, int rounds)
{
    UnoTestTable t(names, std::nullopt, seed, rounds, 4);
    // The local moves have their own generator, seeded from the match seed: seed 1 gives 7932.
    QRandomGenerator moves(seed * 7919u + 13u);
    MatchRun run;
    int pointsGiven = 0;
    auto previous = t.e().phase();
    t.e().start();
    auto &e = t.e();
    // Adds the points only on the change into roundOver, so staying in that phase does not count
    // them twice. It runs after the clock advance and again after the move, since either can end a
    // round.
    const auto observe = [&] {
        if (e.phase() == UnoEngine::roundOver && previous != UnoEngine::roundOver)
            pointsGiven += e.roundPoints();
        previous = e.phase();
    };
    for (; run.steps < 40000 && run.broken.isEmpty(); ++run.steps) {
        t.clock.advance(50 + moves.bounded(400));
        observe();
        // One roll serves the whole chain below. On my turn a roll of 0.98 skips the move branch
        // and can still reach the catch, the call or the blind play of the first card.
        const double roll = moves.generateDouble();
        if (e.phase() == UnoEngine::choosingColor && roll < 0.7) {
            e.chooseColor(int(moves.bounded(4)));
        } else if (e.phase() == UnoEngine::playing && e.isMyTurn() && roll < 0.8) {
            QList<UnoCard> playable;
            for (const auto &c : e.seats().at(0).hand) {
                if (e.canPlayNow(c))
                    playable.append(c);
            }
            if (e.canCall() && moves.bounded(2) == 0)
                e.callLast();
            // With a playable card in hand, one time in five it is not played, and the turn goes
            // to keeping or drawing instead.
            if (!playable.isEmpty() && moves.bounded(5) != 0)
                e.playMine(playable.at(int(moves.bounded(int(playable.size())))));
            else if (e.drawnCard())
                e.keepDrawn();
            else
                e.drawForMe();
        } else if (e.catchable() && roll > 0.9) {
            e.catchForgetter();
        } else if (e.callWindow() && roll > 0.5) {
            e.callLast();
        } else if (e.phase() == UnoEngine::roundOver && roll < 0.5) {
            e.continueAfterRound();
        } else if (roll > 0.97 && !e.seats().at(0).hand.isEmpty()) {
            e.playMine(e.seats().at(0).hand.first()); // often refused: must change nothing
        }

        observe();
        run.broken = brokenInvariant(e);
        int scores = 0;
        for (const auto &seat : e.seats())
            scores += seat.score;
        // An earlier message is kept: the score mismatch is written only when the table itself was
        // in order.
        if (run.broken.isEmpty() && scores != pointsGiven)
            run.broken = QStringLiteral("scores %1, points given %2").arg(scores).arg(pointsGiven);
        if (e.phase() == UnoEngine::matchOver) {
            run.ended = true;
            int won = 0;
            for (const auto &seat : e.seats())
                won += seat.roundsWon;
            if (won != rounds)
                run.broken = QStringLiteral("%1 rounds won of %2").arg(won).arg(rounds);
            break;
        }
    }
    return run;
}

} // namespace

class UnoRandomPlayTests : public QObject {
    Q_OBJECT
private slots:
    void wholeMatchAgainstBots()
    {
        const auto run = playMatch(42, {"Ana", "Toi", "Bob", "Cleo"}, 3);
        QVERIFY2(run.broken.isEmpty(), qPrintable(run.broken));
        QVERIFY(run.ended);
    }

    void randomMatchesKeepTheirInvariants()
    {
        const QList<QStringList> tables{{"Toi", "Ana"}, {"Ana", "Toi", "Bob"}, {"Toi", "Ana", "Bob", "Cleo"}};
        for (quint32 seed = 1; seed <= 60; ++seed) {
            // The remainder picks the table: seed 1 plays with three seats, seed 2 with four, seed
            // 3 with two.
            const auto &names = tables.at(seed % tables.size());
            const auto run = playMatch(seed, names, 2);
            QVERIFY2(run.broken.isEmpty(), qPrintable(QStringLiteral("seed %1: %2").arg(seed).arg(run.broken)));
            QVERIFY2(run.ended, qPrintable(QStringLiteral("seed %1 never ended").arg(seed)));
        }
    }
};

UNO_TEST_SUITE(UnoRandomPlayTests)
#include "tst_randomplay.moc"
