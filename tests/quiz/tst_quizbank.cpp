/*
 * Checks how quiz questions are decoded from JSON and how a draw picks among them. The decoding
 * tests pass bytes to QuizBank::decode and count the entries that come back, and one test inspects
 * the bank stored in the resources. The draw tests build a QuizRig over a made-up bank, ask its
 * draw for a theme, a difficulty and a count, then look at the texts picked. The rig's recent list
 * carries over from one draw to the next, so the order of draws matters within a test.
 */
#include "QuizRig.h"
#include "suites.h"

#include "core/JsonReader.h"
#include "games/QuizCatalog.h"
#include "quiz/QuizBank.h"
#include "quiz/QuizPool.h"

#include <QFile>
#include <QSet>
#include <QTest>

using namespace velmorra;

namespace {

const QByteArray good = R"({"theme":"art","level":1,"category":"Art","text":"T1","choices":["a","b","c","d"]})";

// Puts a valid entry ahead of the one under test, so the count tells three outcomes apart: 2 means
// both were kept, 1 means only the tested entry was dropped, 0 means the whole file was refused.
QByteArray bankOf(const QByteArray &entry)
{
    return "[" + good + "," + entry + "]";
}

// Duplicates collapse in the set, so comparing its size with the number asked for also shows that
// no question was drawn twice.
QSet<QString> textsOf(const QList<QuizQuestion> &questions)
{
    QSet<QString> texts;
    for (const auto &q : questions)
        texts.insert(q.text);
    return texts;
}

} // namespace

class QuizBankTests : public QObject {
    Q_OBJECT
private slots:
    void decode_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<int>("entries");
        QTest::newRow("two good entries") << bankOf(good) << 2;
        QTest::newRow("unknown keys ignored")
            << bankOf(R"({"theme":"art","level":2,"category":"A","text":"T2","choices":["x"],"extra":1})") << 2;
        // Too many choices costs only that entry. The rows below with a wrong type, a missing key
        // or no choices lose the good entry as well.
        QTest::newRow("five choices: that entry left out")
            << bankOf(R"({"theme":"art","level":1,"category":"A","text":"T2","choices":["a","b","c","d","e"]})") << 1;
        QTest::newRow("no choices spoils the file")
            << bankOf(R"({"theme":"art","level":1,"category":"A","text":"T2","choices":[]})") << 0;
        QTest::newRow("missing theme")
            << bankOf(R"({"level":1,"category":"A","text":"T2","choices":["a"]})") << 0;
        QTest::newRow("level as text")
            << bankOf(R"({"theme":"art","level":"1","category":"A","text":"T2","choices":["a"]})") << 0;
        QTest::newRow("fractional level")
            << bankOf(R"({"theme":"art","level":1.5,"category":"A","text":"T2","choices":["a"]})") << 0;
        QTest::newRow("null text")
            << bankOf(R"({"theme":"art","level":1,"category":"A","text":null,"choices":["a"]})") << 0;
        QTest::newRow("a choice that is a number")
            << bankOf(R"({"theme":"art","level":1,"category":"A","text":"T2","choices":["a",2]})") << 0;
        QTest::newRow("entry not an object") << bankOf("\"T2\"") << 0;
        // The entry itself is valid, but without an array around it the file is refused.
        QTest::newRow("top level object") << QByteArray(good) << 0;
        QTest::newRow("empty array") << QByteArray("[]") << 0;
        QTest::newRow("not JSON") << QByteArray("[{") << 0;
        QTest::newRow("empty body") << QByteArray() << 0;
    }
    void decode()
    {
        QFETCH(QByteArray, json);
        QFETCH(int, entries);
        QCOMPARE(QuizBank::decode(json).size(), entries);
    }

    void shippedBankServesEveryTheme()
    {
        QFile file(QStringLiteral(":/resources/QuizBank.json"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The raw file is parsed a second time here, so its entry count can be compared with what
        // the decoder kept.
        const auto raw = parseJson(file.readAll());
        QVERIFY(raw && raw->isArray());
        const auto &bank = QuizBank::shipped();
        // Nothing was left out or refused.
        QCOMPARE(bank.size(), raw->toArray().size());

        QSet<QString> texts;
        for (const auto &entry : bank) {
            // The recent list remembers a question by its text, so two entries with the same text
            // could not be told apart there.
            QVERIFY2(!texts.contains(entry.text), qPrintable(entry.text));
            texts.insert(entry.text);
            QCOMPARE(entry.choices.size(), 4);
            QCOMPARE(QSet<QString>(entry.choices.begin(), entry.choices.end()).size(), 4);
            QVERIFY2(entry.level >= 1 && entry.level <= 3, qPrintable(entry.text));
            // An entry passes only if the lookup gives back the very theme it names. "all" is in
            // the theme list too, but an entry may not carry it.
            QVERIFY2(QuizTheme::named(entry.theme).id == entry.theme && entry.theme != QLatin1String("all"),
                     qPrintable(entry.theme));
        }
        for (const auto &theme : QuizTheme::all()) {
            if (theme.id == QLatin1String("all"))
                continue;
            QSet<qint64> levels;
            int count = 0;
            for (const auto &entry : bank) {
                if (entry.theme == theme.id) {
                    ++count;
                    levels.insert(entry.level);
                }
            }
            QVERIFY2(count >= 30, qPrintable(theme.id));
            // Comparing sets asks for at least one question at each of the three levels, however
            // unevenly they are spread.
            QCOMPARE(levels, QSet<qint64>({1, 2, 3}));
        }
    }

    void chosenThemeFirstOthersMakeUpTheShortfall()
    {
        // Both groups sit at level 2, the target of "medium", so only the theme can decide. Five
        // asked for must bring both art entries and three of the sport ones.
        auto bank = bankEntries(QStringLiteral("sport"), 2, 28);
        bank += bankEntries(QStringLiteral("art"), 2, 2);
        QuizRig rig(bank);
        const auto picked = rig.draw.draw(QStringLiteral("art"), QStringLiteral("medium"), 5);
        QCOMPARE(picked.size(), 5);
        const auto texts = textsOf(picked);
        QVERIFY(texts.contains(QStringLiteral("art-2-0")));
        QVERIFY(texts.contains(QStringLiteral("art-2-1")));
    }

    void targetLevelBeforeOthers_data()
    {
        QTest::addColumn<QString>("difficulty");
        QTest::addColumn<qint64>("level");
        QTest::newRow("easy") << QStringLiteral("easy") << qint64(1);
        QTest::newRow("medium") << QStringLiteral("medium") << qint64(2);
        QTest::newRow("hard") << QStringLiteral("hard") << qint64(3);
    }
    void targetLevelBeforeOthers()
    {
        QFETCH(QString, difficulty);
        QFETCH(qint64, level);
        auto bank = bankEntries(QStringLiteral("sport"), 1, 10);
        bank += bankEntries(QStringLiteral("sport"), 2, 10);
        bank += bankEntries(QStringLiteral("sport"), 3, 10);
        // Each level holds exactly the ten questions asked for, so one pick from another level
        // fails the test. Twenty seeds make a lucky order unlikely.
        for (quint32 seed = 1; seed <= 20; ++seed) {
            QuizRig rig(bank, seed);
            const auto picked = rig.draw.draw(QStringLiteral("sport"), difficulty, 10);
            for (const auto &q : picked)
                QVERIFY2(q.text.startsWith(QStringLiteral("sport-%1-").arg(level)), qPrintable(q.text));
        }
    }

    // A recent question counts as one level away, so it competes with the
    // next level rather than losing to it outright.
    void recentTargetLevelCompetesWithNextLevel()
    {
        // With "hard" the target is level 3: sport-3-0 is at distance 0 plus 1 for being recent,
        // and sport-2-0 is at distance 1. The two tie, and the seed decides.
        auto bank = bankEntries(QStringLiteral("sport"), 3, 1);
        bank += bankEntries(QStringLiteral("sport"), 2, 1);
        bool recentFirst = false;
        bool otherFirst = false;
        for (quint32 seed = 1; seed <= 60; ++seed) {
            QuizRig rig(bank, seed);
            rig.recent = {QStringLiteral("sport-3-0")};
            const auto picked = rig.draw.draw(QStringLiteral("sport"), QStringLiteral("hard"), 1);
            (picked.first().text == QLatin1String("sport-3-0") ? recentFirst : otherFirst) = true;
        }
        // A strict preference for either question would leave the other flag false after all 60
        // seeds.
        QVERIFY(recentFirst && otherFirst);
    }

    void notRecentBeforeRecent()
    {
        // Ten entries are just enough for draws of 4 and 6, so the two can be disjoint only if the
        // second avoids what the first put in the recent list.
        QuizRig rig(bankEntries(QStringLiteral("jeux"), 2, 10));
        const auto first = textsOf(rig.draw.draw(QStringLiteral("all"), QStringLiteral("mixed"), 4));
        const auto second = textsOf(rig.draw.draw(QStringLiteral("all"), QStringLiteral("mixed"), 6));
        QCOMPARE(first.size(), 4);
        QCOMPARE(second.size(), 6);
        QVERIFY(!first.intersects(second));
        QCOMPARE(rig.draw.recent().size(), 10);
    }

    void rightAnswerIsTheFilesFirstChoice()
    {
        QuizRig rig(bankEntries(QStringLiteral("maths"), 1, 12), 3);
        const auto picked = rig.draw.draw(QStringLiteral("maths"), QStringLiteral("easy"), 12);
        QCOMPARE(picked.size(), 12);
        // Counts the answers that no longer sit at position 0. At least one must move, which shows
        // that the choices are shuffled and that the answer index follows them.
        int moved = 0;
        for (const auto &q : picked) {
            QCOMPARE(q.choices.at(q.answer), q.text + QStringLiteral(" juste"));
            moved += q.answer != 0;
        }
        QVERIFY(moved > 0);
    }

    void recentKeepsTheLast400()
    {
        QuizRig rig(bankEntries(QStringLiteral("art"), 1, 1));
        QStringList old;
        for (int i = 0; i < 400; ++i)
            old << QStringLiteral("old-%1").arg(i);
        // The list is already full at 400, so remembering art-1-0 has to push out old-0, the
        // oldest, and old-1 becomes the first.
        rig.recent = old;
        rig.draw.draw(QStringLiteral("art"), QStringLiteral("easy"), 1);
        const auto recent = rig.draw.recent();
        QCOMPARE(recent.size(), 400);
        QCOMPARE(recent.first(), QStringLiteral("old-1"));
        QCOMPARE(recent.last(), QStringLiteral("art-1-0"));
    }

    void counts_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("expected");
        QTest::newRow("zero") << 0 << 0;
        QTest::newRow("negative") << -3 << 0;
        QTest::newRow("more than the bank") << 50 << 7;
    }
    // A count above the bank is cut to its size, so 50 asked of 7 entries gives 7. Zero and
    // negative counts give an empty list.
    void counts()
    {
        QFETCH(int, count);
        QFETCH(int, expected);
        QuizRig rig(bankEntries(QStringLiteral("art"), 1, 7));
        QCOMPARE(rig.draw.draw(QStringLiteral("art"), QStringLiteral("easy"), count).size(), expected);
        QCOMPARE(rig.draw.capacity(), 7);
    }

    void emptyBankServesThePool_data()
    {
        QTest::addColumn<int>("count");
        QTest::newRow("5") << 5;
        QTest::newRow("8") << 8;
        QTest::newRow("12") << 12;
    }
    void emptyBankServesThePool()
    {
        QFETCH(int, count);
        QuizRig rig({});
        // With no bank entries the capacity is that of the built-in pool, 15 questions, which
        // leaves room for the largest count used here, 12.
        QCOMPARE(rig.draw.capacity(), 15);
        const auto picked = rig.draw.draw(QStringLiteral("art"), QStringLiteral("hard"), count);
        QCOMPARE(textsOf(picked).size(), count);
        for (const auto &q : picked) {
            // The pool question is found again by its text and the right answers are compared as
            // text, because the draw may have moved the choices to other indices.
            const auto original = std::find_if(QuizPool::questions().begin(), QuizPool::questions().end(),
                                               [&](const QuizQuestion &p) { return p.text == q.text; });
            QVERIFY(original != QuizPool::questions().end());
            QCOMPARE(q.choices.at(q.answer), original->choices.at(original->answer));
        }
        // Draws from the pool leave the recent list untouched, unlike draws from a bank.
        QVERIFY(rig.recent.isEmpty());
    }
};

// The constructor does the registration during static initialisation, so nothing has to refer to
// this object later.
static RegisterQuizSuite<QuizBankTests> registered;

#include "tst_quizbank.moc"
