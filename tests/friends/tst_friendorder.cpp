/*
 * Checks how friends are filtered, counted and sorted, for the full list and for the strip, which
 * rank them differently. The full list puts favourites first, then presence, then name; the strip
 * puts presence ahead of favourites. Both leave names that differ only in letter case in the order
 * they came in. Favourites are given as a set of ids apart from the friends, and results are
 * compared by name.
 */
#include "TestSuites.h"
#include "friends/FriendOrder.h"

#include <QTest>

using namespace velmorra;

namespace {

// Only the id, the name and the status vary; the other fields are the same for everyone, so they
// cannot explain a difference in order.
Friend pal(const QString &id, const QString &name, FriendStatus status)
{
    return {id, name, status, false, 1, 0};
}

QStringList names(const QList<Friend> &friends)
{
    QStringList out;
    for (const auto &f : friends)
        out.append(f.name);
    return out;
}

const FriendStatus online = FriendStatus::online();
const FriendStatus away = FriendStatus::offline(QStringLiteral("hors ligne"));
const FriendStatus uno = FriendStatus::playing(QStringLiteral("Uno Rush"));

} // namespace

class TestFriendOrder : public QObject {
    Q_OBJECT
private slots:
    void visibleFriends_data()
    {
        QTest::addColumn<QList<Friend>>("friends");
        QTest::addColumn<QStringList>("favorites");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QStringList>("expected");
        // Two friends differ only in the case of their name, so the expected lists also show which
        // of them came through.
        const QList<Friend> four{pal("z", "Zoé", away), pal("b", "Bob", uno), pal("a", "Alice", online),
                                 pal("l", "alice", online)};
        // Alice and Zoé are favourites, and Alice leads because she is online. Among the others
        // Bob precedes alice despite his name, so playing ranks above online.
        QTest::newRow("favourites first, then presence, then name")
            << four << QStringList{"z", "a"} << "all" << QStringList{"Alice", "Zoé", "Bob", "alice"};
        // Being a favourite does not bring Zoé past the filter: she is offline and drops out.
        QTest::newRow("online lets playing through") << four << QStringList{"z", "a"} << "online"
                                                     << QStringList{"Alice", "Bob", "alice"};
        QTest::newRow("playing") << four << QStringList{} << "playing" << QStringList{"Bob"};
        QTest::newRow("no favourite") << four << QStringList{} << "favorites" << QStringList{};
        // The names compare as equal, so the sort has to be stable; the second row swaps the usual
        // case order to show it.
        QTest::newRow("letter case alone keeps the list's order")
            << QList<Friend>{pal("1", "alice", online), pal("2", "Alice", online)} << QStringList{} << "all"
            << QStringList{"alice", "Alice"};
        // É is ordered with E, so the next letters decide: d, l, m. By code point Élodie would
        // come last.
        QTest::newRow("accents are ordered, not ignored")
            << QList<Friend>{pal("1", "Élodie", online), pal("2", "Emma", online), pal("3", "Eden", online)}
            << QStringList{} << "all" << QStringList{"Eden", "Élodie", "Emma"};
        QTest::newRow("an offline favourite before a playing friend")
            << QList<Friend>{pal("1", "Bob", uno), pal("2", "Zed", away)} << QStringList{"2"} << "all"
            << QStringList{"Zed", "Bob"};
    }
    void visibleFriends()
    {
        QFETCH(QList<Friend>, friends);
        QFETCH(QStringList, favorites);
        QFETCH(QString, filter);
        QFETCH(QStringList, expected);
        const auto f = FriendOrder::filterNamed(filter);
        // The lookup gives an optional; this check comes before it is dereferenced below.
        QVERIFY(f);
        QCOMPARE(names(FriendOrder::visible(friends, *f, QSet<QString>(favorites.begin(), favorites.end()))),
                 expected);
    }

    void countsIgnoreTheSelectedFilter()
    {
        const QList<Friend> four{pal("z", "Zoé", away), pal("b", "Bob", uno), pal("a", "Alice", online),
                                 pal("l", "alice", online)};
        const auto counts = FriendOrder::counts(four, {"z", "a"});
        QCOMPARE(counts.value(FriendFilter::all), 4);
        // Bob is playing and counts as online too. The filters overlap, so the counts add up to
        // more than the four friends.
        QCOMPARE(counts.value(FriendFilter::online), 3);
        QCOMPARE(counts.value(FriendFilter::playing), 1);
        // Zoé is counted although she is offline.
        QCOMPARE(counts.value(FriendFilter::favorites), 2);
    }

    void unknownFilterName()
    {
        // An unknown name gives no filter at all, not a fallback to "all".
        QVERIFY(!FriendOrder::filterNamed("friends"));
    }

    void strip_data()
    {
        QTest::addColumn<QList<Friend>>("friends");
        QTest::addColumn<QStringList>("favorites");
        QTest::addColumn<QStringList>("expected");
        // Y and Z are playing, so they come before W, favourite or not; being a favourite only
        // puts Z before Y and W before X. The full list would give Z, W, Y, X.
        QTest::newRow("playing, favourite, name")
            << QList<Friend>{pal("w", "W", online), pal("x", "X", online), pal("y", "Y", uno), pal("z", "Z", uno)}
            << QStringList{"w", "z"} << QStringList{"Z", "Y", "W", "X"};
        QTest::newRow("letter case alone keeps the list's order")
            << QList<Friend>{pal("1", "léa", online), pal("2", "Léa", online)} << QStringList{}
            << QStringList{"léa", "Léa"};
    }
    void strip()
    {
        QFETCH(QList<Friend>, friends);
        QFETCH(QStringList, favorites);
        QFETCH(QStringList, expected);
        QCOMPARE(names(FriendOrder::strip(friends, QSet<QString>(favorites.begin(), favorites.end()))), expected);
    }
};

static SuiteRegistration<TestFriendOrder> registration;
#include "tst_friendorder.moc"
