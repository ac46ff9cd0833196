#include "ScreenTest.h"
#include "ShellFixture.h"

#include <QTest>

class TestScreens : public QObject {
    Q_OBJECT
private slots:
    void welcomeLoads()
    {
        ShellFixture fx;
        ScreenTest screen;
        QVERIFY(screen.load(QStringLiteral("shell/AuthView.qml"), {{QStringLiteral("revealed"), true}}));
        QTest::qWait(900);
        screen.savePng(QStringLiteral("welcome"));
    }
};

QTEST_MAIN(TestScreens)
#include "tst_screens.moc"
