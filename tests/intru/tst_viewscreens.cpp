/*
 * Builds the impostor game's effect widgets and online views one at a time and checks what they
 * draw. A test loads the backdrop into its own ScreenTest, build() adds a piece of QML to it, and
 * the checks read item properties, texts or the rendered picture. The tests share one rig: its
 * clock drives delays such as the role reveal, and its driver records feedback, so a test that
 * counts feedback clears it first. What follows the clock or an input at once is compared
 * directly, while real-time animations are awaited with QTRY checks.
 */
#include "IntruViewRig.h"
#include "ScreenTest.h"
#include "games/IntruCatalog.h"
#include "intru/IntruWords.h"

#include <QJSValue>
#include <QQuickItem>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

using namespace velmorra;

// Lets Feedback travel in a QVariant, as the data column of the role reveal test needs. The macro
// has to stand outside any namespace.
Q_DECLARE_METATYPE(velmorra::Feedback)

namespace {

// The radial glows of a backdrop, each made of gradient stops.
class BackdropGlows
{
public:
    // Glows are recognised by their `stops` property among the direct children of the backdrop,
    // and found once: the pointers are borrowed, so the backdrop must outlive this object.
    explicit BackdropGlows(QQuickItem *backdrop)
    {
        for (QQuickItem *item : backdrop->childItems()) {
            if (item->property("stops").isValid())
                m_glows.append(item);
        }
    }
    // The colours of the stops of the glows shown.
    QSet<QRgb> colours() const
    {
        // A stop is a list of position and colour. rgb() leaves the alpha out, so stops of one
        // tint at different alphas count as one colour.
        QSet<QRgb> seen;
        for (QQuickItem *glow : m_glows) {
            if (!glow->isVisible())
                continue;
            for (const QVariant &stop : glow->property("stops").toList())
                seen.insert(stop.toList().value(1).value<QColor>().rgb());
        }
        return seen;
    }
    // The opacity of the glow shown in `tint`, 0 if none is.
    double opacityOf(const QColor &tint) const
    {
        // A glow is known by the colour of its first stop. This comparison includes alpha, unlike
        // colours(), so that stop has to hold the tint at full opacity.
        for (QQuickItem *glow : m_glows) {
            if (glow->isVisible() && glow->property("stops").toList().value(0).toList().value(1).value<QColor>() == tint)
                return glow->opacity();
        }
        return 0;
    }

private:
    QList<QQuickItem *> m_glows;
};

// isVisible() already takes the parents into account but opacity() does not, so the way up to the
// root is walked. An item inside a parent at opacity 0 does not show; a null item skips the loop
// and gives true.
bool shows(QQuickItem *item)
{
    for (auto *at = item; at; at = at->parentItem())
        if (!at->isVisible() || at->opacity() <= 0)
            return false;
    return true;
}

// The first item named `name` inside `from`, through items and other objects.
QQuickItem *under(QObject *from, const char *name)
{
    if (!from)
        return nullptr;
    // Visual children are added to the object children because the two trees can differ: an item
    // may have just a visual parent here, and a popup is an object but not an item.
    QList<QObject *> pending = from->children();
    if (auto *item = qobject_cast<QQuickItem *>(from))
        for (auto *child : item->childItems())
            pending.append(child);
    for (auto *child : pending) {
        auto *item = qobject_cast<QQuickItem *>(child);
        if (item && child->objectName() == QLatin1String(name))
            return item;
    }
    // The direct children have been compared before the search goes deeper, so a near match wins
    // over one nested in an earlier sibling.
    for (auto *child : pending)
        if (auto *found = under(child, name))
            return found;
    return nullptr;
}

// The confetti strips inside `from` that show.
QList<QQuickItem *> stripsShown(QQuickItem *from)
{
    QList<QQuickItem *> strips;
    for (auto *child : from->childItems()) {
        if (child->objectName() == QLatin1String("confettiStrip") && shows(child))
            strips.append(child);
        // Searched below a match and below hidden items as well; shows() weighs the whole way up
        // for each strip.
        strips += stripsShown(child);
    }
    return strips;
}

// A `var` property as a map, whether it holds a JS object or a map.
QVariantMap mapOf(QObject *object, const char *name)
{
    auto value = object->property(name);
    // A property holding a JS object arrives wrapped in a QJSValue, which toVariant() turns into a
    // map.
    if (value.canConvert<QJSValue>())
        value = value.value<QJSValue>().toVariant();
    return value.toMap();
}

// In scene coordinates, which are what the mouse functions of QTest expect when given the window.
QPoint centreOf(QQuickItem *item)
{
    return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
}

// The mean luminance step between neighbouring pixels of `item`'s area in
// the window's picture: the edges that make letters readable, which a blur
// flattens.
double edgeEnergy(ScreenTest &screen, QQuickItem *item)
{
    const QImage image = screen.view().grabWindow();
    // Cut to the picture less its last column and row, because each pixel is compared with the one
    // to its right and the one below.
    const QRect area = item->mapRectToScene(QRectF(0, 0, item->width(), item->height())).toAlignedRect()
        & image.rect().adjusted(0, 0, -1, -1);
    double sum = 0;
    for (int y = area.top(); y < area.bottom(); ++y)
        for (int x = area.left(); x < area.right(); ++x) {
            const int here = qGray(image.pixel(x, y));
            // A pixel of grey 100 with 130 to its right and 90 below adds 30 + 10 = 40; a flat
            // surface adds 0.
            sum += std::abs(qGray(image.pixel(x + 1, y)) - here) + std::abs(qGray(image.pixel(x, y + 1)) - here);
        }
    // Divided by the area so that words of different sizes can be compared; an item outside the
    // picture gives 0.
    return area.isEmpty() ? 0 : sum / (area.width() * area.height());
}

} // namespace

// The impostor game's effect widgets and online views as they are drawn,
// on the virtual clock.
class TestIntruViewScreens : public QObject {
    Q_OBJECT

    IntruViewRig rig;

    // The result view of a match of three rounds, on the screen's window.
    static QQuickItem *resultView(ScreenTest &screen)
    {
        return build(screen, R"(
IntruResultView {
    anchors.fill: parent
    rounds: 3; myScore: 450; earned: 120; exitLabel: "Retour aux jeux"; showsRematch: true
}
)");
    }

private slots:
    void initTestCase() { rig.registerForQml(); }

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
        // The resting word is still the true text: it is dimmed and blurred, not replaced, so it
        // takes the pixel test further down to show that it cannot be read.
        QCOMPARE(word->opacity(), 0.6);
        QVERIFY(textsUnder(card).contains(QStringLiteral("MAINTIENS")));
        QVERIFY(textsUnder(card).contains(QStringLiteral("CIVIL")));
        QVERIFY(textsUnder(chip).contains(QStringLiteral("MON MOT")));
        QVERIFY(!shows(under(chip, "peekBubble")));

        rig.driver.feedbacks.clear();
        // Pressed without a release, since the word shows for as long as the finger stays down.
        QTest::mousePress(&screen.view(), Qt::LeftButton, {}, centreOf(card));
        QVERIFY(card->property("peeking").toBool());
        QCOMPARE(word->opacity(), 1.0);
        QVERIFY(textsUnder(card).contains(QStringLiteral("TON MOT")));
        QTest::mouseRelease(&screen.view(), Qt::LeftButton, {}, centreOf(card));
        QVERIFY(!card->property("peeking").toBool());
        // Press and release together give one feedback, not two.
        QCOMPARE(rig.driver.feedbacks, QList<Feedback>{Feedback::selection});

        // The chip's bubble: "Aucun mot" for a player without a word, at least
        // 150 wide, its lower edge 10 points above the chip.
        QTest::mousePress(&screen.view(), Qt::LeftButton, {}, centreOf(chip));
        auto *bubble = under(chip, "peekBubble");
        QTRY_VERIFY(shows(bubble) && bubble->opacity() == 1.0);
        QCOMPARE(under(chip, "bubbleWord")->property("text").toString(), QStringLiteral("Aucun mot"));
        QVERIFY(bubble->width() >= 150);
        // Bubble coordinates are relative to the chip, whose top edge is at 0.
        QCOMPARE(bubble->y() + bubble->height(), -10.0);
        screen.savePng(QStringLiteral("intru-peek"));
        QTest::mouseRelease(&screen.view(), Qt::LeftButton, {}, centreOf(chip));
        QTRY_VERIFY(!shows(bubble));
    }

    // A new tint fades in over the last one as it fades out, and the glows'
    // gradients only ever hold the tints: Qt keeps the texture of each
    // gradient drawn, and animating their colours made one every frame.
    void backdropTintCrossfadesWithoutColoursInBetween()
    {
        ScreenTest screen;
        QVERIFY(screen.load(QStringLiteral("intru/IntruBackground.qml"), {{QStringLiteral("tint"), QColor(Qt::red)}}));
        const BackdropGlows glows(screen.root());
        const QSet<QRgb> before = glows.colours();
        QVERIFY(before.contains(qRgb(255, 0, 0)));

        screen.root()->setProperty("tint", QColor(Qt::blue));
        QSet<QRgb> during;
        bool crossed = false;
        // The condition also samples: each poll adds the colours on screen to `during` and notes
        // whether blue was seen part way in. The outer parentheses keep the commas of the lambda
        // from splitting the macro's arguments.
        QTRY_VERIFY_WITH_TIMEOUT(([&] {
            during.unite(glows.colours());
            const double fadingIn = glows.opacityOf(Qt::blue);
            crossed = crossed || (fadingIn > 0.2 && fadingIn < 0.8);
            // Done when blue is fully in and red has left the shown glows, with the backdrop's
            // other colours as they were.
            return fadingIn == 1.0 && glows.colours() == (before - QSet<QRgb>{qRgb(255, 0, 0)}) + QSet<QRgb>{qRgb(0, 0, 255)};
        }()), 3000);
        // Without this check a tint that jumped from red to blue would pass too.
        QVERIFY(crossed);
        // Equality, not inclusion: one blended colour such as a purple between red and blue would
        // be an extra member.
        QCOMPARE(during, before + QSet<QRgb>{qRgb(0, 0, 255)});
    }

    // A tint changed during a fade is shown once the fade ends, fading on
    // from the tint it reached: a mix of the two would be a new gradient.
    void backdropTintChangedDuringAFadeFollowsIt()
    {
        ScreenTest screen;
        QVERIFY(screen.load(QStringLiteral("intru/IntruBackground.qml"), {{QStringLiteral("tint"), QColor(Qt::red)}}));
        const BackdropGlows glows(screen.root());
        const QSet<QRgb> before = glows.colours();

        screen.root()->setProperty("tint", QColor(Qt::blue));
        // Far enough into the fade that the next tint arrives while blue is still coming in.
        QTRY_VERIFY(glows.opacityOf(Qt::blue) > 0.3);
        screen.root()->setProperty("tint", QColor(Qt::green));
        QSet<QRgb> during;
        // Longer than in the test before, as the fade to blue has to finish before the one to
        // green runs.
        QTRY_VERIFY_WITH_TIMEOUT(([&] {
            during.unite(glows.colours());
            return glows.opacityOf(Qt::green) == 1.0 && !glows.colours().contains(qRgb(0, 0, 255));
        }()), 4000);
        const QSet<QRgb> tints{qRgb(0, 0, 255), qRgb(0, 255, 0)};
        // Red, from `before`, and blue and green were shown at some time; a blend would again be
        // one colour too many.
        QCOMPARE(during, before + tints);
        QVERIFY(!glows.colours().contains(qRgb(255, 0, 0)));
    }

    // At rest the peek card's word is blurred past reading: its letters keep
    // a small part of the edges they have while the card is held.
    void peekWordIsUnreadableAtRest_data()
    {
        QTest::addColumn<QString>("word");
        QTest::newRow("short") << QStringLiteral("Forêt");
        QTest::newRow("long") << QStringLiteral("Bibliothécaire");
    }
    void peekWordIsUnreadableAtRest()
    {
        QFETCH(QString, word);
        ScreenTest screen;
        QVERIFY(screen.load(QStringLiteral("intru/IntruBackground.qml")));
        auto *card = build(screen, "IntruPeekCard { x: 140; y: 400; role: \"civil\"; word: \"" + word.toUtf8() + "\" }");
        QVERIFY(card);
        auto *text = under(card, "peekWord");
        // Both figures come from the same word, so each row is its own yardstick and the limit
        // does not depend on the font or the length.
        const double atRest = edgeEnergy(screen, text);
        screen.savePng(QStringLiteral("intru-peek-rest-") + QTest::currentDataTag());

        QTest::mousePress(&screen.view(), Qt::LeftButton, {}, centreOf(card));
        // 1.04 is the scale of the held card; once it is reached the press animation is over and
        // the picture can be taken.
        QTRY_VERIFY(qAbs(card->scale() - 1.04) < 0.001);
        const double held = edgeEnergy(screen, text);
        QTest::mouseRelease(&screen.view(), Qt::LeftButton, {}, centreOf(card));

        // With 20 while held, the word at rest must stay under 3.
        QVERIFY2(atRest < 0.15 * held, qPrintable(QStringLiteral("edges at rest %1, held %2").arg(atRest).arg(held)));
    }

    // Every word of the list fits its card: a word is never split across
    // lines (lines break between words only) and is shrunk no further than
    // its card allows, never cut.
    void everyListWordFitsItsCard_data()
    {
        QTest::addColumn<QByteArray>("card");
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("minimumSize");
        // The last column is the base size times the smallest allowed shrink: 240 * 0.13 * 0.45 =
        // 14.04 for a card 240 wide. Each piece of QML takes its word from `parent.word`, so the
        // words can be swapped without a rebuild.
        QTest::newRow("online secret card") << QByteArray("IntruSecretCard { width: 240; faceUp: true; role: \"civil\"; word: parent.word }")
                                            << "secretWord" << 240 * 0.13 * 0.45;
        QTest::newRow("party secret card") << QByteArray("IntruSecretCard { width: 250; faceUp: true; word: parent.word }")
                                           << "secretWord" << 250 * 0.13 * 0.45;
        QTest::newRow("peek card") << QByteArray("IntruPeekCard { y: 300; role: \"intrus\"; word: parent.word }")
                                   << "peekWord" << 15 * 0.55;
        QTest::newRow("peek chip bubble") << QByteArray("IntruPeekChip { y: 500; word: parent.word }")
                                          << "bubbleWord" << 22 * 0.5;
        QTest::newRow("round over") << QByteArray("IntruRoundOverStage { width: 393; result: ({ winner: \"intrus\", civil: parent.word, intrus: parent.word, theme: \"\" }) }")
                                    << "tileWord" << 17 * 0.6;
    }
    void everyListWordFitsItsCard()
    {
        QFETCH(QByteArray, card);
        QFETCH(QString, text);
        QFETCH(double, minimumSize);
        ScreenTest screen;
        QVERIFY(screen.load(QStringLiteral("intru/IntruBackground.qml")));
        auto *root = build(screen, "Item { anchors.fill: parent; property string word\n" + card + "\n}");
        QVERIFY(root);
        auto *shown = under(root, text.toLatin1().constData());
        QVERIFY(shown);

        QString smallest;
        // Above the sizes in use, so that the first word read becomes the smallest so far.
        double smallestSize = 1000;
        for (const auto &pair : IntruWords::pairs())
            for (const auto &word : {pair.a, pair.b}) {
                root->setProperty("word", word);
                // A line may break at a space or a hyphen, so a text of three words may take up to
                // three lines and a single word just one.
                const auto words = word.split(QRegularExpression(QStringLiteral("[ -]")), Qt::SkipEmptyParts);
                // fontInfo gives the size drawn after shrinking to fit; the font property would
                // give the size asked for.
                const double size = shown->property("fontInfo").value<QJSValue>().property(QStringLiteral("pixelSize")).toNumber();
                QVERIFY2(shown->property("lineCount").toInt() <= words.size(), qPrintable(word));
                QVERIFY2(!shown->property("truncated").toBool(), qPrintable(word));
                // Rounded down because drawn pixel sizes are whole: a limit of 14.04 accepts 14.
                QVERIFY2(size >= std::floor(minimumSize), qPrintable(word + QStringLiteral(" at %1").arg(size)));
                if (size < smallestSize) {
                    smallest = word;
                    smallestSize = size;
                }
            }
        // The loop ends on the last pair, so the tightest word is put back for the picture.
        root->setProperty("word", smallest);
        screen.savePng(QStringLiteral("intru-fit-") + QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-')));
    }

    void pickerHandsBackWhatWasTapped()
    {
        ScreenTest screen;
        QVERIFY(screen.load(QStringLiteral("intru/IntruBackground.qml")));
        auto *picker = build(screen, R"(
IntruReactionPicker { anchors.fill: parent; name: "<b>Léa</b>" }
)");
        QVERIFY(picker);
        // The signals are declared in QML and have no C++ member pointer, hence the string form.
        QSignalSpy picks(picker, SIGNAL(pick(QString)));
        QSignalSpy closes(picker, SIGNAL(close()));
        // The name is handed to the label with its tags, neither stripped nor escaped.
        QCOMPARE(screen.find(QStringLiteral("pickerName"))->property("text").toString(), QStringLiteral("<b>Léa</b>"));

        // Nine emoji, then the slap closing the second row of five.
        const QStringList grid{"sus", "liar", "think", "eyes", "angel", "laugh", "shock", "skull", "trust", "slap"};
        for (int i = 0; i < grid.size(); ++i) {
            auto *cell = screen.find(QStringLiteral("react_") + grid[i]);
            QVERIFY2(cell, qPrintable(grid[i]));
            // The cell of the first row in the same column: for i = 7 that is grid[2], "think". x
            // must match it, and y must be greater from i = 5 on.
            const auto first = screen.find(QStringLiteral("react_") + grid[i % 5]);
            QCOMPARE(cell->x(), first->x());
            QCOMPARE(cell->y() > first->y(), i >= 5);
        }

        // Two cells of the grid and "believe", which is not part of it but is named and picked the
        // same way.
        for (const auto &id : {"slap", "skull", "believe"})
            QVERIFY(screen.tap(QStringLiteral("react_") + QLatin1String(id)));
        QCOMPARE(picks.size(), 3);
        QCOMPARE(picks.at(0).at(0).toString(), QStringLiteral("slap"));
        QCOMPARE(picks.at(1).at(0).toString(), QStringLiteral("skull"));
        QCOMPARE(picks.at(2).at(0).toString(), QStringLiteral("believe"));
        // A pick does not close the picker, as three in a row show; closing is left to whoever
        // listens.
        QCOMPARE(closes.size(), 0);
        screen.savePng(QStringLiteral("intru-reaction-picker"));

        // A point outside the panel: it closes the picker and picks nothing.
        QTest::mouseClick(&screen.view(), Qt::LeftButton, {}, QPoint(30, 30));
        QCOMPARE(closes.size(), 1);
        QCOMPARE(picks.size(), 3);
    }

    void layerShowsEachReactionUntilItLeaves()
    {
        ScreenTest screen;
        QVERIFY(screen.load(QStringLiteral("intru/IntruBackground.qml")));
        // point() puts seat 0 at (80, 300), seat 1 at (190, 420) and seat 2 at (300, 540); the
        // positions below follow from these. A `to` of -1 means no target.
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
        // The sender is seat 0, so 300 - 40 = 260. The small bubble belongs to seat 1: 190 + 22 =
        // 212 and 420 - 30 = 390.
        QCOMPARE(large->x() + large->width() / 2, 80.0);
        QCOMPARE(large->y() + large->height() / 2, 260.0);
        QCOMPARE(small->x() + small->width() / 2, 212.0);
        QCOMPARE(small->y() + small->height() / 2, 390.0);
        QCOMPARE(large->property("emoji").toString(), QStringLiteral("🤨"));
        QCOMPARE(small->property("small").toBool(), true);

        QTRY_VERIFY(shows(under(entry("b"), "largeBubble")));
        QVERIFY(!shows(under(entry("b"), "smallBubble")));
        QVERIFY(textsUnder(entry("b")).contains(QStringLiteral("Pas moi !")));
        // A slap without a target and a kind that is not known draw neither text nor hand.
        for (const char *nothing : {"c", "d"}) {
            QVERIFY(textsUnder(entry(nothing)).isEmpty());
            QVERIFY(!under(entry(nothing), "slapHand"));
        }

        // The slap's hand lands on its target at 0.45 s, then fades.
        auto *hand = under(entry("e"), "slapHand");
        QVERIFY(hand);
        // The target is seat 0, so the hand ends centred on (80, 300) without an offset.
        QTRY_COMPARE(hand->x() + hand->width() / 2, 80.0);
        QCOMPARE(hand->y() + hand->height() / 2, 300.0);
        QCOMPARE(hand->scale(), 1.0);
        // The hand has swollen at the impact, 450 ms in; 250 ms more bring the total to 700, when
        // it has faded out.
        rig.clock.advance(450);
        QTRY_VERIFY(hand->scale() > 1.0);
        screen.savePng(QStringLiteral("intru-reaction-layer"));
        rig.clock.advance(250);
        QTRY_COMPARE(hand->opacity(), 0.0);

        // A reaction that leaves plays its exit before it goes.
        layer->setProperty("reactions", QVariantList{});
        // Still there right after the list was emptied: removing the reaction at once would cut
        // its exit short.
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
        rig.driver.feedbacks.clear();
        // Known from the start, while the card itself shows nothing but a question mark.
        QCOMPARE(mapOf(reveal, "look").value("sentence").toString(), sentence);
        QCOMPARE(textsUnder(reveal), QStringList{QStringLiteral("?")});
        // Stops 1 ms short of the 1100 ms delay, so that neither an early turn nor an early
        // feedback goes unnoticed.
        rig.clock.advance(1099);
        QVERIFY(!reveal->property("turned").toBool());
        QVERIFY(rig.driver.feedbacks.isEmpty());
        rig.clock.advance(1);
        // Checked without waiting: `turned` and the feedback come with the clock tick, while the
        // role's name appears later in the animated turn.
        QVERIFY(reveal->property("turned").toBool());
        QCOMPARE(rig.driver.feedbacks, QList<Feedback>{felt});
        QTRY_VERIFY(textsUnder(reveal).contains(name));
        QVERIFY(!textsUnder(reveal).contains(QStringLiteral("?")));
        if (role == QLatin1String("intrus")) {
            // Half a turn brings the other face to the front; the picture waits for it.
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
        rig.clock.advance(1500);
        screen.savePng(QStringLiteral("intru-confetti"));
        QVERIFY(confetti->property("falling").toBool());
        // 1500 + 3100 = 4600 ms, by when the fall has ended.
        rig.clock.advance(3100);
        QTRY_VERIFY(!confetti->property("falling").toBool());
    }

    // A stage's confetti falls in the stage's colours, strip by strip.
    void stageConfettiFallsInTheStageColours()
    {
        ScreenTest screen;
        QVERIFY(screen.load(QStringLiteral("intru/IntruBackground.qml")));
        auto *stage = build(screen, R"(
IntruStageFrame { anchors.fill: parent; celebrates: true; confettiColors: ["red", "lime"] }
)");
        QVERIFY(stage);
        rig.clock.advance(1500);
        QList<QQuickItem *> falling;
        // Keeps the strips found by the poll that succeeds, so the colours checked are those of
        // strips shown at that moment.
        QTRY_VERIFY((falling = stripsShown(stage)).size() > 20);
        // In QML "lime" is pure green, while "green" would be (0, 128, 0).
        const QSet<QRgb> colours{qRgb(255, 0, 0), qRgb(0, 255, 0)};
        for (auto *strip : falling)
            QVERIFY2(colours.contains(strip->property("color").value<QColor>().rgb()),
                     qPrintable(strip->property("color").value<QColor>().name()));
    }

    void seatViewsDrawTheirState()
    {
        ScreenTest screen;
        QVERIFY(screen.load(QStringLiteral("intru/IntruBackground.qml")));
        // The five seats cover different states: the speaker, a voted target, two that are out
        // with the role known or not, and one that passed. `ends` is set from C++ because it
        // depends on the virtual clock, and the speaker reads it through two parents.
        auto *host = build(screen, R"(
Item {
    anchors.fill: parent
    property date ends
    Grid {
        x: 30; y: 60; columns: 3; columnSpacing: 70; rowSpacing: 110
        IntruOnlineSeatView {
            objectName: "me"; seat: ({ index: 0, name: "Sam", isMe: true, alive: true })
            isSpeaker: true; endsAt: parent.parent.ends; total: 30; currentCycle: 2
            clue: ({ seat: 0, text: "piano", cycle: 1, pass: false })
        }
        IntruOnlineSeatView {
            objectName: "target"; seat: ({ index: 1, name: "Léa", alive: true })
            votes: 2; isMyTarget: true; isCandidate: true; canBeVoted: true; currentCycle: 2
            clue: ({ seat: 1, text: "touches", cycle: 2, pass: false })
        }
        IntruOnlineSeatView {
            objectName: "outKnown"; seat: ({ index: 2, name: "Bo", alive: false, role: "intrus" })
            clue: ({ seat: 2, text: "noir", cycle: 2, pass: false }); currentCycle: 2
        }
        IntruOnlineSeatView {
            objectName: "outHidden"; seat: ({ index: 3, name: "Max", alive: false, gone: true }); votes: 1
        }
        IntruOnlineSeatView {
            objectName: "votable"; seat: ({ index: 4, name: "Zoé", alive: true }); canBeVoted: true; showsVoted: true
            clue: ({ seat: 4, text: "", cycle: 1, pass: true }); currentCycle: 2
        }
    }
}
)");
        QVERIFY(host);
        host->setProperty("ends", rig.clock.currentDateTime().addSecs(12));
        const auto seat = [&](const char *name) { return screen.find(QLatin1String(name)); };
        const auto spoken = [&](const char *name) {
            return mapOf(seat(name), "look").value(QStringLiteral("spoken")).toString();
        };
        // The spoken line keeps the clue of cycle 1, although the drawn seat hides it in cycle 2,
        // as checked below.
        QCOMPARE(spoken("me"), QStringLiteral("Toi, indice : piano, en train de parler"));
        QCOMPARE(spoken("target"), QStringLiteral("Léa, indice : touches, 2 votes"));
        QCOMPARE(spoken("outKnown"), QStringLiteral("Bo, éliminé, Imposteur, indice : noir"));
        // One vote takes the singular and two the plural; a role that is not known is left out.
        QCOMPARE(spoken("outHidden"), QStringLiteral("Max, éliminé, 1 vote"));
        // A pass is not read as a clue, nor is the mark for having voted mentioned.
        QCOMPARE(spoken("votable"), QStringLiteral("Zoé"));

        // The speaker without a clue of this cycle shows the dots; a seat that
        // is out with its role known shows the role instead of its clue.
        QVERIFY(shows(under(seat("me"), "typingDots")));
        // currentCycle is 2 and the clue is of cycle 1, so it counts as no clue yet.
        QVERIFY(!textsUnder(seat("me")).contains(QStringLiteral("piano")));
        QVERIFY(textsUnder(seat("me")).contains(QStringLiteral("Toi")));
        QTRY_VERIFY(textsUnder(seat("target")).contains(QStringLiteral("touches")));
        QVERIFY(textsUnder(seat("outKnown")).contains(QStringLiteral("IMPOSTEUR")));
        QVERIFY(!textsUnder(seat("outKnown")).contains(QStringLiteral("noir")));
        QVERIFY(textsUnder(seat("outHidden")).contains(QStringLiteral("parti")));
        QVERIFY(under(seat("outHidden"), "seatName")->property("font").value<QFont>().strikeOut());
        QTRY_VERIFY(textsUnder(seat("votable")).contains(QStringLiteral("passe")));
        QTRY_VERIFY(shows(under(seat("target"), "targetMark")));
        QVERIFY(!shows(under(seat("votable"), "targetMark")));
        QTRY_VERIFY(shows(under(seat("target"), "voteBadge")));
        QVERIFY(textsUnder(under(seat("target"), "voteBadge")).contains(QStringLiteral("2")));
        QVERIFY(!shows(under(seat("votable"), "voteBadge")));
        QTRY_VERIFY(shows(under(seat("votable"), "votedMark")));
        // The speaker's halo is a picture, drawn with no offscreen layer.
        QTRY_VERIFY(shows(under(seat("me"), "speakerHalo")));
        QTRY_VERIFY(!shows(under(seat("votable"), "speakerHalo")));
        QVERIFY(!ScreenTest::drawsOffscreen(qobject_cast<QQuickItem *>(seat("me"))));
        screen.savePng(QStringLiteral("intru-seats"));

        // A new clue of the speaker's cycle replaces the dots with its bubble.
        seat("me")->setProperty("clue", QVariantMap{{"seat", 0}, {"text", "clavier"}, {"cycle", 2}, {"pass", false}});
        QTRY_VERIFY(textsUnder(seat("me")).contains(QStringLiteral("clavier")));
        QVERIFY(!shows(under(seat("me"), "typingDots")));
    }

    void stageCardsSizeAndNameTheClue()
    {
        ScreenTest screen;
        QVERIFY(screen.load(QStringLiteral("intru/IntruBackground.qml")));
        // The first two texts have 14 and 15 letters, either side of the length at which the size
        // drops from 27 to 20 pixels.
        QVERIFY(build(screen, R"(
Column {
    x: 20; y: 60; width: 353; spacing: 24
    IntruSpokenCard { objectName: "short"; width: parent.width; seat: ({ name: "Léa" }); text: "abcdefghijklmn" }
    IntruSpokenCard { objectName: "long"; width: parent.width; seat: ({ name: "Léa" }); text: "abcdefghijklmno" }
    IntruSpokenCard { objectName: "pass"; width: parent.width; seat: ({ isMe: true, name: "Sam" }); text: "piano"; pass: true }
    IntruThinkingLine { objectName: "mine"; name: "Sam"; mine: true }
    IntruThinkingLine { objectName: "theirs"; name: "Léa" }
    IntruThinkingLine { objectName: "nameless" }
    IntruStagePanel { width: parent.width; height: 60; tint: VM.jadeBright }
    IntruWritingClueChips {
        objectName: "writing"; width: parent.width; currentCycle: 3
        clues: [{ seat: 1, text: "touches", cycle: 1, pass: false }, { seat: 1, text: "", cycle: 2, pass: true },
                { seat: 1, text: "noir", cycle: 3, pass: false }]
    }
}
)"));
        const auto words = [&](const char *name) { return under(screen.find(QLatin1String(name)), "spokenWords"); };
        QCOMPARE(words("short")->property("text").toString(), QStringLiteral("« abcdefghijklmn »"));
        QCOMPARE(words("short")->property("font").value<QFont>().pixelSize(), 27);
        QCOMPARE(words("long")->property("font").value<QFont>().pixelSize(), 20);
        // `pass` wins over the text: the given "piano" is not shown.
        QCOMPARE(words("pass")->property("text").toString(), QStringLiteral("Pas d'indice…"));
        QCOMPARE(under(screen.find(QStringLiteral("pass")), "spokenName")->property("text").toString(),
                 QStringLiteral("TOI"));
        QCOMPARE(textsUnder(screen.find(QStringLiteral("mine"))).last(), QStringLiteral("À toi de jouer"));
        QVERIFY(!textsUnder(screen.find(QStringLiteral("mine"))).contains(QStringLiteral("Sam")));
        QVERIFY(textsUnder(screen.find(QStringLiteral("theirs"))).contains(QStringLiteral("Léa")));
        // Without a name there is nobody to announce, so the line stays empty.
        QVERIFY(textsUnder(screen.find(QStringLiteral("nameless"))).isEmpty());
        // Earlier cycles' chips fade; the current one stands out.
        auto *writing = screen.find(QStringLiteral("writing"));
        // Chips are named after their cycle, and the opacity depends on how that cycle compares
        // with currentCycle, here 3.
        QCOMPARE(under(writing, "writingChip_1")->opacity(), 0.65);
        QCOMPARE(under(writing, "writingChip_2")->opacity(), 0.65);
        QCOMPARE(under(writing, "writingChip_3")->opacity(), 1.0);
        // A pass shows its cycle and the word "passe"; the extra parentheses keep the comma in the
        // braces from splitting the macro.
        QCOMPARE(textsUnder(under(writing, "writingChip_2")), (QStringList{"T2", "passe"}));
        screen.savePng(QStringLiteral("intru-stage-cards"));
    }

    void eliminationStageRevealsOnTheClock_data()
    {
        QTest::addColumn<QByteArray>("inputs");
        QTest::addColumn<QString>("headline");
        QTest::addColumn<QString>("votes");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("confetti");
        // The inputs are QML property bindings pasted into the stage. "voix" does not change with
        // the number, and a civil voted out gets no confetti.
        QTest::newRow("impostor") << QByteArray(R"(seat: ({ name: "Léa" }); elimination: ({ role: "intrus", votes: 4 }))")
                                            << "Léa est éliminé·e" << "4 voix" << "C'était l'Imposteur !" << true;
        QTest::newRow("my civil") << QByteArray(R"(seat: ({ name: "Sam", isMe: true }); elimination: ({ role: "civil", votes: 0 }))")
                                              << "Tu es éliminé·e" << "0 voix" << "C'était un Civil" << false;
        QTest::newRow("ghost") << QByteArray(R"(seat: ({ name: "Bo" }); elimination: ({ role: "fantome", votes: 1 }))")
                                             << "Bo est éliminé·e" << "1 voix" << "C'était le Fantôme !" << true;
    }
    void eliminationStageRevealsOnTheClock()
    {
        QFETCH(QByteArray, inputs);
        QFETCH(QString, headline);
        QFETCH(QString, votes);
        QFETCH(QString, caption);
        QFETCH(bool, confetti);

        ScreenTest screen;
        QVERIFY(screen.load(QStringLiteral("intru/IntruBackground.qml")));
        auto *stage = build(screen, "IntruEliminationStage { objectName: \"stage\"; y: 120; width: 393; height: 520; " +
                                        inputs + " }");
        QVERIFY(stage);
        QVERIFY(textsUnder(stage).contains(headline));
        QCOMPARE(under(stage, "voteCount")->property("text").toString(), votes);
        auto *cross = under(stage, "stampCross");
        auto *captionText = under(stage, "roleCaption");
        // The caption has its text from the start and is hidden by opacity, so the checks below
        // look at that.
        QCOMPARE(captionText->property("text").toString(), caption);
        QCOMPARE(cross->opacity(), 0.0);
        // The cross is due at 250 ms: 249 leaves it out, 1 more starts its fade.
        rig.clock.advance(249);
        QCOMPARE(cross->opacity(), 0.0);
        rig.clock.advance(1);
        QTRY_COMPARE(cross->opacity(), 0.9);
        // 250 + 1549 = 1799 ms, one short of the caption, which is due at 1800.
        rig.clock.advance(1549);
        QCOMPARE(captionText->opacity(), 0.0);
        QVERIFY(!stage->property("told").toBool());
        rig.clock.advance(1);
        QTRY_COMPARE(captionText->opacity(), 1.0);
        QCOMPARE(under(stage, "stageFrame")->property("celebrates").toBool(), confetti);
        if (confetti)
            screen.savePng(QStringLiteral("intru-elimination-") + QLatin1String(QTest::currentDataTag()));
    }

    void guessStageWaitsThenTellsTheVerdict()
    {
        ScreenTest screen;
        QVERIFY(screen.load(QStringLiteral("intru/IntruBackground.qml")));
        auto *stage = build(screen, R"(
IntruGuessStage { y: 160; width: 393; height: 460; seat: ({ name: "Léa" }); guess: ({ typed: false, judged: false }) }
)");
        QVERIFY(stage);
        QVERIFY(textsUnder(stage).contains(QStringLiteral("La dernière chance de Léa")));
        QVERIFY(textsUnder(stage).contains(QStringLiteral("Léa cherche le mot des civils…")));
        // Typed but not judged: still waiting.
        stage->setProperty("guess", QVariantMap{{"typed", true}, {"text", "piano"}, {"judged", false}});
        // Showing the text now would tell the table the guess before its verdict.
        QVERIFY(shows(under(stage, "guessWaiting")));
        QVERIFY(!shows(under(stage, "guessShown")));
        stage->setProperty("guess", QVariantMap{{"typed", true}, {"text", "piano"}, {"judged", true}, {"right", true}});
        QTRY_VERIFY(shows(under(stage, "guessShown")));
        QVERIFY(!shows(under(stage, "guessWaiting")));
        QCOMPARE(under(stage, "guessShown")->property("text").toString(), QStringLiteral("« piano »"));
        QCOMPARE(under(stage, "guessVerdict")->property("text").toString(),
                 QStringLiteral("JUSTE ! LA MANCHE EST VOLÉE"));
        QVERIFY(under(stage, "stageFrame")->property("celebrates").toBool());
        screen.savePng(QStringLiteral("intru-guess-right"));

        // The same stage now belongs to the local player, which turns the title from the name to
        // "Ta".
        stage->setProperty("seat", QVariantMap{{"name", "Sam"}, {"isMe", true}});
        // An empty guess, judged wrong, shows an ellipsis in place of empty quotes.
        stage->setProperty("guess", QVariantMap{{"typed", true}, {"text", ""}, {"judged", true}, {"right", false}});
        QCOMPARE(under(stage, "guessShown")->property("text").toString(), QStringLiteral("…"));
        QCOMPARE(under(stage, "guessVerdict")->property("text").toString(), QStringLiteral("RATÉ"));
        QVERIFY(textsUnder(stage).contains(QStringLiteral("Ta dernière chance")));
        QVERIFY(!under(stage, "stageFrame")->property("celebrates").toBool());
    }

    void roundOverStageShowsWordsAndGains()
    {
        ScreenTest screen;
        QVERIFY(screen.load(QStringLiteral("intru/IntruBackground.qml")));
        // The data covers the odd cases: no impostor word, a theme printed as given, a seat
        // without a role, gains of 0 and six seats for rows of four.
        auto *stage = build(screen, R"(
IntruRoundOverStage {
    y: 110; width: 393; height: 600; myTeamWon: true
    result: ({ winner: "civils", civil: "Piano", intrus: "", theme: "Zorglub" })
    seats: [
        { index: 0, name: "Sam", isMe: true, role: "civil", gain: 150 },
        { index: 1, name: "Léa", role: "intrus", gain: 0 },
        { index: 2, name: "Bo", role: "", gain: 400 },
        { index: 3, name: "Max", role: "civil", gain: 1 },
        { index: 4, name: "Zoé", role: "fantome", gain: 0 },
        { index: 5, name: "Noé", role: "civil", gain: 300 }
    ]
}
)");
        QVERIFY(stage);
        const auto texts = textsUnder(stage);
        QVERIFY(texts.contains(QStringLiteral("LES CIVILS GAGNENT")));
        QVERIFY(texts.contains(QStringLiteral("Ton camp remporte la manche !")));
        QVERIFY(texts.contains(QStringLiteral("MOT DES CIVILS")));
        // An empty word gets no tile, so its title is missing too.
        QVERIFY(!texts.contains(QStringLiteral("MOT DE L'IMPOSTEUR")));
        QCOMPARE(under(stage, "themeCaption")->property("text").toString(), QStringLiteral("Thème : Zorglub"));
        QVERIFY(textsUnder(under(stage, "gain_0")).contains(QStringLiteral("+150")));
        QVERIFY(textsUnder(under(stage, "gain_1")).contains(QStringLiteral("0")));
        QVERIFY(!textsUnder(under(stage, "gain_2")).contains(QStringLiteral("CIVIL")));
        QVERIFY(textsUnder(under(stage, "gain_0")).contains(QStringLiteral("Toi")));
        // Four to a row: the fifth seat starts the second row.
        QCOMPARE(under(stage, "gain_4")->x(), under(stage, "gain_0")->x());
        QVERIFY(under(stage, "gain_4")->y() > under(stage, "gain_3")->y());
        QVERIFY(under(stage, "stageFrame")->property("celebrates").toBool());
        // The symbol grows in; full size means the picture can be taken.
        QTRY_COMPARE(under(stage, "bannerSymbol")->scale(), 1.0);
        screen.savePng(QStringLiteral("intru-round-over"));

        // The stage is reused with new properties, which checks that its texts follow later
        // changes and not just the first values.
        stage->setProperty("myTeamWon", false);
        stage->setProperty("result", QVariantMap{{"winner", "intrus"}, {"civil", "Piano"}, {"intrus", "Guitare"},
                                                 {"theme", "all"}});
        QVERIFY(textsUnder(stage).contains(QStringLiteral("MOT DE L'IMPOSTEUR")));
        QVERIFY(textsUnder(stage).contains(QStringLiteral("Ton camp perd cette manche.")));
        // The id "all" is turned into its title, whereas the first theme was printed as given.
        QCOMPARE(under(stage, "themeCaption")->property("text").toString(), QStringLiteral("Thème : Tous"));
        QVERIFY(!under(stage, "stageFrame")->property("celebrates").toBool());
    }

    void notebookListsEverySeatsClues()
    {
        ScreenTest screen;
        QVERIFY(screen.load(QStringLiteral("intru/IntruBackground.qml")));
        // The aliases give the test direct hold of the sheet and of the notebook inside it,
        // whatever item the open sheet is shown under.
        auto *host = build(screen, R"(
Item {
  property alias sheet: sheet
  property alias book: book
  BottomSheet {
    id: sheet
    detent: "mediumLarge"; cornerRadius: 30
    IntruNotebook {
        id: book
        objectName: "book"
        anchors.fill: parent
        seats: [
            { index: 0, name: "Sam", isMe: true, alive: true, role: "civil" },
            { index: 1, name: "Léa", alive: false, role: "intrus" },
            { index: 2, name: "Bo", alive: true, role: "" }
        ]
        clues: [
            { seat: 0, text: "touches", cycle: 1, pass: false },
            { seat: 1, text: "", cycle: 1, pass: true },
            { seat: 0, text: "noir", cycle: 2, pass: false }
        ]
    }
  }
}
)");
        QVERIFY(host);
        auto *sheet = qvariant_cast<QObject *>(host->property("sheet"));
        // open() is called by name because the sheet is held as a plain QObject.
        QMetaObject::invokeMethod(sheet, "open");
        QTRY_VERIFY(sheet->property("opened").toBool());
        auto *book = qvariant_cast<QQuickItem *>(host->property("book"));
        // Reads the row again at each call, so the same line can be checked before and after
        // roundOver changes.
        const auto row = [&](const char *name) { return textsUnder(under(book, name)); };
        QVERIFY(row("notebookRow_0").contains(QStringLiteral("Toi")));
        QVERIFY(row("notebookRow_0").contains(QStringLiteral("T2")));
        QVERIFY(row("notebookRow_0").indexOf(QStringLiteral("touches")) < row("notebookRow_0").indexOf(QStringLiteral("noir")));
        // The player's own role is in the data but stays off the notebook while the round runs; a
        // seat that is out shows its role at once.
        QVERIFY(!row("notebookRow_0").contains(QStringLiteral("CIVIL")));
        QVERIFY(row("notebookRow_1").contains(QStringLiteral("IMPOSTEUR")));
        QVERIFY(row("notebookRow_1").contains(QStringLiteral("passe")));
        QVERIFY(row("notebookRow_2").contains(QStringLiteral("Pas encore d'indice")));
        screen.savePng(QStringLiteral("intru-notebook"));

        // The end of the round reveals the role that was held back above.
        book->setProperty("roundOver", true);
        QVERIFY(row("notebookRow_0").contains(QStringLiteral("CIVIL")));
    }

    void rulesSheetShowsTheActiveRulesOnlyWhenThereAreSome()
    {
        ScreenTest screen;
        QVERIFY(screen.load(QStringLiteral("intru/IntruBackground.qml")));
        auto *sheet = build(screen, R"(
IntruOnlineRulesSheet {
    anchors.fill: parent
    mode: IntruChoice.mode("fantome")
    rules: ["lastword", "aware"]
    players: 6
}
)");
        QVERIFY(sheet);
        const auto texts = textsUnder(sheet);
        QVERIFY(texts.contains(QStringLiteral("Mode ") + IntruMode::named(QStringLiteral("fantome")).title));
        QVERIFY(texts.contains(QStringLiteral("5")));
        QVERIFY(texts.contains(QStringLiteral("+600 (Fantôme +500), +100 si en jeu")));
        QVERIFY(shows(under(sheet, "activeRulesCard")));
        const auto lastword = texts.indexOf(QStringLiteral("Dernière chance"));
        // The rules keep the order they were passed in. `> 0` also rules out -1, the answer for a
        // missing text, and the second comparison then does the same.
        QVERIFY(lastword > 0 && texts.indexOf(QStringLiteral("Imposteur conscient")) > lastword);
        screen.savePng(QStringLiteral("intru-rules-sheet"));

        // An empty list hides the card; it does not bring up a line saying that classic rules
        // apply.
        sheet->setProperty("rules", QStringList{});
        QVERIFY(!shows(under(sheet, "activeRulesCard")));
        QVERIFY(!textsUnder(sheet).contains(QStringLiteral("Règles classiques")));
    }

    void aLongPseudoKeepsToItsResultRow_data()
    {
        QTest::addColumn<QString>("pseudo");
        QTest::addColumn<bool>("cut");
        QTest::newRow("short") << QStringLiteral("Léa") << false;
        QTest::newRow("twenty wide letters") << QStringLiteral("WWWWWWWWWWWWWWWWWWWW") << true;
    }

    // A pseudo in the final standings keeps to one line inside its row,
    // ending with an ellipsis when it is wider.
    void aLongPseudoKeepsToItsResultRow()
    {
        QFETCH(QString, pseudo);
        QFETCH(bool, cut);
        ScreenTest screen;
        QVERIFY(screen.load(QStringLiteral("intru/IntruBackground.qml")));
        auto *view = resultView(screen);
        QVERIFY(view);
        // The long name is the first row, another player's; my own row is second, to match myRank.
        view->setProperty("standings", QVariantList{QVariantMap{{"index", 1}, {"name", pseudo}, {"score", 900}},
                                                    QVariantMap{{"index", 0}, {"name", "Sam"}, {"score", 450}, {"isMe", true}}});
        view->setProperty("myRank", 2);
        rig.clock.advance(1000);
        auto *row = screen.find(QStringLiteral("standing_0"));
        QVERIFY(row);
        QQuickItem *name = nullptr;
        // findChildren() looks at every depth of the row, wherever the layout puts the label.
        for (auto *item : row->findChildren<QQuickItem *>())
            if (item->objectName() == u"standingName")
                name = item;
        QVERIFY(name);
        QCOMPARE(name->property("text").toString(), pseudo);
        QCOMPARE(name->property("lineCount").toInt(), 1);
        QCOMPARE(name->property("truncated").toBool(), cut);
        // Both rectangles are taken to the scene, since the label's own coordinates are not those
        // of the row.
        const QRectF box = name->mapRectToScene(QRectF(0, 0, name->width(), name->height()));
        QVERIFY(row->mapRectToScene(QRectF(0, 0, row->width(), row->height())).contains(box));
        // Text can be painted wider than its item, so the painted width is checked too, with half
        // a pixel for rounding.
        QVERIFY(name->property("contentWidth").toReal() <= box.width() + 0.5);
        screen.savePng("intru-result-pseudo-" + QString::fromLatin1(QTest::currentDataTag()).replace(' ', '-'));
    }

    void resultViewTellsThePlace_data()
    {
        QTest::addColumn<int>("myRank");
        QTest::addColumn<bool>("listed");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("confetti");
        QTest::newRow("first") << 1 << true << "Victoire !" << true;
        QTest::newRow("third") << 3 << true << "3e place" << false;
        // Last of four is greeted with "Bien joué", not with "4e place".
        QTest::newRow("last") << 4 << true << "Bien joué" << false;
        // Rank 1 but no row of mine in the standings: the rank alone must not bring the victory.
        QTest::newRow("missing") << 1 << false << "Bien joué" << false;
    }
    void resultViewTellsThePlace()
    {
        QFETCH(int, myRank);
        QFETCH(bool, listed);
        QFETCH(QString, title);
        QFETCH(bool, confetti);

        ScreenTest screen;
        QVERIFY(screen.load(QStringLiteral("intru/IntruBackground.qml")));
        auto *view = resultView(screen);
        QVERIFY(view);
        // Sam starts third. Rank 1 moves that row to the top and rank 4 to the bottom; the scores
        // stay as they are, so a place worked out from the points would fail.
        QList<QVariantMap> rows{{{"index", 2}, {"name", "Léa"}, {"score", 900}},
                                {{"index", 1}, {"name", "Bo"}, {"score", 600}},
                                {{"index", 0}, {"name", "Sam"}, {"score", 450}, {"isMe", true}},
                                {{"index", 3}, {"name", "Max"}, {"score", 100}}};
        if (myRank == 1)
            rows.move(2, 0);
        if (myRank == 4)
            rows.move(2, 3);
        // The missing case has rank 1, so the moved row is at the top when it is removed.
        if (!listed)
            rows.removeAt(0);
        QVariantList standings;
        for (const auto &row : rows)
            standings.append(row);
        view->setProperty("standings", standings);
        view->setProperty("myRank", myRank);

        QCOMPARE(screen.find(QStringLiteral("rankTitle"))->property("text").toString(), title);
        QCOMPARE(screen.find(QStringLiteral("rankIcon"))->property("name").toString(),
                 confetti ? QStringLiteral("crown.fill") : QStringLiteral("theatermasks.fill"));
        QCOMPARE(screen.find(QStringLiteral("scoreLine"))->property("text").toString(),
                 QStringLiteral("450 points en 3 manches"));
        QVERIFY(textsUnder(view).contains(QStringLiteral("+120 XP")));
        QCOMPARE(mapOf(view, "look").value("confetti").toBool(), confetti);
        // Rows count from 0 and ranks from 1.
        if (listed)
            QVERIFY(textsUnder(screen.find(QStringLiteral("standing_") + QString::number(myRank - 1)))
                        .contains(QStringLiteral("Toi")));
        rig.clock.advance(1000);
        if (listed)
            screen.savePng(QStringLiteral("intru-result-rank") + QString::number(myRank));

        QSignalSpy rematches(view, SIGNAL(rematch()));
        QSignalSpy quits(view, SIGNAL(quit()));
        // The view reports the taps as signals and stays on screen, so both buttons can be pressed
        // in turn.
        QVERIFY(screen.tap(QStringLiteral("rematchButton")));
        QVERIFY(screen.tap(QStringLiteral("exitButton")));
        QCOMPARE(rematches.size(), 1);
        QCOMPARE(quits.size(), 1);

        view->setProperty("showsRematch", false);
        // A negative amount stands for no XP to show and takes the pill away.
        view->setProperty("earned", -1);
        QVERIFY(!shows(screen.find(QStringLiteral("rematchButton"))));
        QTRY_VERIFY(!shows(screen.find(QStringLiteral("xpPill"))));
    }
};

QTEST_MAIN(TestIntruViewScreens)
#include "tst_viewscreens.moc"
