/*
 * Checks the card value type, the list model that shows cards, and the helpers that read and edit
 * house rules. The card tests cover deck composition, decoding from server JSON, the derived seed,
 * spoken names and hand order. The model test follows row signals as one hand replaces another.
 * The rule tests treat a rule list as plain strings, where an id switches a rule on and an id with
 * # and a number carries its limit.
 */
#include "UnoTestSuite.h"
#include "UnoTestTable.h"
#include "core/JsonReader.h"
#include "uno/UnoCard.h"
#include "uno/UnoCardListModel.h"
#include "uno/UnoRule.h"

#include <QAbstractItemModelTester>
#include <QJsonDocument>
#include <QSet>
#include <QSignalSpy>

using namespace velmorra;

class UnoCardTests : public QObject {
    Q_OBJECT
private slots:
    // Checks both what the deck contains and where its cards sit, since code that shuffles with a
    // fixed seed gives repeatable games only from a fixed starting order.
    void deckHoldsTheFixedOrder()
    {
        const auto deck = UnoCard::deck();
        QCOMPARE(deck.size(), 108);
        QMap<QString, int> byKind;
        QMap<qint64, int> byNumber;
        QSet<QString> ids;
        for (const auto &c : deck) {
            ++byKind[c.kindName()];
            if (c.face.kind == UnoFace::number)
                ++byNumber[c.face.value];
            // A fresh card has a colour exactly when it is not a wild.
            QCOMPARE(c.color.has_value(), !c.face.isWild());
            QCOMPARE(c.id.size(), 36);
            QCOMPARE(c.id, c.id.toUpper());
            ids.insert(c.id);
        }
        // A set drops duplicates, so 108 entries prove that no two cards share an id.
        QCOMPARE(ids.size(), 108);
        // Each colour has one 0 and two of each number from 1 to 9, which is 19 cards, and 4 times
        // 19 is 76. With 24 action cards and 8 wilds the total is 108.
        QCOMPARE(byKind.value("number"), 76);
        for (auto kind : {"skip", "reverse", "drawTwo"})
            QCOMPARE(byKind.value(kind), 8);
        QCOMPARE(byKind.value("wild"), 4);
        QCOMPARE(byKind.value("wildDrawFour"), 4);
        QCOMPARE(byNumber.value(0), 4);
        for (int n = 1; n <= 9; ++n)
            QCOMPARE(byNumber.value(n), 8);

        // A colour takes 25 places: 0 to 9 and three action cards at 0 to 12, then a second run
        // without the 0 at 13 to 24. Jade therefore starts at 25, and gold, the last colour, ends
        // at 99.
        QCOMPARE(deck.at(0).face, UnoFace::numbered(0));
        QCOMPARE(deck.at(0).color, UnoColor::coral);
        QCOMPARE(deck.at(1).face, UnoFace::numbered(1));
        QCOMPARE(deck.at(10).face.kind, UnoFace::skip);
        QCOMPARE(deck.at(12).face.kind, UnoFace::drawTwo);
        QCOMPARE(deck.at(13).face, UnoFace::numbered(1));
        QCOMPARE(deck.at(25).face, UnoFace::numbered(0));
        QCOMPARE(deck.at(25).color, UnoColor::jade);
        QCOMPARE(deck.at(99).color, UnoColor::gold);
        // The last two cards differ in kind, so the wilds are not laid out as four of one followed
        // by four of the other.
        QCOMPARE(deck.at(106).face.kind, UnoFace::wild);
        QCOMPARE(deck.at(107).face.kind, UnoFace::wildDrawFour);

        // Ids belong to one call: a second deck has the same cards under entirely new ids.
        const auto again = UnoCard::deck();
        for (const auto &c : again)
            QVERIFY(!ids.contains(c.id));
    }

    void wireCardMapping_data()
    {
        // A colour of -1 stands for no colour. In rows that do not decode, the last three columns
        // are placeholders that the test does not read.
        QTest::addColumn<QString>("json");
        QTest::addColumn<bool>("decodes");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<qint64>("number");
        QTest::addColumn<int>("color");
        QTest::newRow("violet 7") << R"({"id":"a","f":"7","c":2})" << true << "number" << 7ll << 2;
        QTest::newRow("wild4 null colour") << R"({"id":"a","f":"wild4","c":null})" << true << "wildDrawFour" << 0ll << -1;
        QTest::newRow("wild4 no colour") << R"({"id":"a","f":"wild4"})" << true << "wildDrawFour" << 0ll << -1;
        // A wild can carry the colour chosen for it, and decoding keeps that colour.
        QTest::newRow("wild carrying jade") << R"({"id":"a","f":"wild","c":1})" << true << "wild" << 0ll << 1;
        QTest::newRow("skip") << R"({"id":"a","f":"skip","c":0})" << true << "skip" << 0ll << 0;
        QTest::newRow("reverse") << R"({"id":"a","f":"reverse","c":3})" << true << "reverse" << 0ll << 3;
        QTest::newRow("draw2") << R"({"id":"a","f":"draw2","c":3})" << true << "drawTwo" << 0ll << 3;
        // Face words are matched by exact case. A word that is not recognised becomes the number 0
        // instead of an error, so an unfamiliar face still yields a card.
        QTest::newRow("capital Skip") << R"({"id":"a","f":"Skip","c":0})" << true << "number" << 0ll << 0;
        QTest::newRow("other word") << R"({"id":"a","f":"joker"})" << true << "number" << 0ll << -1;
        QTest::newRow("minus three") << R"({"id":"a","f":"-3"})" << true << "number" << -3ll << -1;
        QTest::newRow("plus sign") << R"({"id":"a","f":"+8"})" << true << "number" << 8ll << -1;
        // Signs are accepted but blanks are not, and text that cannot be read as a number falls
        // back to 0. The overlong value in the next row ends the same way.
        QTest::newRow("blank in number") << R"({"id":"a","f":" 7"})" << true << "number" << 0ll << -1;
        QTest::newRow("out of range") << R"({"id":"a","f":"99999999999999999999"})" << true << "number" << 0ll << -1;
        // An integer outside the four colours only costs the card its colour. A colour of the
        // wrong type, as in the last two rows, rejects the whole card.
        QTest::newRow("colour 9") << R"({"id":"a","f":"4","c":9})" << true << "number" << 4ll << -1;
        QTest::newRow("colour -1") << R"({"id":"a","f":"4","c":-1})" << true << "number" << 4ll << -1;
        QTest::newRow("f as number") << R"({"id":"a","f":7})" << false << "" << 0ll << -1;
        QTest::newRow("no f") << R"({"id":"a"})" << false << "" << 0ll << -1;
        QTest::newRow("no id") << R"({"f":"7"})" << false << "" << 0ll << -1;
        QTest::newRow("colour as text") << R"({"id":"a","f":"7","c":"2"})" << false << "" << 0ll << -1;
        QTest::newRow("colour not integral") << R"({"id":"a","f":"7","c":1.5})" << false << "" << 0ll << -1;
    }

    void wireCardMapping()
    {
        QFETCH(QString, json);
        QFETCH(bool, decodes);
        const auto value = QJsonDocument::fromJson(json.toUtf8()).object();
        try {
            const auto c = UnoCard::fromWire(value);
            // Reached only when decoding did not throw, so a row that should have been rejected
            // fails here; the catch below covers the opposite mistake.
            QVERIFY(decodes);
            QFETCH(QString, kind);
            QFETCH(qint64, number);
            QFETCH(int, color);
            QCOMPARE(c.id, QStringLiteral("a"));
            QCOMPARE(c.kindName(), kind);
            QCOMPARE(c.number(), number);
            QCOMPARE(c.colorIndex(), color);
        } catch (const DecodeError &) {
            QVERIFY(!decodes);
        }
    }

    void seedAndNames()
    {
        // The seed starts at 7 and, for each character, is multiplied by 31 and increased by the
        // character code. "A" gives 7 * 31 + 65 = 282, and "AB" gives 282 * 31 + 66 = 8808. Face
        // and colour play no part.
        QCOMPARE(UnoCard({"", UnoFace::numbered(0), {}}).seed(), 7);
        QCOMPARE(UnoCard({"A", UnoFace::numbered(0), {}}).seed(), 282);
        QCOMPARE(UnoCard({"AB", {UnoFace::wild}, UnoColor::gold}).seed(), 8808);
        QCOMPARE(num("x", 7, UnoColor::coral).accessibilityName(), QStringLiteral("7 Corail"));
        QCOMPARE(card("x", {UnoFace::drawTwo}, UnoColor::gold).accessibilityName(), QStringLiteral("+2 Or"));
        QCOMPARE(card("x", {UnoFace::wild}).accessibilityName(), QStringLiteral("Joker"));
        QCOMPARE(card("x", {UnoFace::wildDrawFour}).accessibilityName(), QStringLiteral("Joker +4"));
        QCOMPARE(card("x", {UnoFace::wild}, UnoColor::violet).accessibilityName(), QStringLiteral("Joker Violet"));
        // Equality looks beyond the id: the same id with another number or colour is a different
        // card, which is how a revealed card can be noticed.
        QVERIFY(!(num("x", 7, UnoColor::coral) == num("x", 8, UnoColor::coral)));
        QVERIFY(!(num("x", 7, UnoColor::coral) == num("x", 7, UnoColor::jade)));
    }

    void handOrder()
    {
        // Sorting goes by colour first, then numbers before skip before +2 within a colour. Wilds
        // come after every colour, with the plain one ahead of the +4. The input is scrambled so
        // that no group is already in place.
        const QList<UnoCard> hand{card("w4", {UnoFace::wildDrawFour}), num("g1", 1, UnoColor::gold),
                                  card("cs", {UnoFace::skip}, UnoColor::coral), card("w", {UnoFace::wild}),
                                  num("c9", 9, UnoColor::coral), num("j0", 0, UnoColor::jade),
                                  card("c+2", {UnoFace::drawTwo}, UnoColor::coral)};
        QStringList ids;
        for (const auto &c : UnoCard::sorted(hand))
            ids << c.id;
        QCOMPARE(ids, QStringList({"c9", "cs", "c+2", "j0", "g1", "w", "w4"}));
    }

    // Rows keep their card: removals, insertions and moves, never a reset.
    void listModelKeepsIdentity()
    {
        UnoCardListModel model;
        // Watches the model throughout and fails the test if its signals and row counts ever
        // contradict each other.
        QAbstractItemModelTester tester(&model);
        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
        QSignalSpy moves(&model, &QAbstractItemModel::rowsMoved);
        QSignalSpy inserts(&model, &QAbstractItemModel::rowsInserted);
        QSignalSpy removes(&model, &QAbstractItemModel::rowsRemoved);
        const auto a = num("a", 1, UnoColor::coral), b = num("b", 2, UnoColor::coral), c = num("c", 3, UnoColor::jade),
                   d = num("d", 4, UnoColor::gold);
        model.setCards({a, b, c});
        // Rows are announced one at a time, so three cards give three signals.
        QCOMPARE(inserts.size(), 3);
        inserts.clear();
        // From a, b, c to c, a, d takes one step of each kind: b is removed, c moves ahead of a,
        // and d is inserted at the end.
        model.setCards({c, a, d});
        QCOMPARE(removes.size(), 1);
        QCOMPARE(inserts.size(), 1);
        QCOMPARE(moves.size(), 1);
        QCOMPARE(resets.size(), 0);
        QStringList ids;
        for (int i = 0; i < model.rowCount(); ++i)
            ids << model.data(model.index(i), UnoCardListModel::IdRole).toString();
        QCOMPARE(ids, QStringList({"c", "a", "d"}));
        QCOMPARE(model.indexOf("d"), 2);

        // A card whose face changes under the same id (a placeholder revealed) updates in place.
        QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);
        // Only a has changed, from coral 1 to violet 9, so a single dataChanged is expected and
        // row 1 must show the new number.
        model.setCards({c, num("a", 9, UnoColor::violet), d});
        QCOMPARE(changes.size(), 1);
        QCOMPARE(model.data(model.index(1), UnoCardListModel::NumberRole).toLongLong(), 9);
    }

    void ruleLimits_data()
    {
        // Without a limit entry a rule falls back to its own default, which is 1 for heist and 0
        // for the other two.
        QTest::addColumn<QString>("id");
        QTest::addColumn<QStringList>("rules");
        QTest::addColumn<qint64>("limit");
        QTest::newRow("heist default") << "heist" << QStringList{} << 1ll;
        QTest::newRow("breath default") << "breath" << QStringList{} << 0ll;
        QTest::newRow("bluff default") << "bluff" << QStringList{} << 0ll;
        QTest::newRow("entry") << "heist" << QStringList{"heist", "heist#3"} << 3ll;
        // The first entry for the rule decides, even when its number cannot be read: heist#x
        // followed by heist#3 gives the default 1, not 3.
        QTest::newRow("first entry counts") << "heist" << QStringList{"heist#2", "heist#3"} << 2ll;
        QTest::newRow("empty number") << "heist" << QStringList{"heist#"} << 1ll;
        QTest::newRow("not a number") << "heist" << QStringList{"heist#x"} << 1ll;
        QTest::newRow("trailing blank") << "heist" << QStringList{"heist#2 "} << 1ll;
        QTest::newRow("unreadable first hides later") << "heist" << QStringList{"heist#x", "heist#3"} << 1ll;
        QTest::newRow("zero") << "heist" << QStringList{"heist#0"} << 0ll;
        // Negative limits are raised to 0, the value that the summary text presents as unlimited.
        QTest::newRow("negative reads as none") << "heist" << QStringList{"heist#-1"} << 0ll;
        // The id has to match up to the # sign, so a longer id that merely begins the same way is
        // ignored.
        QTest::newRow("other rule's entry") << "heist" << QStringList{"heisty#2"} << 1ll;
        QTest::newRow("breath limit") << "breath" << QStringList{"breath#2"} << 2ll;
    }

    void ruleLimits()
    {
        QFETCH(QString, id);
        QFETCH(QStringList, rules);
        QFETCH(qint64, limit);
        QCOMPARE(UnoRule::limit(id, rules), limit);
    }

    void ruleEditing()
    {
        QStringList rules{"heist#1", "bluff", "heist", "heist#3"};
        // Setting a limit removes every earlier entry for that rule and appends the new one at the
        // end. The bare id stays where it was, since it switches the rule on.
        UnoRule::setLimit(2, "heist", rules);
        QCOMPARE(rules, QStringList({"bluff", "heist", "heist#2"}));
        QStringList breath{"breath"};
        // Zero is already the default for this rule, yet it is still written out.
        UnoRule::setLimit(0, "breath", breath);
        QCOMPARE(breath, QStringList({"breath", "breath#0"}));

        QStringList list{"heist", "heist#2", "stack"};
        // Switching a rule off also drops its limit, so switching it on again starts from the
        // default of 1 rather than the former 2.
        UnoRule::toggle("heist", list);
        QCOMPARE(list, QStringList({"stack"}));
        UnoRule::toggle("heist", list);
        QCOMPARE(list, QStringList({"stack", "heist"}));
        QCOMPARE(UnoRule::limit("heist", list), 1);
        // A limit entry on its own does not switch the rule on; the bare id is required.
        QVERIFY(!UnoRule::isOn("heist", {"heist#2"}));

        QCOMPARE(UnoRule::headerText({}), QStringLiteral("Règles classiques"));
        // Stacking does not count as an active house rule here, in line with its absence from the
        // full list checked below.
        QCOMPARE(UnoRule::headerText({"stack"}), QStringLiteral("Règles classiques"));
        // A rule and its limit entry count as one active rule, not two.
        QCOMPARE(UnoRule::headerText({"heist", "heist#2"}), QStringLiteral("1 active"));
        QCOMPARE(UnoRule::headerText({"bluff", "breath"}), QStringLiteral("2 actives"));
        QCOMPARE(UnoRule::summaryNote("breath", {"breath"}), QStringLiteral("Illimité / joueur"));
        QCOMPARE(UnoRule::summaryNote("heist", {"heist"}), QStringLiteral("1 fois / joueur"));
        QCOMPARE(UnoRule::summaryNote("heist", {"heist", "heist#3"}), QStringLiteral("3 fois / joueur"));
        // A negative limit reads as 0 and so shows as unlimited.
        QCOMPARE(UnoRule::summaryNote("heist", {"heist", "heist#-2"}), QStringLiteral("Illimité / joueur"));
        // For this rule the note is its tagline instead of a number of uses.
        QCOMPARE(UnoRule::summaryNote("bluff", {"bluff"}), UnoRule::all().at(0).tagline);

        QStringList ids;
        for (const auto &r : UnoRule::all())
            ids << r.id;
        QCOMPARE(ids, QStringList({"bluff", "heist", "breath"}));
        QCOMPARE(UnoRule::stack().title, QStringLiteral("Cumul +2 / +4"));
    }
};

// Registration follows the class because the macro creates an instance of it; the moc output is
// included last since the Q_OBJECT class lives in this source file.
UNO_TEST_SUITE(UnoCardTests)
#include "tst_card.moc"
