/*
 * Checks the numbers behind four drawings: a countdown ring, a vote arrow, falling confetti and a
 * card flip. Each check passes fixed inputs to a drawing function and compares the result with
 * values worked out in the test. Time goes in as an argument, so nothing waits on a real clock.
 * Confetti is covered twice, first through the C++ functions and then through the QML wrapper,
 * where pieces and frames become plain lists. The test class has no fields, so its tests share no
 * state.
 */
#include "TestRegistry.h"

#include "intru/IntruDrawing.h"
#include "intru/IntruDrawingQml.h"

#include <QtTest>

using namespace velmorra;
using namespace velmorra::IntruDrawing;

namespace {
// Compares each axis separately. The default tolerance suits expected points rounded to one
// decimal, which can be off by up to 0.05.
bool near(QPointF a, QPointF b, double within = 0.05)
{
    return std::abs(a.x() - b.x()) < within && std::abs(a.y() - b.y()) < within;
}
} // namespace

// Qt Test runs the private slots; one ending in _data fills the table for its namesake, which then
// runs once per row.
class IntruDrawingTests : public QObject {
    Q_OBJECT
private slots:
    void ring_data()
    {
        QTest::addColumn<double>("left"); // seconds to the deadline; NaN: no deadline
        QTest::addColumn<double>("total");
        QTest::addColumn<QString>("label");
        QTest::addColumn<double>("progress");
        QTest::addColumn<bool>("urgent");
        QTest::addColumn<double>("scale");
        QTest::addColumn<QString>("spoken");

        const double none = qQNaN();
        QTest::newRow("no deadline") << none << 60.0 << "–" << 0.0 << false << 1.0 << QString();
        QTest::newRow("past") << -3.0 << 60.0 << "0" << 0.0 << true << 1.06 << "Il reste 0 secondes";
        // The label rounds up, so 4.2 s shows 5, while progress keeps the fraction: 4.2 / 60 =
        // 0.07.
        QTest::newRow("4.2 of 60") << 4.2 << 60.0 << "5" << 0.07 << true << 1.06 << "Il reste 5 secondes";
        // Same label as 4.2 s but normal scale: within one urgent second the size changes while
        // the text stays.
        QTest::newRow("4.7 of 60") << 4.7 << 60.0 << "5" << 4.7 / 60 << true << 1.0 << "Il reste 5 secondes";
        QTest::newRow("exactly 5") << 5.0 << 60.0 << "5" << 5.0 / 60 << true << 1.06 << "Il reste 5 secondes";
        // Urgency starts at exactly 5 s, so 5.3 s is still calm.
        QTest::newRow("5.3 of 60") << 5.3 << 60.0 << "6" << 5.3 / 60 << false << 1.0 << "Il reste 6 secondes";
        // Progress is capped at 1, though 90 / 60 is 1.5; the label is not capped.
        QTest::newRow("more than total") << 90.0 << 60.0 << "90" << 1.0 << false << 1.0 << "Il reste 90 secondes";
        QTest::newRow("zero total") << 30.0 << 0.0 << "30" << 0.0 << false << 1.0 << "Il reste 30 secondes";
        QTest::newRow("negative total") << 30.0 << -5.0 << "30" << 0.0 << false << 1.0 << "Il reste 30 secondes";
        QTest::newRow("one second") << 0.4 << 60.0 << "1" << 0.4 / 60 << true << 1.06 << "Il reste 1 secondes";
    }
    void ring()
    {
        QFETCH(double, left);
        QFETCH(double, total);
        QFETCH(QString, label);
        QFETCH(double, progress);
        QFETCH(bool, urgent);
        QFETCH(double, scale);
        QFETCH(QString, spoken);

        const QDateTime now(QDate(2026, 3, 1), QTime(12, 0), Qt::UTC);
        // The cast drops fractions of a millisecond, so rows should use whole ones: losing 1 ms of
        // 60 s moves progress by about 1.7e-5, far beyond the 1e-9 allowed below.
        const auto endsAt = qIsNaN(left) ? std::nullopt : std::optional(now.addMSecs(qint64(left * 1000)));
        const auto r = IntruDrawing::ring(endsAt, total, now);
        QCOMPARE(r.label, label);
        QVERIFY2(std::abs(r.progress - progress) < 1e-9, qPrintable(QString::number(r.progress)));
        QCOMPARE(r.urgent, urgent);
        QCOMPARE(r.scale, scale);
        QCOMPARE(r.spoken, spoken);
    }

    void arrowLeftToRightBowsDownwards()
    {
        const auto a = voteArrow({0, 0}, {100, 0}, 30);
        QCOMPARE(a.start, QPointF(30, 0));
        QCOMPARE(a.end, QPointF(70, 0));
        // y grows downwards in Qt, so a control point at +16 bows the curve down.
        QCOMPARE(a.control, QPointF(50, 16));
        // Either barb may be left or right, and the last check stops both from landing on one
        // point. Each lies about 10.5 from the tip, some 31 degrees either side of the line from
        // the tip back to the control point.
        QVERIFY(near(a.barbLeft, {59.6, 1.4}) || near(a.barbLeft, {66.3, 9.8}));
        QVERIFY(near(a.barbRight, {59.6, 1.4}) || near(a.barbRight, {66.3, 9.8}));
        QVERIFY(!near(a.barbLeft, a.barbRight));
    }

    void arrowBetweenOnePointCollapses()
    {
        // With no distance between the points there is no direction to divide out; a NaN would
        // fail these comparisons.
        const auto a = voteArrow({40, 25}, {40, 25}, 30);
        for (const auto p : {a.start, a.control, a.end, a.barbLeft, a.barbRight})
            QCOMPARE(p, QPointF(40, 25));
    }

    void confettiPiece_data()
    {
        QTest::addColumn<double>("elapsed");
        QTest::addColumn<bool>("drawn");
        QTest::addColumn<double>("opacity");
        QTest::addColumn<double>("y");

        // delay 0.6, speed 0.5 of a 1000 high canvas
        QTest::newRow("before its delay") << 0.6 << false << 0.0 << 0.0;
        QTest::newRow("just started") << 0.7 << true << 1 - 0.1 / 4 << 0.1 * 500 - 20;
        // 2 s after the delay, half of the 4 s fade is gone, and y is 2 * 0.5 * 1000 - 20 = 980.
        QTest::newRow("half way") << 2.6 << true << 0.5 << 2 * 500.0 - 20;
        QTest::newRow("gone after 4.6 s") << 4.61 << false << 0.0 << 0.0;
    }
    void confettiPiece()
    {
        QFETCH(double, elapsed);
        QFETCH(bool, drawn);
        QFETCH(double, opacity);
        QFETCH(double, y);

        // Filled by position: x, delay, speed, drift, spin, size, color. Reordering the struct
        // would silently change this piece.
        const ConfettiPiece piece{0.25, 0.6, 0.5, 10, 3, 8, 0};
        const auto draw = confettiAt(piece, elapsed, 400, 1000);
        QCOMPARE(draw.has_value(), drawn);
        if (!draw)
            return;
        QVERIFY(std::abs(draw->opacity - opacity) < 1e-9);
        QVERIFY(std::abs(draw->position.y() - y) < 1e-9);
        const double t = elapsed - 0.6;
        QVERIFY(std::abs(draw->position.x() - (100 + 10 * std::sin(3 * t + 10) * 0.4)) < 1e-9);
        QVERIFY(std::abs(draw->angle - 3 * t) < 1e-9);
    }

    void confettiPiecesDrawWithinTheirRanges()
    {
        // A fixed seed gives the same pieces on every run, so a failure can be repeated.
        QRandomGenerator random(7);
        const auto pieces = confettiPieces(random);
        QCOMPARE(pieces.size(), 90);
        for (int i = 0; i < pieces.size(); ++i) {
            const auto &p = pieces[i];
            QCOMPARE(p.color, i);
            QVERIFY(p.x >= 0 && p.x <= 1);
            QVERIFY(p.delay >= 0 && p.delay <= 0.6);
            QVERIFY(p.speed >= 0.35 && p.speed <= 0.75);
            QVERIFY(p.drift >= -60 && p.drift <= 60);
            QVERIFY(p.spin >= 2 && p.spin <= 9);
            QVERIFY(p.size >= 5 && p.size <= 10);
        }
        // The colour index wraps round the palette size: 37 % 3 = 1, and a single colour always
        // gives 0.
        QCOMPARE(confettiColor(pieces[37], 3), 1);
        QCOMPARE(confettiColor(pieces[37], 1), 0);
    }

    // What the strips read: one list of seven numbers per piece, and one
    // list of six per piece in flight (all of them 1 s in), an empty one for
    // each piece that is not (all of them 10 s in), so that entry i stays
    // piece i.
    void confettiReachesQmlPieceByPiece()
    {
        const IntruDrawingQml drawing(nullptr);
        const auto pieces = drawing.confettiPieces();
        QCOMPARE(pieces.size(), 90);
        for (const auto &piece : pieces)
            QCOMPARE(piece.toList().size(), 7);
        const auto frame = drawing.confettiFrame(pieces, 1.0, 393, 852, 3);
        QCOMPARE(frame.size(), 90);
        for (const auto &draw : frame) {
            const auto f = draw.toList();
            QCOMPARE(f.size(), 6);
            // Entry 1 is y and entry 5 the colour index, below the palette size of 3 passed in.
            QVERIFY(f[1].toDouble() > -20 && f[1].toDouble() < 852);
            QVERIFY(f[5].toInt() >= 0 && f[5].toInt() < 3);
        }
        const auto landed = drawing.confettiFrame(pieces, 10.0, 393, 852, 3);
        QCOMPARE(landed.size(), 90);
        for (const auto &draw : landed)
            QVERIFY(draw.toList().isEmpty());
    }

    void flipFace_data()
    {
        QTest::addColumn<double>("angle");
        QTest::addColumn<double>("front");
        QTest::addColumn<double>("back");
        QTest::newRow("face down") << 0.0 << 0.0 << 1.0;
        // Exactly 90 degrees still counts as the back; the faces swap just after it, with no blend
        // between.
        QTest::newRow("edge on") << 90.0 << 0.0 << 1.0;
        QTest::newRow("just past edge") << 90.5 << 1.0 << 0.0;
        QTest::newRow("face up") << 180.0 << 1.0 << 0.0;
    }
    void flipFace()
    {
        QFETCH(double, angle);
        QFETCH(double, front);
        QFETCH(double, back);
        QCOMPARE(flipFaceOpacity(angle, true), front);
        QCOMPARE(flipFaceOpacity(angle, false), back);
    }
};

INTRU_REGISTER_TEST(IntruDrawingTests)
#include "tst_intrudrawing.moc"
