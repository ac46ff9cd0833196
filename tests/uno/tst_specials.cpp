/*
 * Tests the panel of special moves on an arranged online table, from its menu rows to the frames
 * it sends. SpecialsTable sets the hands and the turn directly, then emits the engine's change
 * signal. The tests drive the panel as a player would: act() opens a page, a target or card is
 * chosen, and launch() or rob() ends it. They check the page shown, the close request and the
 * contents of the sent list. The last test uses the full table model instead, to see that the
 * introduction does not come back.
 */
#include "UnoTableRig.h"
#include "UnoTestSuite.h"

#include "uno/UnoSpecials.h"

#include <QSignalSpy>

using namespace velmorra;

namespace {

const QStringList table{"Toi", "Léa", "Bob", "Cleo"};

// An online table of four where seat `current` plays; hand counts by seat,
// my hand holding `mine`.
struct SpecialsTable : UnoTestTable {
    // As a member of the derived struct the panel is built after the base, whose engine and
    // haptics it takes, and is destroyed before them.
    UnoSpecials panel;

    explicit SpecialsTable(const QStringList &rules) : UnoTestTable(table, QStringLiteral("m1"), 1, 1, 15, rules),
                                                      panel(engine.get(), haptics)
    {
    }

    void deal(int current, const QList<int> &counts, const QList<UnoCard> &mine)
    {
        QList<QList<UnoCard>> hands{mine};
        for (int s = 1; s < counts.size(); ++s) {
            QList<UnoCard> hand;
            for (int i = 0; i < counts.at(s); ++i)
                hand.append(UnoCard::placeholder());
            hands.append(hand);
        }
        // The top card is a coral 5, and coral is also the colour in force.
        arrange(hands, {num("d", 5, UnoColor::coral)}, UnoColor::coral);
        // The turn is set after the hands are arranged, and the signal goes out last, so that
        // listeners read the finished table.
        Access::setCurrent(e(), current);
        emit e().changed();
    }

    int count(const QString &type) const
    {
        return int(std::count_if(sent.begin(), sent.end(), [&](const QJsonObject &f) { return f.value("type") == type; }));
    }

    // A rule without a row gives an empty map, which reads as not available with empty texts.
    // Since the availability cases expect a note, a missing row still fails them.
    QVariantMap row(const QString &id) const
    {
        for (const auto &r : panel.rows()) {
            if (r.toMap().value("id") == id)
                return r.toMap();
        }
        return {};
    }
};

// The ids "a" and "b" are what the tests pass to chooseCard(). The other hand holds a single wild,
// so it has no number card for a duel.
const QList<UnoCard> numbers{num("a", 3, UnoColor::coral), num("b", 8, UnoColor::jade)};
const QList<UnoCard> wildsOnly{card("w", {UnoFace::wild})};

} // namespace

class UnoSpecialsTests : public QObject {
    Q_OBJECT
private slots:
    void rowsFollowTheRulesOrder()
    {
        // "stack" gets no row and "heist#2" only carries a limit, so four entries give two rows,
        // in the order of the list.
        SpecialsTable t({"heist", "stack", "bluff", "heist#2"});
        t.deal(0, {3, 5, 5, 5}, numbers);
        QStringList ids;
        for (const auto &r : t.panel.rows())
            ids << r.toMap().value("id").toString();
        QCOMPARE(ids, (QStringList{"heist", "bluff"}));
        QCOMPARE(t.panel.title(), QStringLiteral("Coups spéciaux"));
    }

    void availability_data()
    {
        QTest::addColumn<QString>("rule");
        QTest::addColumn<int>("current");
        QTest::addColumn<QList<int>>("counts");
        QTest::addColumn<bool>("numberCards");
        QTest::addColumn<bool>("ready");
        QTest::addColumn<bool>("available");
        QTest::addColumn<QString>("note");
        QTest::addColumn<QString>("action");
        // These two differ at seat 1 only: with one card it can be challenged to a duel, with two
        // nobody can.
        const QList<int> oneLeft{3, 1, 5, 5};
        const QList<int> noneOnOne{3, 2, 5, 5};
        const QString duel = "Duel de cartes chiffrées : si sa dernière carte gagne, il gagne la manche.";
        const QString notMyTurn = "À ton tour, contre un joueur qui n'a plus qu'une carte.";
        const QString nobody = "Personne n'a qu'une seule carte pour l'instant.";
        const QString noNumber = "Il te faut une carte chiffrée pour le duel.";
        QTest::newRow("bluff") << "bluff" << 0 << oneLeft << true << true << false
                               << "Piocher = « je n'ai rien à jouer ». Un adversaire peut t'accuser : accuse-les aussi."
                               << "";
        // The heist needs only my turn and an unused heist. It does not depend on an opponent
        // being down to one card.
        QTest::newRow("heist on my turn") << "heist" << 0 << oneLeft << true << true << true
                                          << "Échange toute ta main avec un adversaire. Il a 5 s pour accepter."
                                          << "Braquer";
        QTest::newRow("heist used, my turn") << "heist" << 0 << oneLeft << true << false << false
                                             << "Déjà utilisé dans cette partie." << "";
        QTest::newRow("heist, another's turn") << "heist" << 1 << oneLeft << true << true << false
                                               << "Une fois par partie, à ton tour, au lieu de jouer." << "";
        QTest::newRow("breath on my turn") << "breath" << 0 << oneLeft << true << true << true << duel << "Défier";
        // The row reads the turn, the targets and the cards only; a used
        // breath is left to the engine's own check at launch.
        QTest::newRow("breath used, all else set") << "breath" << 0 << oneLeft << true << false << true << duel
                                                   << "Défier";
        QTest::newRow("breath, another's turn") << "breath" << 1 << oneLeft << true << true << false << notMyTurn
                                                << "";
        QTest::newRow("breath, nobody on one card") << "breath" << 0 << noneOnOne << true << true << false << nobody
                                                    << "";
        QTest::newRow("breath, no number card") << "breath" << 0 << oneLeft << false << true << false << noNumber
                                                << "";
        // Where several hold, the turn comes first, then the targets.
        QTest::newRow("breath, another's turn, no target, no number card")
            << "breath" << 1 << noneOnOne << false << true << false << notMyTurn << "";
        QTest::newRow("breath, nobody on one card, no number card")
            << "breath" << 0 << noneOnOne << false << true << false << nobody << "";
    }

    void availability()
    {
        QFETCH(QString, rule);
        QFETCH(int, current);
        QFETCH(QList<int>, counts);
        QFETCH(bool, numberCards);
        QFETCH(bool, ready);
        QFETCH(bool, available);
        QFETCH(QString, note);
        QFETCH(QString, action);
        SpecialsTable t({"bluff", "heist", "breath"});
        t.deal(current, counts, numberCards ? numbers : wildsOnly);
        // Both flags get the same value, and the case looks at one row only, so one column serves
        // the heist and the breath.
        Access::seats(t.e())[0].heistReady = ready;
        Access::seats(t.e())[0].breathReady = ready;
        emit t.e().changed();
        const auto row = t.row(rule);
        QCOMPARE(row.value("available").toBool(), available);
        QCOMPARE(row.value("note").toString(), note);
        QCOMPARE(row.value("actionTitle").toString(), action);
        // The heist's button is there exactly when the engine takes the move.
        if (rule == QLatin1String("heist"))
            QCOMPARE(!action.isEmpty(), t.e().canHeist());
        // act() opens a page only for a row that has an action title. For the others the panel has
        // to stay on its menu.
        t.panel.act(rule);
        QCOMPARE(t.panel.step(), action.isEmpty() ? QStringLiteral("menu") : rule);
    }

    void backClearsTheChoices()
    {
        SpecialsTable t({"breath"});
        // Seats 1 and 3 both hold one card, so there is a choice of target and the page shows
        // chips instead of the sentence in breathLine().
        t.deal(0, {3, 1, 5, 1}, numbers);
        t.panel.act("breath");
        QCOMPARE(t.panel.step(), QStringLiteral("breath"));
        QCOMPARE(t.panel.title(), QStringLiteral("Dernier souffle"));
        // The first possible target is chosen on opening, so a duel lacks only a card.
        QCOMPARE(t.panel.target(), 1);
        const auto chips = t.panel.breathChips();
        QCOMPARE(chips.size(), 2);
        QVERIFY(chips.at(0).toMap().value("selected").toBool());
        QVERIFY(!chips.at(1).toMap().value("selected").toBool());
        QVERIFY(t.panel.breathLine().isEmpty());
        t.panel.chooseTarget(3);
        t.panel.chooseCard("b");
        QCOMPARE(t.panel.target(), 3);
        QCOMPARE(t.panel.cardId(), QStringLiteral("b"));
        QCOMPARE(t.panel.launchTitle(), QStringLiteral("Lancer le duel"));
        // back() drops both the target and the card. It gives no selection feedback itself: the
        // four counted at the end come from the two act() calls, chooseTarget() and chooseCard().
        t.panel.back();
        QCOMPARE(t.panel.step(), QStringLiteral("menu"));
        QCOMPARE(t.panel.target(), -1);
        QVERIFY(t.panel.cardId().isEmpty());
        t.panel.act("breath");
        // Opening the page again starts from seat 1, not from seat 3 chosen before.
        QCOMPARE(t.panel.target(), 1);
        QVERIFY(t.panel.cardId().isEmpty());
        QCOMPARE(t.panel.launchTitle(), QStringLiteral("Choisis une carte"));
        // Each tap of the panel is felt once: Défier, chip, card, Défier.
        QCOMPARE(t.driver.feedbacks.count(Feedback::selection), 4);
    }

    void singleTargetLaunchesTheDuel()
    {
        SpecialsTable t({"breath"});
        // Bob at seat 2 is the only one on a single card, so he becomes the target without a chip
        // to tap.
        t.deal(0, {3, 5, 1, 5}, numbers);
        t.panel.act("breath");
        QVERIFY(t.panel.breathChips().isEmpty());
        QCOMPARE(t.panel.breathLine(),
                 QStringLiteral("Bob n'a plus qu'une carte. Choisis la tienne : le chiffre le plus haut l'emporte."));
        QSignalSpy closes(&t.panel, &UnoSpecials::closeRequested);
        // Without a chosen card launch() does nothing at all: the panel stays open and no frame
        // leaves.
        t.panel.launch();
        QCOMPARE(closes.count(), 0);
        QVERIFY(t.sent.isEmpty());
        t.panel.chooseCard("w"); // not a number card: not offered
        QVERIFY(t.panel.cardId().isEmpty());
        t.panel.chooseCard("a");
        // Starts at -1 so that a close request that never comes cannot pass for one that came with
        // nothing sent.
        int sentAtClose = -1;
        connect(&t.panel, &UnoSpecials::closeRequested, this, [&] { sentAtClose = int(t.sent.size()); });
        t.panel.launch();
        QCOMPARE(closes.count(), 1);
        // The close request comes before the frame: the list is still empty when the signal
        // arrives and holds one entry once launch() returns.
        QCOMPARE(sentAtClose, 0);
        QCOMPARE(t.sent.size(), 1);
        QCOMPARE(t.sent.first().value("type").toString(), QStringLiteral("uno_breath"));
        QCOMPARE(t.sent.first().value("target").toInt(), 2);
        QCOMPARE(t.sent.first().value("cardId").toString(), QStringLiteral("a"));
    }

    // A used breath is still offered; the engine refuses the launch, which
    // closes the panel and sends nothing.
    void aUsedBreathClosesThePanelAndSendsNothing()
    {
        SpecialsTable t({"breath"});
        t.deal(0, {3, 1, 5, 5}, numbers);
        // Only the flag is cleared. The turn, the target and the number cards still allow a duel,
        // so the page opens and the refusal can come only at launch.
        Access::seats(t.e())[0].breathReady = false;
        emit t.e().changed();
        t.panel.act("breath");
        QCOMPARE(t.panel.step(), QStringLiteral("breath"));
        t.panel.chooseCard("a");
        QSignalSpy closes(&t.panel, &UnoSpecials::closeRequested);
        t.panel.launch();
        // Unlike a launch without a card, which leaves the panel open, a refused one still asks to
        // close.
        QCOMPARE(closes.count(), 1);
        QVERIFY(t.sent.isEmpty());
    }

    void heistPage_data()
    {
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("frames");
        QTest::newRow("my turn") << 0 << 1;
        QTest::newRow("the turn has passed") << 1 << 0;
    }

    void heistPage()
    {
        QFETCH(int, current);
        QFETCH(int, frames);
        SpecialsTable t({"heist"});
        // Léa's empty hand and Bob's single card check the low end of the texts: both counts take
        // the singular "carte" and are marked few, while five cards are not.
        t.deal(0, {3, 0, 1, 5}, numbers);
        t.panel.act("heist");
        QCOMPARE(t.panel.step(), QStringLiteral("heist"));
        QCOMPARE(t.panel.title(), QStringLiteral("Le Braquage"));
        QStringList seen;
        for (const auto &s : t.panel.heistSeats()) {
            const auto m = s.toMap();
            seen << QStringLiteral("%1:%2:%3").arg(m.value("name").toString(), m.value("countText").toString(),
                                                   m.value("few").toBool() ? "few" : "many");
        }
        QCOMPARE(seen, (QStringList{"Léa:0 carte:few", "Bob:1 carte:few", "Cleo:5 cartes:many"}));
        // The turn moves on while the page is already open, and no change is signalled. rob() must
        // therefore look at the turn at that moment: it closes the panel in both cases but sends a
        // frame only when the turn is still mine.
        Access::setCurrent(t.e(), current);
        QSignalSpy closes(&t.panel, &UnoSpecials::closeRequested);
        t.panel.rob(2);
        QCOMPARE(closes.count(), 1);
        QCOMPARE(t.count("uno_heist"), frames);
    }

    // Tapping the Originals button during the introduction hides it for good.
    void introGoneAfterTheButton()
    {
        UnoTableRig r(QStringList{"Ana", "Bob", "Toi", "Cleo"}, QStringLiteral("m1"), {"heist"});
        UnoEngineTestAccess::setPhase(r.e(), UnoEngine::playing);
        emit r.e().phaseChanged();
        // One second into play the introduction is still showing, which the test needs before it
        // can be dismissed.
        r.clock.advance(1000);
        QVERIFY(r.model->layers().contains("intro"));
        r.model->openSpecials();
        QVERIFY(!r.model->layers().contains("intro"));
        QVERIFY(r.model->layers().contains("specials"));
        r.clock.advance(2000);
        // Closing the panel three seconds in must not bring the introduction back, and neither may
        // the five seconds after that.
        r.model->setShowSpecials(false);
        QVERIFY(!r.model->layers().contains("intro"));
        r.clock.advance(5000);
        QVERIFY(!r.model->layers().contains("intro"));
    }
};

UNO_TEST_SUITE(UnoSpecialsTests)
#include "tst_specials.moc"
