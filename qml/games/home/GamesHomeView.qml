import QtQuick
import Velmorra
import Velmorra.Shell
import Velmorra.Hub

// The play tab: its navigation stack follows the store's play path, and its
// root page scrolls through the home's sections. A swipe from the leading
// edge, or Escape at the root page, leaves the games universe.
Item {
    id: home
    property var store
    // Whether anyone can see this screen while its tab is shown (the window
    // is on screen and nothing lies over it whole).
    property bool seen: true
    signal close()

    // The pages end at the tab bar: nothing scrolls on under it.
    clip: true

    function openGame(gameId) { Hub.pushGame(store, gameId) }
    function openFamily(family) { Hub.pushFamily(store, family) }

    // The tab the store shows, as the tab entrances name it.
    readonly property string selectedTab: store ? ["play", "friends", "messages", "ranking", "profile"][store.tab] : ""
    readonly property var invite: store ? store.invite : null
    readonly property var recent: store ? store.recentGames : []
    readonly property bool inviterOnline: {
        if (!invite || !store)
            return false
        return store.onlineFriends.some(f => f.id === invite.fromID)
    }

    NavigationStack {
        id: nav
        objectName: "playStack"
        anchors.fill: parent
        routes: home.store ? home.store.playPath.map(r => ({ kind: r.kind, gameId: r.gameId, family: r.family })) : []
        onRoutesEdited: shorter => Hub.popTo(home.store, shorter.length)
        // The pages' files are read when each is first opened.
        pageFor: function (route) {
            if (route.kind === 0)
                return {
                    component: Qt.resolvedUrl("../pages/GameDetailView.qml"),
                    properties: { store: Qt.binding(() => home.store), game: Catalog.named(route.gameId) },
                    handlers: { back: nav.back }
                }
            if (route.kind === 1)
                return {
                    component: Qt.resolvedUrl("../pages/FamilyView.qml"),
                    properties: { family: route.family },
                    handlers: { back: nav.back, openGame: home.openGame }
                }
            return {
                component: Qt.resolvedUrl("../pages/GameSearchView.qml"),
                handlers: { back: nav.back, openGame: home.openGame, openFamily: home.openFamily }
            }
        }
        root: rootPage
    }

    // Escape at the root page with nothing over it. A pop-up open over the
    // home blocks the shortcut; a session or the stake teaser disables the tabs.
    Shortcut {
        sequences: [StandardKey.Cancel]
        enabled: home.visible && home.enabled && nav.routes.length === 0
        onActivated: home.close()
    }

    Component {
        id: rootPage
        Item {
            objectName: "homeRoot"
            GamesBackground { anchors.fill: parent }

            Flickable {
                id: scroller
                objectName: "homeScroll"
                anchors.fill: parent
                contentHeight: page.implicitHeight
                boundsBehavior: Flickable.StopAtBounds

                Column {
                    id: page
                    width: parent.width
                    topPadding: 8
                    bottomPadding: 32
                    spacing: 26

                    Column {
                        width: parent.width
                        spacing: 18
                        GamesTopBar {
                            width: parent.width
                            trailing: ModeSwitch {
                                objectName: "homeSwitch"
                                // The switch moves its own side on a tap; the
                                // store's flag still leads (the teaser's switch
                                // turns it off too).
                                Binding on isStake { value: home.store ? home.store.stakeMode : false }
                                onChanged: stake => home.store.stakeMode = stake
                            }
                        }
                        TabEntrance {
                            objectName: "titleEntrance"
                            width: parent.width
                            height: titleRow.implicitHeight
                            tab: "play"
                            selectedTab: home.selectedTab
                            HomeTitleRow {
                                id: titleRow
                                width: parent.width
                                store: home.store
                                onOpenNotifications: Hub.openSheet(home.store, "notifications")
                                onOpenSearch: Hub.pushSearch(home.store)
                            }
                        }
                    }

                    InviteBanner {
                        objectName: "inviteBanner"
                        visible: home.invite !== null && home.invite !== undefined
                        width: parent.width
                        height: visible ? implicitHeight : 0
                        invite: home.invite
                        online: home.inviterOnline
                        onJoin: home.store.joinInvite(home.invite.code)
                        onDismiss: home.store.dismissInvite()
                    }

                    HomeCarousel {
                        objectName: "homeCarousel"
                        width: parent.width
                        cardHeight: 262
                        store: home.store
                        seen: home.seen
                    }

                    QuickActions {
                        onCreateRoom: Hub.openSheet(home.store, "createRoom", home.store.featuredGame)
                        onPublicRooms: Hub.openSheet(home.store, "publicRooms")
                        onJoinCode: Hub.openSheet(home.store, "joinCode")
                    }

                    DailyQuizCard {
                        objectName: "dailyCard"
                        width: parent.width
                        done: home.store ? home.store.isDailyDone : false
                        onPlay: home.store.startDaily()
                    }

                    GameShelf {
                        objectName: "recentShelf"
                        visible: Hub.showsRecentShelf(home.recent.length)
                        height: visible ? implicitHeight : 0
                        title: "Reprendre"
                        games: home.recent
                        onOpenGame: id => home.openGame(id)
                    }

                    GameShelf {
                        objectName: "originalsShelf"
                        title: "Originals"
                        display: true
                        hasAction: true
                        originals: true
                        games: Catalog.gamesIn("Originals")
                        onAction: home.openFamily("Originals")
                        onOpenGame: id => home.openGame(id)
                    }

                    Repeater {
                        model: Hub.familyShelves()
                        delegate: GameShelf {
                            // Their cards, most of the page's objects, wait
                            // until the page scrolls to them. Before the
                            // column places it, a shelf stands at 0.
                            near: y > 0 && y < scroller.contentY + scroller.height
                            title: modelData.title
                            display: true
                            hasAction: true
                            games: modelData.games
                            onAction: home.openFamily(modelData.family)
                            onOpenGame: id => home.openGame(id)
                        }
                    }

                    ExploreRow {
                        onClicked: Hub.pushSearch(home.store)
                    }
                }
            }

            // Over the page, it watches drags without taking them, so the page
            // still scrolls and its buttons still answer.
            Item {
                anchors.fill: parent
                PointHandler {
                    objectName: "edgeSwipe"
                    property point start
                    property point last
                    onPointChanged: if (active) last = point.position
                    onActiveChanged: {
                        if (active)
                            start = last = point.pressPosition
                        else
                            home.finishSwipe(start, last)
                    }
                }
            }
        }
    }

    function finishSwipe(start, end) {
        if (Hub.edgeSwipeLeaves(start.x, end.x - start.x, end.y - start.y)) {
            Haptics.impact("soft")
            close()
        }
    }
}
