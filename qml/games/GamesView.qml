import QtQuick
import Velmorra
import Velmorra.Shell
import Velmorra.Hub

// The games universe's root: owns the games store of this opening, shows
// the five tabs, and lays the stake-mode teaser (z 1) and the toast (z 2)
// over them. Sheets and the session cover follow the store's state.
Item {
    id: view
    property var auth
    signal close()

    GamesStoreHost { id: host }
    readonly property var store: host.store

    // Whether anyone can see the tabs: the window shows them, and neither a
    // risen sheet, the session cover nor the stake teaser lies over them
    // whole. A tab's looping motion runs only then (and while its tab is
    // the one shown).
    readonly property bool tabsSeen: sight.seen && !sheets.covering && !cover.active && teaser.opacity < 1
    WindowSight {
        id: sight
        window: view.Window.window
    }
    // A window whose live connection a newer one took connects again when
    // its person comes back to it.
    WindowComeBack {
        window: view.Window.window
        onCameBack: if (view.store) view.store.comeBack()
    }

    readonly property var tabs: [
        { title: "Jouer", symbol: "gamecontroller" },
        { title: "Amis", symbol: "person.2" },
        { title: "Messages", symbol: "bubble.left" },
        { title: "Classement", symbol: "trophy" },
        { title: "Profil", symbol: "person.crop.circle" }
    ]

    function badge(index) {
        if (!store)
            return ""
        if (index === 1)
            return Hub.tabBadge(store.requestCount)
        if (index === 2)
            return Hub.tabBadge(store.totalUnread)
        return ""
    }

    // Every time the shell is shown: the account signed in at that moment.
    function load() {
        if (store && auth && auth.signedIn)
            store.load(auth.user)
    }
    Component.onCompleted: load()
    onVisibleChanged: if (visible) load()
    // The universe screen hands the account store over once the shell is built.
    onAuthChanged: load()

    // The universe covers the hub of universes whole, under the translucent
    // tab bar too.
    Rectangle {
        objectName: "gamesBase"
        anchors.fill: parent
        color: VM.bg
    }

    Item {
        id: pages
        anchors.top: parent.top
        anchors.bottom: replacedLine.top
        width: parent.width
        // Under a session (a match, a lobby) the tabs take no input: Tab stays in the
        // cover, and Escape pops no page hidden under it. Under the stake teaser,
        // which covers them whole, Tab stays in the teaser.
        enabled: !cover.active && !teaser.wanted

        Loader {
            id: playTab
            objectName: "playTab"
            anchors.fill: parent
            visible: view.store && view.store.tab === 0
            sourceComponent: GamesHomeView {
                store: view.store
                seen: view.tabsSeen
                onClose: view.close()
            }
        }
        // The other tabs are built the first time each is chosen, then kept
        // with their stacks and places: a universe opened and left on its
        // home holds none of them and has read none of their files.
        FileLoader {
            id: friendsTab
            objectName: "friendsLoader"
            anchors.fill: parent
            visible: view.store && view.store.tab === 1
            wanted: visible
            file: Qt.resolvedUrl("friends/FriendsView.qml")
            initial: ({ store: Qt.binding(() => view.store) })
        }
        FileLoader {
            id: rankingTab
            objectName: "rankingLoader"
            anchors.fill: parent
            visible: view.store && view.store.tab === 3
            wanted: visible
            file: Qt.resolvedUrl("profile/RankingView.qml")
            initial: ({ store: Qt.binding(() => view.store) })
        }
        FileLoader {
            id: profileTab
            objectName: "profileLoader"
            anchors.fill: parent
            visible: view.store && view.store.tab === 4
            wanted: visible
            file: Qt.resolvedUrl("profile/ProfileView.qml")
            initial: ({
                store: Qt.binding(() => view.store),
                auth: Qt.binding(() => view.auth),
                seen: Qt.binding(() => view.tabsSeen)
            })
            onLoaded: item.close.connect(view.close)
        }
        FileLoader {
            id: messagesTab
            objectName: "messagesLoader"
            anchors.fill: parent
            visible: view.store && view.store.tab === 2
            wanted: visible
            file: Qt.resolvedUrl("messages/MessagesView.qml")
            initial: ({ store: Qt.binding(() => view.store), seen: Qt.binding(() => view.tabsSeen) })
        }
        StatusBarFade { objectName: "statusBarFade"; z: 1 }
    }

    // A tab left keeps no keyboard: the tab shown takes what it held, so that
    // what is typed next never reaches a field nobody sees. Each tab is a
    // focus scope (a Loader), which keeps the field it held for the time it
    // is shown again.
    readonly property var tabPages: [playTab, friendsTab, messagesTab, rankingTab, profileTab]
    Connections {
        target: view.store
        function onTabChanged() {
            const shown = view.tabPages[view.store.tab]
            if (view.tabPages.some(page => page !== shown && page.activeFocus))
                shown.forceActiveFocus()
        }
    }

    ReplacedLine {
        id: replacedLine
        objectName: "replacedLine"
        anchors.bottom: tabBar.top
        width: parent.width
        shown: view.store ? view.store.replaced : false
    }

    GamesTabBar {
        id: tabBar
        anchors.bottom: parent.bottom
        width: parent.width
        tabs: view.tabs
        selected: view.store ? view.store.tab : 0
        badgeFor: view.badge
        enabled: pages.enabled
        onPicked: index => { if (view.store) view.store.tab = index }
    }

    // The teaser fades in and out with the mode switch's motion; each time
    // the stake mode comes on, a new one plays its entrance.
    Loader {
        id: teaser
        objectName: "teaserLoader"
        anchors.fill: parent
        z: 1
        readonly property bool wanted: view.store ? view.store.stakeMode : false
        active: false
        enabled: wanted
        opacity: 0
        onWantedChanged: {
            if (wanted) {
                fadeOut.stop()
                active = false
                active = true
                fadeIn.start()
            } else {
                fadeIn.stop()
                fadeOut.start()
            }
        }
        sourceComponent: StakeModeView { store: view.store }
        Spring { id: fadeIn; target: teaser; targetProperty: "opacity"; to: 1; response: 0.42; dampingFraction: 1 }
        SequentialAnimation {
            id: fadeOut
            NumberAnimation { target: teaser; property: "opacity"; to: 0; duration: SpringCurve.duration(0.42, 1) }
            PropertyAction { target: teaser; property: "active"; value: false }
        }
    }

    // The toast slides down from the top edge as it fades in, and back up as
    // it fades out, keeping its last text while it leaves.
    Item {
        id: toastLayer
        objectName: "toastLayer"
        z: 2
        width: parent.width
        height: toastView.implicitHeight
        readonly property string message: view.store ? view.store.toast : ""
        readonly property bool showing: message !== ""
        property string shownMessage
        onMessageChanged: if (message !== "") shownMessage = message
        y: showing ? 6 : -height
        opacity: showing ? 1 : 0
        visible: opacity > 0
        Behavior on y { Spring { response: 0.5; dampingFraction: 0.85 } }
        Behavior on opacity { NumberAnimation { duration: SpringCurve.duration(0.5, 0.85) } }
        ToastView {
            id: toastView
            objectName: "toast"
            width: parent.width
            message: toastLayer.shownMessage
        }
    }

    GamesSheetHost {
        id: sheets
        store: view.store
    }

    GamesSessionCover {
        id: cover
        anchors.fill: parent
        z: 3
        store: view.store
    }
}
