/*
 * Checks how a callback URL travels from a sender to a listening receiver, with both ends living
 * in one process and meeting on a shared name. The names come from a temporary folder, so a
 * receiver running outside the tests cannot interfere, and the later cases add suffixes of their
 * own to stay apart.
 */
#include "net/CallbackForwarder.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace velmorra;

class TestCallbackForwarder : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    QString name() const { return dir.filePath(QStringLiteral("callback")); }

private slots:
    void aSecondProcessHandsItsUrlToTheRunningApp()
    {
        CallbackForwarder running(name());
        QVERIFY(running.listen());
        QSignalSpy received(&running, &CallbackForwarder::received);
        const QUrl url(QStringLiteral("fb123://authorize#access_token=abc&state=xyz"));

        // The sending side blocks, as a second process would; run it once the
        // receiving loop is free to answer.
        bool forwarded = false;
        QTimer::singleShot(0, [&] { forwarded = CallbackForwarder::forward(url, name()); });
        QTRY_COMPARE(received.size(), 1);
        QVERIFY(forwarded);
        QCOMPARE(received.first().first().toUrl(), url);
    }

    void nothingRunningMeansTheUrlIsNotTaken()
    {
        // No receiver ever listens under this suffix, so the call has to come back with false.
        QVERIFY(!CallbackForwarder::forward(QUrl(QStringLiteral("fb123://authorize")), name() + "-none", 200));
    }

    void onlyOneProcessReceives()
    {
        CallbackForwarder first(name() + "-one");
        QVERIFY(first.listen());
        // The first receiver must still be alive here, since it is what makes the second listen()
        // fail.
        CallbackForwarder second(name() + "-one");
        QVERIFY(!second.listen());
    }

    void theNameIsFreeAgainOnceTheReceiverHasGone()
    {
        {
            // The inner block destroys this receiver before the next one asks for the same name.
            CallbackForwarder ended(name() + "-stale");
            QVERIFY(ended.listen());
        }
        CallbackForwarder next(name() + "-stale");
        QVERIFY(next.listen());
    }
};

int runCallbackForwarderTests(int argc, char **argv)
{
    TestCallbackForwarder tests;
    return QTest::qExec(&tests, argc, argv);
}

#include "tst_callbackforwarder.moc"
