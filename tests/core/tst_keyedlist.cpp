/*
 * Feeds the list model a first set of rows and then a second one, and checks both where it ends up
 * and how it got there. Rows are plain maps matched by the "code" role, so the tests set the key
 * role and the roles before the first rows. Signal spies and a persistent index tell a row-by-row
 * update from a full reset, which would show the same final rows.
 */
#include "core/KeyedListModel.h"

#include <QAbstractItemModelTester>
#include <QPersistentModelIndex>
#include <QSignalSpy>
#include <QTest>

using namespace velmorra;

namespace {

// Rows built with the default differ only in their code. Passing another seat count changes a
// row's data while its key stays the same.
QVariantMap room(const QString &code, int seats = 2)
{
    return {{"code", code}, {"seats", seats}};
}

QVariantList rooms(const QStringList &codes)
{
    QVariantList list;
    for (const auto &code : codes)
        list.append(room(code));
    return list;
}

QStringList codes(const KeyedList &model)
{
    QStringList list;
    for (int i = 0; i < model.rowCount(); ++i)
        list << model.get(i).value("code").toString();
    return list;
}

} // namespace

class KeyedListTests : public QObject {
    Q_OBJECT
private slots:
    void reachesTheTargetOrder_data()
    {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QStringList>("after");
        QTest::newRow("insert in the middle") << QStringList{"a", "c"} << QStringList{"a", "b", "c"};
        // Both kinds of step are needed: a and c go, and d has to pass in front of b.
        QTest::newRow("remove and reorder") << QStringList{"a", "b", "c", "d"} << QStringList{"d", "b"};
        QTest::newRow("reverse") << QStringList{"a", "b", "c"} << QStringList{"c", "b", "a"};
        // Keys need not be unique: two of the three equal rows must go and one must stay.
        QTest::newRow("repeated key shrinks") << QStringList{"a", "a", "a"} << QStringList{"a"};
        QTest::newRow("repeated key grows") << QStringList{"a", "b"} << QStringList{"b", "a", "a"};
        QTest::newRow("to empty") << QStringList{"a", "b"} << QStringList{};
    }
    void reachesTheTargetOrder()
    {
        QFETCH(QStringList, before);
        QFETCH(QStringList, after);
        KeyedList model;
        // Attached before any row exists, so it watches both updates below and turns an
        // inconsistent signal or index into a test failure.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.setKeyRole("code");
        model.setRoles({"code", "seats"});
        model.setRows(rooms(before));
        model.setRows(rooms(after));
        QCOMPARE(codes(model), after);
    }

    void rowsKeepTheirIdentityAcrossAnUpdate()
    {
        KeyedList model;
        model.setKeyRole("code");
        model.setRoles({"code", "seats"});
        model.setRows({room("1111"), room("2222"), room("3333")});
        // A persistent index follows its row through moves, so this one stays on "3333" only if
        // the model reports the move.
        const QPersistentModelIndex kept = model.index(2);
        // The spies start after the first fill, so they count the signals of the update alone.
        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);

        // "1111" goes, "3333" moves from row 2 to row 0 with its seats going from 2 to 4, and
        // "2222" keeps its data: hence a single dataChanged.
        model.setRows({room("3333", 4), room("2222")});

        QCOMPARE(resets.count(), 0);
        QCOMPARE(kept.row(), 0);
        QCOMPARE(changed.count(), 1);
        // Role numbers belong to the model, so the number is looked up from the name.
        const int seatsRole = model.roleNames().key("seats");
        QCOMPARE(model.data(model.index(0), seatsRole).toInt(), 4);
    }

    void anUnchangedListSignalsNothing()
    {
        KeyedList model;
        model.setKeyRole("code");
        model.setRoles({"code"});
        model.setRows(rooms({"a", "b"}));
        QSignalSpy rows(&model, &KeyedList::rowsChanged);
        QSignalSpy count(&model, &KeyedList::countChanged);
        model.setRows(rooms({"a", "b"}));
        QCOMPARE(rows.count(), 0);
        QCOMPARE(count.count(), 0);
        QCOMPARE(model.indexOf("b"), 1);
        QCOMPARE(model.indexOf("z"), -1);
    }
};

QObject *makeKeyedListTests()
{
    return new KeyedListTests;
}

#include "tst_keyedlist.moc"
