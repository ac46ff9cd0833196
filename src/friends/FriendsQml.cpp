/*
 * Registers the friends types as version 1.0 of one QML module. A static flag makes later calls
 * return at once.
 */
#include "friends/FriendsQml.h"

#include "friends/FacebookPanel.h"
#include "friends/FriendActions.h"
#include "friends/FriendsFacts.h"
#include "friends/FriendsPage.h"
#include "friends/PlayerCard.h"
#include "friends/RecordList.h"
#include "friends/RequestsPage.h"

#include <QQmlEngine>

namespace velmorra {

void registerFriendsQml()
{
    static bool done = false;
    if (done)
        return;
    done = true;

    constexpr auto uri = "Velmorra.Friends";
    // Runs when an engine first needs the singleton, and that engine then owns the object.
    qmlRegisterSingletonType<FriendsFacts>(uri, 1, 0, "Friends", [](QQmlEngine *, QJSEngine *) -> QObject * {
        return new FriendsFacts;
    });
    qmlRegisterType<FriendsPage>(uri, 1, 0, "FriendsPage");
    qmlRegisterType<FriendActions>(uri, 1, 0, "FriendActions");
    qmlRegisterType<PlayerCard>(uri, 1, 0, "PlayerCard");
    qmlRegisterType<RequestsPage>(uri, 1, 0, "RequestsPage");
    qmlRegisterType<FacebookPanel>(uri, 1, 0, "FacebookPanel");
    // Pages expose RecordList pointers as properties, so QML must know the type; trying to create
    // one there reports this message.
    qmlRegisterUncreatableType<RecordList>(uri, 1, 0, "RecordList", QStringLiteral("Owned by a page"));
}

} // namespace velmorra
