/*
 * Pins exact values of the scoring functions: the points for one answer and the accuracy a bot
 * gets from its id. Qt Test runs each test once per row of the matching _data function, and QFETCH
 * reads the columns by name.
 */
#include "suites.h"

#include "quiz/QuizScoring.h"

#include <QTest>

using namespace velmorra;

class QuizScoringTests : public QObject {
    Q_OBJECT
private slots:
    void gain_data()
    {
        QTest::addColumn<bool>("correct");
        QTest::addColumn<double>("secondsLeft");
        QTest::addColumn<double>("roundTime");
        QTest::addColumn<qint64>("gain");
        QTest::newRow("no time left") << true << 0.0 << 12.0 << qint64(500);
        QTest::newRow("whole time left") << true << 12.0 << 12.0 << qint64(1000);
        QTest::newRow("half time") << true << 6.0 << 12.0 << qint64(750);
        // 500 + 500 * 11.95 / 12 is about 997.9, which must give 997.
        QTest::newRow("truncated, not rounded") << true << 11.95 << 12.0 << qint64(997);
        QTest::newRow("bot planned at 3.23 s") << true << 12.0 - 3.23 << 12.0 << qint64(865);
        QTest::newRow("negative time counts as none") << true << -1.0 << 12.0 << qint64(500);
        QTest::newRow("short round") << true << 4.0 << 8.0 << qint64(750);
        QTest::newRow("wrong answer") << false << 11.0 << 12.0 << qint64(0);
        // With a zero round time there is no ratio to take, so only the base 500 remains.
        QTest::newRow("no round time: no speed bonus") << true << 3.0 << 0.0 << qint64(500);
    }
    void gain()
    {
        QFETCH(bool, correct);
        QFETCH(double, secondsLeft);
        QFETCH(double, roundTime);
        QFETCH(qint64, gain);
        QCOMPARE(QuizScoring::gain(correct, secondsLeft, roundTime), gain);
    }

    void botAccuracy_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<double>("accuracy");
        // The rows fit 0.55 plus the code point sum modulo 31, in hundredths: 77 + 97 + 120 = 294,
        // remainder 15, so 0.70.
        QTest::newRow("Max") << QStringLiteral("Max") << 0.70;
        QTest::newRow("empty") << QString() << 0.55;
        QTest::newRow("accented letter") << QStringLiteral("é") << 0.71;
        // U+1F600: the scalar value, not its two UTF-16 units.
        QTest::newRow("emoji") << QStringLiteral("\U0001F600") << 0.72;
    }
    void botAccuracy()
    {
        QFETCH(QString, id);
        QFETCH(double, accuracy);
        // QCOMPARE compares doubles with a relative tolerance, so the last bits do not matter.
        QCOMPARE(QuizScoring::botAccuracy(id), accuracy);
    }
};

static RegisterQuizSuite<QuizScoringTests> registered;

#include "tst_quizscoring.moc"
