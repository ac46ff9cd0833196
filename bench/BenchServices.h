#pragma once

#include "core/Clock.h"
#include "core/Defaults.h"
#include "core/Haptics.h"
#include "core/SecureStore.h"
#include "games/GamesStore.h"
#include "games/MatchConfig.h"
#include "net/Api.h"
#include "net/ServerConfig.h"
#include "net/SessionToken.h"
#include "shell/ShellContext.h"
#include "shell/ShellQml.h"

#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>

// What every game screen of a bench stands on: silent haptics, a games store
// whose server is a closed loopback port (a result's progress refresh goes
// nowhere), and the shell's context and types on `clock`.
struct BenchServices {
    explicit BenchServices(velmorra::Clock &clock)
        : haptics(defaults, driver), token(secure), api(defaults), store(api, token, defaults, clock)
    {
        defaults.setValue(velmorra::ServerConfig::overrideKey, QStringLiteral("http://127.0.0.1:1/"));
        shell.clock = &clock;
        shell.defaults = &defaults;
        shell.haptics = &haptics;
        velmorra::ShellContext::setCurrent(&shell);
        velmorra::registerShellQml();
    }

    velmorra::Defaults defaults;
    velmorra::SilentHapticsDriver driver;
    velmorra::Haptics haptics;
    velmorra::MemorySecureStore secure;
    velmorra::SessionToken token;
    velmorra::Api api;
    velmorra::GamesStore store;
    velmorra::ShellContext shell;
};

// Loads the game screen `qml` for `config` in `view`, at a portrait phone's
// 393 x 852, on the app's background colour.
inline bool openPortraitGameScreen(QQuickView &view, const velmorra::MatchConfig &config, QObject *store,
                                   const QString &qml)
{
    view.engine()->addImportPath(QStringLiteral("qrc:/qt/qml"));
    view.setColor(QColor(1, 7, 3));
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    view.setInitialProperties({{QStringLiteral("config"), QVariant::fromValue(config)},
                               {QStringLiteral("exitLabel"), QStringLiteral("Retour à Games")},
                               {QStringLiteral("store"), QVariant::fromValue(store)}});
    view.setSource(QUrl(QStringLiteral("qrc:/qt/qml/Velmorra/") + qml));
    if (view.status() != QQuickView::Ready)
        return false;
    view.resize(393, 852);
    return true;
}
