/*
 * Tests the shared QML controls in a real window: navigation, sheets, dialogs, keyboard focus,
 * switches, cards and text, along with the effects that must look like a reference drawing. A test
 * that needs a window makes a ShellFixture, then a ScreenTest, loads the plain background and adds
 * a snippet of QML through build(); it then sends mouse and key events and reads the results back
 * as QML properties. The picture tests draw the reference and the kit's form at two fixed places
 * in one window, grab it once and hand both places to worstGap(). Nothing carries over from one
 * test to the next, since all state lives in the locals of the running test function.
 */
#include "ScreenTest.h"
#include "ShellFixture.h"
#include "hub/HubQml.h"
#include "intru/IntruQml.h"
#include "quiz/QuizQml.h"
#include "shell/Typography.h"
#include "uno/UnoQml.h"

#include <QDirIterator>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QQmlComponent>
#include <QRegularExpression>
#include <QTest>
#include <QTextLayout>

namespace {

// Puts the usual imports before the snippet. Because the prefix holds nothing but imports, a
// snippet may open with an import line of its own, as those that draw Qt5Compat effects do. The
// line break at the end keeps a snippet written on a single line, such as the CountingText one,
// off the last import. Callers check the result before they use it, so a snippet that fails to
// build ends the test there.
QQuickItem *build(ScreenTest &screen, const QByteArray &qml)
{
    return screen.build("import QtQuick\nimport Velmorra\nimport Velmorra.Shell\n" + qml);
}

// The largest difference, in levels of one colour channel, between the
// pixels of `picture` at a + p and b + p, for p over `area` in steps of
// `step` points; `at` receives the worst p.
int worstGap(const QImage &picture, qreal scale, QPoint a, QPoint b, const QRect &area, int step, QPoint &at)
{
    // `at` is written only when a gap beats the worst so far. Two identical areas therefore return
    // 0 and leave `at` as the caller had it, and among equal gaps the first one met, going row by
    // row, is the one reported.
    int worst = 0;
    // QRect's bottom() and right() are the last row and column inside the rectangle, hence the
    // `<=`. An area of QRect(-4, -4, 98, 98) runs from -4 to 93 both ways. A rectangle of negative
    // width or height gives no turn of the loop, and so a gap of 0.
    for (int y = area.top(); y <= area.bottom(); y += step) {
        for (int x = area.left(); x <= area.right(); x += step) {
            // The places are in points and the grabbed picture is in device pixels, so the sum is
            // scaled and then rounded to a pixel. At a scale of 2, point 101 reads pixel 202, and
            // a step of one point reads every second pixel. Both places must lie inside the
            // picture with the whole area around them.
            const QRgb pa = picture.pixel((QPointF(a + QPoint(x, y)) * scale).toPoint());
            const QRgb pb = picture.pixel((QPointF(b + QPoint(x, y)) * scale).toPoint());
            // The channel that differs most counts, not the sum of the three: (10, 20, 30) against
            // (12, 15, 30) is a gap of 5. Alpha is left out, as the comparison is of what the
            // window finally shows.
            const int gap = std::max({std::abs(qRed(pa) - qRed(pb)), std::abs(qGreen(pa) - qGreen(pb)),
                                      std::abs(qBlue(pa) - qBlue(pb))});
            if (gap > worst) {
                worst = gap;
                at = QPoint(x, y);
            }
        }
    }
    return worst;
}

// The width of the last line `text` lays out, laid out once more for it.
qreal lastLineWidth(ScreenTest &screen, QQuickItem *text)
{
    // The text item does not hand out its laid-out lines, so a small Connections object listens to
    // its lineLaidOut signal. It copies the natural width and the last-line flag of every line
    // into a plain list that can be read from C++ afterwards.
    QQmlComponent component(&screen.engine());
    component.setData("import QtQuick\nConnections {\n    property var lines: []\n"
                      "    function onLineLaidOut(line) { lines.push({ width: line.implicitWidth, last: line.isLast }) }\n}\n",
                      {});
    // The target is given as an initial property, so the recorder is connected by the time it has
    // been made and before the layout below is forced. The unique_ptr takes the connection away
    // again when the function returns.
    std::unique_ptr<QObject> recorder(
        component.createWithInitialProperties({{QStringLiteral("target"), QVariant::fromValue<QObject *>(text)}}));
    if (!recorder)
        return -1;
    // forceLayout lays the text out before it returns, which fills the list, so it can be read on
    // the next line without waiting.
    QMetaObject::invokeMethod(text, "forceLayout");
    const auto lines = recorder->property("lines").toList();
    // -1 stands for a failed measurement: no line was reported, or the last one recorded is not
    // the end of the text. The caller asks for a width greater than twice the mark's, so -1 fails
    // its check instead of passing for a narrow line.
    if (lines.isEmpty() || !lines.last().toMap().value(QStringLiteral("last")).toBool())
        return -1;
    return lines.last().toMap().value(QStringLiteral("width")).toReal();
}

} // namespace

// Qt Test runs each private slot as a test. A slot whose name ends in `_data` is not a test
// itself: it fills the table for the slot named like it without the ending, which then runs once
// for each row. Renaming one of such a pair without the other cuts the test off from its rows.
class TestKit : public QObject {
    Q_OBJECT
private slots:
    void navigationStackFollowsItsRoutesAndAsksToGoBack()
    {
        // The order of these two locals matters at the end of the test: C++ destroys them in
        // reverse, so the window and its QML are gone before the fixture is. The tests that open a
        // window keep this order.
        ShellFixture fx;
        ScreenTest screen;
        QVERIFY(screen.load(QStringLiteral("kit/GamesBackground.qml")));
        // The stack does not own its list of pages here. Going back emits routesEdited with the
        // shorter list, and the handler stands for the owner: it notes the length asked for, then
        // assigns the list to `routes`, which is what makes the stack pop. `edits` is thus a log
        // of the requests, one number for each.
        auto *nav = build(screen, R"(
NavigationStack {
    id: nav
    width: 393; height: 852
    property var edits: []
    root: Component { Rectangle { objectName: "rootPage"; color: "black" } }
    pageFor: route => ({ component: page, properties: { route: route } })
    onRoutesEdited: routes => { edits.push(routes.length); nav.routes = routes }
    Component {
        id: page
        PushedPage {
            property var route
            objectName: "page_" + route
            backLabel: "Retour au profil"
            onBack: nav.back()
        }
    }
}
)");
        QVERIFY(nav);
        // The root page counts in `depth`, so it is one more than the number of routes: no route
        // gives 1, one gives 2, two give 3.
        QTRY_COMPARE(nav->property("depth").toInt(), 1);
        nav->setProperty("routes", QVariantList{QStringLiteral("settings")});
        QTRY_COMPARE(nav->property("depth").toInt(), 2);
        nav->setProperty("routes", QVariantList{QStringLiteral("settings"), QStringLiteral("personalInfo")});
        QTRY_COMPARE(nav->property("depth").toInt(), 3);
        // A stack takes no input while it slides, however long a busy machine
        // takes to draw the slide.
        QQuickItem *stack = nullptr;
        // The stack view inside has no name to look it up by, so it is recognised by its C++ class
        // name among the direct children. It is needed for its `busy` property, which tells when a
        // slide has ended.
        for (auto *child : nav->childItems())
            if (child->inherits("QQuickStackView"))
                stack = child;
        QVERIFY(stack);
        QTRY_VERIFY_WITH_TIMEOUT(!stack->property("busy").toBool(), 10000);

        // The page's back button asks the owner, whose shorter list pops it.
        auto *back = nav->findChild<QQuickItem *>(QStringLiteral("page_personalInfo"))
                         ->findChild<QQuickItem *>(QStringLiteral("pushedPageBack"));
        // Both pushed pages come from the same component, so the button's name alone could match
        // either. It was therefore looked up inside the page named after the top route.
        screen.tap(back);
        QTRY_COMPARE(nav->property("depth").toInt(), 2);
        QCOMPARE(nav->property("routes").toList().size(), 1);

        // A swipe from the leading edge goes back once more.
        QTRY_VERIFY_WITH_TIMEOUT(!stack->property("busy").toBool(), 10000);
        // The press lies 5 points from the left edge, and the 20 moves of 10 points that follow
        // carry it to x 205, past the middle of the 393-point width. The moves come one by one so
        // that the gesture is seen as a drag; a press and a release far apart would give it
        // nothing to follow.
        QTest::mousePress(&screen.view(), Qt::LeftButton, {}, QPoint(5, 400));
        for (int x = 15; x <= 205; x += 10)
            QTest::mouseMove(&screen.view(), QPoint(x, 402));
        QTest::mouseRelease(&screen.view(), Qt::LeftButton, {}, QPoint(205, 402));
        QTRY_COMPARE(nav->property("depth").toInt(), 1);
        // The exact list says more than the depth does: the button asked once for a list of one
        // route and the swipe asked once for an empty one. A gesture that asked twice would show
        // here as a third entry.
        QCOMPARE(nav->property("edits").toList(), (QVariantList{1, 0}));

        // On the root page the swipe does nothing.
        QTest::mousePress(&screen.view(), Qt::LeftButton, {}, QPoint(5, 400));
        for (int x = 15; x <= 205; x += 10)
            QTest::mouseMove(&screen.view(), QPoint(x, 402));
        QTest::mouseRelease(&screen.view(), Qt::LeftButton, {}, QPoint(205, 402));
        // Something that must not happen cannot be polled for, since the check would pass at once.
        // The pause gives a wrong request the time to arrive before the log is counted.
        QTest::qWait(100);
        QCOMPARE(nav->property("edits").toList().size(), 2);
    }

    void twoHeightSheetRisesFallsBackThenCloses()
    {
        ShellFixture fx;
        ScreenTest screen;
        QVERIFY(screen.load(QStringLiteral("kit/GamesBackground.qml")));
        auto *host = build(screen, R"(
Item {
    width: 393; height: 852
    property alias sheet: sheet
    BottomSheet {
        id: sheet
        detent: "mediumLarge"
        Rectangle { anchors.fill: parent; color: "navy" }
    }
}
)");
        QVERIFY(host);
        // An id cannot be reached from C++, so the snippets expose what the test needs as alias
        // properties of their root, and the test reads the object out of the property.
        auto *sheet = qvariant_cast<QObject *>(host->property("sheet"));
        QMetaObject::invokeMethod(sheet, "open");
        QTRY_COMPARE(sheet->property("opened").toBool(), true);
        // Medium is half of the 852-point host: 426. The height is polled for, as it may still be
        // settling when the sheet reports itself opened.
        QTRY_COMPARE(sheet->property("height").toReal(), 426.0);

        // Drags straight down or up at x 200 in moves of 20 points. The distance has to be a
        // multiple of 20 for the last move to land on `toY`: from 500 to 300 there are 10 moves,
        // 480 down to 300. The release comes at the same point as the last move.
        const auto drag = [&](int fromY, int toY) {
            QTest::mousePress(&screen.view(), Qt::LeftButton, {}, QPoint(200, fromY));
            const int step = fromY < toY ? 20 : -20;
            // The end condition turns with the direction: going down the loop runs while y is at
            // most `toY`, going up while it is at least that.
            for (int y = fromY + step; step > 0 ? y <= toY : y >= toY; y += step)
                QTest::mouseMove(&screen.view(), QPoint(200, y));
            QTest::mouseRelease(&screen.view(), Qt::LeftButton, {}, QPoint(200, toY));
        };

        // Up past a quarter of the medium height: it rests at large. Its
        // height runs on the frames' clock, which a busy machine slows.
        drag(500, 300);
        // The drag of 200 points is well past a quarter of the medium height, 426 / 4 = 106.5. At
        // large the sheet leaves 10 of the host's 852 points free, hence 842.
        QTRY_COMPARE(sheet->property("height").toReal(), 842.0);
        QCOMPARE(sheet->property("expanded").toBool(), true);

        // Down from large: back to medium, still open.
        drag(300, 600);
        // From large the same kind of pull down stops at medium instead of closing, even though it
        // is 300 points long. The same distance pulled from medium, in the last drag, closes the
        // sheet.
        QTRY_COMPARE(sheet->property("height").toReal(), 426.0);
        QCOMPARE(sheet->property("expanded").toBool(), false);
        QCOMPARE(sheet->property("opened").toBool(), true);

        // Down from medium: closed.
        drag(500, 800);
        // `visible` turns false once the sheet has finished leaving, while `opened` already does
        // so when it starts to. Waiting for `visible` makes sure that the closing ran to its end.
        QTRY_COMPARE(sheet->property("visible").toBool(), false);
    }

    void countingTextKeepsTheOldNumberWhileTheNewOneRises()
    {
        ShellFixture fx;
        ScreenTest screen;
        QVERIFY(screen.load(QStringLiteral("kit/GamesBackground.qml")));
        auto *counter = build(screen, R"(CountingText { value: 2; font.pixelSize: 14 })");
        QVERIFY(counter);
        // A counter that has shown a single number has no previous one, so `previous` is empty
        // rather than a copy of the value.
        QCOMPARE(counter->property("text").toString(), QStringLiteral("2"));
        QCOMPARE(counter->property("previous").toString(), QString());
        // A counter just made, as a list makes a row coming into view, shows
        // its number at once: nothing changed.
        QCOMPARE(counter->property("progress").toReal(), 1.0);
        counter->setProperty("value", 3);
        // The new text is in place as soon as the property is set, and the old number moves to
        // `previous` for as long as both are drawn. `progress` tells how far the change has come,
        // from below 1 up to 1.
        QCOMPARE(counter->property("text").toString(), QStringLiteral("3"));
        QCOMPARE(counter->property("previous").toString(), QStringLiteral("2"));
        // No event is handled between setting the value and this check, so the animation cannot
        // have finished already, however slow the machine is. Code that waits in between would
        // make the check a matter of luck.
        QVERIFY(counter->property("progress").toReal() < 1);
        QTRY_COMPARE(counter->property("progress").toReal(), 1.0);
    }

    void confirmDialogAnswersOnce()
    {
        ShellFixture fx;
        ScreenTest screen;
        QVERIFY(screen.load(QStringLiteral("kit/GamesBackground.qml")));
        // The counters are on the host and not in the dialog, so that they count the signals
        // themselves. An answer that also sent the other signal, or sent its own twice, would show
        // in them.
        auto *dialog = build(screen, R"(
Item {
    id: host
    property int confirmed: 0
    property int cancelled: 0
    property alias dialog: dialog
    ConfirmDialog {
        id: dialog
        title: "Quitter la partie ?"
        message: "Tu perdras ta place."
        confirmText: "Quitter"
        destructive: true
        onConfirmed: host.confirmed++
        onCancelled: host.cancelled++
    }
}
)");
        QVERIFY(dialog);
        auto *popup = dialog->property("dialog").value<QObject *>();
        QMetaObject::invokeMethod(popup, "open");
        QTRY_VERIFY(popup->property("opened").toBool());
        screen.savePng(QStringLiteral("kit-confirm-dialog"));
        // A popup's items are shown in the window's overlay, outside the item that declares the
        // popup. The search therefore starts at the window's content item rather than at `dialog`.
        auto *confirm = screen.view().contentItem()->findChild<QQuickItem *>(QStringLiteral("confirmButton"));
        QVERIFY(confirm);
        screen.tap(confirm);
        QTRY_VERIFY(!popup->property("visible").toBool());
        // The counts are read after the dialog has gone, so that a cancel sent by the closing
        // itself would be caught as well.
        QCOMPARE(dialog->property("confirmed").toInt(), 1);
        QCOMPARE(dialog->property("cancelled").toInt(), 0);
    }

    // A dialog opens with the keyboard on Cancel, with its ring, whatever it
    // asks: Return at once changes nothing. Return presses the button the
    // keyboard is on, Escape cancels, and each opening starts on Cancel again.
    void aDialogOpensOnCancel_data()
    {
        // `dialog` is the name of the alias on the host, and `answer` the object name of the
        // button that Tab must reach. Whichever button it is, the host counts it in `answered`:
        // the handlers for confirmed, middle and picked all raise the same number, which lets one
        // test body serve the four rows.
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("answer");
        QTest::newRow("destructive confirmation") << "removal" << "confirmButton";
        QTest::newRow("confirmation with a middle answer") << "leaving" << "middleButton";
        QTest::newRow("plain confirmation") << "unblock" << "confirmButton";
        QTest::newRow("actions") << "actions" << "action_0";
    }
    void aDialogOpensOnCancel()
    {
        QFETCH(QString, dialog);
        QFETCH(QString, answer);
        ShellFixture fx;
        ScreenTest screen;
        QVERIFY(screen.load(QStringLiteral("kit/GamesBackground.qml")));
        // The four dialogs stand side by side, but a row opens just the one it names, so the two
        // counters shared by them all speak of that one. The text field is there to hold the
        // keyboard before the dialog opens and to get it back afterwards.
        auto *host = build(screen, R"(
Item {
    id: host
    width: 393; height: 852
    property int answered: 0
    property int cancelled: 0
    property alias field: field
    property alias removal: removal
    property alias leaving: leaving
    property alias unblock: unblock
    property alias actions: actions
    TextInput { id: field; x: 20; y: 100; width: 300; height: 40; color: "white" }
    ConfirmDialog {
        id: removal
        title: "Retirer Léa de tes amis ?"
        confirmText: "Retirer"
        destructive: true
        onConfirmed: host.answered++
        onCancelled: host.cancelled++
    }
    ConfirmDialog {
        id: leaving
        title: "Quitter la soirée ?"
        confirmText: "Quitter"
        destructive: true
        middleText: "Changer de joueurs"
        onConfirmed: host.answered++
        onMiddle: host.answered++
        onCancelled: host.cancelled++
    }
    ConfirmDialog {
        id: unblock
        title: "Débloquer Léa ?"
        confirmText: "Débloquer"
        onConfirmed: host.answered++
        onCancelled: host.cancelled++
    }
    ActionDialog {
        id: actions
        title: "Facebook"
        actions: [{ title: "Actualiser mes amis", destructive: false }, { title: "Déconnecter Facebook", destructive: true }]
        onPicked: host.answered++
        onCancelled: host.cancelled++
    }
}
)");
        QVERIFY(host);
        auto *popup = host->property(dialog.toLatin1()).value<QObject *>();
        auto &view = screen.view();
        // The keyboard was in a field when the dialog opened.
        auto *field = host->property("field").value<QQuickItem *>();
        screen.tap(field);
        QTRY_VERIFY(field->hasActiveFocus());
        // Returns a bool instead of checking by itself: QVERIFY leaves its function with a bare
        // `return`, which does not compile in a lambda that returns a value. The caller's QVERIFY
        // then also reports the line that failed.
        const auto open = [&] {
            QMetaObject::invokeMethod(popup, "open");
            return QTest::qWaitFor([&] { return popup->property("opened").toBool(); });
        };
        // Waits for the popup to be out of sight, not just for the start of its closing. A new
        // opening can then begin from a popup that is fully closed.
        const auto gone = [&] { return QTest::qWaitFor([&] { return !popup->property("visible").toBool(); }); };

        // Three openings follow on the same dialog, and the counters add up over them. Return on
        // Cancel leaves 1 cancelled and 0 answered, Escape makes it 2 and 0, and Return on the
        // answer reached by Tab leaves 2 and 1.
        QVERIFY(open());
        QTRY_VERIFY(screen.keyboardIn(QStringLiteral("cancelButton")));
        QVERIFY(screen.ringShown(QStringLiteral("cancelButton")));
        // The row's name goes into the picture's file name, with its spaces turned into hyphens,
        // so each row keeps a picture of its own.
        screen.savePng("kit-dialog-keyboard-" + QString::fromLatin1(QTest::currentDataTag()).replace(' ', '-'));
        QTest::keyClick(&view, Qt::Key_Return);
        QVERIFY(gone());
        QCOMPARE(host->property("cancelled").toInt(), 1);
        QCOMPARE(host->property("answered").toInt(), 0);
        // The field has the keyboard again before the next opening, so the second round starts
        // from the same state as the first.
        QTRY_VERIFY(field->hasActiveFocus());

        QVERIFY(open());
        QTRY_VERIFY(screen.keyboardIn(QStringLiteral("cancelButton")));
        QTest::keyClick(&view, Qt::Key_Escape);
        QVERIFY(gone());
        QCOMPARE(host->property("cancelled").toInt(), 2);

        QVERIFY(open());
        QTRY_VERIFY(screen.keyboardIn(QStringLiteral("cancelButton")));
        // The keyboard starts on Cancel once more although the dialog was used twice before. Only
        // then does Tab carry it to the answer, so that the Return below presses that button and
        // not the one the dialog opened on.
        QVERIFY(screen.tabTo(answer));
        QVERIFY(screen.ringShown(answer));
        QTest::keyClick(&view, Qt::Key_Return);
        QVERIFY(gone());
        QCOMPARE(host->property("answered").toInt(), 1);
        QCOMPARE(host->property("cancelled").toInt(), 2);
    }

    // Escape answers as the way out each one offers: the drag for a sheet,
    // Cancel for a dialog, a tap outside for a menu; one at a time, topmost first.
    void escapeClosesTheTopmostSheetOrDialog()
    {
        ShellFixture fx;
        ScreenTest screen;
        QVERIFY(screen.load(QStringLiteral("kit/GamesBackground.qml")));
        // Each way out has a counter except the menu's, which is judged by its visibility alone.
        // `confirmed` and `picked` are there to stay at 0: Escape may not pass for an answer.
        auto *host = build(screen, R"(
Item {
    id: host
    width: 393; height: 852
    property alias sheet: sheet
    property alias confirm: confirm
    property alias actions: actions
    property alias menu: menu
    property int sheetsClosed: 0
    property int cancelled: 0
    property int confirmed: 0
    property int picked: 0
    BottomSheet {
        id: sheet
        detent: "medium"
        onClosed: host.sheetsClosed++
        Rectangle { anchors.fill: parent; color: "navy" }
    }
    ConfirmDialog {
        id: confirm
        title: "Débloquer ?"
        onConfirmed: host.confirmed++
        onCancelled: host.cancelled++
    }
    ActionDialog {
        id: actions
        title: "Signaler"
        actions: [{ title: "Spam", destructive: false }]
        onPicked: host.picked++
        onCancelled: host.cancelled++
    }
    KitMenu {
        id: menu
        KitMenuItem { text: "Copier" }
    }
}
)");
        QVERIFY(host);
        // Looked up by name at each call, so the helpers below take the same short name for any of
        // the four popups.
        const auto popup = [&](const char *name) { return host->property(name).value<QObject *>(); };
        const auto open = [&](const char *name) {
            QMetaObject::invokeMethod(popup(name), "open");
            return QTest::qWaitFor([&] { return popup(name)->property("opened").toBool(); });
        };
        const auto escape = [&] { QTest::keyClick(&screen.view(), Qt::Key_Escape); };
        const auto gone = [&](const char *name) {
            return QTest::qWaitFor([&] { return !popup(name)->property("visible").toBool(); });
        };

        QVERIFY(open("sheet"));
        escape();
        QVERIFY(gone("sheet"));
        QCOMPARE(host->property("sheetsClosed").toInt(), 1);

        // A dialog over the sheet: the first Escape cancels the dialog only.
        QVERIFY(open("sheet"));
        QVERIFY(open("confirm"));
        escape();
        QVERIFY(gone("confirm"));
        QCOMPARE(host->property("cancelled").toInt(), 1);
        QCOMPARE(host->property("confirmed").toInt(), 0);
        // The sheet must still be open a moment after the dialog has gone. Were the one key press
        // passed on to the sheet too, its closing would have begun by now and `opened` would be
        // false.
        QTest::qWait(100);
        QVERIFY(popup("sheet")->property("opened").toBool());
        QCOMPARE(host->property("sheetsClosed").toInt(), 1);
        // The second Escape finds the sheet on top and closes it: the sheet's count goes from 1 to
        // 2, and the dialog's stays at 1.
        escape();
        QVERIFY(gone("sheet"));
        QCOMPARE(host->property("sheetsClosed").toInt(), 2);
        QCOMPARE(host->property("cancelled").toInt(), 1);

        QVERIFY(open("actions"));
        escape();
        QVERIFY(gone("actions"));
        QCOMPARE(host->property("cancelled").toInt(), 2);
        QCOMPARE(host->property("picked").toInt(), 0);

        QVERIFY(open("menu"));
        escape();
        QVERIFY(gone("menu"));

        // With nothing open, Escape does nothing.
        escape();
        // Again a pause before checking that nothing happened; the counts must be those left by
        // the steps above.
        QTest::qWait(100);
        QCOMPARE(host->property("sheetsClosed").toInt(), 2);
        QCOMPARE(host->property("cancelled").toInt(), 2);
    }

    // Each overlay hands the keyboard back as it closes to the field that was
    // being typed in, when that field is still shown: what is typed next
    // reaches it. Overlays opened over one another give it back in turn.
    void keyboardGoesBackToTheFieldAfterAnOverlay_data()
    {
        // The overlays are opened in the order of the list and closed from its end. `typed` is the
        // whole text expected in the field at the end: \"a\" is typed before the overlays open and
        // \"b\" after they have closed, so \"ab\" means that the keyboard came back.
        QTest::addColumn<QStringList>("overlays");
        QTest::addColumn<bool>("fieldHidden");
        QTest::addColumn<QString>("typed");
        QTest::newRow("sheet") << QStringList{"sheet"} << false << QStringLiteral("ab");
        QTest::newRow("confirmation") << QStringList{"confirm"} << false << QStringLiteral("ab");
        QTest::newRow("actions") << QStringList{"actions"} << false << QStringLiteral("ab");
        QTest::newRow("panel drawn as an item") << QStringList{"panel"} << false << QStringLiteral("ab");
        QTest::newRow("confirmation over a sheet") << QStringList{"sheet", "confirm"} << false << QStringLiteral("ab");
        QTest::newRow("panel under a sheet") << QStringList{"panel", "sheet"} << false << QStringLiteral("ab");
        // The field is hidden while the sheet is open, so there is nothing to hand the keyboard
        // back to as it closes. The \"b\" then goes nowhere, and \"a\" remains.
        QTest::newRow("field hidden meanwhile") << QStringList{"sheet"} << true << QStringLiteral("a");
    }
    void keyboardGoesBackToTheFieldAfterAnOverlay()
    {
        QFETCH(QStringList, overlays);
        QFETCH(bool, fieldHidden);
        QFETCH(QString, typed);
        ShellFixture fx;
        ScreenTest screen;
        QVERIFY(screen.load(QStringLiteral("kit/GamesBackground.qml")));
        // `panel` is an ordinary item and not a popup, and takes its keys through OverlayKeys. Its
        // `open()` and `opened` give it the same face as the popups, so the loops of the test can
        // treat the four overlays alike.
        auto *host = build(screen, R"(
Item {
    width: 393; height: 852
    property alias field: field
    property alias sheet: sheet
    property alias confirm: confirm
    property alias actions: actions
    property alias panel: panel
    TextInput { id: field; objectName: "field"; x: 20; y: 100; width: 300; height: 40; color: "white" }
    Item {
        id: panel
        property bool opened: false
        anchors.fill: parent
        visible: opened
        function open() { opened = true }
        Rectangle { anchors.fill: parent; color: Qt.rgba(0, 0, 0, 0.5) }
        OverlayKeys { active: panel.opened; onEscapePressed: panel.opened = false }
    }
    BottomSheet { id: sheet; detent: "medium" }
    ConfirmDialog { id: confirm; title: "Quitter ?" }
    ActionDialog { id: actions; title: "Signaler"; actions: [{ title: "Spam", destructive: false }] }
}
)");
        QVERIFY(host);
        auto *field = host->property("field").value<QQuickItem *>();
        const auto overlay = [&](const QString &name) { return host->property(name.toLatin1()).value<QObject *>(); };
        screen.tap(field);
        QTRY_VERIFY(field->hasActiveFocus());
        // Typing before anything opens shows that the field does take keys, so that a missing
        // \"b\" later can be laid on the overlays.
        screen.type(QStringLiteral("a"));
        QCOMPARE(field->property("text").toString(), QStringLiteral("a"));

        for (const auto &name : overlays) {
            QMetaObject::invokeMethod(overlay(name), "open");
            QTRY_VERIFY(overlay(name)->property("opened").toBool());
        }
        // An overlay that left the keyboard in the field would pass the rest of the test without
        // having handed anything back, so the loss is checked first.
        QVERIFY(!field->hasActiveFocus());
        if (fieldHidden)
            field->setVisible(false);
        // Escape goes to the topmost overlay, so the list is walked backwards. With {\"sheet\",
        // \"confirm\"} the first key press must close the confirmation and the second the sheet;
        // after the first, the field must still be without the keyboard.
        for (auto it = overlays.crbegin(); it != overlays.crend(); ++it) {
            QTest::keyClick(&screen.view(), Qt::Key_Escape);
            QTRY_VERIFY(!overlay(*it)->property("visible").toBool());
            // Until the last overlay has gone, the keyboard is the next one's.
            if (it + 1 != overlays.crend())
                QVERIFY(!field->hasActiveFocus());
        }
        // The keyboard comes back once the popup has finished closing, as
        // the next events are handled: a person types after that.
        if (!fieldHidden)
            QTRY_VERIFY(field->hasActiveFocus());
        // The hidden field is shown again before typing, so that it could take the \"b\" if it
        // wrongly held the keyboard. For a field that was not hidden this changes nothing.
        field->setVisible(true);
        screen.type(QStringLiteral("b"));
        QCOMPARE(field->property("text").toString(), typed);
    }

    // Escape goes back one page as the back button does, unless a pop-up or
    // an overlay lies over the page: then it closes that alone. On the root
    // page, or while the stack is disabled (a screen lies over it whole), it
    // does nothing.
    void escapeGoesBackOnePageUnlessSomethingLiesOver()
    {
        ShellFixture fx;
        ScreenTest screen;
        QVERIFY(screen.load(QStringLiteral("kit/GamesBackground.qml")));
        // The stack starts with two routes, and so at depth 3. Each page made stores its own panel
        // in `host.panel`, so the property ends up holding that of the page completed last. The
        // sheet and the confirmation are declared beside the stack, outside its pages.
        auto *host = build(screen, R"(
Item {
    id: host
    width: 393; height: 852
    property alias nav: nav
    property alias sheet: sheet
    property alias confirm: confirm
    NavigationStack {
        id: nav
        anchors.fill: parent
        property var edits: []
        routes: ["settings", "personalInfo"]
        root: Component { Rectangle { color: "black" } }
        pageFor: route => ({ component: page, properties: { route: route } })
        onRoutesEdited: routes => { edits.push(routes.length); nav.routes = routes }
        Component {
            id: page
            PushedPage {
                property var route
                backLabel: "Retour"
                onBack: nav.back()
                Item {
                    id: panel
                    property bool opened: false
                    anchors.fill: parent
                    visible: opened
                    OverlayKeys { active: panel.opened; onEscapePressed: panel.opened = false }
                    Component.onCompleted: host.panel = panel
                }
            }
        }
    }
    property Item panel: null
    BottomSheet { id: sheet; detent: "medium" }
    ConfirmDialog { id: confirm; title: "Quitter ?" }
}
)");
        QVERIFY(host);
        auto *nav = host->property("nav").value<QQuickItem *>();
        const auto popup = [&](const char *name) { return host->property(name).value<QObject *>(); };
        const auto escape = [&] { QTest::keyClick(&screen.view(), Qt::Key_Escape); };
        const auto edits = [&] { return nav->property("edits").toList().size(); };
        QTRY_COMPARE(nav->property("depth").toInt(), 3);
        // The depth changes when a push begins, while the stack takes no input until its slide is
        // over. The pause keeps the first Escape from falling into the slide.
        QTest::qWait(400);

        // The popup must close while `edits` stays empty: a single press that also went back would
        // leave an entry, which is why the count is checked for each of them and not once at the
        // end.
        for (const char *name : {"sheet", "confirm"}) {
            QMetaObject::invokeMethod(popup(name), "open");
            QTRY_VERIFY(popup(name)->property("opened").toBool());
            escape();
            QTRY_VERIFY(!popup(name)->property("visible").toBool());
            QCOMPARE(edits(), 0);
        }
        auto *panel = host->property("panel").value<QQuickItem *>();
        QVERIFY(panel);
        panel->setProperty("opened", true);
        escape();
        // Checked at once, without polling: the handler sets `opened` to false while the key event
        // is being handled, and the panel has no closing animation to wait for.
        QVERIFY(!panel->property("opened").toBool());
        QCOMPARE(edits(), 0);

        // With nothing left over the page, the same key now goes back: the request holds one
        // route, so the stack drops from depth 3 to 2.
        escape();
        QTRY_COMPARE(nav->property("depth").toInt(), 2);
        QCOMPARE(nav->property("routes").toList().size(), 1);

        // A disabled item gets no key events, nor do the items in it. The log must therefore still
        // hold the single request made just before.
        nav->setEnabled(false);
        escape();
        QTest::qWait(100);
        QCOMPARE(edits(), 1);
        nav->setEnabled(true);

        // Lets the slide of the earlier pop end, as the stack would not take the next Escape while
        // it moves.
        QTest::qWait(400);
        escape();
        QTRY_COMPARE(nav->property("depth").toInt(), 1);
        escape();
        QTest::qWait(100);
        // Two requests in all, for one route and for none. The Escape sent to the disabled stack
        // and the one sent on the root page have left no trace.
        QCOMPARE(nav->property("edits").toList(), (QVariantList{1, 0}));
    }

    void gamesChromeDrawsItsPieces()
    {
        ShellFixture fx;
        ScreenTest screen;
        QVERIFY(screen.load(QStringLiteral("kit/GamesBackground.qml")));
        // One column with the pieces that frame the games screens, mostly for the saved picture.
        // The checks that follow cover what a picture does not tell by itself: the text actually
        // set, and a colour that the control picks.
        auto *page = build(screen, R"(
Column {
    width: 393
    spacing: 14
    GamesTopBar {
        width: parent.width
        trailing: CircleGlassButton { symbol: "chevron.left"; label: "Retour" }
    }
    TitleBlock { width: parent.width; title: "Jouer"; subtitle: "Seize jeux, entre amis." }
    SectionLabel { objectName: "section"; caption: "Salons publics · été" }
    GroupCard {
        width: parent.width
        Item { width: parent.width; height: 64
            Avatar { objectName: "alex"; x: 18; y: 12; name: "Alex"; size: 40; showsOnline: true } }
        RowDivider {}
        Item { width: parent.width; height: 64
            Avatar { x: 18; y: 12; name: "Toi"; size: 40 } }
    }
    BadgeLabel { objectName: "badge"; x: 20; text: "Nouveau" }
    ToastView { width: parent.width; message: "Message non envoyé." }
    PrototypeNote { width: parent.width }
}
)");
        QVERIFY(page);
        QTest::qWait(200);
        // The caption is given in ordinary letters and the label puts it in capitals itself,
        // accents included: \"été\" becomes \"ÉTÉ\". The test reads the text property, so capitals
        // made by the font alone would not pass.
        QCOMPARE(page->findChild<QQuickItem *>(QStringLiteral("section"))->property("text").toString(),
                 QStringLiteral("SALONS PUBLICS · ÉTÉ"));
        auto *badge = page->findChild<QQuickItem *>(QStringLiteral("badge"));
        // Relies on the text being the badge's first child item; another item put before it in the
        // badge would break this line.
        QCOMPARE(badge->childItems().first()->property("text").toString(), QStringLiteral("NOUVEAU"));
        auto *alex = page->findChild<QQuickItem *>(QStringLiteral("alex"));
        // The snippet sets no tint, so this is the colour that Avatar arrives at by itself for
        // this one.
        QCOMPARE(alex->property("tint").value<QColor>(), QColor(227, 181, 91));
        screen.savePng(QStringLiteral("kit-games-chrome"));
    }

    // A rounded card's shadow worked out on the processor is drawn as the
    // live blur of the same card's silhouette draws it.
    void roundedShadowDrawsAsTheLiveShadowOfItsShape_data()
    {
        QTest::addColumn<QSize>("card");
        QTest::addColumn<qreal>("radius");
        QTest::addColumn<qreal>("sigma");
        QTest::addColumn<QPointF>("offset");
        QTest::addColumn<QColor>("color");
        // Levels of a colour the two may differ by: blurs agree within 3; a
        // sharp edge is antialiased a little differently.
        QTest::addColumn<int>("tolerance");
        // The rows go from a wide soft shadow to a tiny card and to no blur at all. A blur hides
        // small differences at the edges, which is why the soft ones are held to 6 levels and the
        // one with sigma 0, whose edge is sharp, gets 24.
        QTest::newRow("a card's shadow") << QSize(140, 90) << 20.0 << 10.0 << QPointF(0, 6) << QColor::fromRgbF(0, 0, 0, 0.4) << 6;
        QTest::newRow("a wide tinted glow") << QSize(140, 90) << 12.0 << 24.0 << QPointF(0, 10) << QColor::fromRgbF(0.9, 0.4, 0.2, 0.6)
                                            << 6;
        QTest::newRow("a small sharp one") << QSize(140, 90) << 4.0 << 2.0 << QPointF(3, 2) << QColor::fromRgbF(0, 0, 0, 0.8) << 6;
        QTest::newRow("a cover's tiny card") << QSize(17, 25) << 2.2 << 1.34 << QPointF(0, 0.84)
                                             << QColor::fromRgbF(0, 0, 0, 0.5) << 6;
        QTest::newRow("no blur") << QSize(140, 90) << 30.0 << 0.0 << QPointF(-5, 4) << QColor::fromRgbF(0, 0, 0, 0.5) << 24;
    }

    void roundedShadowDrawsAsTheLiveShadowOfItsShape()
    {
        QFETCH(QSize, card);
        QFETCH(qreal, radius);
        QFETCH(qreal, sigma);
        QFETCH(QPointF, offset);
        QFETCH(QColor, color);
        QFETCH(int, tolerance);
        ShellFixture fx;
        ScreenTest screen;
        QVERIFY(screen.load(QStringLiteral("kit/GamesBackground.qml")));
        // The live shadow at (100, 120), the rounded one at (100, 500).
        const QPoint live(100, 120), rounded(100, 500);
        // The live shadow is made from a hidden silhouette, the other from the numbers alone. The
        // second place draws the black card over its shadow, so that the two places show the same
        // thing, card included. Both read their values from the host, so they cannot be given
        // different ones by mistake.
        auto *host = build(screen, R"(
Item {
    id: host
    anchors.fill: parent
    property size card
    property real radius
    property real sigma
    property point offset
    property color shade
    Rectangle { anchors.fill: parent; color: "white" }
    Item {
        x: 100; y: 120; width: host.card.width; height: host.card.height
        Rectangle { id: silhouette; anchors.fill: parent; radius: host.radius; color: "black"; visible: false }
        KitShadow {
            anchors.fill: parent
            source: silhouette
            sigma: host.sigma
            color: host.shade
            horizontalOffset: host.offset.x
            verticalOffset: host.offset.y
        }
    }
    Item {
        x: 100; y: 500; width: host.card.width; height: host.card.height
        RoundedShadow {
            anchors.fill: parent
            radius: host.radius
            sigma: host.sigma
            color: host.shade
            horizontalOffset: host.offset.x
            verticalOffset: host.offset.y
        }
        Rectangle { anchors.fill: parent; radius: host.radius; color: "black" }
    }
}
)");
        QVERIFY(host);
        // The values are set once the snippet stands and reach both shadows through their
        // bindings. The wait that follows lets the window draw them with the row's values before
        // it is grabbed.
        host->setProperty("card", QSizeF(card));
        host->setProperty("radius", radius);
        host->setProperty("sigma", sigma);
        host->setProperty("offset", offset);
        host->setProperty("shade", color);
        QTest::qWait(300);
        const QImage picture = screen.view().grabWindow();
        // Device pixels to a point, taken from the picture itself, so the comparison holds on a
        // screen of any density.
        const qreal scale = picture.width() / qreal(screen.view().width());
        // Three sigmas take in nearly all of a Gaussian blur, and 12 points more leave room for
        // the offsets, of which the largest is 10. With sigma 10 the reach is 42, and a 140 by 90
        // card is compared over 224 by 174 points. Even with sigma 24, where it is 84, the live
        // area ends at y 294 and the other starts at 416, so they do not overlap.
        const int reach = int(3 * sigma) + 12;
        QPoint worstAt;
        const int worst = worstGap(picture, scale, live, rounded,
                                   QRect(-reach, -reach, card.width() + 2 * reach, card.height() + 2 * reach), 3, worstAt);
        screen.savePng(QStringLiteral("kit-rounded-shadow-") + QString::fromLatin1(QTest::currentDataTag()).replace(' ', '-'));
        QVERIFY2(worst <= tolerance, qPrintable(QStringLiteral("%1 levels apart at %2,%3").arg(worst).arg(worstAt.x()).arg(worstAt.y())));
    }

    // A RoundedClip looks as the same layer under an opacity mask of a
    // rounded Rectangle, with a gradient drawn through a Rectangle's border
    // over it; its border alone, with nothing in the clip, as that gradient.
    void roundedCutAndBorderDrawAsTheirMaskedForms_data()
    {
        // The rows cover the shapes that are easy to get wrong: a capsule whose radius of 20 is
        // half its height, a corner radius of 0, a border of one and a half points, and gradients
        // that run slantwise, across and downwards.
        QTest::addColumn<QSize>("card");
        QTest::addColumn<qreal>("radius");
        QTest::addColumn<qreal>("borderWidth");
        QTest::addColumn<QPointF>("gradientEnd");
        QTest::addColumn<QColor>("startColor");
        QTest::addColumn<QColor>("endColor");
        QTest::newRow("a promo card") << QSize(220, 140) << 30.0 << 1.0 << QPointF(220, 140) << QColor::fromRgbF(1, 1, 1, 0.24)
                                      << QColor::fromRgbF(1, 1, 1, 0.05);
        QTest::newRow("a cover tile") << QSize(90, 90) << 27.0 << 1.5 << QPointF(90, 90) << QColor::fromRgbF(1, 1, 1, 0.34)
                                      << QColor::fromRgbF(1, 1, 1, 0.07);
        QTest::newRow("a tinted capsule") << QSize(160, 40) << 20.0 << 3.0 << QPointF(160, 0) << QColor::fromRgbF(0.9, 0.3, 0.1, 0.9)
                                          << QColor::fromRgbF(0.1, 0.4, 0.9, 0.5);
        QTest::newRow("square corners") << QSize(80, 60) << 0.0 << 2.0 << QPointF(0, 60) << QColor::fromRgbF(1, 1, 1, 0.6)
                                        << QColor::fromRgbF(1, 1, 1, 0.2);
    }

    void roundedCutAndBorderDrawAsTheirMaskedForms()
    {
        QFETCH(QSize, card);
        QFETCH(qreal, radius);
        QFETCH(qreal, borderWidth);
        QFETCH(QPointF, gradientEnd);
        QFETCH(QColor, startColor);
        QFETCH(QColor, endColor);
        ShellFixture fx;
        ScreenTest screen;
        QVERIFY(screen.load(QStringLiteral("kit/GamesBackground.qml")));
        // Each masked form above its shader form.
        const QPoint maskedCut(20, 60), cut(20, 220), maskedBorder(20, 380), border(20, 540);
        // Content is uneven on purpose: a gradient with a gold shape in its top left quarter shows
        // up a layer that is shifted, flipped or scaled. MaskedBorder draws the gradient through a
        // hidden ring, so that only the border lets it show. The four places are 160 points apart,
        // and the tallest card is 140, so with 4 points around each they stay clear of one
        // another.
        auto *host = build(screen, R"(
import Qt5Compat.GraphicalEffects
Item {
    id: host
    anchors.fill: parent
    property size card
    property real radius
    property real borderWidth
    property point gradientEnd
    property color startColor
    property color endColor
    component Content: Item {
        Rectangle {
            anchors.fill: parent
            gradient: Gradient {
                GradientStop { position: 0; color: "tomato" }
                GradientStop { position: 1; color: "royalblue" }
            }
        }
        Rectangle { width: parent.width / 2; height: parent.height / 2; radius: height / 2; color: "gold" }
    }
    Rectangle { anchors.fill: parent; color: "midnightblue" }
    component MaskedBorder: Item {
        Rectangle {
            id: ring
            anchors.fill: parent
            radius: host.radius
            color: "transparent"
            border.width: host.borderWidth
            border.color: "white"
            visible: false
        }
        LinearGradient {
            anchors.fill: parent
            source: ring
            start: Qt.point(0, 0)
            end: host.gradientEnd
            gradient: Gradient {
                GradientStop { position: 0; color: host.startColor }
                GradientStop { position: 1; color: host.endColor }
            }
        }
    }
    Item {
        x: 20; y: 60; width: host.card.width; height: host.card.height
        Item {
            anchors.fill: parent
            layer.enabled: true
            layer.effect: OpacityMask { maskSource: shape }
            Content { anchors.fill: parent }
            Rectangle { id: shape; anchors.fill: parent; radius: host.radius; visible: false }
        }
        MaskedBorder { anchors.fill: parent }
    }
    RoundedClip {
        x: 20; y: 220; width: host.card.width; height: host.card.height
        radius: host.radius
        border: host.borderWidth
        borderEnd: host.gradientEnd
        borderStartColor: host.startColor
        borderEndColor: host.endColor
        Content { anchors.fill: parent }
    }
    MaskedBorder { x: 20; y: 380; width: host.card.width; height: host.card.height }
    RoundedClip {
        x: 20; y: 540; width: host.card.width; height: host.card.height
        radius: host.radius
        border: host.borderWidth
        borderEnd: host.gradientEnd
        borderStartColor: host.startColor
        borderEndColor: host.endColor
    }
}
)");
        QVERIFY(host);
        host->setProperty("card", QSizeF(card));
        host->setProperty("radius", radius);
        host->setProperty("borderWidth", borderWidth);
        host->setProperty("gradientEnd", gradientEnd);
        host->setProperty("startColor", startColor);
        host->setProperty("endColor", endColor);
        QTest::qWait(300);
        const QImage picture = screen.view().grabWindow();
        const qreal scale = picture.width() / qreal(screen.view().width());
        screen.savePng(QStringLiteral("kit-rounded-cut-") + QString::fromLatin1(QTest::currentDataTag()).replace(' ', '-'));
        // Four points more on each side than the card, so that anything drawn outside the shape
        // counts as a gap too. For the 90 by 90 tile this is an area of 98 by 98 that starts at
        // -4.
        const QRect around(-4, -4, card.width() + 8, card.height() + 8);
        // Both edges are antialiased over about a pixel, but the masks' arcs
        // are drawn as polygons: a corner's edge pixel may differ by up to
        // 30 levels, and where the cut's arc and the border's meet, by up to
        // 40; a wrong radius, width or colour differs by a hundred.
        QPoint at;
        const int cutGap = worstGap(picture, scale, maskedCut, cut, around, 1, at);
        QVERIFY2(cutGap <= 48, qPrintable(QStringLiteral("clip: %1 levels apart at %2,%3").arg(cutGap).arg(at.x()).arg(at.y())));
        const int borderGap = worstGap(picture, scale, maskedBorder, border, around, 1, at);
        QVERIFY2(borderGap <= 32,
                 qPrintable(QStringLiteral("border: %1 levels apart at %2,%3").arg(borderGap).arg(at.x()).arg(at.y())));
        // Along the straight edges, between the corners, the border lies
        // over the content exactly as the gradient over the masked layer.
        const int r = int(radius) + 4;
        // The first band is the middle of the card over its full height, with the top and bottom
        // edges; the second is the middle over its full width, with the left and right ones. For
        // the 220 by 140 card with radius 30, r is 34 and the bands are 152 by 148 and 228 by 72.
        // The capsule has no straight sides: its second band comes out at 40 - 48 = -8 high, which
        // compares nothing and gives 0.
        for (const QRect &band : {QRect(r, -4, card.width() - 2 * r, card.height() + 8),
                                  QRect(-4, r, card.width() + 8, card.height() - 2 * r)}) {
            const int edgeGap = worstGap(picture, scale, maskedCut, cut, band, 1, at);
            // Away from the corners no arc is drawn, so the limit is far tighter than for the
            // whole card.
            QVERIFY2(edgeGap <= 8, qPrintable(QStringLiteral("edge: %1 levels apart at %2,%3").arg(edgeGap).arg(at.x()).arg(at.y())));
        }
    }

    // The clip of chat pictures: its corners show what lies under it.
    void roundedClipCutsItsCorners()
    {
        ShellFixture fx;
        ScreenTest screen;
        QVERIFY(screen.load(QStringLiteral("kit/GamesBackground.qml")));
        QVERIFY(build(screen, R"(
Item {
    anchors.fill: parent
    Rectangle { anchors.fill: parent; color: "white" }
    RoundedClip {
        x: 40; y: 40; width: 120; height: 80
        radius: 30
        Rectangle { anchors.fill: parent; color: "red" }
    }
}
)"));
        QTest::qWait(300);
        const QImage picture = screen.view().grabWindow();
        const qreal scale = picture.width() / qreal(screen.view().width());
        const auto at = [&](int x, int y) { return QColor(picture.pixel((QPointF(x, y) * scale).toPoint())); };
        // The four points are the centre, two corners and the top edge. The arc at the top left
        // has its centre at (70, 70) and a radius of 30: the point (41, 41) is 29 off both ways,
        // about 41 in all, so it lies outside and shows the white beneath. The point (100, 41) is
        // as near to the top but between the arcs, so it stays red.
        QCOMPARE(at(100, 80), QColor(Qt::red));
        QCOMPARE(at(41, 41), QColor(Qt::white));
        QCOMPARE(at(158, 118), QColor(Qt::white));
        QCOMPARE(at(100, 41), QColor(Qt::red));
    }

    // A SlantedGradient looks as Qt5Compat's LinearGradient between the same
    // points, past its ends too.
    void slantedGradientDrawsAsALinearGradient_data()
    {
        QTest::addColumn<QSize>("area");
        QTest::addColumn<QPointF>("start");
        QTest::addColumn<QPointF>("end");
        // In the second row the gradient ends in the middle of the area, and in the last it starts
        // and ends inside it. There the rest of the area is drawn past the ends, where the colour
        // of the nearest stop has to go on.
        QTest::newRow("corner to corner") << QSize(260, 160) << QPointF(0, 0) << QPointF(260, 160);
        QTest::newRow("to the centre") << QSize(120, 120) << QPointF(0, 0) << QPointF(60, 60);
        QTest::newRow("across") << QSize(200, 100) << QPointF(0, 0) << QPointF(200, 0);
        QTest::newRow("upwards, inside") << QSize(150, 150) << QPointF(40, 130) << QPointF(90, 30);
    }

    void slantedGradientDrawsAsALinearGradient()
    {
        QFETCH(QSize, area);
        QFETCH(QPointF, start);
        QFETCH(QPointF, end);
        ShellFixture fx;
        ScreenTest screen;
        QVERIFY(screen.load(QStringLiteral("kit/GamesBackground.qml")));
        const QPoint effect(20, 60), slanted(20, 400);
        // The same three stops are written twice, as Gradient children for the reference and as
        // [position, colour] pairs for the kit, and must be changed together. Two of them are half
        // or nearly opaque and the last is fully transparent, so that the blending with the blue
        // behind is compared as well.
        auto *host = build(screen, R"(
import Qt5Compat.GraphicalEffects
Item {
    id: host
    anchors.fill: parent
    property size area
    property point from
    property point to
    Rectangle { anchors.fill: parent; color: "midnightblue" }
    LinearGradient {
        x: 20; y: 60; width: host.area.width; height: host.area.height
        start: host.from
        end: host.to
        gradient: Gradient {
            GradientStop { position: 0; color: Qt.rgba(1, 0.4, 0.2, 0.9) }
            GradientStop { position: 0.5; color: Qt.rgba(0.2, 0.8, 0.3, 0.5) }
            GradientStop { position: 1; color: Qt.rgba(1, 1, 1, 0) }
        }
    }
    SlantedGradient {
        x: 20; y: 400; width: host.area.width; height: host.area.height
        start: host.from
        end: host.to
        stops: [[0, Qt.rgba(1, 0.4, 0.2, 0.9)], [0.5, Qt.rgba(0.2, 0.8, 0.3, 0.5)], [1, Qt.rgba(1, 1, 1, 0)]]
    }
}
)");
        QVERIFY(host);
        host->setProperty("area", QSizeF(area));
        host->setProperty("from", start);
        host->setProperty("to", end);
        QTest::qWait(300);
        const QImage picture = screen.view().grabWindow();
        const qreal scale = picture.width() / qreal(screen.view().width());
        // The comma in \"upwards, inside\" is dropped besides the spaces, to keep it out of the
        // file name.
        screen.savePng(QStringLiteral("kit-slanted-gradient-") + QString::fromLatin1(QTest::currentDataTag()).replace(' ', '-').replace(',', ""));
        QPoint at;
        // Inside and a little around, where nothing may be drawn.
        const int gap = worstGap(picture, scale, effect, slanted, QRect(-6, -6, area.width() + 12, area.height() + 12), 1, at);
        QVERIFY2(gap <= 4, qPrintable(QStringLiteral("%1 levels apart at %2,%3").arg(gap).arg(at.x()).arg(at.y())));
    }

    // The card table's watermark: the muted globe drawn as it is against
    // the globe through a desaturating layer, at full opacity so that a gap
    // would show.
    void mutedGlobeDrawsAsTheDesaturatedGlobe()
    {
        ShellFixture fx;
        ScreenTest screen;
        QVERIFY(screen.load(QStringLiteral("kit/GamesBackground.qml")));
        // The globes are 320 points high and compared with 6 points around them: the first area
        // ends just before y 386 and the second starts at 394. A larger globe or margin would make
        // them run into each other.
        const QPoint effect(20, 60), muted(20, 400);
        auto *host = build(screen, R"(
import Qt5Compat.GraphicalEffects
Item {
    anchors.fill: parent
    Rectangle { anchors.fill: parent; color: "midnightblue" }
    Image {
        x: 20; y: 60; width: 320; height: 320
        source: "qrc:/velmorra/images/Globe.svg"
        sourceSize: Qt.size(320, 320)
        layer.enabled: true
        layer.effect: Desaturate { desaturation: 0.7 }
    }
    Image {
        x: 20; y: 400; width: 320; height: 320
        source: "qrc:/velmorra/images/GlobeMuted.svg"
        sourceSize: Qt.size(320, 320)
    }
}
)");
        QVERIFY(host);
        QTest::qWait(300);
        const QImage picture = screen.view().grabWindow();
        const qreal scale = picture.width() / qreal(screen.view().width());
        screen.savePng(QStringLiteral("kit-muted-globe"));
        QPoint at;
        const int gap = worstGap(picture, scale, effect, muted, QRect(-6, -6, 332, 332), 1, at);
        QVERIFY2(gap <= 3, qPrintable(QStringLiteral("%1 levels apart at %2,%3").arg(gap).arg(at.x()).arg(at.y())));
    }

    // The artwork through `Art` draws as its picture file does: the same
    // picture, size and place for each way the screens size it.
    void artDrawsAsItsPictureFile_data()
    {
        // `sizing` is a piece of QML that goes unchanged into both images. The row with a height
        // only computes its width from the picture's own proportions and falls back to 0 while
        // these are unknown, which avoids a division by zero before the picture has loaded.
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QByteArray>("sizing");
        QTest::newRow("fixed size") << QByteArray("Globe") << QByteArray("width: 64; height: 64; sourceSize: Qt.size(128, 128)");
        QTest::newRow("height only, fitted")
            << QByteArray("Wordmark")
            << QByteArray("height: 48; width: implicitWidth > 0 ? implicitWidth * 48 / implicitHeight : 0; sourceSize.height: 96; fillMode: Image.PreserveAspectFit");
        QTest::newRow("cropped") << QByteArray("bgGames")
                                 << QByteArray("width: 170; height: 120; sourceSize: Qt.size(170, 120); fillMode: Image.PreserveAspectCrop");
        QTest::newRow("fitted, wider box") << QByteArray("telluraRings")
                                           << QByteArray("width: 170; height: 80; sourceSize: Qt.size(170, 80); fillMode: Image.PreserveAspectFit");
        QTest::newRow("no source size") << QByteArray("GlobeCoral") << QByteArray("");
    }
    void artDrawsAsItsPictureFile()
    {
        QFETCH(QByteArray, name);
        QFETCH(QByteArray, sizing);
        ShellFixture fx;
        ScreenTest screen;
        QVERIFY(screen.load(QStringLiteral("kit/GamesBackground.qml")));
        const QPoint file(10, 60), art(10, 400);
        // The two images differ in their source alone: the first names the file, the second asks
        // `Art` for the same name. Whatever differs between them on the screen or in their sizes
        // therefore comes from that.
        auto *host = build(screen, "Item {\n    anchors.fill: parent\n    Rectangle { anchors.fill: parent; color: \"midnightblue\" }\n"
                                   "    Image { objectName: \"file\"; x: 10; y: 60; source: \"qrc:/velmorra/images/" + name + ".svg\"; " + sizing + " }\n"
                                   "    Image { objectName: \"art\"; x: 10; y: 400; source: Art.url(\"" + name + "\"); " + sizing + " }\n}\n");
        QVERIFY(host);
        auto *fromFile = screen.find("file");
        auto *fromArt = screen.find("art");
        // 1 is Image.Ready. The sizes below mean nothing until both pictures have loaded, and one
        // that fails to load never gets there, so the wait runs out and the test fails.
        QTRY_COMPARE(fromArt->property("status").toInt(), 1);
        QTRY_COMPARE(fromFile->property("status").toInt(), 1);
        // Compared as variants, so that numbers and the size value go through the same line. A
        // difference in the painted size alone would point at the fill mode rather than at the
        // item's own size.
        for (const char *property : {"implicitWidth", "implicitHeight", "width", "height", "paintedWidth", "paintedHeight", "sourceSize"})
            QCOMPARE(fromArt->property(property), fromFile->property(property));
        // Two empty images would agree in every property and in each pixel, so equality counts
        // only once there is something to see.
        QVERIFY(fromArt->width() > 0 && fromArt->height() > 0);
        QTest::qWait(100);
        const QImage picture = screen.view().grabWindow();
        const qreal scale = picture.width() / qreal(screen.view().width());
        QPoint at;
        // The row without a source size takes the picture's natural one, which may be larger than
        // its place. The limits keep the comparison inside the room there is: 10 + 370 stays
        // within the 393-point width, and 60 + 330 ends at 390, before the second image at 400.
        const QRect area(0, 0, std::min(int(fromArt->width()), 370), std::min(int(fromArt->height()), 330));
        const int gap = worstGap(picture, scale, file, art, area, 1, at);
        // No difference at all is allowed here, unlike in the effect tests, which compare two ways
        // of drawing. This is one picture drawn the same way from two sources.
        QVERIFY2(gap == 0, qPrintable(QStringLiteral("%1 levels apart at %2,%3").arg(gap).arg(at.x()).arg(at.y())));
    }

    // The artwork's texts name a font family the app has, by its exact
    // name: the SVG reader takes a family list as one name, and a name it
    // does not find falls back to the system's default font.
    void artworkTextsNameTheAppsFonts()
    {
        const QStringList families = QFontDatabase::families();
        // Captures all that stands between the quotes as one name. A value such as \"Inter,
        // sans-serif\" is therefore looked up whole and fails, even where Inter itself is
        // installed.
        const QRegularExpression family(QStringLiteral("font-family=\"([^\"]*)\""));
        int named = 0;
        for (QDirIterator it(QStringLiteral(":/velmorra/images"), {QStringLiteral("*.svg")}, QDir::Files,
                             QDirIterator::Subdirectories);
             it.hasNext();) {
            QFile file(it.next());
            QVERIFY(file.open(QIODevice::ReadOnly));
            for (const auto &match : family.globalMatch(QString::fromUtf8(file.readAll()))) {
                ++named;
                // The message gives the file and the name that was not found, as the loop goes
                // through all the artwork and the line alone would not tell which picture is at
                // fault.
                QVERIFY2(families.contains(match.captured(1)), qPrintable(file.fileName() + QLatin1String(": ") + match.captured(1)));
            }
        }
        // Without this count the test would pass with nothing checked, for instance if the
        // pictures moved to another folder or wrote their fonts in another way.
        QVERIFY(named > 0);
    }

    // The kit's effects draw as Qt's graphical effects of the same
    // parameters: on an item, on a layer, and for the blur at each kernel,
    // with a sigma below its kernel's and spreading over transparency.
    void kitEffectsDrawAsQtsGraphicalEffects_data()
    {
        QTest::addColumn<QByteArray>("reference");
        QTest::addColumn<QByteArray>("kit");
        // How far beyond the item the effect draws, in points.
        QTest::addColumn<int>("reach");
        // Qt's blur reaching as far, with as many taps, a third of them a
        // standard deviation.
        const auto gaussian = [](const char *sigma, const char *maximum) {
            // Writes the blur's settings as QML text, since the kit's own functions work out the
            // numbers in the snippet. The reach follows the sigma asked for, while the taps and
            // the deviation follow the kernel's maximum. For \"8\" and \"16\" it gives a radius of
            // Blur.reach(8), with the samples and the deviation both taken from Blur.taps(16).
            return QByteArray("radius: Blur.reach(") + sigma + "); samples: 2 * Blur.taps(" + maximum
                   + ") + 1; deviation: Blur.taps(" + maximum + ") / 3";
        };
        // The sigmas are strings because they go straight into the QML and into the row's name.
        // Each serves as its own maximum here; the row after the loop sets the two apart, with 8
        // under a maximum of 16.
        for (const char *sigma : {"1", "2.5", "3", "4"}) {
            QTest::newRow(QByteArray("blur of an item, sigma ") + sigma)
                << "GaussianBlur { anchors.fill: parent; source: content; " + gaussian(sigma, sigma) + " }"
                << QByteArray("KitBlur { anchors.fill: parent; source: content; sigma: ") + sigma + " }" << 0;
        }
        QTest::newRow("blur below its kernel")
            << "GaussianBlur { anchors.fill: parent; source: content; " + gaussian("8", "16") + " }"
            << QByteArray("KitBlur { anchors.fill: parent; source: content; sigma: 8; maximumSigma: 16 }") << 0;
        // The blur is allowed to spread past the item's edges here, so the row asks for 22 points
        // around it to be compared, just over three sigmas of 7.
        QTest::newRow("blur of a layer over transparency")
            << "Content { anchors.fill: parent; layer.enabled: true; layer.effect: GaussianBlur { "
                   + gaussian("7", "7") + "; transparentBorder: true } }"
            << QByteArray("Content { anchors.fill: parent; layer.enabled: true; "
                          "layer.effect: KitBlur { sigma: 7; transparentBorder: true } }")
            << 22;
        QTest::newRow("opacity mask")
            << QByteArray("OpacityMask { anchors.fill: parent; source: content; maskSource: shape }")
            << QByteArray("KitOpacityMask { anchors.fill: parent; source: content; maskSource: shape }") << 0;
        QTest::newRow("opacity mask of a layer")
            << QByteArray("Content { anchors.fill: parent; layer.enabled: true; "
                          "layer.effect: OpacityMask { maskSource: shape } }")
            << QByteArray("Content { anchors.fill: parent; layer.enabled: true; "
                          "layer.effect: KitOpacityMask { maskSource: shape } }")
            << 0;
        QTest::newRow("colour overlay")
            << QByteArray("ColorOverlay { anchors.fill: parent; source: content; color: Qt.rgba(0.2, 0.8, 0.5, 0.6) }")
            << QByteArray("KitColorOverlay { anchors.fill: parent; source: content; color: Qt.rgba(0.2, 0.8, 0.5, 0.6) }")
            << 0;
        QTest::newRow("desaturated layer")
            << QByteArray("Content { anchors.fill: parent; layer.enabled: true; "
                          "layer.effect: Desaturate { desaturation: 0.7 } }")
            << QByteArray("Content { anchors.fill: parent; layer.enabled: true; "
                          "layer.effect: KitDesaturate { desaturation: 0.7 } }")
            << 0;
        QTest::newRow("rectangular glow")
            << QByteArray("RectangularGlow { anchors.fill: parent; anchors.margins: 30; glowRadius: 14; spread: 0.2; "
                          "cornerRadius: 10; color: \"gold\" }")
            << QByteArray("KitRectangularGlow { anchors.fill: parent; anchors.margins: 30; glowRadius: 14; "
                          "spread: 0.2; cornerRadius: 10; color: \"gold\" }")
            << 0;
    }

    void kitEffectsDrawAsQtsGraphicalEffects()
    {
        QFETCH(QByteArray, reference);
        QFETCH(QByteArray, kit);
        QFETCH(int, reach);
        ShellFixture fx;
        ScreenTest screen;
        QVERIFY(screen.load(QStringLiteral("kit/GamesBackground.qml")));
        const QPoint referenceAt(40, 60), kitAt(40, 400);
        // Each pane its own component, so that both name their content alike.
        const auto pane = [](const char *name, const QByteArray &effect) {
            // Ids are private to an inline component, so both panes can call their picture
            // `content` and their mask `shape`. An effect can then be written the same way for
            // either one. The two are hidden, being sources for the effect; a row that works on a
            // layer makes a Content of its own instead.
            return QByteArray("    component ") + name + ": Item {\n        width: 200; height: 140\n"
                   "        Content { id: content; anchors.fill: parent; visible: false }\n"
                   "        Rectangle { id: shape; anchors.fill: parent; radius: 36; visible: false }\n        "
                   + effect + "\n    }\n";
        };
        // The content mixes a smooth gradient with hard edges and two thin bars, 6 points wide and
        // 4 high. A blur that takes its samples a little differently would show on such bars long
        // before it did on the gradient.
        auto *host = build(screen, R"(
import Qt5Compat.GraphicalEffects
Item {
    anchors.fill: parent
    component Content: Item {
        Rectangle {
            anchors.fill: parent
            gradient: Gradient {
                GradientStop { position: 0; color: "tomato" }
                GradientStop { position: 1; color: "royalblue" }
            }
        }
        Rectangle { x: 20; y: 20; width: 60; height: 60; radius: 30; color: "gold" }
        Rectangle { x: 120; y: 30; width: 6; height: 90; color: "white" }
        Rectangle { x: 100; y: 90; width: 80; height: 4; color: "black" }
    }
)" + pane("ReferencePane", reference) + pane("KitPane", kit) + R"(
    Rectangle { anchors.fill: parent; color: "midnightblue" }
    ReferencePane { x: 40; y: 60 }
    KitPane { x: 40; y: 400 }
}
)");
        QVERIFY(host);
        QTest::qWait(300);
        const QImage picture = screen.view().grabWindow();
        const qreal scale = picture.width() / qreal(screen.view().width());
        screen.savePng(QStringLiteral("kit-effect-") + QString::fromLatin1(QTest::currentDataTag()).replace(' ', '-'));
        QPoint at;
        // The 4 extra points check that nothing is drawn beyond the reach given. With a reach of
        // 22 the margin is 26, and the 200 by 140 pane is compared over 252 by 192 points.
        const int margin = reach + 4;
        const int gap = worstGap(picture, scale, referenceAt, kitAt, QRect(-margin, -margin, 200 + 2 * margin, 140 + 2 * margin), 1, at);
        QVERIFY2(gap <= 3, qPrintable(QStringLiteral("%1 levels apart at %2,%3").arg(gap).arg(at.x()).arg(at.y())));
    }

    // New stops replace the old ones: a card or a glow whose colours change
    // keeps no stops of its earlier colours.
    void gradientsKeepOnlyTheirStops_data()
    {
        QTest::addColumn<QByteArray>("qml");
        QTest::addColumn<QVariantList>("later");
        // Both rows start from two stops and go to three, so a count of stops tells the cases
        // apart: 3 if the old ones are gone, 5 or more if they stay. The glow's stops carry a
        // third number that the slanted gradient's do not have.
        QTest::newRow("slanted gradient") << QByteArray(R"(
SlantedGradient {
    width: 100; height: 150
    end: Qt.point(width, height)
    stops: [[0, "red"], [1, "blue"]]
}
)") << QVariantList{QVariantList{0, QColor(Qt::green)}, QVariantList{0.5, QColor(Qt::white)}, QVariantList{1, QColor(Qt::black)}};
        QTest::newRow("radial glow") << QByteArray(R"(
RadialGlow {
    width: 100; height: 150
    radius: 80
    stops: [[0, "red", 1], [1, "blue", 0]]
}
)") << QVariantList{QVariantList{0, QColor(Qt::green), 1}, QVariantList{0.5, QColor(Qt::white), 0.5},
                     QVariantList{1, QColor(Qt::black), 0}};
    }
    void gradientsKeepOnlyTheirStops()
    {
        QFETCH(QByteArray, qml);
        QFETCH(QVariantList, later);
        ShellFixture fx;
        ScreenTest screen;
        QVERIFY(screen.load(QStringLiteral("kit/GamesBackground.qml")));
        auto *gradient = build(screen, qml);
        QVERIFY(gradient);
        // Counts the gradient stops anywhere below the item, by their C++ class name. `inherits`
        // gives a bool, which adds 1 for a stop and 0 for anything else.
        const auto stops = [&] {
            int n = 0;
            for (auto *child : gradient->findChildren<QObject *>())
                n += child->inherits("QQuickGradientStop");
            return n;
        };
        QCOMPARE(stops(), 2);
        // The change is made several times over, and the size with it, from 100 to 104 wide. Stops
        // that were left behind would then pile up, whether it is the new list or the resizing
        // that makes them anew.
        for (int i = 0; i < 5; ++i) {
            gradient->setProperty("stops", later);
            gradient->setSize(QSizeF(100 + i, 150));
        }
        // Objects given up with deleteLater, as QML's destroy() does, live on until their delete
        // event is handled. Handling those events here means that the count below is of the stops
        // still in use.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(stops(), 3);
    }

    void modeSwitchChangesSidesOnceWithOneImpact()
    {
        ShellFixture fx;
        ScreenTest screen;
        QVERIFY(screen.load(QStringLiteral("kit/GamesBackground.qml")));
        // The selections start on values that are not on offer: 5 for a capsule with two options,
        // and 3 for chips that hold 2, 4, 6 and 8. The first tap on either is therefore a real
        // change.
        auto *host = build(screen, R"(
Column {
    x: 20; y: 40; spacing: 20
    property alias modeSwitch: modeSwitch
    property alias capsule: capsule
    ModeSwitch { id: modeSwitch; objectName: "modeSwitch" }
    SegmentedCapsule { id: capsule; options: ["Amis", "Monde"]; selection: 5 }
    ValueChips { id: chips; objectName: "valueChips"; width: 353; values: [2, 4, 6, 8]; selection: 3; suffix: " joueurs" }
    ShelfHeader { width: 393; title: "Originals"; actionTitle: "Tout voir"; display: true; hasAction: true }
}
)");
        QVERIFY(host);
        auto *modeSwitch = host->property("modeSwitch").value<QQuickItem *>();
        // The switch is already on this side, so the tap must change nothing and give no feedback.
        // Only the tap on the other side does, and the list compared below holds that one impact
        // and nothing else.
        screen.tap(modeSwitch->findChild<QQuickItem *>(QStringLiteral("freeSide")));
        QVERIFY(fx.driver.feedbacks.isEmpty());
        QCOMPARE(modeSwitch->property("isStake").toBool(), false);
        screen.tap(modeSwitch->findChild<QQuickItem *>(QStringLiteral("stakeSide")));
        QCOMPARE(modeSwitch->property("isStake").toBool(), true);
        QCOMPARE(fx.driver.feedbacks, QList<velmorra::Feedback>{velmorra::Feedback::impactMedium});

        auto *capsule = host->property("capsule").value<QQuickItem *>();
        screen.tap(screen.find<QQuickItem>(QStringLiteral("option1")));
        QCOMPARE(capsule->property("selection").toInt(), 1);
        // The same option is tapped twice. With the impact of the mode switch before them, the two
        // taps bring the feedbacks to 3, the last of them being the selection kind.
        screen.tap(screen.find<QQuickItem>(QStringLiteral("option1")));
        QCOMPARE(fx.driver.feedbacks.last(), velmorra::Feedback::selection);
        QCOMPARE(fx.driver.feedbacks.size(), 3);
        screen.tap(screen.find<QQuickItem>(QStringLiteral("chip6")));
        // The chips' selection is the value itself and not its place in the list: the chip for 6
        // is the third one, and 6 is what is read back.
        QCOMPARE(screen.find<QQuickItem>(QStringLiteral("valueChips"))->property("selection").toInt(), 6);
        QCOMPARE(fx.driver.feedbacks.size(), 4);
        QTest::qWait(500);
        screen.savePng(QStringLiteral("kit-switches"));
    }

    // A row that takes its taps by a handler takes the keyboard through the
    // area laid over it: a tap still reaches the handler alone and shows no
    // ring; Tab rings the row, on a light surface as on a dark one, and
    // Return or Space does what the tap does, once.
    void keyboardAreaRingsARowThatTakesTaps_data()
    {
        // Two surfaces and two keys give the four rows. The text before the comma names the
        // surface and is used further down for the pictures' names.
        QTest::addColumn<QString>("surface");
        QTest::addColumn<int>("key");
        QTest::newRow("light, Return") << QStringLiteral("#F2EEE6") << int(Qt::Key_Return);
        QTest::newRow("light, Space") << QStringLiteral("#F2EEE6") << int(Qt::Key_Space);
        QTest::newRow("dark, Return") << QStringLiteral("#0B0F0E") << int(Qt::Key_Return);
        QTest::newRow("dark, Space") << QStringLiteral("#0B0F0E") << int(Qt::Key_Space);
    }
    void keyboardAreaRingsARowThatTakesTaps()
    {
        QFETCH(QString, surface);
        QFETCH(int, key);
        ShellFixture fx;
        ScreenTest screen;
        QVERIFY(screen.load(QStringLiteral("kit/GamesBackground.qml")));
        // Taps and key presses are counted apart, so the test can tell which way an activation
        // came: the TapHandler raises `taps` and the KeyboardArea over it raises `presses`. An
        // area that took the tap for itself, or a key that set off both, would show at once. The
        // white button is there for the second Tab to go to.
        auto *host = build(screen, R"(
Rectangle {
    id: host
    width: 393; height: 300
    color: ")" + surface.toLatin1() + R"("
    property int taps: 0
    property int presses: 0
    Rectangle {
        objectName: "row"
        x: 30; y: 60; width: 333; height: 70; radius: 14
        color: Qt.rgba(0.5, 0.5, 0.5, 0.25)
        TapHandler { onTapped: host.taps++ }
        KeyboardArea { objectName: "rowKeys"; ringRadius: 14; onActivated: host.presses++ }
    }
    KeyboardPressable {
        objectName: "whiteButton"
        x: 30; y: 170
        contentItem: Rectangle { implicitWidth: 160; implicitHeight: 44; radius: 22; color: "white" }
    }
}
)");
        QVERIFY(host);
        auto *keys = screen.find<QQuickItem>(QStringLiteral("rowKeys"));
        auto *ring = keys->findChild<QQuickItem *>(QStringLiteral("focusRing"));
        QVERIFY(ring);
        QVERIFY(screen.tap(QStringLiteral("row")));
        QCOMPARE(host->property("taps").toInt(), 1);
        QCOMPARE(host->property("presses").toInt(), 0);
        // The ring belongs to the keyboard: a row that was just tapped has none.
        QVERIFY(!ring->isVisible());

        QTest::keyClick(&screen.view(), Qt::Key_Tab);
        QVERIFY(keys->hasActiveFocus());
        QVERIFY(ring->isVisible());
        // The ring must be larger than the area both ways, since it goes around the row and not
        // over its edge.
        QVERIFY(ring->width() > keys->width() && ring->height() > keys->height());
        // Cuts the name at the comma, so \"light, Return\" and \"light, Space\" both save as
        // \"light\". The picture is taken before the key is pressed, so the two rows of a surface
        // show the same thing.
        screen.savePng(QStringLiteral("kit-keyboard-ring-") + QString::fromLatin1(QTest::currentDataTag()).section(',', 0, 0));
        QTest::keyClick(&screen.view(), Qt::Key(key));
        QCOMPARE(host->property("presses").toInt(), 1);
        QCOMPARE(host->property("taps").toInt(), 1);

        QTest::keyClick(&screen.view(), Qt::Key_Tab);
        // The ring has to leave the row along with the keyboard; otherwise two places would seem
        // to hold it.
        QVERIFY(screen.holdsKeyboard(QStringLiteral("whiteButton")));
        QVERIFY(!ring->isVisible());
        // Limited to one of the two keys, as the picture would be the same for the other.
        if (key == Qt::Key_Return)
            screen.savePng(QStringLiteral("kit-keyboard-ring-button-") + QString::fromLatin1(QTest::currentDataTag()).section(',', 0, 0));
    }

    void tabEntranceReplaysWhenItsTabComesBack()
    {
        ShellFixture fx;
        ScreenTest screen;
        QVERIFY(screen.load(QStringLiteral("kit/GamesBackground.qml")));
        auto *entrance = build(screen, R"(
TabEntrance {
    width: 393; height: 100
    tab: "play"
    selectedTab: "play"
    Rectangle { objectName: "tabContent"; width: 100; height: 100; color: "white" }
}
)");
        QVERIFY(entrance);
        // The entrance fades and moves an item of its own around the content, not the content
        // itself. This is found as the content's parent, and its opacity and position are what the
        // test follows.
        auto *holder = screen.find<QQuickItem>(QStringLiteral("tabContent"))->parentItem();
        QTRY_COMPARE(holder->opacity(), 1.0);
        entrance->setProperty("selectedTab", QStringLiteral("friends"));
        QCOMPARE(holder->opacity(), 1.0); // leaving the tab changes nothing
        entrance->setProperty("selectedTab", QStringLiteral("play"));
        QCOMPARE(holder->opacity(), 0.0); // hidden at once, then eased back in
        QCOMPARE(holder->y(), 8.0);
        QTRY_COMPARE(holder->opacity(), 1.0);
        // The position is read without waiting as soon as the opacity has reached 1, so the
        // movement must be over by the time the fade is.
        QCOMPARE(holder->y(), 0.0);
    }

    void gameCardsShowTheirGame()
    {
        ShellFixture fx;
        // The card game's glyph is its drawn cover.
        velmorra::registerHubQml();
        velmorra::registerUnoQml();
        velmorra::registerIntruQml(nullptr, nullptr);
        ScreenTest screen;
        QVERIFY(screen.load(QStringLiteral("kit/GamesBackground.qml")));
        // The first two cards differ in their badge, the second also has a title too long for its
        // 148 points, and OriginalCard gets a tagline of two sentences. The saved picture shows
        // how the long ones are cut or wrapped.
        auto *host = build(screen, R"(
Column {
    x: 20; y: 20; spacing: 16
    Row {
        spacing: 12
        GameCard { objectName: "original"; cardWidth: 148
            game: ({ id: "unorush", symbol: "rectangle.stack", title: "THE ONE", badge: "Original", summary: "2 à 6 joueurs · 8 min" }) }
        GameCard { objectName: "playable"; cardWidth: 148
            game: ({ id: "quiz2", symbol: "questionmark.bubble", title: "Un titre bien trop long pour la carte", badge: "Jouable", summary: "2 à 8 joueurs · 5 min" }) }
    }
    OriginalCard {
        game: ({ symbol: "party.popper", title: "IMPOSTOR", tagline: "Un intrus parmi vous. Trouvez-le avant la fin de la manche, sinon il gagne la partie et la revanche." })
    }
}
)");
        QVERIFY(host);
        QTest::qWait(200);
        const auto badgeOf = [&](const QString &card) {
            return screen.find<QQuickItem>(card)->findChild<QQuickItem *>(QStringLiteral("gameBadge"));
        };
        // The badge is part of the card in both cases and is shown or hidden by the game's data:
        // \"Original\" leaves it out, \"Jouable\" shows it.
        QVERIFY(!badgeOf(QStringLiteral("original"))->isVisible());
        QVERIFY(badgeOf(QStringLiteral("playable"))->isVisible());
        // This is the card with the title that is too long, so the fixed figure also says that a
        // long title does not make a card taller.
        QCOMPARE(screen.find<QQuickItem>(QStringLiteral("playable"))->height(), 146.0);
        screen.savePng(QStringLiteral("kit-game-cards"));
    }

    void frenchMarkStaysWithItsWord_data()
    {
        QTest::addColumn<QByteArray>("qml");
        QTest::addColumn<QString>("textName");
        QTest::addColumn<QString>("text"); // as the text reads back
        QTest::addColumn<QString>("mark");
        // Each text is as wide as its words without the mark, plus 3 pixels,
        // less than a space and the mark: an ordinary space before the mark
        // would leave the mark alone on the next line.
        QTest::newRow("kit text") << QByteArray(R"(
Item {
    width: 393; height: 200
    TextMetrics { id: words; font.family: "Inter"; font.pixelSize: 17; text: "Quel fleuve traverse Paris" }
    KitText {
        objectName: "shown"
        x: 20; y: 20
        width: words.advanceWidth + 3
        wrapMode: Text.WordWrap
        text: "Quel fleuve traverse Paris ?"
    }
}
)") << "shown" << "Quel fleuve traverse Paris ?" << "?";
        // The same words and width as the row above, but as styled text, which must keep the mark
        // in place as well and still read back as it was written.
        QTest::newRow("styled text") << QByteArray(R"(
Item {
    width: 393; height: 200
    TextMetrics { id: words; font.family: "Inter"; font.pixelSize: 17; text: "Quel fleuve traverse Paris" }
    KitText {
        objectName: "shown"
        x: 20; y: 20
        width: words.advanceWidth + 3
        wrapMode: Text.WordWrap
        textFormat: Text.StyledText
        text: "Quel fleuve traverse Paris ?"
    }
}
)") << "shown" << "Quel fleuve traverse Paris ?" << "?";
        QTest::newRow("fit text") << QByteArray(R"(
Item {
    width: 393; height: 200
    TextMetrics { id: words; font.family: "Inter"; font.pixelSize: 27; font.weight: Font.Black; text: "« Populaire" }
    FitText {
        objectName: "shown"
        x: 20; y: 20
        width: words.advanceWidth + 3
        text: "« Populaire »"
        font.pixelSize: 27
        font.weight: Font.Black
        maximumLineCount: 2
        minimumScale: 0.6
    }
}
)") << "shown" << "« Populaire »" << "»";
        // The clue is given bare and the card adds the quotation marks itself, so the text
        // expected is longer than the one passed in. The 28 in the width is what the card takes
        // for its sides, which leaves the words and 3 pixels; the quiz block in the next row takes
        // 36.
        QTest::newRow("spoken clue") << QByteArray(R"(
Item {
    width: 393; height: 200
    TextMetrics { id: words; font.family: "Inter"; font.pixelSize: 27; font.weight: Font.Black; text: "« Populaire" }
    IntruSpokenCard {
        y: 20
        width: 28 + words.advanceWidth + 3
        seat: ({ name: "Léa", isMe: false })
        text: "Populaire"
    }
}
)") << "spokenWords" << "« Populaire »" << "»";
        QTest::newRow("quiz question") << QByteArray(R"(
Item {
    width: 393; height: 600
    TextMetrics { id: words; font.family: "Inter"; font.pixelSize: 24; font.weight: Font.Bold; text: "Quel fleuve traverse Paris" }
    QuizQuestionBlock {
        x: 20; y: 20
        width: 36 + words.advanceWidth + 3
        question: ({ category: "Géographie", text: "Quel fleuve traverse Paris ?",
                     choices: ["La Seine", "La Loire", "Le Rhône", "La Garonne"], answer: 0 })
        index: 0
    }
}
)") << "questionText" << "Quel fleuve traverse Paris ?" << "?";
    }
    void frenchMarkStaysWithItsWord()
    {
        QFETCH(QByteArray, qml);
        QFETCH(QString, textName);
        QFETCH(QString, text);
        QFETCH(QString, mark);
        ShellFixture fx;
        // These rows use types from the two games' own QML modules, which are registered before
        // any snippet imports them. The imports are put in front of each snippet below, whether or
        // not it needs them.
        velmorra::registerIntruQml(nullptr, nullptr);
        velmorra::registerQuizQml();
        ScreenTest screen;
        QVERIFY(screen.load(QStringLiteral("kit/GamesBackground.qml")));
        QVERIFY(build(screen, "import Velmorra.Intru\nimport Velmorra.Quiz\n" + qml));
        auto *shown = screen.find<QQuickItem>(textName);
        QVERIFY(shown);
        // Whatever keeps the mark with its word must not show to a reader of the text property,
        // which has to give the text as the row lists it.
        QCOMPARE(shown->property("text").toString(), text);

        // The last line holds more than the mark: its word came down with it.
        const qreal markWidth = QFontMetricsF(shown->property("font").value<QFont>()).horizontalAdvance(mark);
        const qreal last = lastLineWidth(screen, shown);
        // A mark alone on its line would measure about its own width. With its word it is several
        // times as wide, so twice the mark tells the two apart without depending on the font's
        // exact figures.
        QVERIFY2(last > 2 * markWidth, qPrintable(QStringLiteral("last line %1 wide, the mark %2").arg(last).arg(markWidth)));
        screen.savePng(QStringLiteral("kit-french-mark-") + QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'-'));
    }

    // Laid out at the width of "JOUE-LA OU GARDE-", the hyphenated word
    // comes down whole, in a font with the no-break hyphen and in one
    // without; a hyphen outside a word is left as typed.
    void hyphenatedWordStaysWhole_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("lastLine"); // at the narrow width; empty: not laid out
        const QString title = QStringLiteral("JOUE-LA OU GARDE-LA");
        // Where the font has the no-break hyphen, U+2011, it takes the place of the plain one. In
        // the next row the plain hyphen stays and is followed by U+2060, the word joiner, which
        // has no width and forbids a break there.
        QTest::newRow("the app's font") << "Inter" << title << QStringLiteral("JOUE\u2011LA OU GARDE\u2011LA")
                                        << QStringLiteral("GARDE\u2011LA");
        QTest::newRow("a font without the no-break hyphen")
            << "Quicksand" << title << QStringLiteral("JOUE-\u2060LA OU GARDE-\u2060LA") << QStringLiteral("GARDE-\u2060LA");
        // The last three rows must come back unchanged: a hyphen with spaces around it, one before
        // a number, and one at either end of a word have no letters on both sides to hold
        // together.
        QTest::newRow("a dash between words") << "Inter" << "Ana - Bob" << "Ana - Bob" << "";
        QTest::newRow("a minus sign") << "Inter" << "-5 points" << "-5 points" << "";
        QTest::newRow("at the ends") << "Inter" << "-LA-" << "-LA-" << "";
    }
    void hyphenatedWordStaysWhole()
    {
        QFETCH(QString, family);
        QFETCH(QString, text);
        QFETCH(QString, shown);
        QFETCH(QString, lastLine);
        QFont font(family);
        font.setPixelSize(14);
        font.setWeight(QFont::Black);
        // Asks which font is really used. If the family were missing, the system would quietly put
        // another in its place, and the row would test that font's hyphen instead.
        QCOMPARE(QFontInfo(font).family(), family);
        QCOMPARE(velmorra::Typography().keepingHyphenatedWords(text, font), shown);
        if (lastLine.isEmpty())
            return;

        QTextLayout layout(shown, font);
        QTextOption wrap;
        // A word is broken inside only when it does not fit on a line of its own. The hyphenated
        // word does fit, so it has to come down whole.
        wrap.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(wrap);
        // The width holds the first line up to and including the second hyphen, and one pixel
        // more. A hyphen that allowed a break would leave \"GARDE-\" on that line and send \"LA\"
        // down alone, which is the case the test looks for.
        const qreal narrow = QFontMetricsF(font).horizontalAdvance(QStringLiteral("JOUE-LA OU GARDE-")) + 1;
        layout.beginLayout();
        // Each line gets its width before the next is made, as that decides how much text is left.
        // createLine returns an invalid line once the text is used up, which ends the loop.
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine())
            line.setLineWidth(narrow);
        layout.endLayout();
        const QTextLine last = layout.lineAt(layout.lineCount() - 1);
        QCOMPARE(shown.mid(last.textStart(), last.textLength()), lastLine);
    }

    void veilCoversAndTakesTouchesOnlyWhileCovered()
    {
        ShellFixture fx;
        ScreenTest screen;
        QVERIFY(screen.load(QStringLiteral("kit/GamesBackground.qml")));
        // The mouse area lies below the veil and counts what gets through to it, so the veil's
        // effect on touches is measured without asking the veil.
        auto *host = build(screen, R"(
Item {
    width: 393; height: 852
    property int taps: 0
    MouseArea { anchors.fill: parent; onClicked: parent.taps++ }
    OrientationVeilView { objectName: "veil"; anchors.fill: parent }
}
)");
        QVERIFY(host);
        auto *veil = screen.find<QQuickItem>(QStringLiteral("veil"));
        QVERIFY(!veil->isVisible());
        // A veil that is not covering must let the click through; the count of 1 is what the next
        // click is measured against.
        QTest::mouseClick(&screen.view(), Qt::LeftButton, {}, QPoint(200, 400));
        QCOMPARE(host->property("taps").toInt(), 1);

        fx.veil.setCovered(true);
        QTRY_COMPARE(veil->opacity(), 1.0);
        QTest::mouseClick(&screen.view(), Qt::LeftButton, {}, QPoint(200, 400));
        // The click at the same spot did not reach the area below, so the count stays at 1.
        QCOMPARE(host->property("taps").toInt(), 1);
        screen.savePng(QStringLiteral("veil"));

        fx.veil.setCovered(false);
        // Sent straight after the cover is lifted, with no wait between, so that the veil is still
        // on its way out. Waiting for it to vanish first would leave that moment untested.
        QTest::mouseClick(&screen.view(), Qt::LeftButton, {}, QPoint(200, 400));
        QCOMPARE(host->property("taps").toInt(), 2); // touches pass as soon as the fade-out starts
        QTRY_VERIFY(!veil->isVisible());
    }
};

// Provides main(), which sets up the application and runs the test class. The class is declared in
// a source file and not in a header, so the code that moc generates for it has to be included
// below, after the class.
QTEST_MAIN(TestKit)
#include "tst_kit.moc"
