/*
 * Fills a small cache with entries of known sizes and checks which keys each insertion pushes out
 * and how many bytes remain. Keeping an entry returns the evicted keys in order, so a row of the
 * table can state the whole outcome of one last insertion. The values are plain integers: sizes
 * are passed in by the caller, not measured.
 */
#include "core/SizedCache.h"

#include <QTest>

using namespace velmorra;

// The bounded cache: what it evicts to keep its byte and count budgets.
class SizedCacheTests : public QObject {
    Q_OBJECT
private slots:
    void keepingEvictsTheLeastRecentlyUsed_data()
    {
        QTest::addColumn<QList<int>>("sizes");      // kept in turn as "k0", "k1"…
        QTest::addColumn<QStringList>("used");      // then used, in order
        QTest::addColumn<int>("last");              // then the size of the last one kept, "new"
        QTest::addColumn<QStringList>("evicted");
        QTest::addColumn<qint64>("bytes");
        // 30 + 30 + 40 is exactly 100, and a full budget evicts nothing.
        QTest::newRow("room left") << QList<int>{30, 30} << QStringList{} << 40 << QStringList{} << qint64(100);
        // 90 + 20 is 110, so k0 goes and 80 remain.
        QTest::newRow("oldest first") << QList<int>{30, 30, 30} << QStringList{} << 20
                                      << QStringList{"k0"} << qint64(80);
        // 90 + 70 is 160: dropping k0 leaves 130, still too much, and dropping k1 leaves 100,
        // where it stops.
        QTest::newRow("as many as needed") << QList<int>{30, 30, 30} << QStringList{} << 70
                                           << QStringList{"k0", "k1"} << qint64(100);
        // Using k0 leaves k1 as the oldest, so k1 goes in its place.
        QTest::newRow("a use makes it recent") << QList<int>{30, 30, 30} << QStringList{"k0"} << 20
                                               << QStringList{"k1"} << qint64(80);
        // Only 5 bytes in all, so here it is the entry limit that evicts.
        QTest::newRow("at most four entries") << QList<int>{1, 1, 1, 1} << QStringList{} << 1
                                              << QStringList{"k0"} << qint64(4);
        // An entry that could never fit is turned away before anything is evicted, so the 60 bytes
        // stay.
        QTest::newRow("over the budget: not kept") << QList<int>{30, 30} << QStringList{} << 101
                                                   << QStringList{} << qint64(60);
    }
    void keepingEvictsTheLeastRecentlyUsed()
    {
        QFETCH(QList<int>, sizes);
        QFETCH(QStringList, used);
        QFETCH(int, last);
        QFETCH(QStringList, evicted);
        QFETCH(qint64, bytes);
        SizedCache<int> cache(100, 4);
        // The setup must not evict by itself, so the sizes in a row have to fit both limits.
        for (int i = 0; i < sizes.size(); ++i)
            QVERIFY(cache.keep(QStringLiteral("k%1").arg(i), i, sizes.at(i)).isEmpty());
        // A use yields an optional, so k0 passes although its value is 0: what counts is that the
        // key is present.
        for (const auto &key : used)
            QVERIFY(cache.use(key));
        QCOMPARE(cache.keep(QStringLiteral("new"), -1, last), evicted);
        QCOMPARE(cache.bytes(), bytes);
        QCOMPARE(cache.contains(QStringLiteral("new")), last <= 100);
        for (const auto &key : evicted)
            QVERIFY(!cache.contains(key));
    }

    void aKeyKeptAgainReplacesItsValueAndSize()
    {
        SizedCache<int> cache(100);
        cache.keep(QStringLiteral("a"), 1, 60);
        cache.keep(QStringLiteral("b"), 2, 30);
        // The old 60 is given back before the 70 is counted: 30 + 70 is 100, so "b" stays.
        QVERIFY(cache.keep(QStringLiteral("a"), 3, 70).isEmpty());
        QCOMPARE(cache.bytes(), qint64(100));
        QCOMPARE(cache.use(QStringLiteral("a")), std::optional(3));
        // Taking hands over the value and removes the entry, which brings the bytes from 100 down
        // to 70.
        QCOMPARE(cache.take(QStringLiteral("b")), std::optional(2));
        QCOMPARE(cache.bytes(), qint64(70));
        QCOMPARE(cache.use(QStringLiteral("b")), std::nullopt);
    }
};

QObject *makeSizedCacheTests()
{
    return new SizedCacheTests;
}

#include "tst_sizedcache.moc"
