/*
 * Registers the hub's C++ types under one QML module, version 1.0. It has to run before QML that
 * imports the module is loaded.
 */
#include "hub/HubQml.h"

#include "hub/CarouselTimerQml.h"
#include "hub/CatalogQml.h"
#include "hub/CoverMetrics.h"
#include "hub/GamesStoreHost.h"
#include "hub/HubFacts.h"
#include "hub/PromoSlideModel.h"

#include <QQmlEngine>

namespace velmorra {

namespace {

constexpr auto uri = "Velmorra.Hub";

} // namespace

void registerHubQml()
{
    // The process-wide flag makes repeat calls harmless, for instance from several tests in one
    // process.
    static bool done = false;
    if (done)
        return;
    done = true;

    // The factory runs when an engine first needs the singleton, and that engine owns the returned
    // object.
    qmlRegisterSingletonType<HubFacts>(uri, 1, 0, "Hub", [](QQmlEngine *, QJSEngine *) -> QObject * {
        return new HubFacts;
    });
    qmlRegisterSingletonType<CatalogQml>(uri, 1, 0, "Catalog", [](QQmlEngine *, QJSEngine *) -> QObject * {
        return new CatalogQml;
    });
    qmlRegisterSingletonType<CoversQml>(uri, 1, 0, "Covers", [](QQmlEngine *, QJSEngine *) -> QObject * {
        return new CoversQml;
    });
    qmlRegisterType<PromoSlideModel>(uri, 1, 0, "PromoSlideModel");
    qmlRegisterType<CarouselTimerQml>(uri, 1, 0, "CarouselTimer");
    qmlRegisterType<GamesStoreHost>(uri, 1, 0, "GamesStoreHost");
    // Registered so that QML can name the type, while an attempt to create one there fails with
    // this message.
    qmlRegisterUncreatableType<GamesStore>(uri, 1, 0, "GamesStore", QStringLiteral("Owned by GamesStoreHost"));
}

} // namespace velmorra
