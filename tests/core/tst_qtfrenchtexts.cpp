#include "QtFrenchTexts.h"

#include <QCoreApplication>
#include <QTest>

using namespace velmorra;

// Qt's own texts speak French, as the app does, whatever the system's
// language (CI runs in the C locale).
class QtFrenchTextsTests : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Open"), QStringLiteral("Open"));
        // Every catalogue is there: ./dev installs them.
        QVERIFY(installQtFrenchTexts());
    }

    void qtTextsComeOutFrench_data()
    {
        QTest::addColumn<QByteArray>("context");
        QTest::addColumn<QByteArray>("source");
        QTest::addColumn<QString>("french");
        // The buttons of Qt's dialogs, the file dialog's among them.
        QTest::newRow("open button") << QByteArray("QPlatformTheme") << QByteArray("Open") << "Ouvrir";
        QTest::newRow("cancel button") << QByteArray("QPlatformTheme") << QByteArray("Cancel") << "Annuler";
        QTest::newRow("a network message") << QByteArray("QNetworkReply") << QByteArray("Temporary network failure.")
                                           << "Erreur réseau temporaire.";
        QTest::newRow("a Qt Quick message") << QByteArray("QQuickLoader")
                                            << QByteArray("setSource: value is not an object")
                                            << "setSource : une valeur n'est pas un objet";
        // Qt Quick's own file dialog, beyond Qt's catalogues.
        QTest::newRow("file dialog filter") << QByteArray("FileDialog") << QByteArray("Filter") << "Filtre";
        QTest::newRow("file dialog name") << QByteArray("FileDialog") << QByteArray("File name") << "Nom du fichier";
    }
    void qtTextsComeOutFrench()
    {
        QFETCH(QByteArray, context);
        QFETCH(QByteArray, source);
        QFETCH(QString, french);
        QCOMPARE(QCoreApplication::translate(context.constData(), source.constData()), french);
    }

    void textsOfTheAppsOwnAreLeftAlone()
    {
        QCOMPARE(QCoreApplication::translate("FileDialog", "Open"), QStringLiteral("Open"));
        QCOMPARE(QCoreApplication::translate("PhotoCover", "Filter"), QStringLiteral("Filter"));
    }
};

QObject *makeQtFrenchTextsTests()
{
    return new QtFrenchTextsTests;
}

#include "tst_qtfrenchtexts.moc"
