#include "RecordingHapticsDriver.h"
#include "ScreenTest.h"
#include "core/Defaults.h"
#include "core/Haptics.h"
#include "core/TestClock.h"
#include "shell/ShellContext.h"
#include "shell/ShellQml.h"

#include <QQmlComponent>
#include <QTest>

using namespace velmorra;

// The games kit's cards and headings on their own, in a real window.
class TestHubKit : public QObject {
    Q_OBJECT

    struct Fixture {
        TestClock clock;
        Defaults defaults;
        RecordingHapticsDriver driver;
        Haptics haptics{defaults, driver};
        ShellContext shell;
        ScreenTest screen;

        Fixture()
        {
            shell.clock = &clock;
            shell.defaults = &defaults;
            shell.haptics = &haptics;
            registerShellQml();
            ShellContext::setCurrent(&shell);
        }

        // Builds `qml` (using the kit) over the loaded window.
        QQuickItem *build(const QByteArray &qml)
        {
            if (!screen.load(QStringLiteral("kit/GamesBackground.qml")))
                return nullptr;
            return screen.build("import QtQuick\nimport Velmorra\nimport Velmorra.Shell\n" + qml);
        }
    };

private slots:
    // The hero card's tint runs from the top-leading corner to the
    // bottom-trailing one: along its bottom edge the leading end is warmer.
    void originalCardTintRunsCornerToCorner()
    {
        Fixture f;
        auto *host = f.build(R"(
Rectangle {
    width: 393; height: 300; color: "black"
    OriginalCard {
        objectName: "card"; x: 20; y: 20
        game: ({ symbol: "party.popper", title: "IMPOSTOR", tagline: "Un intrus parmi vous." })
    }
}
)");
        QVERIFY(host);
        auto *card = f.screen.find<QQuickItem>(QStringLiteral("card"));
        QTest::qWait(200);
        f.screen.savePng(QStringLiteral("kit-original-card"));
        const QImage shot = f.screen.view().grabWindow();
        const QPointF leading = card->mapToScene(QPointF(40, card->height() - 5));
        const QPointF trailing = card->mapToScene(QPointF(card->width() - 40, card->height() - 5));
        const QColor l = shot.pixelColor(leading.toPoint());
        const QColor t = shot.pixelColor(trailing.toPoint());
        QVERIFY2(l.red() > t.red() + 5, qPrintable(QStringLiteral("%1 %2").arg(l.name(), t.name())));
    }

    // A title too long for the row wraps; the link stays at the trailing
    // edge, on the first line's baseline.
    void shelfHeaderWrapsALongTitleUnderItsLink()
    {
        Fixture f;
        auto *header = f.build(R"(
ShelfHeader {
    y: 40; width: 393
    title: "Les grands jeux de toujours, version VELMORRA"
    display: true
    hasAction: true
}
)");
        QVERIFY(header);
        auto *title = f.screen.find<QQuickItem>(QStringLiteral("shelfTitle"));
        auto *link = f.screen.find<QQuickItem>(QStringLiteral("shelfAction"));
        QVERIFY(title && link);
        QVERIFY(title->property("lineCount").toInt() > 1);
        QCOMPARE(link->y() + link->baselineOffset(), title->y() + title->baselineOffset());
        QCOMPARE(link->x() + link->width(), 393.0 - 20);
        QVERIFY(title->x() + title->width() <= link->x());
        QVERIFY(header->implicitHeight() >= title->height());
        f.screen.savePng(QStringLiteral("kit-shelf-header-long"));
    }
};

QTEST_MAIN(TestHubKit)

#include "tst_hubkit.moc"
