#pragma once

#include "ScreenRig.h"
#include "ScreenTest.h"
#include "quiz/QuizQml.h"
#include "shell/ShellContext.h"
#include "shell/ShellQml.h"

#include <QColor>

// The quiz screen in a window of its own, its engine and the shell's
// services on the rig's virtual clock.
struct QuizScreenFixture {
    ScreenRig rig;
    velmorra::ShellContext shell;
    ScreenTest screen;

    QuizScreenFixture()
    {
        shell.clock = &rig.clock;
        shell.defaults = &rig.defaults;
        shell.haptics = &rig.haptics;
        velmorra::registerShellQml();
        velmorra::ShellContext::setCurrent(&shell);
        velmorra::registerQuizQml(*rig.context);
        // The screen draws no background: the window shows the app's.
        screen.view().setColor(QColor(1, 7, 3));
    }

    bool open(const velmorra::MatchConfig &config, const QString &exitLabel = QStringLiteral("Retour à Games"))
    {
        return screen.load(QStringLiteral("quiz/QuizGameView.qml"),
                           {{QStringLiteral("config"), QVariant::fromValue(config)},
                            {QStringLiteral("exitLabel"), exitLabel},
                            {QStringLiteral("store"), QVariant::fromValue(static_cast<QObject *>(rig.store.get()))}});
    }
};
