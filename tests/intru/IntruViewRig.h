#pragma once

#include "RecordingHapticsDriver.h"
#include "ScreenTest.h"

#include "core/Defaults.h"
#include "core/Haptics.h"
#include "core/TestClock.h"
#include "intru/IntruQml.h"
#include "shell/ShellContext.h"
#include "shell/ShellQml.h"

#include <QQuickItem>

// What the impostor game's widgets and views draw on: the shell's and the
// game's QML types, a virtual clock at 1 March 2026 12:00 UTC, and haptics
// switched on and recorded.
struct IntruViewRig {
    velmorra::Defaults defaults;
    velmorra::TestClock clock;
    RecordingHapticsDriver driver;
    velmorra::Haptics haptics{defaults, driver};
    velmorra::ShellContext shell;

    // Once per test program, before the first view is loaded.
    void registerForQml()
    {
        using namespace velmorra;
        defaults.setValue(QStringLiteral("settings.haptics"), true);
        clock.setCurrentDateTime(QDateTime(QDate(2026, 3, 1), QTime(12, 0), Qt::UTC));
        shell.clock = &clock;
        shell.defaults = &defaults;
        shell.haptics = &haptics;
        registerShellQml();
        ShellContext::setCurrent(&shell);
        registerIntruQml(&clock, &haptics);
    }
};

// A QML snippet on `screen`, with the modules the views live in imported.
inline QQuickItem *build(ScreenTest &screen, const QByteArray &qml)
{
    return screen.build("import QtQuick\nimport Velmorra\nimport Velmorra.Shell\nimport Velmorra.Intru\n" + qml);
}

// The texts shown under `item`, in the order of the visual tree.
inline QStringList textsUnder(QQuickItem *item)
{
    QStringList texts;
    if (item->isVisible() && item->opacity() > 0) {
        const auto text = item->property("text");
        if (text.isValid() && item->inherits("QQuickText"))
            texts.append(text.toString());
        for (auto *child : item->childItems())
            texts += textsUnder(child);
    }
    return texts;
}
