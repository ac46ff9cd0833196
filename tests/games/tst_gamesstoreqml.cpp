/*
 * Loads a small QML object whose properties bind to the store, then changes the store from C++ and
 * checks that the bound values follow. It also goes the other way, calling QML functions that show
 * a toast and switch the tab. Social data and the room come through scripted server replies, while
 * the match result is recorded directly.
 */
#include "AwaitTask.h"
#include "TestSuites.h"
#include "tst_gamesstore.h"

#include <QJsonArray>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QTest>

using namespace velmorra;

// Screens bind to the store's published state and call its operations.
class TestGamesStoreQml : public QObject {
    Q_OBJECT
private slots:
    void bindingsFollowTheStore()
    {
        StoreHarness h;
        h.signIn();
        QQmlEngine engine;
        // The name has to be in the context before the component is created, because the bindings
        // are evaluated during creation. The harness is declared before the engine, so the store
        // outlives the QML objects bound to it.
        engine.rootContext()->setContextProperty(QStringLiteral("store"), h.store.get());
        QQmlComponent component(&engine);
        component.setData(R"(
            import QtQuick
            QtObject {
                property int friendCount: store.friends.length
                property string firstFriend: store.friends.length > 0 ? store.friends[0].name : ""
                property int xp: store.progress.xp
                property bool hasInvite: store.invite !== undefined && store.invite !== null
                property string toast: store.toast
                property int badge: store.totalUnread
                property string room: store.currentRoom ? store.currentRoom.players[0].id : ""
                function toastFromScreen() { store.showToast("Depuis un écran") }
                function openTab(i) { store.tab = i }
            })", QUrl());
        std::unique_ptr<QObject> screen(component.create());
        QVERIFY2(screen, qPrintable(component.errorString()));

        // One reply feeds four bindings: the friend gives the count and the name, the last message
        // is an invite, and the conversation's 2 unread messages make the badge.
        h.reply("GET social", wire::social({{"friends", QJsonArray{wire::friendDto("f1", "Léa")}},
                                           {"conversations", QJsonArray{QJsonObject{{"userId", "f1"}, {"unread", 2},
                                                                                    {"last", wire::invite("m1", h.clock.currentDateTime())}}}}}));
        awaitTask(h.store->refreshSocial());
        QCOMPARE(screen->property("friendCount").toInt(), 1);
        QCOMPARE(screen->property("firstFriend").toString(), QStringLiteral("Léa"));
        QVERIFY(screen->property("hasInvite").toBool());
        QCOMPARE(screen->property("badge").toInt(), 2);

        MatchOutcome o;
        o.game = GameMode::named(QStringLiteral("quizrush"));
        o.rank = 1;
        h.store->record(o);
        QCOMPARE(screen->property("xp").toInt(), 120);

        // The room lists the signed-in player under id "me", but the store exposes that player's
        // id as "Toi", which is what the binding reads.
        h.reply("POST rooms/1234/join", QJsonObject{{"room", wire::room("1234", "me", {wire::player("me", "Moi", true)})}});
        awaitTask(h.store->joinRoom("1234"));
        QCOMPARE(screen->property("room").toString(), QStringLiteral("Toi"));

        QMetaObject::invokeMethod(screen.get(), "toastFromScreen");
        QCOMPARE(screen->property("toast").toString(), QStringLiteral("Depuis un écran"));
        // Parameters of an untyped QML function are QVariants, hence the Q_ARG type. The number 2
        // written from QML must arrive as the messages tab.
        QMetaObject::invokeMethod(screen.get(), "openTab", Q_ARG(QVariant, 2));
        QCOMPARE(h.store->tab(), GamesTab::messages);
    }
};

static SuiteRegistration<TestGamesStoreQml> registration;

#include "tst_gamesstoreqml.moc"
