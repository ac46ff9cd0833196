#include "RecordingHapticsDriver.h"
#include "ScreenTest.h"
#include "core/Defaults.h"
#include "core/Haptics.h"
#include "core/TestClock.h"
#include "intru/IntruQml.h"
#include "shell/ShellContext.h"
#include "shell/ShellQml.h"

#include <QJSValue>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

using namespace velmorra;

Q_DECLARE_METATYPE(velmorra::Feedback)

namespace {

QQuickItem *build(ScreenTest &screen, const QByteArray &qml)
{
    return screen.build("import QtQuick\nimport Velmorra\nimport Velmorra.Shell\nimport Velmorra.Intru\n" + qml);
}

bool shows(QQuickItem *item)
{
    for (auto *at = item; at; at = at->parentItem())
        if (!at->isVisible() || at->opacity() <= 0)
            return false;
    return true;
}

QStringList textsUnder(QQuickItem *item)
{
    QStringList texts;
    if (item->isVisible() && item->opacity() > 0) {
        const auto text = item->property("text");
        if (text.isValid() && item->inherits("QQuickText"))
            texts.append(text.toString());
        for (auto *child : item->childItems())
            texts += textsUnder(child);
    }
    return texts;
}

// The first item named `name` inside `from`, through items and other objects.
QQuickItem *under(QObject *from, const char *name)
{
    if (!from)
        return nullptr;
    QList<QObject *> pending = from->children();
    if (auto *item = qobject_cast<QQuickItem *>(from))
        for (auto *child : item->childItems())
            pending.append(child);
    for (auto *child : pending) {
        auto *item = qobject_cast<QQuickItem *>(child);
        if (item && child->objectName() == QLatin1String(name))
            return item;
    }
    for (auto *child : pending)
        if (auto *found = under(child, name))
            return found;
    return nullptr;
}

// A `var` property as a map, whether it holds a JS object or a map.
QVariantMap mapOf(QObject *object, const char *name)
{
    auto value = object->property(name);
    if (value.canConvert<QJSValue>())
        value = value.value<QJSValue>().toVariant();
    return value.toMap();
}

QPoint centreOf(QQuickItem *item)
{
    return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
}

} // namespace

// The impostor game's effect widgets and online views as they are drawn,
// on the virtual clock.
class TestIntruViewScreens : public QObject {
    Q_OBJECT

    Defaults defaults;
    TestClock clock;
    RecordingHapticsDriver driver;
    Haptics haptics{defaults, driver};
    ShellContext shell;

private slots:
    void initTestCase()
    {
        defaults.setValue(QStringLiteral("settings.haptics"), true);
        clock.setCurrentDateTime(QDateTime(QDate(2026, 3, 1), QTime(12, 0), Qt::UTC));
        shell.clock = &clock;
        shell.defaults = &defaults;
        shell.haptics = &haptics;
        registerShellQml();
        ShellContext::setCurrent(&shell);
        registerIntruQml(&clock, &haptics);
    }

    void peekCardAndChipShowTheWordWhileHeld()
    {
        ScreenTest screen;
        QVERIFY(screen.load(QStringLiteral("intru/IntruBackground.qml")));
        QVERIFY(build(screen, R"(
Item {
    anchors.fill: parent
    IntruPeekCard { objectName: "card"; x: 20; y: 700; word: "Piano"; role: "civil" }
    IntruPeekChip { objectName: "chip"; x: 300; y: 760 }
}
)"));
        auto *card = screen.find(QStringLiteral("card"));
        auto *chip = screen.find(QStringLiteral("chip"));
        auto *word = under(card, "peekWord");
        QCOMPARE(word->property("text").toString(), QStringLiteral("Piano"));
        QCOMPARE(word->opacity(), 0.6);
        QVERIFY(textsUnder(card).contains(QStringLiteral("MAINTIENS")));
        QVERIFY(textsUnder(card).contains(QStringLiteral("CIVIL")));
        QVERIFY(textsUnder(chip).contains(QStringLiteral("MON MOT")));
        QVERIFY(!shows(under(chip, "peekBubble")));

        driver.feedbacks.clear();
        QTest::mousePress(&screen.view(), Qt::LeftButton, {}, centreOf(card));
        QVERIFY(card->property("peeking").toBool());
        QCOMPARE(word->opacity(), 1.0);
        QVERIFY(textsUnder(card).contains(QStringLiteral("TON MOT")));
        QTest::mouseRelease(&screen.view(), Qt::LeftButton, {}, centreOf(card));
        QVERIFY(!card->property("peeking").toBool());
        QCOMPARE(driver.feedbacks, QList<Feedback>{Feedback::selection});

        // The chip's bubble: "Aucun mot" for a player without a word, at least
        // 150 wide, its lower edge 10 points above the chip.
        QTest::mousePress(&screen.view(), Qt::LeftButton, {}, centreOf(chip));
        auto *bubble = under(chip, "peekBubble");
        QTRY_VERIFY(shows(bubble) && bubble->opacity() == 1.0);
        QCOMPARE(under(chip, "bubbleWord")->property("text").toString(), QStringLiteral("Aucun mot"));
        QVERIFY(bubble->width() >= 150);
        QCOMPARE(bubble->y() + bubble->height(), -10.0);
        screen.savePng(QStringLiteral("intru-peek"));
        QTest::mouseRelease(&screen.view(), Qt::LeftButton, {}, centreOf(chip));
        QTRY_VERIFY(!shows(bubble));
    }

    void pickerHandsBackWhatWasTapped()
    {
        ScreenTest screen;
        QVERIFY(screen.load(QStringLiteral("intru/IntruBackground.qml")));
        auto *picker = build(screen, R"(
IntruReactionPicker { anchors.fill: parent; name: "<b>Léa</b>" }
)");
        QVERIFY(picker);
        QSignalSpy picks(picker, SIGNAL(pick(QString)));
        QSignalSpy closes(picker, SIGNAL(close()));
        QCOMPARE(screen.find(QStringLiteral("pickerName"))->property("text").toString(), QStringLiteral("<b>Léa</b>"));

        // Nine emoji, then the slap closing the second row of five.
        const QStringList grid{"sus", "liar", "think", "eyes", "angel", "laugh", "shock", "skull", "trust", "slap"};
        for (int i = 0; i < grid.size(); ++i) {
            auto *cell = screen.find(QStringLiteral("react_") + grid[i]);
            QVERIFY2(cell, qPrintable(grid[i]));
            const auto first = screen.find(QStringLiteral("react_") + grid[i % 5]);
            QCOMPARE(cell->x(), first->x());
            QCOMPARE(cell->y() > first->y(), i >= 5);
        }

        for (const auto &id : {"slap", "skull", "believe"})
            QVERIFY(screen.tap(QStringLiteral("react_") + QLatin1String(id)));
        QCOMPARE(picks.size(), 3);
        QCOMPARE(picks.at(0).at(0).toString(), QStringLiteral("slap"));
        QCOMPARE(picks.at(1).at(0).toString(), QStringLiteral("skull"));
        QCOMPARE(picks.at(2).at(0).toString(), QStringLiteral("believe"));
        QCOMPARE(closes.size(), 0);
        screen.savePng(QStringLiteral("intru-reaction-picker"));

        QTest::mouseClick(&screen.view(), Qt::LeftButton, {}, QPoint(30, 30));
        QCOMPARE(closes.size(), 1);
        QCOMPARE(picks.size(), 3);
    }

    void layerShowsEachReactionUntilItLeaves()
    {
        ScreenTest screen;
        QVERIFY(screen.load(QStringLiteral("intru/IntruBackground.qml")));
        auto *layer = build(screen, R"(
IntruReactionLayer {
    anchors.fill: parent
    point: seat => Qt.point(80 + 110 * seat, 300 + 120 * seat)
    reactions: [
        { id: "a", from: 0, to: 1, kind: "sus" },
        { id: "b", from: 1, to: -1, kind: "notme" },
        { id: "c", from: 0, to: -1, kind: "slap" },
        { id: "d", from: 2, to: 1, kind: "nope" },
        { id: "e", from: 2, to: 0, kind: "slap" }
    ]
}
)");
        QVERIFY(layer);
        const auto entry = [&](const char *id) { return screen.find(QStringLiteral("reaction_") + QLatin1String(id)); };
        QTRY_VERIFY(entry("e"));

        // An emoji with a target: a large bubble 40 above the sender, a small
        // one at (+22, -30) from the target.
        auto *large = under(entry("a"), "largeBubble");
        auto *small = under(entry("a"), "smallBubble");
        QTRY_VERIFY(shows(large) && shows(small));
        QCOMPARE(large->x() + large->width() / 2, 80.0);
        QCOMPARE(large->y() + large->height() / 2, 260.0);
        QCOMPARE(small->x() + small->width() / 2, 212.0);
        QCOMPARE(small->y() + small->height() / 2, 390.0);
        QCOMPARE(large->property("emoji").toString(), QStringLiteral("🤨"));
        QCOMPARE(small->property("small").toBool(), true);

        QTRY_VERIFY(shows(under(entry("b"), "largeBubble")));
        QVERIFY(!shows(under(entry("b"), "smallBubble")));
        QVERIFY(textsUnder(entry("b")).contains(QStringLiteral("Pas moi !")));
        for (const char *nothing : {"c", "d"}) {
            QVERIFY(textsUnder(entry(nothing)).isEmpty());
            QVERIFY(!under(entry(nothing), "slapHand"));
        }

        // The slap's hand lands on its target at 0.45 s, then fades.
        auto *hand = under(entry("e"), "slapHand");
        QVERIFY(hand);
        QTRY_COMPARE(hand->x() + hand->width() / 2, 80.0);
        QCOMPARE(hand->y() + hand->height() / 2, 300.0);
        QCOMPARE(hand->scale(), 1.0);
        clock.advance(450);
        QTRY_VERIFY(hand->scale() > 1.0);
        screen.savePng(QStringLiteral("intru-reaction-layer"));
        clock.advance(250);
        QTRY_COMPARE(hand->opacity(), 0.0);

        // A reaction that leaves plays its exit before it goes.
        layer->setProperty("reactions", QVariantList{});
        QVERIFY(entry("a"));
        QTRY_VERIFY(!entry("a"));
    }

    void roleRevealTurnsAfterItsDelay_data()
    {
        QTest::addColumn<QString>("role");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("sentence");
        QTest::addColumn<Feedback>("felt");
        QTest::newRow("civil") << "civil" << "CIVIL" << "C'était un Civil" << Feedback::notificationWarning;
        QTest::newRow("impostor") << "intrus" << "IMPOSTEUR" << "C'était l'Imposteur !" << Feedback::notificationSuccess;
        QTest::newRow("ghost") << "fantome" << "FANTÔME" << "C'était le Fantôme !" << Feedback::notificationSuccess;
    }
    void roleRevealTurnsAfterItsDelay()
    {
        QFETCH(QString, role);
        QFETCH(QString, name);
        QFETCH(QString, sentence);
        QFETCH(Feedback, felt);

        ScreenTest screen;
        QVERIFY(screen.load(QStringLiteral("intru/IntruBackground.qml")));
        auto *reveal = build(screen, "IntruRoleReveal { x: 120; y: 300; width: 150; role: \"" + role.toUtf8() + "\" }");
        QVERIFY(reveal);
        driver.feedbacks.clear();
        QCOMPARE(mapOf(reveal, "look").value("sentence").toString(), sentence);
        QCOMPARE(textsUnder(reveal), QStringList{QStringLiteral("?")});
        clock.advance(1099);
        QVERIFY(!reveal->property("turned").toBool());
        QVERIFY(driver.feedbacks.isEmpty());
        clock.advance(1);
        QVERIFY(reveal->property("turned").toBool());
        QCOMPARE(driver.feedbacks, QList<Feedback>{felt});
        QTRY_VERIFY(textsUnder(reveal).contains(name));
        QVERIFY(!textsUnder(reveal).contains(QStringLiteral("?")));
        if (role == QLatin1String("intrus")) {
            QTRY_COMPARE(reveal->property("turn").toDouble(), 180.0);
            screen.savePng(QStringLiteral("intru-role-reveal"));
        }
    }

    void confettiFallsForItsTimeThenStops()
    {
        ScreenTest screen;
        QVERIFY(screen.load(QStringLiteral("intru/IntruBackground.qml")));
        auto *confetti = build(screen, R"(
IntruConfetti { anchors.fill: parent; colors: [VM.gold, VM.gamesAccent, "white"] }
)");
        QVERIFY(confetti);
        clock.advance(1500);
        screen.savePng(QStringLiteral("intru-confetti"));
        QVERIFY(confetti->property("falling").toBool());
        clock.advance(3100);
        QTRY_VERIFY(!confetti->property("falling").toBool());
    }
};

QTEST_MAIN(TestIntruViewScreens)
#include "tst_viewscreens.moc"
