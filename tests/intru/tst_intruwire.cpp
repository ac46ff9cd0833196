/*
 * Feeds raw JSON bytes to the Intru decoder and checks what comes out. One full state frame is
 * read field by field to fix the meaning of values, nulls and missing keys. A table of small
 * frames then fixes what is accepted and what is refused, where a refusal is an empty optional for
 * the whole frame. Frames go through a helper that adds the outer envelope, except those that test
 * the envelope itself.
 */
#include "TestRegistry.h"

#include "intru/IntruWire.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

using namespace velmorra;

namespace {
// The event is pasted in as text without being parsed, so a row can carry values of the wrong type
// unchanged.
QByteArray wrap(const QByteArray &event)
{
    return R"({"type":"match","event":)" + event + "}";
}

// Besides ordinary values, the frame holds explicit nulls, keys left out of one entry but present
// in another, and a key the decoder does not know, which must not make it fail.
const QByteArray fullState = R"({"kind":"state","matchId":"m1","seq":7,"phase":"vote","round":2,"rounds":3,"cycle":1,
 "seconds":30,"mode":"fantome","rules":["blind"],"pairTheme":"animaux","mix":{"intrus":1,"fantome":1},"me":1,
 "word":"Chat","role":"civil",
 "seats":[{"userId":"u1","name":"Ana","alive":true,"gone":false,"score":300,"gain":0,"voted":true,"role":null},
          {"userId":"u2","name":"Toi","alive":false,"gone":true,"score":0,"gain":100,"voted":false,"role":"fantome","word":"Chien"}],
 "speaker":0,"order":[0,1],"clues":[{"seat":0,"text":"miaou","cycle":1,"pass":false}],
 "votes":[{"from":0,"to":1}],"candidates":[0,1],"eliminated":{"seat":1,"role":"fantome","votes":2},
 "guess":{"seat":1,"text":null},"result":{"winner":"civils","by":"vote","civil":"Chat","theme":"animaux"},
 "left":12.5,"events":[{"type":"turn","seat":0},{"type":"guess","right":true,"winner":null}],
 "ranking":["u1","u2"],"xp":40,"unknownKey":{"any":"thing"}})";
} // namespace

class IntruWireTests : public QObject {
    Q_OBJECT
private slots:
    void fullStateMeansWhatItSays()
    {
        const auto f = IntruWire::decode(wrap(fullState));
        // QVERIFY leaves the test on failure, so the lines below do not read through an empty
        // optional.
        QVERIFY(f);
        QCOMPARE(f->kind, QStringLiteral("state"));
        QCOMPARE(f->seq, std::optional<qint64>(7));
        // The frame writes a whole 30, yet the field is a double, unlike seq, which is a 64-bit
        // integer.
        QCOMPARE(f->seconds, std::optional(30.0));
        QCOMPARE(f->rules, std::optional(QStringList{"blind"}));
        QCOMPARE(f->mix->fantome, 1);
        QCOMPARE(f->seats->size(), 2);
        // A null role is read as no role, while the second seat's role is a plain string.
        QCOMPARE(f->seats->at(0).role, std::nullopt);
        QCOMPARE(f->seats->at(1).word, std::optional(QStringLiteral("Chien")));
        QVERIFY(f->seats->at(1).gone);
        QCOMPARE(f->seats->at(1).gain, 100);
        QCOMPARE(f->order, std::optional(QList<qint64>{0, 1}));
        QCOMPARE(f->clues->first().text, QStringLiteral("miaou"));
        QCOMPARE(f->votes->first().to, 1);
        QCOMPARE(f->eliminated->votes, 2);
        // Two ways of being absent give the same result: text is an explicit null in the frame,
        // and right is not there at all.
        QCOMPARE(f->guess->text, std::nullopt);
        QCOMPARE(f->guess->right, std::nullopt);
        QCOMPARE(f->result->intrus, std::nullopt);
        QCOMPARE(f->left, std::optional(12.5));
        QCOMPARE(f->events->size(), 2);
        // The second event carries its own mix: right is set, while its null winner reads as
        // absent.
        QCOMPARE(f->events->at(1).right, std::optional(true));
        QCOMPARE(f->events->at(1).winner, std::nullopt);
        QCOMPARE(f->ranking, std::optional(QStringList{"u1", "u2"}));
        QCOMPARE(f->xp, std::optional<qint64>(40));
    }

    void strictness_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("decodes");

        QTest::newRow("reaction") << wrap(R"({"kind":"reaction","id":"r1","from":2,"to":0,"reaction":"slap"})") << true;
        QTest::newRow("notice without text") << wrap(R"({"kind":"notice"})") << true;
        // Optional keys may be null at the top level of the frame, whether they would hold a
        // number or a list.
        QTest::newRow("nulls are absent") << wrap(R"({"kind":"state","seq":null,"seats":null,"left":null})") << true;
        // What matters is the value, not how it is written: 3.0 is whole and passes as an integer,
        // while 5.5 further down is refused rather than rounded.
        QTest::newRow("integral number as int") << wrap(R"({"kind":"state","seq":3.0})") << true;
        QTest::newRow("integer as number") << wrap(R"({"kind":"state","left":8})") << true;
        // An unknown kind still decodes, so the decoder does not limit the names; code that uses
        // the frame has to cope with kinds it does not handle.
        QTest::newRow("other kind") << wrap(R"({"kind":"dance"})") << true;
        QTest::newRow("not json") << QByteArray("{event:") << false;
        QTest::newRow("no event") << QByteArray(R"({"type":"match"})") << false;
        QTest::newRow("event not an object") << QByteArray(R"({"event":"state"})") << false;
        QTest::newRow("no kind") << wrap(R"({"seq":1})") << false;
        // For the required kind, null is no better than a missing key, although null is fine for
        // optional keys.
        QTest::newRow("null kind") << wrap(R"({"kind":null})") << false;
        QTest::newRow("seq as text") << wrap(R"({"kind":"state","seq":"5"})") << false;
        QTest::newRow("fractional seq") << wrap(R"({"kind":"state","seq":5.5})") << false;
        QTest::newRow("left as text") << wrap(R"({"kind":"state","left":"8"})") << false;
        // One bad element refuses the frame instead of being skipped. Skipping it in a list such
        // as order would shift the entries after it.
        QTest::newRow("rules with a number") << wrap(R"({"kind":"state","rules":["blind",3]})") << false;
        QTest::newRow("order with null") << wrap(R"({"kind":"state","order":[0,null]})") << false;
        // The seat is complete except for voted, so the row shows that a missing flag is not
        // quietly read as false.
        QTest::newRow("seat missing voted")
            << wrap(R"({"kind":"state","seats":[{"userId":"u","name":"n","alive":true,"gone":false,"score":0,"gain":0}]})")
            << false;
        // A seat's role may be null, as in the full frame, but a value of another type is an error
        // and not an absence.
        QTest::newRow("seat role as number")
            << wrap(R"({"kind":"state","seats":[{"userId":"u","name":"n","alive":true,"gone":false,"score":0,"gain":0,"voted":false,"role":1}]})")
            << false;
        // Null is refused for a clue's text, though the full frame shows it is accepted for a
        // guess's text. Whether null is allowed depends on the field, not on its name.
        QTest::newRow("clue with null text") << wrap(R"({"kind":"state","clues":[{"seat":0,"text":null,"cycle":1,"pass":false}]})") << false;
        QTest::newRow("vote missing to") << wrap(R"({"kind":"state","votes":[{"from":0}]})") << false;
        QTest::newRow("mix missing fantome") << wrap(R"({"kind":"state","mix":{"intrus":1}})") << false;
        QTest::newRow("elimination missing role") << wrap(R"({"kind":"state","eliminated":{"seat":1,"votes":2}})") << false;
        QTest::newRow("guess missing seat") << wrap(R"({"kind":"state","guess":{"text":"x"}})") << false;
        // The fault sits one level down, inside result, and still refuses the whole frame; no
        // partly filled state is returned.
        QTest::newRow("result missing theme") << wrap(R"({"kind":"state","result":{"winner":"civils","by":"x","civil":"y"}})") << false;
        QTest::newRow("event without type") << wrap(R"({"kind":"state","events":[{"seat":1}]})") << false;
        QTest::newRow("event right as text") << wrap(R"({"kind":"state","events":[{"type":"guess","right":"yes"}]})") << false;
        QTest::newRow("reaction from as text") << wrap(R"({"kind":"reaction","id":"r","from":"2","reaction":"sus"})") << false;
        // The text of a notice may be left out, as the row near the top shows, but once present it
        // has to be a string.
        QTest::newRow("notice text as number") << wrap(R"({"kind":"notice","text":4})") << false;
    }
    void strictness()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, decodes);
        // Rows compare success or refusal alone; the decoded values are covered by the full state
        // test above.
        QCOMPARE(IntruWire::decode(bytes).has_value(), decodes);
    }
};

INTRU_REGISTER_TEST(IntruWireTests)
#include "tst_intruwire.moc"
