/*
 * Checks how the token object caches the stored token, using an in-memory store that counts reads
 * and can fail them. The first current() reads the store and its outcome is kept, whether that was
 * a token, nothing or a failure; save() updates store and cache together. A second token object
 * built on the same store stands in for the next launch.
 */
#include "core/SecureStore.h"
#include "net/SessionToken.h"

#include <QTest>

using namespace velmorra;

class TestSessionToken : public QObject {
    Q_OBJECT
private slots:
    void freshInstallReadsTheStoreOnce()
    {
        MemorySecureStore store;
        SessionToken token(store);
        QCOMPARE(token.current(), std::nullopt);
        QCOMPARE(token.current(), std::nullopt);
        // Absence is cached too: the second current() is answered without another read.
        QCOMPARE(store.reads, 1);
    }

    void savedTokenIsCurrentWithoutReadingBack()
    {
        MemorySecureStore store;
        SessionToken token(store);
        token.save(QStringLiteral("abc"));
        QCOMPARE(token.current(), QStringLiteral("abc"));
        QCOMPARE(store.reads, 0);
        token.save(QStringLiteral("abc"));
        QCOMPARE(store.itemCount(), 1);

        SessionToken nextLaunch(store);
        QCOMPARE(nextLaunch.current(), QStringLiteral("abc"));
    }

    void savingNoneDeletesTheItem()
    {
        MemorySecureStore store;
        SessionToken token(store);
        token.save(QStringLiteral("abc"));
        token.save(std::nullopt);
        QCOMPARE(token.current(), std::nullopt);
        QCOMPARE(store.itemCount(), 0);
    }

    void unreadableStoreStaysAbsentForTheProcess()
    {
        MemorySecureStore store;
        // Written past the token object, so nothing is cached before the failing read.
        store.write(SessionToken::service, SessionToken::account, "abc");
        store.failReads = true;
        SessionToken token(store);
        QCOMPARE(token.current(), std::nullopt);
        // The item is readable again, but the first outcome stands until a new token object is
        // made.
        store.failReads = false;
        QCOMPARE(token.current(), std::nullopt);
        QCOMPARE(store.reads, 1);
    }

    void invalidUtf8IsNoToken()
    {
        MemorySecureStore store;
        // The byte 0xff never occurs in valid UTF-8, so decoding must fail rather than yield
        // replacement characters.
        store.write(SessionToken::service, SessionToken::account, QByteArray("\xff\xfe", 2));
        SessionToken token(store);
        QCOMPARE(token.current(), std::nullopt);
    }
};

int runSessionTokenTests(int argc, char **argv)
{
    TestSessionToken tests;
    return QTest::qExec(&tests, argc, argv);
}

#include "tst_sessiontoken.moc"
