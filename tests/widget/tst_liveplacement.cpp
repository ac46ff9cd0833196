#include "LivePlacement.h"

#include <QTest>

using namespace velmorra;

using OptionalRect = std::optional<QRect>;
Q_DECLARE_METATYPE(OptionalRect)

class TestLivePlacement : public QObject {
    Q_OBJECT

private slots:
    void placement_data()
    {
        QTest::addColumn<QSize>("widget");
        QTest::addColumn<OptionalRect>("appWindow");
        QTest::addColumn<QRect>("screen");
        QTest::addColumn<QPoint>("expected");
        const QSize widget(393, 200);
        const QRect screen(0, 0, 1920, 1080);
        // Two app windows side by side, client areas under 30 px title bars.
        QTest::newRow("left of two side by side") << widget << OptionalRect(QRect(0, 30, 393, 852)) << screen
                                                  << QPoint(0, 38);
        QTest::newRow("right of two side by side") << widget << OptionalRect(QRect(420, 30, 393, 852)) << screen
                                                   << QPoint(420, 38);
        // The second window cascaded onto the first: each widget keeps to
        // its own window, under that window's own title bar.
        QTest::newRow("first of two overlapping") << widget << OptionalRect(QRect(100, 100, 393, 852)) << screen
                                                  << QPoint(100, 108);
        QTest::newRow("second of two overlapping") << widget << OptionalRect(QRect(130, 160, 393, 852)) << screen
                                                   << QPoint(130, 168);
        QTest::newRow("a window wider than the widget") << widget << OptionalRect(QRect(200, 40, 852, 393))
                                                        << screen << QPoint(429, 48);
        QTest::newRow("past the right edge") << widget << OptionalRect(QRect(1700, 30, 393, 852)) << screen
                                             << QPoint(1527, 38);
        QTest::newRow("past the left edge") << widget << OptionalRect(QRect(-300, 30, 393, 852)) << screen
                                            << QPoint(0, 38);
        QTest::newRow("above the top edge") << widget << OptionalRect(QRect(300, -100, 393, 852)) << screen
                                            << QPoint(300, 0);
        QTest::newRow("below the bottom edge") << widget << OptionalRect(QRect(300, 1000, 393, 852)) << screen
                                               << QPoint(300, 880);
        QTest::newRow("on a second screen") << widget << OptionalRect(QRect(2500, 200, 393, 852))
                                            << QRect(1920, 0, 1280, 1024) << QPoint(2500, 208);
        QTest::newRow("a screen narrower than the widget") << widget << OptionalRect(QRect(0, 30, 300, 600))
                                                           << QRect(0, 0, 300, 600) << QPoint(0, 38);
        QTest::newRow("no window known") << widget << OptionalRect() << screen << QPoint(763, 8);
        QTest::newRow("no window known, panel on top") << widget << OptionalRect() << QRect(0, 32, 1920, 1048)
                                                       << QPoint(763, 40);
        QTest::newRow("an empty window") << widget << OptionalRect(QRect(500, 500, 0, 0)) << screen << QPoint(763, 8);
    }
    void placement()
    {
        QFETCH(QSize, widget);
        QFETCH(OptionalRect, appWindow);
        QFETCH(QRect, screen);
        QFETCH(QPoint, expected);
        QCOMPARE(livePlacement(widget, appWindow, screen), expected);
    }

    void sideBySideWidgetsStayApart()
    {
        const QSize widget(393, 200);
        const QRect screen(0, 0, 1920, 1080);
        const QRect first(0, 30, 393, 852);
        const QRect second(420, 30, 393, 852);
        const QRect a(livePlacement(widget, first, screen), widget);
        const QRect b(livePlacement(widget, second, screen), widget);
        QVERIFY(!a.intersects(b));
        QVERIFY(first.contains(a));
        QVERIFY(second.contains(b));
    }
};

QTEST_APPLESS_MAIN(TestLivePlacement)
#include "tst_liveplacement.moc"
