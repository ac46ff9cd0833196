/*
 * Checks the arithmetic and the wording behind the game table. The geometry tests cover seat and
 * pile positions, the fanned hand, the flight of a thrown card, the tilt of discarded cards and
 * the turning direction ring. The text tests arrange a small table, set its phase and turn
 * directly, and compare the French titles, hints and labels. Most cases are data tables whose
 * expected numbers were worked out beforehand, so a change to a constant in the geometry shows up
 * here as a changed coordinate.
 */
#include "UnoTestSuite.h"
#include "UnoTestTable.h"

#include "uno/UnoTableGeometry.h"
#include "uno/UnoTableTexts.h"

#include <numbers>

using namespace velmorra;

namespace {
// The tolerance matches expected values that are written with two decimals in most tables.
bool near(double a, double b)
{
    return std::abs(a - b) < 0.01;
}
} // namespace

class UnoTableGeometryTests : public QObject {
    Q_OBJECT
private slots:
    void metrics_data()
    {
        QTest::addColumn<QSizeF>("size");
        QTest::addColumn<int>("players");
        QTest::addColumn<int>("seat");
        QTest::addColumn<QPointF>("reaction");
        QTest::addColumn<QPointF>("slap");
        QTest::addColumn<double>("cardW");
        // The opponents share a width of 702, which is 852 less 75 at either side, and stand in
        // the middle of their slots. With three of them a slot is 234 wide, so the first is at 75
        // + 117 = 192 and the others follow at 426 and 660.
        QTest::newRow("four seats, first") << QSizeF(852, 393) << 4 << 1 << QPointF(192, 132) << QPointF(192, 78) << 74.0;
        QTest::newRow("four seats, middle") << QSizeF(852, 393) << 4 << 2 << QPointF(426, 132) << QPointF(426, 78) << 74.0;
        QTest::newRow("four seats, last") << QSizeF(852, 393) << 4 << 3 << QPointF(660, 132) << QPointF(660, 78) << 74.0;
        QTest::newRow("one opponent centred") << QSizeF(852, 393) << 2 << 1 << QPointF(426, 132) << QPointF(426, 78) << 74.0;
        // Five opponents get slots of 702 / 5 = 140.4, and the last one stands at 75 + 4.5 * 140.4
        // = 706.8.
        QTest::newRow("six seats share the width") << QSizeF(852, 393) << 6 << 5 << QPointF(706.8, 132)
                                                   << QPointF(706.8, 78) << 74.0;
        // My own points are measured from the bottom edge: 393 - 112 = 281 and 393 - 70 = 323. On
        // the table 300 high they become 188 and 230.
        QTest::newRow("me") << QSizeF(852, 393) << 4 << 0 << QPointF(62, 281) << QPointF(62, 323) << 74.0;
        // A seat of -1 is accepted and gives the middle of the table at the opponents' height.
        QTest::newRow("no seat") << QSizeF(852, 393) << 4 << -1 << QPointF(426, 132) << QPointF(426, 78) << 74.0;
        // The card width follows the height up to a limit: 0.19 * 300 = 57, while 0.19 * 393 would
        // be 74.67 and stays at 74.
        QTest::newRow("low table shrinks cards") << QSizeF(700, 300) << 3 << 0 << QPointF(62, 188) << QPointF(62, 230)
                                                 << 57.0;
    }

    void metrics()
    {
        QFETCH(QSizeF, size);
        QFETCH(int, players);
        QFETCH(int, seat);
        QFETCH(QPointF, reaction);
        QFETCH(QPointF, slap);
        QFETCH(double, cardW);
        const UnoTableMetrics m{size, players};
        const auto r = m.reactionPoint(seat);
        const auto s = m.slapPoint(seat);
        QVERIFY2(near(r.x(), reaction.x()) && near(r.y(), reaction.y()), qPrintable(QStringLiteral("%1,%2").arg(r.x()).arg(r.y())));
        QVERIFY2(near(s.x(), slap.x()) && near(s.y(), slap.y()), qPrintable(QStringLiteral("%1,%2").arg(s.x()).arg(s.y())));
        QVERIFY(near(m.cardW(), cardW));
        QVERIFY(near(m.pileW(), cardW * 1.06));
    }

    void pilesAndOffsets()
    {
        const UnoTableMetrics m{{852, 393}, 4};
        // The pile centre lies at 0.52 of the height: 0.52 * 393 = 204.36.
        QVERIFY(near(m.pileCentre().x(), 426) && near(m.pileCentre().y(), 204.36));
        // With cards 74 wide a pile is 74 * 1.06 = 78.44 wide. The draw pile's centre lies one
        // such width and a further 34 to the left.
        QVERIFY(near(m.drawPileCentre().x(), 426 - 78.44 - 34));
        // offset() gives the way from a point to a seat, not the seat's position. Seat 3 is at
        // (660, 60), so the result from the pile is (234, -144.36).
        const auto toSeat = m.offset(m.pileCentre(), 3);
        QVERIFY(near(toSeat.x(), 660 - 426) && near(toSeat.y(), 60 - 204.36));
        const auto toMe = m.offset({100, 100}, 0);
        // Adding the starting point (100, 100) gives my own anchor, (426, 343), which is 50 above
        // the bottom edge.
        QVERIFY(near(toMe.x(), 326) && near(toMe.y(), 243));
    }

    void fanStep_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("step");
        // With no card or one card there is no gap to divide by, so the step is 0.
        QTest::newRow("empty") << 0 << 400.0 << 0.0;
        QTest::newRow("one card") << 1 << 400.0 << 0.0;
        // The step is capped at 0.78 of a card: 0.78 * 74 = 57.72. Without the cap three cards
        // would spread 155.6 apart.
        QTest::newRow("three, capped") << 3 << 400.0 << 57.72;
        // Below the cap the cards share the width less 1.2 cards: 400 - 88.8 = 311.2, which makes
        // 51.87 over six gaps and 16.38 over nineteen.
        QTest::newRow("seven") << 7 << 400.0 << 51.87;
        QTest::newRow("twenty") << 20 << 400.0 << 16.38;
        // Here 100 - 88.8 leaves only 11.2, so the whole fan is held to a span of one card
        // instead: 74 / 2 = 37.
        QTest::newRow("narrow spans one card") << 3 << 100.0 << 37.0;
    }

    void fanStep()
    {
        QFETCH(int, n);
        QFETCH(double, width);
        QFETCH(double, step);
        QVERIFY2(near(UnoFan::step(n, width, 74), step), qPrintable(QString::number(UnoFan::step(n, width, 74))));
    }

    void fanLayout_data()
    {
        QTest::addColumn<QList<bool>>("playable");
        QTest::addColumn<QList<double>>("tilts");
        QTest::addColumn<QList<double>>("drops"); // below the resting height of a middle card
        QTest::newRow("one card upright") << QList<bool>{false} << QList<double>{0} << QList<double>{0};
        // The drop is 9 times the square of a card's distance from the middle, as a share of half
        // the fan. For two cards that half counts as 1 and not 0.5, so each is at 0.5 and drops 9
        // * 0.25 = 2.25.
        QTest::newRow("two cards") << QList<bool>{false, false} << QList<double>{-2.5, 2.5} << QList<double>{2.25, 2.25};
        QTest::newRow("three cards") << QList<bool>{false, false, false} << QList<double>{-7.5, 0, 7.5}
                                     << QList<double>{9, 0, 9};
        // The outer cards are at distance 1 and drop 9; their neighbours, at 0.5, drop 2.25.
        QTest::newRow("five cards") << QList<bool>(5, false) << QList<double>{-12, -6, 0, 6, 12}
                                    << QList<double>{9, 2.25, 0, 2.25, 9};
        // y grows downwards, so the lifted card has a negative drop: it sits 16 above the resting
        // height. Its tilt and its neighbours stay as they were.
        QTest::newRow("playable card lifted") << QList<bool>{false, true, false} << QList<double>{-7.5, 0, 7.5}
                                              << QList<double>{9, -16, 9};
    }

    void fanLayout()
    {
        QFETCH(QList<bool>, playable);
        QFETCH(QList<double>, tilts);
        QFETCH(QList<double>, drops);
        const double cardW = 74;
        // The resting centre for a card 74 wide: it is 111 high, so 111 + 30 - 55.5 - 6 = 79.5.
        const double rest = cardW * 1.5 + 30 - cardW * 1.5 / 2 - 6;
        const auto fan = UnoFan::layout(playable, 400, cardW);
        QCOMPARE(fan.size(), playable.size());
        for (int i = 0; i < fan.size(); ++i) {
            QVERIFY2(near(fan.at(i).tilt, tilts.at(i)), qPrintable(QString::number(fan.at(i).tilt)));
            QVERIFY2(near(fan.at(i).y, rest + drops.at(i)), qPrintable(QString::number(fan.at(i).y)));
        }
        // A single card has to sit in the middle of the 400 wide hand.
        if (fan.size() == 1)
            QVERIFY(near(fan.first().x, 200));
    }

    void throwStart_data()
    {
        QTest::addColumn<double>("angle");
        QTest::addColumn<QPointF>("start");
        // Without a tilt the flight starts at the centre of the card's rectangle: 100 + 37 and 300
        // + 55.5.
        QTest::newRow("upright") << 0.0 << QPointF(137, 355.5);
        // The card turns about the middle of its bottom edge, (137, 411), not about its centre. A
        // quarter turn swings the centre, 55.5 above that point, out to (192.5, 411).
        QTest::newRow("quarter turn") << 90.0 << QPointF(137 + 55.5, 355.5 + 55.5);
        // The same turn by -12 degrees: 55.5 * sin 12 = 11.54 to the left, and 55.5 * (1 - cos 12)
        // = 1.21 down.
        QTest::newRow("tilted left") << -12.0 << QPointF(137 - 11.539, 355.5 + 1.214);
    }

    void throwStart()
    {
        QFETCH(double, angle);
        QFETCH(QPointF, start);
        const auto p = UnoFlight::start(QRectF(100, 300, 74, 111), angle);
        QVERIFY2(near(p.x(), start.x()) && near(p.y(), start.y()), qPrintable(QStringLiteral("%1,%2").arg(p.x()).arg(p.y())));
    }

    void pose_data()
    {
        QTest::addColumn<double>("t");
        QTest::addColumn<QPointF>("point");
        QTest::addColumn<double>("angle");
        QTest::addColumn<double>("scale");
        // The scale is relative to the width on landing, so the flight starts at 74 / 78.44 =
        // 0.94339 and ends at 1.
        QTest::newRow("start") << 0.0 << QPointF(100, 300) << -10.0 << 0.94339;
        // Half the time is 1 - 0.5^3 = 0.875 of the way, so x is 100 + 326 * 0.875 = 385.25 and
        // the angle is -10 + 14 * 0.875 = 2.25. The straight line would be at y 216.315, and the
        // lift takes 64 off that. The scale gets an extra 0.12 on top of its own 0.99292.
        QTest::newRow("middle rises 64") << 0.5 << QPointF(385.25, 152.315) << 2.25 << 1.11292;
        QTest::newRow("end") << 1.0 << QPointF(426, 204.36) << 4.0 << 1.0;
        // A time past 1 is held at the end, so a late frame does not carry the card beyond the
        // pile.
        QTest::newRow("clamped past the end") << 1.5 << QPointF(426, 204.36) << 4.0 << 1.0;
    }

    void pose()
    {
        QFETCH(double, t);
        QFETCH(QPointF, point);
        QFETCH(double, angle);
        QFETCH(double, scale);
        const UnoFlight f{{100, 300}, -10, 74, {426, 204.36}, 4, 78.44};
        const auto p = f.pose(t);
        QVERIFY2(near(p.point.x(), point.x()) && near(p.point.y(), point.y()),
                 qPrintable(QStringLiteral("%1,%2").arg(p.point.x()).arg(p.point.y())));
        QVERIFY(near(p.angle, angle));
        QVERIFY2(near(p.scale, scale), qPrintable(QString::number(p.scale)));
    }

    void zeroLengthFlightHasNoLift()
    {
        // Start and end are the same point, so the rise of 64 seen at the middle of a longer
        // flight must not appear.
        const UnoFlight f{{426, 204.36}, 0, 78.44, {426, 204.36}, 0, 78.44};
        QVERIFY(near(f.pose(0.5).point.y(), 204.36));
    }

    void discardTilt_data()
    {
        QTest::addColumn<int>("seed");
        QTest::addColumn<bool>("top");
        QTest::addColumn<int>("tilt");
        // The expected tilts fit a remainder of the seed shifted to lie around zero. On top, 20 %
        // 13 - 6 = 1, within -6 to 6; covered, 20 % 29 - 14 = 6, within -14 to 14.
        QTest::newRow("seed 20 on top") << 20 << true << 1;
        QTest::newRow("seed 20 covered") << 20 << false << 6;
        QTest::newRow("lowest on top") << 13 << true << -6;
        QTest::newRow("highest covered") << 28 << false << 14;
    }

    void discardTilt()
    {
        QFETCH(int, seed);
        QFETCH(bool, top);
        QFETCH(int, tilt);
        QCOMPARE(UnoTilt::discard(seed, top), tilt);
    }

    void ringPhase_data()
    {
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<double>("phase");
        // The phase is counted from this moment, in UTC, at 0.3 radians a second.
        const QDateTime reference(QDate(2001, 1, 1), QTime(0, 0), Qt::UTC);
        QTest::newRow("reference") << reference << 0.0;
        QTest::newRow("1 s") << reference.addSecs(1) << 0.3;
        QTest::newRow("10 s") << reference.addSecs(10) << 3.0;
        // 2 pi / 0.3 s later the turn is complete.
        QTest::newRow("one turn and 1 s") << reference.addMSecs(qint64(2 * std::numbers::pi / 0.3 * 1000) + 1000) << 0.3;
        // A time before the reference wraps round to a positive phase instead of giving -0.3.
        QTest::newRow("before the reference") << reference.addSecs(-1) << 2 * std::numbers::pi - 0.3;
    }

    void ringPhase()
    {
        QFETCH(QDateTime, now);
        QFETCH(double, phase);
        QVERIFY2(std::abs(UnoDirectionRing::phase(now) - phase) < 0.001, qPrintable(QString::number(UnoDirectionRing::phase(now))));
    }

    void ringChevrons_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<double>("phase");
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y");
        QTest::addColumn<double>("angle");
        // A box of 200 x 100: rx 100, ry 50.
        QTest::newRow("first at 0: right, pointing down") << 0 << 0.0 << 200.0 << 50.0 << 90.0;
        // The four chevrons are a quarter turn apart. Angles are in degrees and y grows downwards,
        // so 90 points down, and the order from right to bottom to left runs clockwise.
        QTest::newRow("second at 0: bottom, pointing left") << 1 << 0.0 << 100.0 << 100.0 << 180.0;
        QTest::newRow("third at 0: left, pointing up") << 2 << 0.0 << 0.0 << 50.0 << -90.0;
        QTest::newRow("fourth at 0: top, pointing right") << 3 << 0.0 << 100.0 << 0.0 << 0.0;
        const double q = std::numbers::pi / 4;
        // Along the flatter ellipse the tangent leans toward the long axis.
        QTest::newRow("first at pi/4") << 0 << q << 170.71 << 85.36 << 153.43;
    }

    void ringChevrons()
    {
        QFETCH(int, index);
        QFETCH(double, phase);
        QFETCH(double, x);
        QFETCH(double, y);
        QFETCH(double, angle);
        const auto c = UnoDirectionRing::chevron(index, phase, 100, 50);
        QVERIFY2(std::abs(c.centre.x() - x) < 0.01 && std::abs(c.centre.y() - y) < 0.01,
                 qPrintable(QStringLiteral("%1,%2").arg(c.centre.x()).arg(c.centre.y())));
        QVERIFY2(std::abs(c.angle - angle) < 0.01, qPrintable(QString::number(c.angle)));
    }
};

class UnoTableTextTests : public QObject {
    Q_OBJECT
private slots:
    void turnText_data()
    {
        QTest::addColumn<int>("phase");
        QTest::addColumn<int>("current");
        QTest::addColumn<QString>("drawn"); // id of a drawn card, or empty
        QTest::addColumn<bool>("playable");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("hint");
        QTest::newRow("dealing") << int(UnoEngine::dealing) << 0 << "" << true << "DISTRIBUTION" << "";
        // The drawn card in hand is playable too, so this also shows that the drawn card's text
        // goes before the plain "À TOI".
        QTest::newRow("drawn card") << int(UnoEngine::playing) << 0 << "c1" << true << "JOUE-LA OU GARDE-LA"
                                    << "Tu viens de piocher une carte jouable";
        QTest::newRow("must draw") << int(UnoEngine::playing) << 0 << "" << false << "PIOCHE" << "Aucune carte jouable";
        QTest::newRow("my turn") << int(UnoEngine::playing) << 0 << "" << true << "À TOI"
                                 << "Même couleur ou même symbole";
        QTest::newRow("opponent thinks") << int(UnoEngine::playing) << 2 << "" << true << "Bob"
                                         << QStringLiteral("réfléchit\u2026");
        QTest::newRow("I choose") << int(UnoEngine::choosingColor) << 0 << "" << true << "CHOISIS UNE COULEUR"
                                  << "Touche l'une des quatre couleurs";
        QTest::newRow("opponent chooses") << int(UnoEngine::choosingColor) << 1 << "" << true << "Ana"
                                          << QStringLiteral("choisit une couleur\u2026");
        // Seat 7 does not exist at a table of three. The title is then empty and the hint stays,
        // with no lookup past the end of the seats.
        QTest::newRow("seat outside the table") << int(UnoEngine::playing) << 7 << "" << true << ""
                                                << QStringLiteral("réfléchit\u2026");
        QTest::newRow("heist") << int(UnoEngine::heist) << 1 << "" << true << "BRAQUAGE"
                               << QStringLiteral("en cours\u2026");
        QTest::newRow("duel") << int(UnoEngine::duel) << 1 << "" << true << "DUEL" << "dernier souffle";
        QTest::newRow("round over") << int(UnoEngine::roundOver) << 0 << "" << true << "MANCHE TERMINÉE" << "";
        QTest::newRow("match over") << int(UnoEngine::matchOver) << 0 << "" << true << "MANCHE TERMINÉE" << "";
    }

    void turnText()
    {
        QFETCH(int, phase);
        QFETCH(int, current);
        QFETCH(QString, drawn);
        QFETCH(bool, playable);
        QFETCH(QString, title);
        QFETCH(QString, hint);
        UnoTestTable t({"Toi", "Ana", "Bob"});
        // The top card is a coral 5. The coral 5 matches it, while the jade 2 shares neither
        // colour nor number. Both have the id "c1".
        const UnoCard mine = playable ? num("c1", 5, UnoColor::coral) : num("c1", 2, UnoColor::jade);
        t.arrange({{mine}, {}, {}}, {num("d", 5, UnoColor::coral)}, UnoColor::coral);
        Access::setPhase(t.e(), UnoEngine::Phase(phase));
        Access::setCurrent(t.e(), current);
        // The `drawn` column acts only as a switch; the card set as drawn is the one in my hand.
        if (!drawn.isEmpty())
            Access::setDrawnCard(t.e(), mine);
        const auto text = UnoTableTexts::turnText(t.e());
        QCOMPARE(text.title, title);
        QCOMPARE(text.hint, hint);
    }

    void ring_data()
    {
        QTest::addColumn<bool>("mine");
        QTest::addColumn<double>("remaining");
        QTest::addColumn<double>("turnTime");
        QTest::addColumn<double>("progress");
        QTest::addColumn<bool>("urgent");
        // The ring shows the share of the turn left, 5.1 / 15 = 0.34, and the limit for urgent
        // includes 5.0 itself.
        QTest::newRow("5.1 s still calm") << true << 5.1 << 15.0 << 0.34 << false;
        QTest::newRow("5.0 s urgent") << true << 5.0 << 15.0 << 0.3333 << true;
        // Three seconds are left here, but on another player's turn the ring stays empty and calm.
        QTest::newRow("off my turn empty") << false << 3.0 << 15.0 << 0.0 << false;
        // A turn time of zero or less gives an empty ring instead of a division. Urgency does not
        // take the turn time, so it is still true at 3 seconds.
        QTest::newRow("no turn time empty") << true << 3.0 << 0.0 << 0.0 << true;
        QTest::newRow("negative turn time empty") << true << 3.0 << -2.0 << 0.0 << true;
    }

    void ring()
    {
        QFETCH(bool, mine);
        QFETCH(double, remaining);
        QFETCH(double, turnTime);
        QFETCH(double, progress);
        QFETCH(bool, urgent);
        QVERIFY(near(UnoTableTexts::ringProgress(mine, remaining, turnTime), progress));
        QCOMPARE(UnoTableTexts::ringUrgent(mine, remaining), urgent);
    }

    void shortTexts()
    {
        QCOMPARE(UnoTableTexts::drawTitle(0), QStringLiteral("Piocher"));
        QCOMPARE(UnoTableTexts::drawTitle(4), QStringLiteral("Piocher +4"));
        // With nothing stacked the text is empty even on my turn.
        QCOMPARE(UnoTableTexts::stackText(0, true), QString());
        QCOMPARE(UnoTableTexts::stackText(4, true), QStringLiteral("+4 : cumule ou pioche"));
        QCOMPARE(UnoTableTexts::stackText(4, false), QStringLiteral("Cumul : +4"));
        // The title depends on the place alone: third still gets its rank, fourth gets the general
        // words.
        QCOMPARE(UnoTableTexts::matchOverTitle(1), QStringLiteral("Victoire !"));
        QCOMPARE(UnoTableTexts::matchOverTitle(3), QStringLiteral("3e place"));
        QCOMPARE(UnoTableTexts::matchOverTitle(4), QStringLiteral("Bien joué"));
        QCOMPARE(UnoTableTexts::roundChip(2, 3), QStringLiteral("Manche 2/3"));
        QCOMPARE(UnoTableTexts::drawPileLabel(12), QStringLiteral("Pioche, 12 cartes"));
    }

    void discardLabel()
    {
        UnoTestTable t({"Toi", "Ana"});
        // With no card on the discard the label says so and still names the colour asked for.
        t.arrange({{}, {}}, {}, UnoColor::gold);
        QCOMPARE(UnoTableTexts::discardLabel(t.e()), QStringLiteral("Défausse : vide. Couleur demandée : Or"));
        t.arrange({{}, {}}, {num("d", 7, UnoColor::jade)}, UnoColor::jade);
        QCOMPARE(UnoTableTexts::discardLabel(t.e()),
                 QStringLiteral("Défausse : ") + num("d", 7, UnoColor::jade).accessibilityName()
                     + QStringLiteral(". Couleur demandée : Jade"));
    }
};

UNO_TEST_SUITE(UnoTableGeometryTests)
UNO_TEST_SUITE(UnoTableTextTests)
#include "tst_table.moc"
