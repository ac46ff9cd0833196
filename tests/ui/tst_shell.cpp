/*
 * Loads Main.qml once and checks the root item's name, its portrait size and that a picture of it
 * can be written.
 */
#include "ScreenTest.h"

#include <QFileInfo>
#include <QTest>

class TestShell : public QObject {
    Q_OBJECT
private slots:
    void rootLoadsInAPhoneSizedWindow()
    {
        ScreenTest screen;
        QVERIFY(screen.load(QStringLiteral("Main.qml")));
        auto *root = screen.find<QQuickItem>(QStringLiteral("root"));
        QVERIFY(root == nullptr); // the root itself is not its own child
        QCOMPARE(screen.root()->objectName(), QStringLiteral("root"));
        QCOMPARE(screen.root()->width(), 393.0);
        QCOMPARE(screen.root()->height(), 852.0);
        const auto png = screen.savePng(QStringLiteral("root"));
        // QFileInfo reports size 0 for a missing file too, so this also fails if nothing was
        // saved.
        QVERIFY(QFileInfo(png).size() > 0);
    }
};

QTEST_MAIN(TestShell)
#include "tst_shell.moc"
