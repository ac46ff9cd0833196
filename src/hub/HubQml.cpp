#include "hub/HubQml.h"

#include "hub/CarouselTimer.h"
#include "hub/CatalogQml.h"
#include "hub/CodeKeypad.h"
#include "hub/CoverMetrics.h"
#include "hub/CreateRoomForm.h"
#include "hub/GameRoomsModel.h"
#include "hub/GamesStoreHost.h"
#include "hub/HubFacts.h"
#include "hub/LaunchCountdown.h"
#include "hub/PromoSlideModel.h"
#include "hub/PublicRoomsFilter.h"
#include "hub/QuickMatch.h"
#include "hub/RoomLobby.h"
#include "quiz/QuizQml.h"
#include "uno/UnoQml.h"

#include <QQmlEngine>

namespace velmorra {

namespace {

constexpr auto uri = "Velmorra.Hub";

} // namespace

void registerHubQml()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    // The launch hands a match to these games' screens.
    registerQuizQml();
    registerUnoQml();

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
    qmlRegisterType<GamesStoreHost>(uri, 1, 0, "GamesStoreHost");
    qmlRegisterType<CarouselTimer>(uri, 1, 0, "CarouselTimer");
    qmlRegisterType<GameRoomsModel>(uri, 1, 0, "GameRoomsModel");
    qmlRegisterType<LaunchCountdown>(uri, 1, 0, "LaunchCountdown");
    qmlRegisterType<RoomLobby>(uri, 1, 0, "RoomLobby");
    qmlRegisterType<QuickMatch>(uri, 1, 0, "QuickMatch");
    qmlRegisterType<CreateRoomForm>(uri, 1, 0, "CreateRoomForm");
    qmlRegisterType<CodeKeypad>(uri, 1, 0, "CodeKeypad");
    qmlRegisterType<PublicRoomsFilter>(uri, 1, 0, "PublicRoomsFilter");
    qmlRegisterUncreatableType<GamesStore>(uri, 1, 0, "GamesStore", QStringLiteral("Owned by GamesStoreHost"));
}

} // namespace velmorra
