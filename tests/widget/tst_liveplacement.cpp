/*
 * Checks livePlacement(), which takes the widget's size, the app window if one is known and the
 * area of a screen, and returns the widget's top-left corner, or nothing when it is to stay
 * hidden. A table of exact corners pins the rule: 8 px to the right of the window, else 8 px to
 * its left, with y held inside the screen. A sweep over many sizes then checks that a placed
 * widget lies on the screen and off its window, and a last table moves a window and compares the
 * corners before and after.
 */
#include "LivePlacement.h"

#include <QTest>

using namespace velmorra;

using OptionalWindow = std::optional<LiveActivityWindow>;
using OptionalPoint = std::optional<QPoint>;
Q_DECLARE_METATYPE(OptionalWindow)
Q_DECLARE_METATYPE(OptionalPoint)

namespace {

// An app window on screen, frame included (a 30 px title bar over the client
// area), as the app gives it.
OptionalWindow shown(const QRect &frame)
{
    return LiveActivityWindow{7, frame, false};
}

// A minimised window keeps its frame, which tells where it was; the widget may then lie over that
// place.
OptionalWindow minimised(const QRect &frame)
{
    return LiveActivityWindow{7, frame, true};
}

// The expected corners follow from this size: beside a window the widget takes 393 + 8 = 401 px,
// so on the left it stands at the window's x - 401.
const QSize widget(393, 200);
const QRect fullHd(0, 0, 1920, 1080);

} // namespace

class TestLivePlacement : public QObject {
    Q_OBJECT

private slots:
    // QTest runs this first, then placement() once per row; column names and types must match the
    // QFETCH lines there.
    void placement_data()
    {
        QTest::addColumn<QSize>("widget");
        QTest::addColumn<OptionalWindow>("appWindow");
        QTest::addColumn<QRect>("screen");
        // An empty optional means hidden, unlike the corner (0, 0), which is a real place.
        QTest::addColumn<OptionalPoint>("expected");
        // Two app windows side by side: each widget on the right of its own.
        QTest::newRow("left of two side by side") << widget << shown(QRect(0, 0, 393, 882)) << fullHd
                                                  << OptionalPoint(QPoint(401, 0));
        QTest::newRow("right of two side by side") << widget << shown(QRect(420, 0, 393, 882)) << fullHd
                                                   << OptionalPoint(QPoint(821, 0));
        QTest::newRow("a window wider than the widget") << widget << shown(QRect(200, 40, 852, 423)) << fullHd
                                                        << OptionalPoint(QPoint(1060, 40));
        // On the right the widget would end at 1500 + 401 + 393 = 2294, past 1920, so it goes to
        // 1500 - 401 = 1099.
        QTest::newRow("no room on the right") << widget << shown(QRect(1500, 30, 393, 882)) << fullHd
                                              << OptionalPoint(QPoint(1099, 30));
        // 1126 + 401 = 1527, and 1527 + 393 = 1920 is exactly the screen's width, so the right
        // side still has room.
        QTest::newRow("just room on the right") << widget << shown(QRect(1126, 30, 393, 882)) << fullHd
                                                << OptionalPoint(QPoint(1527, 30));
        // One pixel more would need 1921 px, so the widget changes sides: 1127 - 401 = 726.
        QTest::newRow("one pixel short on the right") << widget << shown(QRect(1127, 30, 393, 882)) << fullHd
                                                      << OptionalPoint(QPoint(726, 30));
        QTest::newRow("past the right edge") << widget << shown(QRect(1700, 30, 393, 882)) << fullHd
                                             << OptionalPoint(QPoint(1299, 30));
        QTest::newRow("past the left edge") << widget << shown(QRect(-300, 30, 393, 882)) << fullHd
                                            << OptionalPoint(QPoint(101, 30));
        QTest::newRow("above the top edge") << widget << shown(QRect(300, -100, 393, 882)) << fullHd
                                            << OptionalPoint(QPoint(701, 0));
        // At y 1000 the widget would end at 1200, so it is raised to 1080 - 200 = 880.
        QTest::newRow("below the bottom edge") << widget << shown(QRect(300, 1000, 393, 882)) << fullHd
                                               << OptionalPoint(QPoint(701, 880));
        // Coordinates are those of the whole desktop: this screen starts at x 1920, and 2500 - 401
        // = 2099 is still on it.
        QTest::newRow("on a second screen") << widget << shown(QRect(2500, 200, 393, 882))
                                            << QRect(1920, 0, 1280, 1024) << OptionalPoint(QPoint(2099, 200));
        QTest::newRow("a minimised window with room beside") << widget << minimised(QRect(100, 100, 393, 882))
                                                             << fullHd << OptionalPoint(QPoint(501, 100));
        // No room on either side: hidden while the window is on screen,
        // over where it was while it is minimised.
        QTest::newRow("a window that fills the screen") << widget << shown(fullHd) << fullHd << OptionalPoint();
        QTest::newRow("a maximised window under a panel") << widget << shown(QRect(0, 32, 1920, 1048))
                                                          << QRect(0, 32, 1920, 1048) << OptionalPoint();
        // The window leaves 214 px on its left and 1280 - 1066 = 214 px on its right, both short
        // of 401.
        QTest::newRow("a wide window on a small screen") << widget << shown(QRect(214, 163, 852, 423))
                                                         << QRect(0, 0, 1280, 720) << OptionalPoint();
        QTest::newRow("a window that fills the screen, minimised") << widget << minimised(fullHd) << fullHd
                                                                   << OptionalPoint(QPoint(763, 8));
        QTest::newRow("a screen narrower than the widget") << widget << shown(QRect(0, 30, 300, 570))
                                                           << QRect(0, 0, 300, 600) << OptionalPoint();
        // Centred, x would be negative, (300 - 393) / 2, so it is held at the left edge; y is the
        // window's top plus 8.
        QTest::newRow("a screen narrower than the widget, minimised")
            << widget << minimised(QRect(0, 30, 300, 570)) << QRect(0, 0, 300, 600) << OptionalPoint(QPoint(0, 38));
        // Nothing to keep off: the top centre of the screen.
        QTest::newRow("no window known") << widget << OptionalWindow() << fullHd << OptionalPoint(QPoint(763, 8));
        QTest::newRow("no window known, panel on top") << widget << OptionalWindow() << QRect(0, 32, 1920, 1048)
                                                       << OptionalPoint(QPoint(763, 40));
        // A window of no size counts as none: the corner is that of the row without a window.
        QTest::newRow("an empty window") << widget << shown(QRect(500, 500, 0, 0)) << fullHd
                                         << OptionalPoint(QPoint(763, 8));
    }
    void placement()
    {
        QFETCH(QSize, widget);
        QFETCH(OptionalWindow, appWindow);
        QFETCH(QRect, screen);
        QFETCH(OptionalPoint, expected);
        QCOMPARE(livePlacement(widget, appWindow, screen), expected);
    }

    // Every window of a spread of sizes and places, on screens of common
    // sizes: where the widget shows, it lies on the screen and off its window.
    void neverOnItsWindow_data()
    {
        QTest::addColumn<QSize>("widget");
        QTest::addColumn<QRect>("window");
        QTest::addColumn<QRect>("screen");
        // Two of these screens do not start at (0, 0), so taking 0 for the left or top edge would
        // show up.
        const QList<QRect> screens{fullHd, QRect(0, 0, 1366, 768), QRect(1920, 0, 1280, 1024),
                                   QRect(0, 27, 1280, 997), QRect(0, 0, 3840, 2160)};
        // Portrait, landscape and resized windows, frame included, and a
        // window that fills the screen.
        const QList<QSize> windows{{395, 882}, {854, 423}, {402, 600}};
        // The expanded island makes the widget taller.
        const QList<QSize> widgets{widget, {393, 330}};
        // Each screen gets 55 windows, itself and 3 sizes at 6 by 3 places, and each window 2
        // widgets: 550 rows in all.
        for (const QRect &screen : screens) {
            QList<QRect> placed{screen};
            for (const QSize &size : windows) {
                // right() is the last pixel inside, hence the + 1: a 395 px window on the 1920 px
                // screen gets 1919 - 395 + 1 = 1525 and ends flush with the edge.
                const int right = screen.right() - size.width() + 1;
                const int bottom = screen.bottom() - size.height() + 1;
                for (const int x : {screen.left() - 100, screen.left(), screen.center().x() - size.width() / 2,
                                    right - 300, right, right + 100})
                    for (const int y : {screen.top(), screen.center().y() - size.height() / 2, bottom + 50})
                        placed.append(QRect(QPoint(x, y), size));
            }
            for (const QSize &size : widgets)
                for (const QRect &window : placed)
                    QTest::addRow("%dx%d screen at %d, %dx%d window at %d,%d, %dx%d widget", screen.width(),
                                  screen.height(), screen.x(), window.width(), window.height(), window.x(), window.y(),
                                  size.width(), size.height())
                        << size << window << screen;
        }
    }
    void neverOnItsWindow()
    {
        QFETCH(QSize, widget);
        QFETCH(QRect, window);
        QFETCH(QRect, screen);
        const auto place = livePlacement(widget, shown(window), screen);
        // Hidden is a valid answer in this sweep; the rows of placement() fix when it is the
        // expected one.
        if (!place)
            return;
        // The size is the row's: the fetched variable hides the constant of the same name.
        const QRect rect(*place, widget);
        QVERIFY2(!rect.intersects(window), qPrintable(QStringLiteral("at %1,%2").arg(place->x()).arg(place->y())));
        QVERIFY(screen.contains(rect));
    }

    // The widget goes with its window: by as much as the window moves while
    // the same side has room, to the other side when it no longer has.
    void followsAMovedWindow_data()
    {
        QTest::addColumn<QRect>("window");
        QTest::addColumn<QPoint>("movedTo");
        QTest::addColumn<QPoint>("before");
        QTest::addColumn<QPoint>("after");
        QTest::newRow("to the right") << QRect(0, 0, 393, 882) << QPoint(300, 0) << QPoint(401, 0) << QPoint(701, 0);
        QTest::newRow("down") << QRect(100, 0, 393, 882) << QPoint(100, 150) << QPoint(501, 0) << QPoint(501, 150);
        // Changes sides: 1400 - 401 = 999 on the left, then 900 + 401 = 1301 once the right has
        // room again.
        QTest::newRow("to the left") << QRect(1400, 50, 393, 882) << QPoint(900, 20) << QPoint(999, 50)
                                     << QPoint(1301, 20);
        QTest::newRow("to the right edge") << QRect(600, 30, 393, 882) << QPoint(1500, 30) << QPoint(1001, 30)
                                           << QPoint(1099, 30);
        // The row before in reverse, with the same two corners: the answer does not depend on
        // where the window was.
        QTest::newRow("back from the right edge") << QRect(1500, 30, 393, 882) << QPoint(600, 30) << QPoint(1099, 30)
                                                  << QPoint(1001, 30);
    }
    void followsAMovedWindow()
    {
        QFETCH(QRect, window);
        QFETCH(QPoint, movedTo);
        QFETCH(QPoint, before);
        QFETCH(QPoint, after);
        QCOMPARE(livePlacement(widget, shown(window), fullHd), OptionalPoint(before));
        window.moveTo(movedTo);
        QCOMPARE(livePlacement(widget, shown(window), fullHd), OptionalPoint(after));
        QVERIFY(!QRect(after, widget).intersects(window));
    }
};

QTEST_APPLESS_MAIN(TestLivePlacement)
#include "tst_liveplacement.moc"
