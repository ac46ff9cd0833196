/*
 * Draws the widget's presentations to PNG files through renderPresentations() and reads them back
 * from disk to judge them. One test draws them all for an empty, a short and a long label and
 * checks that each picture loads and has a plausible size; the other compares picture heights
 * between a short and a long label.
 */
#include "LiveRender.h"

#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

// The QML module is linked in statically; without this import the linker could drop its plugin and
// the engine would not find the module.
Q_IMPORT_QML_PLUGIN(VelmorraLivePlugin)

using namespace velmorra;

namespace {

// Where people can look at what was drawn.
QString keptFolder(const QString &name)
{
    // Unset and empty count alike: the caller gets an empty string and draws into a temporary
    // folder instead.
    const QString base = qEnvironmentVariable("VELMORRA_SCREENS_DIR");
    return base.isEmpty() ? QString() : base + QStringLiteral("/widget-") + name;
}

} // namespace

class TestLiveRender : public QObject {
    Q_OBJECT

private slots:
    void everyPresentationIsDrawn_data()
    {
        QTest::addColumn<QString>("label");
        QTest::newRow("empty") << QString();
        QTest::newRow("short") << QStringLiteral("Touche pour revenir");
        QTest::newRow("long") << QStringLiteral("Touche pour revenir à ta partie en cours : tes amis t'attendent "
                                                "encore dans le salon, avec la manche suivante prête à démarrer.");
    }
    void everyPresentationIsDrawn()
    {
        QFETCH(QString, label);
        QTemporaryDir temp;
        // The row's tag goes into the folder name, so the three rows do not overwrite each other's
        // pictures.
        const QString kept = keptFolder(QTest::currentDataTag());
        const QString folder = kept.isEmpty() ? temp.path() : kept;
        QVERIFY(renderPresentations(folder, label));
        for (const auto &name : livePresentations) {
            // A missing or unreadable file gives a null image, which the next check reports by
            // presentation name.
            const QImage picture(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
            QVERIFY2(!picture.isNull(), qPrintable(name));
            QVERIFY2(picture.width() > 30 && picture.height() > 30, qPrintable(name));
        }
    }

    // The label is never cut to one line: a long one makes the lock screen
    // and the expanded island taller; the islands without it keep their size.
    void aLongLabelTakesMoreLines()
    {
        // Both runs write the same file names, so each needs a folder of its own.
        QTemporaryDir shortDir;
        QTemporaryDir longDir;
        QVERIFY(renderPresentations(shortDir.path(), QStringLiteral("Touche pour revenir")));
        QVERIFY(renderPresentations(longDir.path(), QStringLiteral("Une phrase assez longue pour passer sur "
                                                                   "plusieurs lignes dans chaque présentation")));
        auto height = [](const QTemporaryDir &dir, const QString &name) {
            return QImage(dir.filePath(name + QStringLiteral(".png"))).height();
        };
        QVERIFY(height(longDir, "lock") > height(shortDir, "lock"));
        QVERIFY(height(longDir, "expanded") > height(shortDir, "expanded"));
        QCOMPARE(height(longDir, "compact"), height(shortDir, "compact"));
        QCOMPARE(height(longDir, "minimal"), height(shortDir, "minimal"));
    }
};

QTEST_MAIN(TestLiveRender)
#include "tst_liverender.moc"
