/*
 * Plays 300 whole parties, one per seed, and checks the game after each move. Each pass of the
 * loop takes a snapshot, tries an operation that belongs to another step, compares snapshots, then
 * makes the move the current step asks for and tests the invariants. Choices are drawn from the
 * fixture's generator, so the seed in a failure message tells which party to replay.
 */
#include "TestRegistry.h"

#include "PartyFixture.h"

#include <QtTest>

using namespace velmorra;
using Kind = IntruPartyStep::Kind;

namespace {

// The defaulted comparison covers just the members listed here. Game state left out of this struct
// and of snapshot() can change on a stray operation without failing the test.
struct Snapshot {
    QList<IntruPartyPlayer> players;
    IntruPartyStep step;
    int round, cycle, turn;
    QList<int> order;
    bool operator==(const Snapshot &) const = default;
};

Snapshot snapshot(const IntruPartyGame &game)
{
    // The values follow the member order. Round, cycle and turn are all int, so swapping two of
    // them would still compile.
    return {game.players(), game.step(), game.round(), game.cycle(), game.turn(), game.order()};
}

// Calls one operation that belongs to a step other than the current one;
// the party must not move.
void strayOperation(IntruPartyGame &game, QRandomGenerator &random)
{
    // The upper bound is excluded, so with 3 players the seat runs from -1 to 3: the valid seats
    // plus one bad index at each end.
    const int seat = int(random.bounded(-1, int(game.players().size()) + 1));
    const Kind kind = game.step().kind;
    // If the draw hits the operation of the current step, the guard skips the call and the
    // caller's comparison holds trivially.
    switch (random.bounded(11)) {
    case 0: if (kind != Kind::pass) game.show(seat); break;
    case 1: if (kind != Kind::look) game.looked(seat); break;
    case 2: if (kind != Kind::clues) game.clueGiven(seat); break;
    case 3: if (kind != Kind::debate) game.startVote(); break;
    case 4: if (kind != Kind::vote) game.eliminate(seat); break;
    case 5: if (kind != Kind::vote) game.spare(); break;
    case 6: if (kind != Kind::eliminated) game.afterElimination(seat); break;
    case 7: if (kind != Kind::guessPass) game.openGuess(seat); break;
    case 8: if (kind != Kind::guess) game.submitGuess(seat, game.civilWord()); break;
    case 9: if (kind != Kind::spared) game.nextCycle(); break;
    default: if (kind != Kind::roundOver) game.nextRound(); break;
    }
}

} // namespace

class IntruPartyRandomPlay : public QObject {
    Q_OBJECT
private slots:
    void randomParties()
    {
        const QStringList modes{"classic", "fantome", "imposteur", "chaos"};
        for (quint32 seed = 1; seed <= 300; ++seed) {
            PartyFixture f(seed);
            QRandomGenerator &random = f.random;
            IntruPartySettings settings;
            // Seed 4 gives classic with 5 rounds, seed 5 gives fantome with 1. Since 4 and 5 share
            // no factor, 300 seeds reach all 20 pairs of mode and round count.
            settings.mode = modes[seed % 4];
            settings.rounds = 1 + int(seed % 5);
            settings.debate = int(random.bounded(3)) * 60;
            if (random.bounded(2))
                settings.rules.append("lastword");
            const int n = 3 + int(random.bounded(10));
            const auto game = f.make(n, settings);
            const QString where = QStringLiteral("seed %1").arg(seed);
            QVERIFY2(game, qPrintable(where));

            QList<int> expectedScores(n, 0);
            int steps = 0;
            while (game->step().kind != Kind::final) {
                // Turns a party that loops forever into a failure that names its seed, instead of
                // a hung run.
                QVERIFY2(++steps < 20000, qPrintable(where + " never ends"));

                const Snapshot before = snapshot(*game);
                strayOperation(*game, random);
                QVERIFY2(snapshot(*game) == before, qPrintable(where + " moved on a stray operation"));

                // A copy, because the operations below move the game on to another step.
                const IntruPartyStep step = game->step();
                switch (step.kind) {
                case Kind::pass: game->show(step.player); break;
                case Kind::look: game->looked(step.player); break;
                case Kind::clues: game->clueGiven(game->speakerIndex()); break;
                case Kind::debate:
                    f.clock.advance(random.bounded(120'000));
                    game->startVote();
                    break;
                case Kind::vote: {
                    const auto alive = game->alive();
                    // One vote in five spares everyone. The others pick from the living players,
                    // whose id need not equal their index in that filtered list.
                    if (random.bounded(5) == 0) {
                        game->spare();
                    } else {
                        game->eliminate(alive[random.bounded(int(alive.size()))].id);
                    }
                    break;
                }
                case Kind::eliminated: game->afterElimination(step.player); break;
                case Kind::spared: game->nextCycle(); break;
                case Kind::guessPass: game->openGuess(step.player); break;
                case Kind::guess:
                    game->submitGuess(step.player, random.bounded(3) ? QStringLiteral("rien") : game->civilWord());
                    break;
                case Kind::guessResult: game->resolveGuess(step.player, step.right); break;
                case Kind::roundOver: game->nextRound(); break;
                case Kind::final: break;
                }

                // Invariants after every move.
                const auto &players = game->players();
                const auto mix = game->mix();
                // Both counts include eliminated players, so leaving the round must not change a
                // role.
                QCOMPARE(int(std::count_if(players.cbegin(), players.cend(), [](const auto &p) { return p.role == IntruRole::intrus; })), mix.intrus);
                QCOMPARE(int(std::count_if(players.cbegin(), players.cend(), [](const auto &p) { return p.role == IntruRole::fantome; })), mix.fantome);
                if (game->step().kind == Kind::clues) {
                    const auto speaker = game->speaker();
                    QVERIFY2(speaker && players[*speaker].alive, qPrintable(where + " no live speaker"));
                    // The set drops duplicates, so equal sizes mean that no seat speaks twice.
                    const QSet<int> seats(game->order().cbegin(), game->order().cend());
                    QCOMPARE(seats.size(), game->order().size());
                    QCOMPARE(game->order().size(), game->alive().size());
                    // A fantome may open the order only when the order holds nobody else.
                    const bool allFantome = std::all_of(game->order().cbegin(), game->order().cend(),
                                                        [&](int i) { return players[i].role == IntruRole::fantome; });
                    QVERIFY(allFantome || players[game->order().first()].role != IntruRole::fantome);
                }
                // The kind before the move limits this to the entry into roundOver, so each
                // round's gains are added once.
                if (game->step().kind == Kind::roundOver && before.step.kind != Kind::roundOver) {
                    QVERIFY(game->winner());
                    for (int i = 0; i < n; ++i) {
                        expectedScores[i] += players[i].gain;
                        QVERIFY(players[i].gain >= 0 && players[i].gain <= 800);
                    }
                }
                // Runs after every move, so a score that changes at any moment other than the end
                // of a round fails here.
                for (int i = 0; i < n; ++i)
                    QVERIFY2(players[i].score == expectedScores[i], qPrintable(where + " scores do not add up"));
            }
            QCOMPARE(game->round(), settings.rounds);
            const auto standings = game->standings();
            QCOMPARE(standings.size(), n);
        }
    }
};

INTRU_REGISTER_TEST(IntruPartyRandomPlay)
#include "tst_intrupartyrandom.moc"
